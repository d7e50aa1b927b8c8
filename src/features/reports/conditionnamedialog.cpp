/*
 * Sets up the condition-name master with a code column, a name column and six caption columns. It
 * adds OK and cancel buttons for pick mode and refuses to delete sets 1 to 3. choose opens the
 * dialog in pick mode for a header. OK or the grid's pick action copies the current set's captions
 * into that header and accepts.
 */
#include "features/reports/conditionnamedialog.h"

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"

namespace rova::reports {

namespace {

using controls::MasterColumn;

// kCaptions[i] pairs with kHeaderCaptions[i] by index, so both must keep six entries in the same
// order for copyCaptions.
constexpr const char* kCaptions[]
    = {fld::fMei1, fld::fMei2, fld::fMei3, fld::fMei4, fld::fMei5, fld::fMei6};
constexpr const char* kHeaderCaptions[]
    = {fld::fJyo1, fld::fJyo2, fld::fJyo3, fld::fJyo4, fld::fJyo5, fld::fJyo6};

std::vector<MasterColumn> columns()
{
    std::vector<MasterColumn> result{
        {fld::fCD, 50, QStringLiteral("コード番号（数字４桁以内 重複はできません。）")},
        {fld::fMei, 100, QStringLiteral("名称入力（１０文字以内）")},
    };
    // Each of the six caption columns is 72 pixels wide and follows the code and name columns.
    for (const char* caption : kCaptions)
        result.push_back({caption, 72, QStringLiteral("条件名入力（５文字以内）")});
    return result;
}

} // namespace

ConditionNameDialog::ConditionNameDialog(db::Session& masters, QWidget* owner)
    : MasterTableDialog(masters, QString::fromLatin1(model::schema::kMastersAlias),
        QString::fromLatin1(model::schema::kConditionNamesTable), "FrmJMei",
        QStringLiteral("条件名設定"), columns(), owner)
{
    addPickButton("BtnOk", QStringLiteral("OK"), [this] { copyCaptions(); });
    addPickButton("BtnCan", QStringLiteral("ｷｬﾝｾﾙ"), [this] { reject(); });
    setPickAction([this] { copyCaptions(); });
    // Returns a message, blocking the delete, for codes 1 to 3; any other code, 0 and negatives
    // included, gets nullopt and may be deleted.
    setDeleteRefusal([](db::Table& names) -> std::optional<QString> {
        const int code = names.field(fld::fCD).asInteger();
        if (code < 1 || code > 3)
            return std::nullopt;
        return QStringLiteral("このﾚｺｰﾄﾞは削除できません");
    });
}

void ConditionNameDialog::pickFor(db::Table& header)
{
    header_ = &header;
    setPickMode(QStringLiteral("条件名選択"));
}

void ConditionNameDialog::copyCaptions()
{
    // Without a header (pickFor not called) or with an empty master there is nothing to copy, so
    // the dialog stays open.
    if (!header_ || table().recordCount() == 0)
        return;
    // The header is put in edit state before the six fields are set and is not posted here.
    header_->edit();
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        header_->field(kHeaderCaptions[i]).setAsString(table().field(kCaptions[i]).asString());
    accept();
}

bool ConditionNameDialog::choose(db::Session& masters, db::Table& header, QWidget* owner)
{
    return pick<ConditionNameDialog>(masters, header, owner);
}

} // namespace rova::reports
