/*
 * Shows one line of the estimate in read-only boxes and writes its item data into the items master
 * under a code the user types. The constructor builds the form and shows the lines table's current
 * line. Leaving the line-number box moves that cursor to the typed line and shows it. OK checks
 * the line number, the code's range, the code's classification and that the line carries an item
 * code, then writes the item row and calls itemsChanged. The dialog moves the document's own lines
 * cursor, so the line last shown stays current afterwards.
 */
#include "features/editor/codes/itemregistrationdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "controls/numberedit.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/codes/itemrowwrite.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/decimaltext.h"
#include "model/itemcodes.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/focusexit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// A line counts as an item line only with a code from here up to kLastItemCode; lower codes are
// refused for registration.
constexpr int kFirstLineItemCode = 1000;
// Integer digits of every number box.
constexpr int kPriceDigits = 11;
// Decimal places of the five labour-factor boxes.
constexpr int kFactorDecimals = 4;

const QString kLineKindRefused
    = QStringLiteral("\r\n工事項目及び特殊行の明細は品名ﾏｽﾀに登録できません");

/// The boxes that show a number of the line: box, line field, shown only when not 0.
struct NumberBox {
    const char* box;
    const char* field;
};
// Each of these goes through numberOf and shownNumber, so a field holding 0 leaves its box empty.
const NumberBox kNumberBoxes[] = {
    {"EdTan", fld::fMTan},
    {"EdGen", fld::fMGen},
    {"EdTeiTan", fld::fTeiTan},
    {"EdKake1", fld::fMKake1},
    {"EdKake2", fld::fMKake2},
    {"EdKake3", fld::fMKake3},
    {"EdKake4", fld::fMKake4},
    {"EdKake5", fld::fMKake5},
    {"EdHokyu", fld::fHokyu},
};

/// The boxes that show a text of the line as it is.
const NumberBox kTextBoxes[] = {
    {"EdMei", fld::fMei},
    {"EdTani", fld::fTani},
    {"EdHinban", fld::fHinban},
    {"EdRi1", fld::fRitsu1},
    {"EdRi2", fld::fRitsu2},
    {"EdExp1", fld::fExpCD1},
    {"EdExp2", fld::fExpCD2},
    {"EdURL", fld::fURL},
    {"EdTiiki", fld::fTiiki},
};

// A number field of the line may be stored as decimal text; such text is parsed, any other type is
// read as a float.
double numberOf(const db::Field& field)
{
    if (field.dataType() == db::FieldType::Text)
        return model::decimalTextValue(field.asString());
    return field.asFloat();
}

// Zero shows as nothing: a line price of 0 leaves EdTan blank.
QString shownNumber(double value)
{
    return value == 0 ? QString() : model::decimalText(value);
}

} // namespace

ItemRegistrationDialog::ItemRegistrationDialog(
    documents::EstimateDocument& document, std::function<void()> itemsChanged, QWidget* owner)
    : QDialog(owner)
    , document_(document)
    , itemsChanged_(std::move(itemsChanged))
{
    // build must come first, since ShowLineForRegistration looks its boxes up in boxes_, which
    // greyBox fills.
    build();
    ShowLineForRegistration();
}

bool ItemRegistrationDialog::registerLine(
    documents::EstimateDocument& document, std::function<void()> itemsChanged, QWidget* owner)
{
    ItemRegistrationDialog dialog(document, std::move(itemsChanged), owner);
    // True only when writeItem reached accept(), i.e. an item row was posted.
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

void ItemRegistrationDialog::build()
{
    const controls::FormBuilder form(this, "FrmHen1", QStringLiteral("品登録"));
    lineNo_ = form.make<QLineEdit>("eGyoNo");
    controls::DigitKeyFilter::install(*lineNo_, 3);
    // The filter lets eventFilter see the focus leaving the line-number box.
    lineNo_->installEventFilter(this);
    code_ = form.make<QLineEdit>("eHinCD");
    controls::DigitKeyFilter::install(*code_, 5);
    const auto buttons = form.okCancel("Button1", "Button2", [this] { registerItem(); });
    auto* grid = new QGridLayout;
    // Each call adds a new grid row: caption in column 0, the boxes from column 1 on.
    const auto add = [&](const QString& caption, std::initializer_list<QWidget*> boxes) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, this), row, 0);
        int column = 1;
        for (QWidget* box : boxes)
            grid->addWidget(box, row, column++);
    };
    add(QStringLiteral("品名"), {greyBox("EdMei")});
    add(QStringLiteral("品種"), {greyBox("EdHsyCD"), greyBox("EdHsyMei")});
    add(QStringLiteral("単位"), {greyBox("EdTani")});
    add(QStringLiteral("品番"), {greyBox("EdHinban")});
    add(QStringLiteral("単価"), {greyBox("EdTan", 0)});
    add(QStringLiteral("原価"), {greyBox("EdGen", 0)});
    add(QStringLiteral("定価"), {greyBox("EdTeiTan", 0)});
    // Boxes EdKake1 to EdKake5, four decimals each, matching the names in kNumberBoxes.
    for (int slot = 1; slot <= 5; ++slot)
        add(QStringLiteral("歩掛 %1").arg(slot),
            {greyBox(
                QStringLiteral("EdKake%1").arg(slot).toLatin1().constData(), kFactorDecimals)});
    add(QStringLiteral("補給率"), {greyBox("EdHokyu", 2)});
    add(QStringLiteral("率1"), {greyBox("EdRi1")});
    add(QStringLiteral("率2"), {greyBox("EdRi2")});
    add(QStringLiteral("外部ｺｰﾄﾞ1"), {greyBox("EdExp1")});
    add(QStringLiteral("外部ｺｰﾄﾞ2"), {greyBox("EdExp2")});
    add(QStringLiteral("URL"), {greyBox("EdURL")});
    add(QStringLiteral("地域名"), {greyBox("EdTiiki")});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(
        form.row({form.label("Label1", QStringLiteral("品名ﾏｽﾀに登録する明細の行No.")), lineNo_,
            controls::stretch}));
    layout->addLayout(form.row(
        {form.label("Label2", QStringLiteral("登録先の品名ﾏｽﾀのｺｰﾄﾞ")), code_, controls::stretch}));
    layout->addLayout(grid);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

// A read-only grey box; `decimals` >= 0 makes it a number box.
QLineEdit* ItemRegistrationDialog::greyBox(const char* name, int decimals)
{
    QLineEdit* box = nullptr;
    // A number box keeps 11 integer digits; decimals come per box, e.g. 0 for prices and 2 for
    // EdHokyu.
    if (decimals >= 0) {
        auto* number = new controls::NumberEdit(this);
        number->SetIntegerLength(kPriceDigits);
        number->SetDecimalLength(decimals);
        box = number;
    } else {
        box = new QLineEdit(this);
    }
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("background: silver"));
    // Boxes are found again by object name, so every name in kNumberBoxes and kTextBoxes must have
    // been made here, or value() yields null.
    boxes_.insert(box->objectName(), box);
    return box;
}

void ItemRegistrationDialog::ShowLineForRegistration()
{
    db::Table& line = document_.lines();
    lineNo_->setText(line.field(fld::fGyoNo).asString());
    code_->setText(line.field(fld::fHinCD).asString().trimmed());
    for (const NumberBox& text : kTextBoxes)
        boxes_.value(QString::fromLatin1(text.box))->setText(line.field(text.field).asString());
    showKind(line.field(fld::fHinsyu).asInteger());
    for (const NumberBox& number : kNumberBoxes)
        boxes_.value(QString::fromLatin1(number.box))
            ->setText(shownNumber(numberOf(line.field(number.field))));
    // fKake1 is the slot of the line's own labour factor. Running after the number boxes, it
    // overwrites that slot's box with fKake, e.g. slot 3 shows fKake in EdKake3 instead of
    // fMKake3.
    const int slot = line.field(fld::fKake1).asInteger();
    if (slot >= 1 && slot <= 5)
        boxes_.value(QStringLiteral("EdKake%1").arg(slot))
            ->setText(shownNumber(line.field(fld::fKake).asFloat()));
}

void ItemRegistrationDialog::showKind(int kind)
{
    documents::DataModule& dbm = document_.dataModule();
    // Built on each call just to look up the kind's name; kind 0 leaves the code box empty and an
    // unknown kind leaves the name empty.
    LineMasters masters(dbm.TblHsy(), dbm.TblFuk(), dbm.TblHme());
    boxes_.value(QStringLiteral("EdHsyCD"))->setText(kind == 0 ? QString() : QString::number(kind));
    boxes_.value(QStringLiteral("EdHsyMei"))
        ->setText(masters.itemKindName(kind).value_or(QString()));
}

// The focus leaving eGyoNo for another control of the dialog (not for a message box or
// another window) checks the line number.
bool ItemRegistrationDialog::eventFilter(QObject* watched, QEvent* event)
{
    // checkingExit_ stops re-entry while lineNumberLeft runs, since the message boxes it opens
    // move the focus again.
    if (watched == lineNo_ && !checkingExit_ && ui::isExitToControl(*event)) {
        checkingExit_ = true;
        ui::guarded([this] { lineNumberLeft(); });
        checkingExit_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void ItemRegistrationDialog::lineNumberLeft()
{
    const std::optional<int> lineNo = text::TryStrToInt(lineNo_->text());
    // Text that is not a number is left as it is; registerItem reports it on OK.
    if (!lineNo)
        return;
    if (*lineNo < 1 || *lineNo > lineCount()) {
        refuseLineNumber();
        return;
    }
    // Already on that line, so nothing needs reloading.
    if (*lineNo == currentLineNo())
        return;
    goToLine(*lineNo);
    ShowLineForRegistration();
    // The line is shown even when it has no item code, then refused, so the user sees what was
    // picked.
    if (!currentLineHasItem())
        refuseLineKind();
}

void ItemRegistrationDialog::registerItem()
{
    int lineNo = 0;
    int code = 0;
    try {
        // Bad text in either box raises ConvertError, whose message is shown before anything is
        // checked.
        lineNo = text::StrToInt(lineNo_->text());
        code = text::StrToInt(code_->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(QStringLiteral("\r\n") + error.message());
        return;
    }
    if (lineNo < 1 || lineNo > lineCount()) {
        refuseLineNumber();
        return;
    }
    if (code < model::kFirstItemCode || code > model::kLastItemCode) {
        ui::Messages::warning(QStringLiteral("\r\n品ｺｰﾄﾞは 1001 から 90999 までの値が許されます"));
        code_->setFocus();
        return;
    }
    // A code inside the allowed range may still be refused within its classification; the function
    // gives the message to show.
    if (const auto refusal = model::refusedNumberInClassification(code)) {
        ui::Messages::warning(*refusal);
        code_->setFocus();
        return;
    }
    const int classification = model::classificationOf(code);
    if (!classificationExists(classification)) {
        ui::Messages::warning(QStringLiteral(
            "このコードが属する分類 '%1' がありません。分類 '%1' を先に登録してください")
                                  .arg(classification));
        code_->setFocus();
        return;
    }
    // goToLine also moves the cursor, so writeItem reads the line that was checked here.
    if (!goToLine(lineNo) || !currentLineHasItem()) {
        refuseLineKind();
        return;
    }
    writeItem(code);
}

// The item gets the line's item data; the factor of the line's slot goes into that slot (a
// line without a slot writes no factor of its own).
void ItemRegistrationDialog::writeItem(int code)
{
    db::Table& items = document_.dataModule().TblHin();
    db::Table& line = document_.lines();
    ItemRowWrite write(items);
    // An existing code is overwritten only on OK; any other answer returns with the dialog still
    // open.
    if (write.exists(code)
        && ui::Messages::show(ui::MsgKind::Warning,
               QStringLiteral("品ｺｰﾄﾞ %1 の品名ﾏｽﾀがすでに存在します。上書きしますか？").arg(code),
               ui::MsgButtons::OkCancel)
            != ui::MsgResult::Ok)
        return;
    // Places the items master on the row to change or on a new one before the copies.
    write.editOrAppend(code);
    for (const char* same : {fld::fMei, fld::fTani, fld::fHinban, fld::fURL, fld::fImage,
             fld::fExpCD1, fld::fExpCD2, fld::fTiiki, fld::fHokyu, fld::fHinsyu})
        write.copy(same, line.field(same));
    // The prices go through numberOf, since the line may hold them as text.
    items.field(fld::fTanka).setAsFloat(numberOf(line.field(fld::fMTan)));
    items.field(fld::fGenka).setAsFloat(numberOf(line.field(fld::fMGen)));
    write.copy(fld::fTeika, line.field(fld::fTeiTan));
    // The line's five master factors are copied first, so the override for the line's own slot
    // below wins.
    for (int slot = 1; slot <= 5; ++slot)
        write.copy(fld::numbered(fld::fKake, slot), line.field(fld::numbered(fld::fMKake, slot)));
    write.copy(fld::fRi1, line.field(fld::fRitsu1));
    write.copy(fld::fRi2, line.field(fld::fRitsu2));
    const int slot = line.field(fld::fKake1).asInteger();
    // A line without a slot (fKake1 outside 1 to 5) keeps only the five copied factors.
    if (slot >= 1 && slot <= 5)
        write.copy(fld::numbered(fld::fKake, slot), line.field(fld::fKake));
    write.post(std::nullopt);
    if (itemsChanged_)
        itemsChanged_();
    // Accepted only after the row was posted and the callback ran.
    accept();
}

int ItemRegistrationDialog::lineCount() const
{
    return document_.lines().recordCount();
}

int ItemRegistrationDialog::currentLineNo() const
{
    return document_.lines().field(fld::fGyoNo).asInteger();
}

bool ItemRegistrationDialog::goToLine(int gyoNo)
{
    // Returns whether a line with that number was found.
    return document_.lines().locate(QString::fromLatin1(fld::fGyoNo), {gyoNo});
}

bool ItemRegistrationDialog::currentLineHasItem() const
{
    // The code is stored as decimal text; a line with a code below 1000 or above kLastItemCode is
    // not an item line.
    const int code = model::decimalTextInt(document_.lines().field(fld::fHinCD).asString());
    return code >= kFirstLineItemCode && code <= model::kLastItemCode;
}

bool ItemRegistrationDialog::classificationExists(int classification) const
{
    db::Table& classifications = document_.dataModule().TblHme();
    // Keeps the classifications table open for the key lookup.
    db::TableOpenScope opened(classifications);
    return classifications.findKey({classification});
}

void ItemRegistrationDialog::refuseLineNumber()
{
    ui::Messages::warning(
        QStringLiteral("\r\n行番号は 1 から %1 までの値が許されます").arg(lineCount()));
    // The box goes back to the number of the line still current.
    lineNo_->setText(QString::number(currentLineNo()));
    lineNo_->setFocus();
}

void ItemRegistrationDialog::refuseLineKind()
{
    ui::Messages::warning(kLineKindRefused);
    lineNo_->setFocus();
}

} // namespace rova::editor
