/*
 * Holds the purchase order's two fixed item tables and serves them two ways: to the export dialog
 * as lists of label and code, and to the writer as lookups by code. The header table pairs each
 * item with its source and field. The detail table pairs each item with its grid column, its
 * plain-number flag, and its web width and alignment. The lists are built on the first call and
 * kept. The lookups parse the code as decimal text and return a pointer into the static table, so
 * the pointer stays valid for the program's life.
 */
#include "features/export/totals/purchaseorderitems.h"

#include "model/schema/fieldnames.h"

#include <iterator>

namespace rova::exports {

namespace {

using Source = OrderHeaderSource;

// clang-format off
const OrderHeaderItem kHeaderItems[] = {
    {"自社名１", 145, Source::Company, fld::fMei1},
    {"自社名２", 146, Source::Company, fld::fMei2},
    {"自社名３", 147, Source::Company, fld::fMei3},
    {"自社住所１", 148, Source::Company, fld::fAdd1},
    {"自社住所２", 149, Source::Company, fld::fAdd2},
    {"自社郵便番号", 151, Source::Company, fld::fYubin},
    {"自社電話１", 152, Source::Company, fld::fTel1},
    {"自社電話２", 153, Source::Company, fld::fTel2},
    {"自社ﾒｰﾙｱﾄﾞﾚｽ", 320, Source::Company, fld::fMail},
    {"自社URL", 321, Source::Company, fld::fURL},
    {"印刷表題", 0, Source::Header, fld::fHyodai},
    {"見積No.", 1, Source::Header, fld::fMisNo2},
    {"提出先ｸﾞﾙｰﾌﾟNo.", 322, Source::Header, fld::fGrpCD},
    {"提出先ｸﾞﾙｰﾌﾟ名", 319, Source::Header, fld::fGrpMei},
    {"提出先No.", 100, Source::Header, fld::fTeiCD},
    {"提出日付", 3, Source::SubmissionDate, fld::fNengo2},
    {"提出先上", 4, Source::Header, fld::fTei1},
    {"提出先下", 5, Source::Header, fld::fTei2},
    {"敬称", 6, Source::Header, fld::fKeisyo},
    {"単価率", 43, Source::Header, fld::fTRitsu},
    {"担当者No.", 66, Source::Header, fld::fTanCD},
    {"担当者", 10, Source::Header, fld::fTMei},
    {"見積金額", 14, Source::TotalAmount, nullptr},
    {"見積原価", 44, Source::TotalCost, nullptr},
    {"工事名", 15, Source::Header, fld::fKMei},
    {"工事場所", 16, Source::Header, fld::fKBasyo},
    {"有効期限", 17, Source::Header, fld::fKigen},
    {"備考", 18, Source::Header, fld::fBikou},
    {"条件名1", 19, Source::Header, fld::fJyo1},
    {"条件名2", 20, Source::Header, fld::fJyo2},
    {"条件名3", 21, Source::Header, fld::fJyo3},
    {"条件名4", 22, Source::Header, fld::fJyo4},
    {"条件名5", 182, Source::Header, fld::fJyo5},
    {"条件名6", 183, Source::Header, fld::fJyo6},
    {"メモ", 23, Source::Header, fld::fMemo},
};

using Item = TotalsDetailItem;
// Each row gives the label, print item code, grid column or computed item, whether CSV writes it
// as a plain number, web cell width in pixels and right alignment. 利益率 and 工数 are right-aligned
// but not reformatted, so CSV keeps them as shown.
const TotalsDetailItem kDetailItems[] = {
    {"行番号", 24, Item::kRowNumber, false, 30, true},
    {"品種ｺｰﾄﾞ", 67, model::TotalsItemKind, false, 30, true},
    {"品種名", 128, Item::kKindName, false, 80, false},
    {"品ｺｰﾄﾞ", 68, model::TotalsCode, false, 50, true},
    {"品番", 25, model::TotalsPartNumber, false, 120, false},
    {"品名", 26, model::TotalsName, false, 300, false},
    {"見積数量", 27, model::TotalsQuantity, true, 60, true},
    {"原価数量", 45, model::TotalsCostQuantity, true, 60, true},
    {"単位", 28, model::TotalsUnit, false, 30, false},
    {"単価", 29, model::TotalsUnitPrice, true, 80, true},
    {"原価", 46, model::TotalsUnitCost, true, 80, true},
    {"金額", 30, model::TotalsAmount, true, 80, true},
    {"原価金額", 47, model::TotalsCostAmount, true, 80, true},
    {"粗利益", 48, model::TotalsProfit, true, 80, true},
    {"利益率", 49, model::TotalsProfitRate, false, 80, true},
    {"工数", 50, model::TotalsLabour, false, 80, true},
    {"ﾏｽﾀ単価", 51, model::TotalsMasterPrice, true, 80, true},
    {"ﾏｽﾀ原価", 52, model::TotalsMasterCost, true, 80, true},
    {"外部ｺｰﾄﾞ1", 177, model::TotalsExternalCode1, false, 120, false},
    {"外部ｺｰﾄﾞ2", 301, model::TotalsExternalCode2, false, 120, false},
};
// clang-format on

constexpr int kDetailCount = int(std::size(kDetailItems));

} // namespace

const QList<ExportItem>& orderHeaderSourceItems()
{
    // A function-local static, built from kHeaderItems on the first call and returned unchanged
    // after that. Codes become decimal text, e.g. 145 becomes "145", which orderHeaderItemOf later
    // maps back to the item.
    static const QList<ExportItem> items = [] {
        QList<ExportItem> list;
        for (const OrderHeaderItem& item : kHeaderItems)
            list.append({QString::fromUtf8(item.label), QString::number(item.code)});
        return list;
    }();
    return items;
}

const OrderHeaderItem* orderHeaderItemOf(const QString& code)
{
    bool isNumber = false;
    // Text that is not an integer after trimming leaves isNumber false and matches nothing; " 14 "
    // finds 見積金額. The table's codes are distinct, so the first match is the only one.
    const int number = code.trimmed().toInt(&isNumber);
    for (const OrderHeaderItem& item : kHeaderItems)
        if (isNumber && item.code == number)
            return &item;
    return nullptr;
}

const QList<ExportItem>& orderDetailSourceItems()
{
    // Built once through the shared helper, in the detail table's order.
    static const QList<ExportItem> items = sourceItemsOf(kDetailItems, kDetailCount);
    return items;
}

const TotalsDetailItem* orderDetailItemOf(const QString& code)
{
    // Same parsing as the header lookup, through the shared helper over the detail table.
    return totalsItemOf(kDetailItems, kDetailCount, code);
}

} // namespace rova::exports
