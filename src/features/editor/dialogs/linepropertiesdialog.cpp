/*
 * Builds a two-half form of data-bound boxes on the document's current line, then fills a few
 * read-only boxes from lookups and masters. The constructor runs build first, because
 * applyLineKind and the show methods find their boxes by object name with findChild. It then fills
 * them once; only showLookups runs again, on each dataChanged of the line source. Every DbEdit
 * shares the line source, so commitBoxes writes all typed text into the line before OK posts it or
 * the items-master save reads it. The slot combo keeps fKaMei0 in step with the chosen slot, and
 * Esc in it restores the name.
 */
#include "features/editor/dialogs/linepropertiesdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/codes/linetoitemsmaster.h"
#include "features/editor/grid/formuladisplay.h"
#include "features/editor/grid/linelookups.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/fielddatalink.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::editor {

namespace {

// Minimum size of the dialog; build grows it when the layout's size hint is larger, then fixes it.
constexpr int kWidth = 577;
constexpr int kHeight = 658;

// Caption for the read-only kind box; a kind with no case here leaves the box empty.
QString lineKindName(int kind)
{
    switch (kind) {
    case model::LineNormal:
        return QStringLiteral("通常");
    case model::LineCompound:
        return QStringLiteral("複合単価");
    case model::LineFormula:
        return QStringLiteral("計算式");
    case model::LineAutoFormula:
        return QStringLiteral("自動計算式");
    case model::LineTax:
        return QStringLiteral("消費税");
    case model::LineSubtotal:
        return QStringLiteral("小計");
    case model::LineNote:
        return QStringLiteral("注釈");
    case model::LinePriceText:
        return QStringLiteral("単価文字");
    case model::LineItemTitle:
        return QStringLiteral("工事項目名");
    case model::LinePayment:
        return QStringLiteral("入金");
    default:
        return {};
    }
}

/// A box shown in the fixed colour out of the tab order, or white in it.
void setEditable(QLineEdit& box, bool editable)
{
    // Read-only boxes also get NoFocus, so Tab and the Enter navigation in eventFilter
    // (focusNextPrevChild) pass over them.
    box.setStyleSheet(
        editable ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
    box.setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

/// Rows of captions and boxes in two halves side by side.
class TwoHalves {
public:
    explicit TwoHalves(QGridLayout& grid)
        : grid_(grid)
    {
    }
    // Half 0 uses grid columns 0 to 3 and half 1 columns 4 to 7, each with its own row counter, so
    // the two halves fill independently. The caption takes the first column and the boxes follow
    // it. A lone box spans all three box columns; with two or three boxes each takes one column.
    // For example, 歩掛 puts DbKake, DbKake1 and DbKaMei0 in columns 1, 2 and 3.
    void add(int half, const QString& caption, std::initializer_list<QWidget*> boxes)
    {
        const int column = half * 4;
        int& row = rows_[half];
        grid_.addWidget(new QLabel(caption), row, column);
        int at = column + 1;
        for (QWidget* box : boxes)
            grid_.addWidget(box, row, at++, 1, boxes.size() == 1 ? 3 : 1);
        ++row;
    }

private:
    QGridLayout& grid_;
    // Next free row of half 0 and of half 1.
    int rows_[2] = {0, 0};
};

} // namespace

LinePropertiesDialog::LinePropertiesDialog(
    documents::EstimateDocument& document, const QString& workItemName, QWidget* owner)
    : QDialog(owner)
    , document_(document)
{
    // The lookups object is kept in lookups_ because showLookups asks it again after every data
    // change of the line source.
    documents::DataModule& dbm = document.dataModule();
    lookups_
        = std::make_unique<LineLookups>(document.lines(), dbm.TblHat(), dbm.TblHsy(), dbm.TblFuk());
    build(workItemName);
    applyLineKind();
    showKindName();
    showCalcFormulas();
    showLookups();
    // A change on the line source, such as a typed 発注先 code, refreshes the four lookup boxes
    // through ui::guard.
    connect(&document.lineSource(), &db::DataSource::dataChanged, this,
        ui::guard([this] { showLookups(); }));
}

LinePropertiesDialog::~LinePropertiesDialog() = default;

bool LinePropertiesDialog::editLine(documents::EstimateDocument& document,
    const QString& workItemName, bool compoundEditMode, QWidget* owner)
{
    db::Table& lines = document.lines();
    // No lines means no dialog: the method returns false without building anything.
    if (lines.isEmpty())
        return false;
    LinePropertiesDialog dialog(document, workItemName, owner);
    if (compoundEditMode)
        dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral("　[複合単価編集ﾓｰﾄﾞ]"));
    // The dialog is built before the line enters edit state, and edit() is called only when the
    // table is not already editing. An edit state that is already open is kept, then posted by OK
    // or cancelled by reject.
    if (!lines.isEditing())
        lines.edit();
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

// Each DbEdit binds one field of the line source under the object name that applyLineKind looks it
// up by. The dialog filters its keys for Enter navigation. Read-only boxes are silver and leave
// the tab order.
ui::DbEdit* LinePropertiesDialog::box(const char* name, const char* field, bool readOnly)
{
    auto* edit = controls::named(new ui::DbEdit(this), name);
    edit->setDataSource(&document_.lineSource());
    edit->setDataField(QString::fromLatin1(field));
    edit->setReadOnly(readOnly);
    setEditable(*edit, !readOnly);
    edit->installEventFilter(this);
    return edit;
}

// An unbound read-only box whose text the dialog sets itself; a width of 0 leaves the width to the
// layout.
QLineEdit* LinePropertiesDialog::shownBox(const char* name, int width)
{
    auto* shown = controls::named(new QLineEdit(this), name);
    shown->setReadOnly(true);
    setEditable(*shown, false);
    if (width > 0)
        shown->setFixedWidth(width);
    return shown;
}

void LinePropertiesDialog::build(const QString& workItemName)
{
    const controls::FormBuilder form(this, "FrMeiEd1", QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ"));
    auto* grid = new QGridLayout;
    TwoHalves rows(*grid);
    // The left half holds the line's own fields down to 日付. The right half holds the master
    // values, the five 歩掛 slots, rates, codes and the formula boxes.
    rows.add(0, QStringLiteral("行"), {box("DbGyoNo", fld::fGyoNo, true)});
    rows.add(0, QStringLiteral("区分"), {box("DbGyoKu", fld::fGyoKu, true), shownBox("EdKuMei")});
    rows.add(0, QStringLiteral("品ｺｰﾄﾞ"), {box("DbHinCD", fld::fHinCD, true)});
    QLineEdit* workItem = shownBox("EdKomMei");
    workItem->setText(workItemName);
    rows.add(0, QStringLiteral("工事項目"), {box("DbKouNo", fld::fKouNo, true), workItem});
    rows.add(0, QStringLiteral("品名"), {box("DbMei", fld::fMei)});
    rows.add(0, QStringLiteral("品種"), {box("DbHinsyu", fld::fHinsyu), shownBox("EdHsyMei")});
    rows.add(0, QStringLiteral("単位"), {box("DbTani", fld::fTani)});
    rows.add(0, QStringLiteral("品番"), {box("DbHinban", fld::fHinban)});
    rows.add(0, QStringLiteral("見積数量"), {box("DbMSu", fld::fMSu)});
    rows.add(0, QStringLiteral("単価"), {box("DbMTan", fld::fMTan)});
    rows.add(0, QStringLiteral("見積金額"), {box("DbKin", fld::fKin, true)});
    rows.add(0, QStringLiteral("原価数量"), {box("DbGSu", fld::fGSu)});
    rows.add(0, QStringLiteral("原価"), {box("DbMGen", fld::fMGen)});
    rows.add(0, QStringLiteral("原価金額"), {box("DbGen", fld::fGen, true)});
    rows.add(0, QStringLiteral("定価"), {box("DbTeiTan", fld::fTeiTan)});
    rows.add(0, QStringLiteral("定価金額"), {box("DbTeiKin", fld::fTeiKin, true)});
    // The combo offers slots 1 to 5 and is bound to fKake1. QComboBox::activated fires only on a
    // user choice, and slotChosen then copies that slot's name into fKaMei0.
    slot_ = controls::named(new ui::DbComboBox(this), "DbKake1");
    slot_->setEditable(false);
    slot_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5")});
    slot_->setDataSource(&document_.lineSource());
    slot_->setDataField(QString::fromLatin1(fld::fKake1));
    slot_->installEventFilter(this);
    connect(slot_, &QComboBox::activated, this, ui::guard([this] { slotChosen(); }));
    rows.add(0, QStringLiteral("歩掛"),
        {box("DbKake", fld::fKake), slot_, box("DbKaMei0", fld::fKaMei0)});
    rows.add(0, QStringLiteral("発注先"), {box("DbHatCD", fld::fHatCD), shownBox("EdHatMei")});
    rows.add(0, QStringLiteral("備考"), {box("DbBikou", fld::fBikou)});
    rows.add(0, QStringLiteral("備考２"), {box("DbBikou2", fld::fBikou2)});
    rows.add(0, QStringLiteral("日付"), {box("DbDate", fld::fDate)});
    rows.add(1, QStringLiteral("ﾏｽﾀ単価"), {box("DbMasTan", fld::fMasTan)});
    rows.add(1, QStringLiteral("ﾏｽﾀ原価"), {box("DbMasGen", fld::fMasGen)});
    // Each slot gets a factor box and a name box on its numbered fields. The object name is "Db"
    // followed by the field name without its first character.
    for (int slot = 1; slot <= 5; ++slot) {
        const QByteArray factor = fld::numbered(fld::fMKake, slot).toLatin1();
        const QByteArray name = fld::numbered(fld::fKaMei, slot).toLatin1();
        rows.add(1, QStringLiteral("ﾏｽﾀ歩掛%1").arg(slot),
            {box(QByteArray("Db" + factor.mid(1)).constData(), factor.constData()),
                box(QByteArray("Db" + name.mid(1)).constData(), name.constData())});
    }
    rows.add(1, QStringLiteral("補給率"), {box("DbHokyu", fld::fHokyu)});
    rows.add(1, QStringLiteral("率1"), {box("DbRitsu1", fld::fRitsu1)});
    rows.add(1, QStringLiteral("率2"), {box("DbRitsu2", fld::fRitsu2)});
    rows.add(1, QStringLiteral("外部ｺｰﾄﾞ1"), {box("DbExpCD1", fld::fExpCD1)});
    rows.add(1, QStringLiteral("外部ｺｰﾄﾞ2"), {box("DbExpCD2", fld::fExpCD2)});
    rows.add(1, QStringLiteral("URL"), {box("DbURL", fld::fURL)});
    rows.add(1, QStringLiteral("地域名"), {box("DbTiiki", fld::fTiiki)});
    rows.add(1, QStringLiteral("複合単価ｺｰﾄﾞ"), {shownBox("EdFTanCD")});
    rows.add(1, QStringLiteral("式（単価）"), {shownBox("EdFSiki1")});
    rows.add(1, QStringLiteral("式（原価）"), {shownBox("EdFSiki2")});
    rows.add(1, QStringLiteral("計算式 式（単価）"), {shownBox("EdKSiki1")});
    rows.add(1, QStringLiteral("計算式 式（原価）"), {shownBox("EdKSiki2")});

    // Whether saving is allowed is decided once, from the item code at build time; later edits of
    // the code do not change the button.
    QPushButton* save = form.button(
        "BtHinAdd", QStringLiteral("品名マスタ更新"), [this] { saveToItemsMaster(); });
    save->setEnabled(
        CanSaveLineAsItem(model::decimalTextInt(document_.lines().field(fld::fHinCD).asString())));
    QPushButton* ok = form.defaultButton("Button2", QStringLiteral("OK"));
    // OK is the default button, but Enter in a filtered box is consumed by eventFilter and moves
    // the focus instead of pressing OK.
    form.onClicked(ok, [this] { postLine(); });
    QPushButton* cancel = form.cancelButton("Button1");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(form.row({save, controls::stretch, ok, cancel}));
    // Each dimension is the larger of the fixed minimum and the layout's size hint.
    setFixedSize(std::max(kWidth, sizeHint().width()), std::max(kHeight, sizeHint().height()));
}

// A price-text line takes its amount as typed; its cost and list price are not its own.
void LinePropertiesDialog::applyLineKind()
{
    // Other kinds keep the read-only flags build gave them.
    if (document_.lines().field(fld::fGyoKu).asInteger() != model::LinePriceText)
        return;
    auto* amount = findChild<ui::DbEdit*>(QStringLiteral("DbKin"));
    amount->setReadOnly(false);
    setEditable(*amount, true);
    for (const char* name : {"DbMGen", "DbTeiTan"}) {
        auto* box = findChild<ui::DbEdit*>(QString::fromLatin1(name));
        box->setReadOnly(true);
        setEditable(*box, false);
    }
}

void LinePropertiesDialog::showKindName()
{
    db::Table& line = document_.lines();
    findChild<QLineEdit*>(QStringLiteral("EdKuMei"))
        ->setText(lineKindName(line.field(fld::fGyoKu).asInteger()));
    documents::DataModule& dbm = document_.dataModule();
    // The item-kind name comes from LineMasters; an unknown kind leaves the box empty.
    LineMasters masters(dbm.TblHsy(), dbm.TblFuk(), dbm.TblHme());
    findChild<QLineEdit*>(QStringLiteral("EdHsyMei"))
        ->setText(masters.itemKindName(line.field(fld::fHinsyu).asInteger()).value_or(QString()));
}

// The calculation formulas of the line's kind and code, written out.
void LinePropertiesDialog::showCalcFormulas()
{
    db::Table& line = document_.lines();
    db::Table& formulas = document_.dataModule().TblKis();
    db::TableOpenScope opened(formulas);
    const int code = model::decimalTextInt(line.field(fld::fHinCD).asString());
    // The formula row is looked up by the pair (item kind, numeric item code) inside the scope of
    // `opened`. With no match, both calc-formula boxes stay empty.
    if (!formulas.findKey({line.field(fld::fHinsyu).asInteger(), code}))
        return;
    // The slot in fKake1 is passed with each formula to FormulaToDisplay. The formulas are written
    // only at construction, so a later slot choice does not rewrite them.
    const int slot = line.field(fld::fKake1).asInteger();
    findChild<QLineEdit*>(QStringLiteral("EdKSiki1"))
        ->setText(FormulaToDisplay(formulas.field(fld::fSiki1).asString(), slot));
    findChild<QLineEdit*>(QStringLiteral("EdKSiki2"))
        ->setText(FormulaToDisplay(formulas.field(fld::fSiki2).asString(), slot));
}

void LinePropertiesDialog::showLookups()
{
    // Each pair maps a shown box to the field name LineLookups answers for. textOf returns a
    // callable, which is called at once for the current text.
    const std::pair<const char*, const char*> shown[] = {{"EdHatMei", fld::fHatMei},
        {"EdFTanCD", fld::fFTanCD}, {"EdFSiki1", fld::fFSiki1}, {"EdFSiki2", fld::fFSiki2}};
    for (const auto& [name, field] : shown)
        findChild<QLineEdit*>(QString::fromLatin1(name))
            ->setText(lookups_->textOf(QString::fromLatin1(field))());
}

// Enter and Shift+Enter move between the boxes; entering the slot remembers its name, Esc in
// the slot brings the name back.
bool LinePropertiesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the combo stores the current slot name so Esc can restore it. A FocusIn is not a
    // KeyPress, so it still goes on to QDialog::eventFilter.
    if (watched == slot_ && event->type() == QEvent::FocusIn)
        rememberedSlotName_ = document_.lines().field(fld::fKaMei0).asString();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc in the combo is consumed after restoring the name, so the dialog does not receive it and
    // stays open.
    if (watched == slot_ && key->key() == Qt::Key_Escape) {
        ui::guarded(
            [this] { document_.lines().field(fld::fKaMei0).setAsString(rememberedSlotName_); });
        return true;
    }
    // Return and keypad Enter move the focus forward, or backward with Shift. Returning true keeps
    // the key from the default OK button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LinePropertiesDialog::slotChosen()
{
    db::Table& line = document_.lines();
    // Only slots 1 to 5 copy a name; slot 3, for example, copies the third numbered name field
    // into fKaMei0. Any other value leaves fKaMei0 as it is.
    const int slot = line.field(fld::fKake1).asInteger();
    if (slot >= 1 && slot <= 5)
        line.field(fld::fKaMei0)
            .setAsString(line.field(fld::numbered(fld::fKaMei, slot)).asString());
}

void LinePropertiesDialog::saveToItemsMaster()
{
    // Any answer but Yes leaves both the line and the master untouched.
    if (ui::Messages::confirm(QStringLiteral("入力中の品名情報を品名マスタに保存しますか？"))
        != ui::MsgResult::Yes)
        return;
    // Typed text is committed into the line first, so the master receives what is on screen; a
    // failed commit aborts the save.
    if (!commitBoxes())
        return;
    SaveLineToItemMaster(document_.lines(), document_.dataModule().TblHin());
}

bool LinePropertiesDialog::commitBoxes()
{
    // All DbEdits are committed, the read-only ones included, but not the slot combo. The loop
    // stops at the first commit that fails and leaves the later boxes uncommitted.
    for (auto* edit : findChildren<ui::DbEdit*>()) {
        if (!edit->link().commit())
            return false;
    }
    return true;
}

void LinePropertiesDialog::postLine()
{
    if (!commitBoxes())
        return;
    // If a commit fails, the dialog stays open; otherwise accept follows even when the line was
    // not in edit state.
    if (document_.lines().isEditing())
        document_.lines().post();
    accept();
}

void LinePropertiesDialog::reject()
{
    // Pending changes are cancelled only while the table is editing.
    ui::guarded([this] {
        if (document_.lines().isEditing())
            document_.lines().cancel();
    });
    QDialog::reject();
}

} // namespace rova::editor
