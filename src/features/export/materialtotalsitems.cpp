#include "features/export/materialtotalsitems.h"

#include "model/schema/fieldnames.h"

#include <iterator>

namespace rova::exports {

namespace {

// clang-format off
const ExportItemName kHeaderItems[] = {
    {"見積No.", fld::fMisNo2},        {"提出日付", fld::fNengo2},
    {"提出先ｸﾞﾙｰﾌﾟNo.", fld::fGrpCD}, {"提出先ｸﾞﾙｰﾌﾟ名", fld::fGrpMei},
    {"提出先No.", fld::fTeiCD},       {"提出先上", fld::fTei1},
    {"提出先下", fld::fTei2},         {"敬称", fld::fKeisyo},
    {"単価率", fld::fTRitsu},         {"端数", fld::fHasu},
    {"担当者No.", fld::fTanCD},       {"担当者", fld::fTMei},
    {"工事名", fld::fKMei},           {"工事場所", fld::fKBasyo},
    {"有効期限", fld::fKigen},        {"備考", fld::fBikou},
    {"概要", fld::fGaiyo},            {"支払条件", fld::fHarai},
    {"条件名1", fld::fJyo1},          {"条件名2", fld::fJyo2},
    {"条件名3", fld::fJyo3},          {"条件名4", fld::fJyo4},
    {"条件名5", fld::fJyo5},          {"条件名6", fld::fJyo6},
    {"印刷表題", fld::fHyodai},       {"受注区分", fld::fJyuKu},
    {"労務単価", fld::fRoumu1},       {"消費税処理", fld::fZSyori},
    {"消費税率", fld::fZRitsu},       {"消費税端数", fld::fZHasu},
    {"メモ", fld::fMemo},             {"自社名", fld::fSyaCD},
    {"税抜金額", fld::fKin},          {"定価金額", fld::fTeiKin},
};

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
    static const QList<ExportItem> items
        = exportItemsOf(kHeaderItems, int(std::size(kHeaderItems)));
    return items;
}

const QList<ExportItem>& totalsDetailSourceItems()
{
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
    choices.headerItems = totalsHeaderSourceItems();
    choices.detailItems = totalsDetailSourceItems();
    return choices;
}

} // namespace rova::exports
