/*
 * Builds the item lists the material totals export offers, starting from the estimate export's
 * lists. The header items are the estimate's header items without the listed fields; the detail
 * items come from the table of totals columns. Each list is built once, on its first call, and
 * then shared by reference. totalsStartChoices starts both output lists with every offered item.
 */
#include "features/export/materialtotalsitems.h"

#include "model/schema/fieldnames.h"

#include <iterator>

namespace rova::exports {

namespace {

/// The estimate export's header items that the material totals do not offer.
const char* const kLeftOutHeaderFields[]
    = {fld::fTanKu, fld::fGenka, fld::fZei, fld::fZenSei, fld::fNyukin};

// Field names are compared without regard to case, so a field stored in another case is still left
// out.
bool isLeftOutHeaderField(const QString& field)
{
    for (const char* name : kLeftOutHeaderFields)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// clang-format off
const TotalsDetailItem kDetailItems[] = {
    {"品ｺｰﾄﾞ", 68, reports::TotalsCode, false, 0, true},
    {"品名", 26, reports::TotalsName, false, 0, false},
    {"見積数量", 27, reports::TotalsQuantity, true, 0, true},
    {"原価数量", 45, reports::TotalsCostQuantity, true, 0, true},
    {"単位", 28, reports::TotalsUnit, false, 0, false},
    {"単価", 29, reports::TotalsUnitPrice, true, 0, true},
    {"金額", 30, reports::TotalsAmount, true, 0, true},
    {"原価", 46, reports::TotalsUnitCost, true, 0, true},
    {"原価金額", 47, reports::TotalsCostAmount, true, 0, true},
    {"粗利益", 48, reports::TotalsProfit, true, 0, true},
    {"利益率", 49, reports::TotalsProfitRate, true, 0, true},
    {"工数", 50, reports::TotalsLabour, true, 0, true},
    {"ﾏｽﾀ単価", 51, reports::TotalsMasterPrice, true, 0, true},
    {"ﾏｽﾀ原価", 52, reports::TotalsMasterCost, true, 0, true},
    {"品番", 25, reports::TotalsPartNumber, false, 0, false},
    {"外部ｺｰﾄﾞ1", 177, reports::TotalsExternalCode1, false, 0, false},
    {"外部ｺｰﾄﾞ2", 301, reports::TotalsExternalCode2, false, 0, false},
    {"定価", 325, reports::TotalsListPrice, true, 0, true},
    {"定価金額", 326, reports::TotalsListAmount, true, 0, true},
};
// clang-format on

constexpr int kDetailCount = int(std::size(kDetailItems));

} // namespace

const QList<ExportItem>& totalsHeaderSourceItems()
{
    // The lambda runs only on the first call. Later calls return the same list, which keeps
    // headerSourceItems' order with the left-out fields removed.
    static const QList<ExportItem> items = [] {
        QList<ExportItem> offered;
        for (const ExportItem& item : headerSourceItems())
            if (!isLeftOutHeaderField(item.field))
                offered.append(item);
        return offered;
    }();
    return items;
}

const QList<ExportItem>& totalsDetailSourceItems()
{
    // Built once from the detail table, in the table's row order.
    static const QList<ExportItem> items = sourceItemsOf(kDetailItems, kDetailCount);
    return items;
}

const TotalsDetailItem* totalsDetailItemOf(const QString& code)
{
    return totalsItemOf(kDetailItems, kDetailCount, code);
}

EstimateExportChoices totalsStartChoices()
{
    EstimateExportChoices choices;
    // The choices get their own copies of the shared lists, so editing the choices leaves the
    // offered lists unchanged.
    choices.headerItems = totalsHeaderSourceItems();
    choices.detailItems = totalsDetailSourceItems();
    return choices;
}

} // namespace rova::exports
