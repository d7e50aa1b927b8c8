#pragma once

#include "features/reports/form/reportform.h"
#include "features/reports/lists/titlelistfigures.h"
#include "features/reports/lists/titlelistsource.h"

#include <QDate>

#include <optional>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// `TFrmQr7`: the title list (件名一覧表, report kind '6'): a row per estimate file of the
/// estimate list with its header data, cost-class totals, tax and carry-over, and the list
/// totals so far in every page foot. Each file is read into the work tables under the key
/// "zzz" for its row and its rows are deleted again at once. A file that is no estimate file
/// (an emptied one) is named in a warning and prints an empty row slot; a file that cannot be
/// read (deleted since the list was made, or damaged) ends the run with an error naming it.
class TitleListReport : public ReportForm {
public:
    TitleListReport(documents::DataModule& dataModule, TitleListSource source, QDate today);

    /// The key the estimates are read under while their row is filled.
    static QString temporaryKey() { return QStringLiteral("zzz"); }

    /// `FillTitleListHeader`: the page header items of patterns 1 and 2 from today's date and
    /// the estimate list's folder and filter; once, after the layout is loaded.
    void FillTitleListHeader();
    /// `PrintTitleList`: the run on the preview or on `printer`; a list without rows starts
    /// none and prints no page.
    RunResult PrintTitleList(std::unique_ptr<print::PageSink> printer = {});

    const TitleListTotals& totals() const { return totals_; }

private:
    bool drawPage();
    bool skipped(const TitleListEntry& entry) const;
    void PrintTitleRow(double y, const TitleListEntry* entry);
    bool readEstimate(const TitleListEntry& entry);
    void clearTemporaryRows();
    void fillRowItems(const TitleListEntry& entry, int bandPattern);
    void fillRowAmounts(const QVariantMap& header, int bandPattern);
    void fillPageFoot(int bandPattern);
    void drawPageEnd(double y);
    std::optional<QString> filterText(int code) const;
    QString relativeFolder(const TitleListEntry& entry) const;
    void text(int bandPattern, int code, const QString& value);
    /// A folder path: cut after the last character that fits its label, never inside one.
    void path(int bandPattern, int code, const QString& value);
    void amount(int bandPattern, int code, const model::MoneySum& value);
    static QString profitRate(const model::MoneySum& profit, const model::MoneySum& withoutTax);

    documents::DataModule& module_;
    TitleListSource source_;
    QDate today_;
    TitleListTotals totals_;
    std::size_t next_ = 0;
};

} // namespace rova::reports
