/*
 * Dialog that gathers a line range, a supplier code and the sub-item option, then runs
 * SetOrderToInRange on the work item of the editor's current line as one undo step. The
 * constructor opens the supplier table if it was closed, and the destructor closes it again only
 * in that case; fillSuppliers loads the look-up box from it. The event filter on the three boxes
 * fills empty range boxes and checks the supplier code when the focus leaves them. apply repeats
 * both steps before writing through a separate cursor, then refreshes the editor's line table and
 * accepts.
 */
#include "features/editor/ranges/supplierrangedialog.h"
#include "model/schema/fieldnames.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/ranges/supplierrange.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/focusexit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// DigitKeyFilter limits both line-number boxes and the supplier box to three digits.
constexpr int kLineNoDigits = 3;
constexpr int kSupplierDigits = 3;

/// The marked rows are cleared however OK ends.
class MarksCleared {
public:
    explicit MarksCleared(ui::DataGrid& grid)
        : grid_(grid)
    {
    }
    // Built first in apply, so the marked grid rows are cleared on the early return for an unknown
    // supplier as well as after the write.
    ~MarksCleared() { grid_.selectedRows().clear(); }
    MarksCleared(const MarksCleared&) = delete;
    MarksCleared& operator=(const MarksCleared&) = delete;

private:
    ui::DataGrid& grid_;
};

} // namespace

// Records whether the supplier table was already active before opening it, so the destructor
// restores exactly that state.
SupplierRangeDialog::SupplierRangeDialog(
    documents::EstimateDocument& document, ui::DataGrid& grid, QWidget* owner)
    : QDialog(owner)
    , document_(document)
    , grid_(grid)
    , suppliersWereOpen_(document.dataModule().TblHat().active())
{
    if (!suppliersWereOpen_)
        document_.dataModule().TblHat().open();
    build();
    fillSuppliers();
}

SupplierRangeDialog::~SupplierRangeDialog()
{
    if (!suppliersWereOpen_)
        document_.dataModule().TblHat().close();
}

bool SupplierRangeDialog::enterSupplier(
    documents::EstimateDocument& document, ui::DataGrid& grid, QWidget* owner)
{
    // The dialog lives on the stack, so its destructor closes the supplier table as soon as the
    // modal run ends.
    SupplierRangeDialog dialog(document, grid, owner);
    // Accepted is reached only through apply, after the lines were written.
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

void SupplierRangeDialog::build()
{
    const controls::FormBuilder form(this, "FrEdHat", QStringLiteral("発注先一括入力"));
    auto* settings = controls::named(new QGroupBox(QStringLiteral("設定"), this), "GroupBox1");
    const controls::FormBuilder inSettings = form.inside(settings);
    first_ = inSettings.make<QLineEdit>("Edit1");
    last_ = inSettings.make<QLineEdit>("Edit2");
    supplier_ = inSettings.make<QLineEdit>("EdHatCD");
    suppliers_ = inSettings.make<QComboBox>("DbHat5");
    for (QLineEdit* lineNo : {first_, last_})
        controls::DigitKeyFilter::install(*lineNo, kLineNoDigits);
    controls::DigitKeyFilter::install(*supplier_, kSupplierDigits);
    // The dialog watches these three boxes in eventFilter to act when the focus leaves them.
    for (QLineEdit* edit : {first_, last_, supplier_})
        edit->installEventFilter(this);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addLayout(inSettings.row(
        {QStringLiteral("入力範囲"), first_, inSettings.label("Label2", QStringLiteral("～")),
            last_, inSettings.label("Label3", QStringLiteral("行")), controls::stretch}));
    settingsLayout->addLayout(
        inSettings.row({QStringLiteral("発注先"), supplier_, suppliers_, controls::stretch}));
    auto* options = controls::named(new QGroupBox(QStringLiteral("ｵﾌﾟｼｮﾝ"), this), "GroupBox2");
    insideSubItems_
        = form.inside(options).make<QCheckBox>("CbOpt1", QStringLiteral("工事項目内も入力する"));
    (new QVBoxLayout(options))->addWidget(insideSubItems_);
    const auto buttons = form.okCancel("Button2", "Button1", [this] { apply(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(options);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    connect(suppliers_, &QComboBox::activated, this,
        ui::guard([this](int index) { supplierChosen(index); }));
    // The size is fixed to what the finished layout asks for.
    setFixedSize(sizeHint());
}

void SupplierRangeDialog::fillSuppliers()
{
    db::Table& suppliers = document_.dataModule().TblHat();
    // A leading blank entry with empty data stands for no supplier; supplierKnown selects index 0
    // for an empty code.
    suppliers_->addItem(QString(), QString());
    // Each entry shows the supplier's name and carries its code as item data, which findData and
    // supplierChosen use.
    for (suppliers.first(); !suppliers.eof(); suppliers.next())
        suppliers_->addItem(
            suppliers.field(fld::fMei).asString(), suppliers.field(fld::fCD).asString());
}

// Leaving a box: an empty range takes the whole work item; an unknown supplier code keeps
// the focus in its box.
bool SupplierRangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only a move of the focus to another control is handled here; every other event goes on
    // unchanged.
    if (!ui::isExitToControl(*event))
        return QDialog::eventFilter(watched, event);
    if (watched == supplier_) {
        bool known = true;
        ui::guarded([this, &known] { known = supplierKnown(); });
        // Returning true consumes the exit, so the focus stays in the supplier box after the error
        // message.
        if (!known)
            return true;
    } else if (watched == first_ || watched == last_) {
        fillEmptyRange();
    }
    return QDialog::eventFilter(watched, event);
}

void SupplierRangeDialog::fillEmptyRange()
{
    // For example, with both boxes empty and 40 records in the editor's line table, the range
    // becomes 1 to 40.
    if (first_->text().isEmpty())
        first_->setText(QStringLiteral("1"));
    if (last_->text().isEmpty())
        last_->setText(QString::number(document_.lines().recordCount()));
}

bool SupplierRangeDialog::supplierKnown()
{
    const QString code = supplier_->text().trimmed();
    // The typed code is normalised through toInt, so "007" matches the entry "7"; text that is not
    // a number becomes 0 and is looked up as "0".
    const int index = code.isEmpty() ? 0 : suppliers_->findData(QString::number(code.toInt()));
    // findData gives -1 when no entry carries the code: the error is shown and the focus goes back
    // to the box.
    if (index < 0) {
        ui::Messages::error(QStringLiteral("\r\n発注先ﾏｽﾀが見つかりません"));
        supplier_->setFocus();
        return false;
    }
    // Selects the matching entry so the look-up box shows the name of the typed code.
    suppliers_->setCurrentIndex(index);
    return true;
}

void SupplierRangeDialog::supplierChosen(int index)
{
    // Choosing an entry writes its code into the box; the blank entry empties it.
    supplier_->setText(suppliers_->itemData(index).toString());
}

void SupplierRangeDialog::apply()
{
    const MarksCleared marks(grid_);
    // The code is checked again on OK; an unknown code returns before anything is written, leaving
    // the dialog open.
    if (!supplierKnown())
        return;
    fillEmptyRange();
    const ui::BusyCursor busy;
    db::Table& editorLines = document_.lines();
    // A separate cursor on the work lines table, opened here and gone with the function; the
    // editor's own cursor is only read for the work item number of its current line.
    db::Table lines(document_.dataModule().workSession());
    lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines.open();
    document_.changeAsUndoStep([&] {
        // The range texts go through toInt; the supplier text is passed as typed, and setSupplier
        // trims it.
        SetOrderToInRange(lines, document_.key(), editorLines.field(fld::fKouNo).asInteger(),
            first_->text().toInt(), last_->text().toInt(),
            {supplier_->text(), insideSubItems_->isChecked()});
        return true;
    });
    // Refreshes the editor's cursor so it shows the codes written through the other cursor.
    editorLines.refresh();
    accept();
}

} // namespace rova::editor
