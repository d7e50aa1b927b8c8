/*
 * Builds the replace dialog and applies the replacement to the selected items through
 * ItemBulkEdit. confirm checks the inputs and then gives ItemBulkEdit a function to call for each
 * item. That function works out the replaced values of the ticked fields with replaced. It returns
 * an empty edit when nothing matched, or an edit that writes those values into the item.
 */
#include "features/masters/edits/replacedialog.h"

#include "controls/formbuilder.h"
#include "features/masters/edits/itembulkedit.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

} // namespace

ReplaceDialog::ReplaceDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
    QList<int> codes, QWidget* owner)
    : QDialog(owner)
    , session_(itemsSession)
    , files_(files)
    , codes_(std::move(codes))
{
    const controls::FormBuilder form(this, "FrmRpl", u"置換"_s);
    search_ = form.make<QLineEdit>("eOldMoji");
    replacement_ = form.make<QLineEdit>("eNewMoji");
    matchCase_ = form.make<QCheckBox>("cMoji", u"大文字と小文字を区別する(&C)"_s);
    // The order name, part number, unit is also the order of the boxes in the layout row, which
    // takes them by index.
    fields_ = {{fld::fMei, form.make<QCheckBox>("cHinmei", u"品名"_s)},
        {fld::fHinban, form.make<QCheckBox>("cHinban", u"品番"_s)},
        {fld::fTani, form.make<QCheckBox>("cTani", u"単位"_s)}};
    for (const FieldBox& field : fields_)
        field.box->setChecked(true);
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.fields({{u"置換前の文字列(&N)"_s, search_},
        {u"置換後の文字列(&P)"_s, replacement_}, {{}, matchCase_}}));
    layout->addLayout(form.row({form.label("Label3", u"置換する項目"_s), fields_[0].box,
        fields_[1].box, fields_[2].box, controls::stretch}));
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

void ReplaceDialog::confirm()
{
    if (refused())
        return;
    const TextReplacement replacement{
        search_->text(), replacement_->text(), matchCase_->isChecked()};
    const ui::BusyCursor busy;
    // Called with each item of codes_; returning an empty ItemEdit leaves that item unchanged.
    ItemBulkEdit(session_, files_).run(codes_, [&](const db::Table& items) -> ItemEdit {
        auto values = replaced(items, replacement);
        if (values.empty())
            return {};
        // The values are moved into the edit, so the edit still holds them after this function has
        // returned.
        return [values = std::move(values)](db::Table& edited) {
            for (const auto& [field, value] : values)
                edited.field(field).setAsString(value);
        };
    });
    accept();
}

bool ReplaceDialog::refused()
{
    // Checked in order; the first refusal shows its message, moves the focus and keeps the dialog
    // open.
    if (std::none_of(fields_.cbegin(), fields_.cend(),
            [](const FieldBox& field) { return field.box->isChecked(); })) {
        ui::Messages::warning(u"\r\n置換する項目を選択してください"_s);
        search_->setFocus();
        return true;
    }
    if (search_->text().isEmpty()) {
        ui::Messages::warning(u"\r\n置換前の文字を入力してください"_s);
        search_->setFocus();
        return true;
    }
    if (replacement_->text().isEmpty()) {
        ui::Messages::warning(u"\r\n置換後の文字を入力してください"_s);
        replacement_->setFocus();
        return true;
    }
    return false;
}

std::vector<std::pair<const char*, QString>> ReplaceDialog::replaced(
    const db::Table& items, const TextReplacement& replacement) const
{
    std::vector<std::pair<const char*, QString>> values;
    for (const FieldBox& field : fields_) {
        if (!field.box->isChecked())
            continue;
        const db::Field& stored = items.field(field.field);
        QString value = stored.asString();
        // value is changed only when something matched, so untouched fields add nothing to values.
        if (ReplaceInText(value, replacement))
            values.emplace_back(field.field, text::cutAtCharBoundary(value, stored.size()));
    }
    return values;
}

} // namespace rova::masters
