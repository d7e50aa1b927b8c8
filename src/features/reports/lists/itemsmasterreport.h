#pragma once

#include "features/reports/form/reportform.h"

#include <QDate>

namespace rova::db {
class Table;
}

namespace rova::reports {

/// What the items master list shows besides the items: the items master in use, the counts
/// and the classifications.
struct ItemsMasterListFacts {
    QString masterCode; ///< settings `fHikCD`
    QString masterName; ///< `fMei` of the items master in use (Q6hink)
    int itemsInRange = 0;
    int itemsInMaster = 0;
    int unitPriceDecimals = 1; ///< `UnitPriceDecimals`
    QDate today = QDate::currentDate();
};

/// `TFrmQr4`: the items master list (品名マスターリスト) from a layout of report kind '4': one
/// item per detail row, every classification (item code div 1000) starting a page whose page
/// header names it; a classification with more items than a page holds goes on over further
/// pages, each with its header and foot. Pattern 1 on the first page, 2 on every other.
class ItemsMasterReport : public ReportForm {
public:
    /// The report over `items` (ranged, on its first item) and `classifications` (Q7HIMST).
    ItemsMasterReport(db::Table& items, db::Table& classifications, ItemsMasterListFacts facts);

    /// `PrintItemsMasterList`: the run on the preview or on `printer`; nothing at all when the
    /// range holds no item.
    RunResult PrintItemsMasterList(std::unique_ptr<print::PageSink> printer = {});

private:
    bool drawPage();
    int detailPattern() const;
    int footPattern() const;
    void DrawItemsPageHeader();
    void DrawItemRow(double y, int rowNumber);
    void FillItemCodes(int bandPattern);
    void fillLabourFactors(int bandPattern);
    void fillNumbers(int bandPattern);
    void fillSetFlag(int bandPattern);
    void SetMasterPriceItem(int bandPattern, int code, const char* field);
    void DrawItemsFooter(double y);
    void FillItemsHeaderCodes(int band, int bandPattern);
    void text(int bandPattern, int code, const QString& value);
    int classificationOf() const;
    /// The current item belongs to the page's classification: the row holds it.
    bool classificationRowsLeft() const;

    db::Table& items_;
    db::Table& classifications_;
    ItemsMasterListFacts facts_;
    int pageClassification_ = 0;
};

} // namespace rova::reports
