/*
 * Builds the one-line status text of the estimate list from the filter's set values, naming codes
 * through look-ups in the three masters. Each part opens with a bracketed label and closes with a
 * bracket and a space, in a fixed order; a value of 0 adds no part.
 */
#include "features/masters/estimatelist/estimatelistfiltertext.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "platform/db/tableopenscope.h"

namespace rova::masters {

namespace {

// Returns none when the code is not in the table, an empty text when it is but every name field is
// empty, else the first non-empty name field.
std::optional<QString> nameOf(db::Table& table, const char* codeField,
    std::initializer_list<const char*> nameFields, int code)
{
    const db::TableOpenScope scope(table);
    if (!table.locate(QString::fromLatin1(codeField), {code}))
        return std::nullopt;
    for (const char* field : nameFields) {
        const QString name = table.field(field).asString();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

QString datePartText(int date, const QString& between)
{
    // Shows yyyymmdd as year, `between`, month, a slash and day, without leading zeros.
    return QString::number(date / 10000) + between + QString::number(date / 100 % 100)
        + QStringLiteral("/") + QString::number(date % 100);
}

QString choiceText(const QString& opening, int value, std::initializer_list<const char*> names)
{
    // `value` counts from 1 into `names`, so 0 (any) and values past the names add nothing.
    if (value < 1 || value > int(names.size()))
        return {};
    return opening + QString::fromUtf8(names.begin()[value - 1]) + QStringLiteral("） ");
}

QString nameText(const QString& opening, int code,
    const std::function<std::optional<QString>(int)>& lookUp, bool openingWhenMissing)
{
    if (code == 0)
        return {};
    // No look-up function counts the same as a name not found.
    const std::optional<QString> name = lookUp ? lookUp(code) : std::nullopt;
    if (!name)
        return openingWhenMissing ? opening : QString();
    return opening + *name + QStringLiteral("） ");
}

} // namespace

EstimateListNames MasterNamesOf(documents::DataModule& data)
{
    // The functions hold `data` by reference, so the data module must outlive them.
    return {[&data](int code) {
                return nameOf(data.TblTis(), fld::fTeiCD, {fld::fTei1, fld::fTei2}, code);
            },
        [&data](int code) { return nameOf(data.TblTnt(), fld::fTanCD, {fld::fTMei}, code); },
        [&data](int code) { return nameOf(data.TblSya(), fld::fCD, {fld::fMei1}, code); }};
}

QString EstimateListFilterText(
    const EstimateListFilter& filter, const QString& titleSearch, const EstimateListNames& names)
{
    if (!filter.active)
        return QStringLiteral("全て表示");
    QString text = choiceText(QStringLiteral("（受注区分："), filter.orderState, {"未定", "受注", "失注"})
        + choiceText(QStringLiteral("（見積区分："), filter.kind, {"見積", "請求", "その他"});
    if (filter.dateFrom > 0 || filter.dateTo > 0)
        text += QStringLiteral("（提出日：") + datePartText(filter.dateFrom, QStringLiteral("/"))
            + QStringLiteral("～") + datePartText(filter.dateTo, QStringLiteral(" /"))
            + QStringLiteral("） ");
    text += nameText(QStringLiteral("（提出先："), filter.customerCode, names.customer, true)
        + nameText(QStringLiteral("（担当："), filter.personCode, names.person, false)
        + nameText(QStringLiteral("（自社："), filter.ownCompanyCode, names.ownCompany, false);
    if (!titleSearch.isEmpty())
        text += QStringLiteral("（工事名：") + titleSearch + QStringLiteral("）");
    return text;
}

} // namespace rova::masters
