/*
 * Builds the paste settings dialog and turns its ticks into a PasteChoice. On OK, it checks the
 * destination code and runs ItemPaste. The constructor makes the destination edit and one check
 * box for each kBoxes entry, followed by a picture box, all ticked. boxes_ pairs each box with its
 * record field by position. confirm parses the code and stops at the first refusal. It warns when
 * the clipboard runs past the classification, then pastes and keeps the last pasted code for
 * lastPasted.
 */
#include "features/masters/edits/itempastedialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/edits/fieldboxgroup.h"
#include "features/masters/rules/itemtablecursor.h"
#include "model/itemcodes.h"
#include "model/schema/tablenames.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// One data field of the clipboard record, with the object name and caption of its check box.
struct BoxSpec {
    formats::ItemRecordField field;
    FieldBoxSpec box;
};

// The order matters: the i-th check box made from boxSpecs belongs to kBoxes[i].
const BoxSpec kBoxes[] = {
    {formats::ItemRecordField::Name, {"CMei", "品名"}},
    {formats::ItemRecordField::Unit, {"CTani", "単位"}},
    {formats::ItemRecordField::UnitPrice, {"CTan", "単価"}},
    {formats::ItemRecordField::Cost, {"CGen", "原価"}},
    {formats::ItemRecordField::LabourFactor1, {"CKake1", "歩掛１"}},
    {formats::ItemRecordField::LabourFactor2, {"CKake2", "歩掛２"}},
    {formats::ItemRecordField::LabourFactor3, {"CKake3", "歩掛３"}},
    {formats::ItemRecordField::LabourFactor4, {"CKake4", "歩掛４"}},
    {formats::ItemRecordField::LabourFactor5, {"CKake5", "歩掛５"}},
    {formats::ItemRecordField::ItemKind, {"CHinsyu", "品種ｺｰﾄﾞ"}},
    {formats::ItemRecordField::PartNumber, {"CHinban", "品番"}},
    {formats::ItemRecordField::Region, {"CTiiki", "地域名"}},
    {formats::ItemRecordField::ExternalCode1, {"CExpCD1", "外部コード１"}},
    {formats::ItemRecordField::ExternalCode2, {"CExpCD2", "外部コード２"}},
    {formats::ItemRecordField::Url, {"CURL", "URL"}},
    {formats::ItemRecordField::Rate1, {"CRi1", "率１"}},
    {formats::ItemRecordField::Rate2, {"CRi2", "率２"}},
    {formats::ItemRecordField::SupplyRate, {"CHokyu", "補給率"}},
    {formats::ItemRecordField::ListPrice, {"CTeika", "定価"}},
};

std::vector<FieldBoxSpec> boxSpecs()
{
    std::vector<FieldBoxSpec> specs;
    for (const BoxSpec& spec : kBoxes)
        specs.push_back(spec.box);
    // The picture box comes last, which is why it is taken as group.boxes().back().
    specs.push_back({"CImage", "画像"});
    return specs;
}

} // namespace

ItemPasteDialog::ItemPasteDialog(
    db::Session& itemsSession, const formats::ItemWorkFiles& files, QWidget* owner)
    : QDialog(owner)
    , session_(itemsSession)
    , files_(files)
{
    const controls::FormBuilder form(this, "FrmHpt", u"複写設定"_s);
    destination_ = form.make<QLineEdit>("eStrHin");
    controls::DigitKeyFilter::install(*destination_, controls::kItemCodeDigits);
    FieldBoxGroup group(form, "GroupBox1", u"複写項目"_s, boxSpecs());
    group.checkAll(true);
    // Relies on group.boxes() keeping the order of boxSpecs, so index i names the same field in
    // both.
    for (std::size_t i = 0; i < std::size(kBoxes); ++i)
        boxes_.push_back({kBoxes[i].field, group.boxes()[i]});
    picture_ = group.boxes().back();
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    QLabel* caption = form.label("Label1", u"複写先品ｺｰﾄﾞ"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({caption, destination_, controls::stretch}));
    layout->addWidget(group.group());
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

void ItemPasteDialog::presetDestination(int code)
{
    destination_->setText(QString::number(code));
}

PasteChoice ItemPasteDialog::choice() const
{
    // Starts with no fields, unlike a default PasteChoice, which has all of them; each ticked box
    // adds its field.
    PasteChoice choice{{}, picture_->isChecked()};
    for (const FieldBox& box : boxes_)
        if (box.box->isChecked())
            choice.fields |= box.field;
    return choice;
}

void ItemPasteDialog::confirm()
{
    int destination = 0;
    try {
        // A text that does not convert shows the converter's message and leaves the dialog open.
        destination = text::StrToInt(destination_->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    if (destinationRefused(destination))
        return;
    // Made before the paste is confirmed, so the clipboard can be counted for the warning below.
    ItemPaste paste(session_, files_);
    const int last = model::classificationBlock(model::classificationOf(destination)).last;
    // For example, destination 1990 with 20 records and a block ending at 1999 gives 1990 + 20 - 1
    // = 2009 > 1999, so the user is warned. Going on pastes only 1990 to 1999; Cancel leaves the
    // dialog open.
    if (destination + paste.clipboardCount() - 1 > last
        && ui::Messages::show(ui::MsgKind::Warning,
               u"複写先の品ｺｰﾄﾞが "_s + QString::number(last)
                   + u" を越えます。全てのﾚｺｰﾄﾞを複写できません。続行しますか？"_s,
               ui::MsgButtons::OkCancel)
            == ui::MsgResult::Cancel)
        return;
    const ui::BusyCursor busy;
    lastPasted_ = paste.run(destination, choice());
    // Reached only after run has returned.
    accept();
}

bool ItemPasteDialog::destinationRefused(int destination)
{
    if (destination < 1000 || destination > model::kLastItemCode) {
        ui::Messages::warning(u"品ｺｰﾄﾞは 1001 ～ 90999 の値が許されます。"_s);
        return true;
    }
    // Checks run in order: the code range, then the number within its classification, then the
    // classification's existence. Only the first refusal is shown.
    if (const auto refusal = model::refusedNumberInClassification(destination)) {
        ui::Messages::warning(*refusal);
        return true;
    }
    const int classification = model::classificationOf(destination);
    if (!classificationExists(session_, classification)) {
        ui::Messages::warning(u"分類ｺｰﾄﾞ "_s + QString::number(classification)
            + u" がありません。分類を登録してからこの処理を行って下さい。"_s);
        return true;
    }
    return false;
}

} // namespace rova::masters
