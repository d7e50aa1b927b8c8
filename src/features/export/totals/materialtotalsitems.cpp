/*
 * Holds the material-totals export's fixed item lists. The header items are the estimate export's
 * header items, in their order, without the five fields in kLeftOutHeaderFields. The detail items
 * come from the kDetailItems table, and totalsDetailItemOf looks codes up in that same table. Each
 * list is built on its first call and kept as a function-local static.
 */
#include "features/export/totals/materialtotalsitems.h"

#include "model/schema/fieldnames.h"

#include <iterator>

namespace rova::exports {

namespace {

/// The estimate export's header items that the material totals do not offer.
const char* const kLeftOutHeaderFields[]
    = {fld::fTanKu, fld::fGenka, fld::fZei, fld::fZenSei, fld::fNyukin};

bool isLeftOutHeaderField(const QString& field)
{
    // Field names are compared without regard to case.
    for (const char* name : kLeftOutHeaderFields)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// clang-format off
const TotalsDetailItem kDetailItems[] = {
    {"品ｺｰﾄﾞ", 68, model::TotalsCode, false, 0, true},
    {"品名", 26, model::TotalsName, false, 0, false},
    {"見積数量", 27, model::TotalsQuantity, true, 0, true},
    {"原価数量", 45, model::TotalsCostQuantity, true, 0, true},
    {"単位", 28, model::TotalsUnit, false, 0, false},
    {"単価", 29, model::TotalsUnitPrice, true, 0, true},
    {"金額", 30, model::TotalsAmount, true, 0, true},
    {"原価", 46, model::TotalsUnitCost, true, 0, true},
    {"原価金額", 47, model::TotalsCostAmount, true, 0, true},
    {"粗利益", 48, model::TotalsProfit, true, 0, true},
    {"利益率", 49, model::TotalsProfitRate, true, 0, true},
    {"工数", 50, model::TotalsLabour, true, 0, true},
    {"ﾏｽﾀ単価", 51, model::TotalsMasterPrice, true, 0, true},
    {"ﾏｽﾀ原価", 52, model::TotalsMasterCost, true, 0, true},
    {"品番", 25, model::TotalsPartNumber, false, 0, false},
    {"外部ｺｰﾄﾞ1", 177, model::TotalsExternalCode1, false, 0, false},
    {"外部ｺｰﾄﾞ2", 301, model::TotalsExternalCode2, false, 0, false},
    {"定価", 325, model::TotalsListPrice, true, 0, true},
    {"定価金額", 326, model::TotalsListAmount, true, 0, true},
};
// clang-format on

constexpr int kDetailCount = int(std::size(kDetailItems));

} // namespace

const QList<ExportItem>& totalsHeaderSourceItems()
{
    // The lambda runs once, and filtering keeps the header items in their order.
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
    static const QList<ExportItem> items = sourceItemsOf(kDetailItems, kDetailCount);
    return items;
}

const TotalsDetailItem* totalsDetailItemOf(const QString& code)
{
    // Looks in the same table that the detail source items come from, so every offered code finds
    // its item.
    return totalsItemOf(kDetailItems, kDetailCount, code);
}

EstimateExportChoices totalsStartChoices()
{
    EstimateExportChoices choices;
    // Only the two item lists are set; every other choice keeps the default of
    // EstimateExportChoices.
    choices.headerItems = totalsHeaderSourceItems();
    choices.detailItems = totalsDetailSourceItems();
    return choices;
}

} // namespace rova::exports
