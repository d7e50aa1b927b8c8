/*
 * Extends the range dialog with a group of field check boxes; kFields pairs each box with the item
 * field it empties. After the base dialog passes the range, rangeAccepted() refuses a range
 * without a starting item or a dialog with no box ticked. Otherwise it lets ItemBulkEdit run
 * clearFields() on every item of the range, then closes.
 */
#include "features/masters/edits/fieldclearingdialog.h"

#include "controls/formbuilder.h"
#include "features/masters/edits/fieldboxgroup.h"
#include "features/masters/edits/itembulkedit.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

struct ClearedField {
    FieldBoxSpec box;
    const char* field;
};

// The order is binding: clearFields() finds each entry's box by the same index in the group built
// from boxSpecs(), so entries must stay aligned with the boxes.
const ClearedField kFields[] = {
    {{"CMei", "品名"}, fld::fMei},
    {{"CTani", "単位"}, fld::fTani},
    {{"CTan", "単価"}, fld::fTanka},
    {{"CGen", "原価"}, fld::fGenka},
    {{"CKake1", "歩掛１"}, fld::fKake1},
    {{"CKake2", "歩掛２"}, fld::fKake2},
    {{"CKake3", "歩掛３"}, fld::fKake3},
    {{"CKake4", "歩掛４"}, fld::fKake4},
    {{"CKake5", "歩掛５"}, fld::fKake5},
    {{"CHinsyu", "品種ｺｰﾄﾞ"}, fld::fHinsyu},
    {{"CHinban", "品番"}, fld::fHinban},
    {{"CColor", "色"}, fld::fColor},
    {{"CTiiki", "地域名"}, fld::fTiiki},
    {{"CURL", "URL"}, fld::fURL},
    {{"CImage", "画像"}, fld::fImage},
    {{"CExpCD1", "外部コード1"}, fld::fExpCD1},
    {{"CExpCD2", "外部コード２"}, fld::fExpCD2},
    {{"CRi1", "率1"}, fld::fRi1},
    {{"CRi2", "率２"}, fld::fRi2},
    {{"CHokyu", "補給率"}, fld::fHokyu},
    {{"CTeika", "定価"}, fld::fTeika},
};

std::vector<FieldBoxSpec> boxSpecs()
{
    std::vector<FieldBoxSpec> specs;
    for (const ClearedField& field : kFields)
        specs.push_back(field.box);
    return specs;
}

} // namespace

FieldClearingDialog::FieldClearingDialog(db::Session& itemsSession,
    const formats::ItemWorkFiles& files, int classification, QWidget* owner)
    : CodeRangeDialog(classification, owner, "FrmHani4", u"ﾃﾞｰﾀ削除"_s)
    , session_(itemsSession)
    , files_(files)
{
    const controls::FormBuilder form(this);
    fields_ = std::make_unique<FieldBoxGroup>(form, "GroupBox1", u"削除項目"_s, boxSpecs());
    body().addWidget(fields_->group());
    fitSize();
}

FieldClearingDialog::~FieldClearingDialog() = default;

void FieldClearingDialog::rangeAccepted(model::ItemCodeRange range)
{
    ItemBulkEdit bulk(session_, files_);
    const QList<int> codes = bulk.codesIn(range);
    // codesIn() returns codes in ascending order, so its first entry equals range.first only when
    // an item has that code; an empty range is refused the same way.
    if (codes.isEmpty() || codes.first() != range.first) {
        ui::Messages::error(u"\r\n開始品ｺｰﾄﾞが存在しません"_s);
        firstEdit().setFocus();
        return;
    }
    // This is checked after the start item, so a missing start item is reported first.
    if (!fields_->anyChecked()) {
        ui::Messages::warning(u"\r\n削除項目を選択してください"_s);
        return;
    }
    const ui::BusyCursor busy;
    // The plan ignores the item it is shown and returns the same edit for every code, so each
    // existing item in the range is changed and recorded.
    bulk.run(codes,
        [this](const db::Table&) { return [this](db::Table& items) { clearFields(items); }; });
    accept();
}

// Emptied numbers become 0 and an emptied colour stays empty through the post rule.
void FieldClearingDialog::clearFields(db::Table& items) const
{
    // boxes() is indexed by kFields position, which relies on the group having been built from
    // boxSpecs() in the same order.
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (fields_->boxes()[i]->isChecked())
            items.field(kFields[i].field).clear();
}

} // namespace rova::masters
