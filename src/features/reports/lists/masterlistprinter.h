#pragma once

#include "features/reports/form/reportoutput.h"
#include "features/reports/form/reportrunoptions.h"
#include "features/reports/layout/reportcontrols.h"
#include "features/reports/lists/masterlistdesign.h"
#include "features/reports/lists/masterlistgeometry.h"
#include "platform/print/deviceunits.h"
#include "platform/print/pagesink.h"

#include <QDate>
#include <QPageSize>
#include <QString>

#include <memory>
#include <vector>

namespace rova::print {
class Canvas;
} // namespace rova::print

namespace rova::reports {

class MasterListRows;
class ReportProgress;

/// What the master list dialog chooses for one run.
struct MasterListJob {
    int columns = 1; ///< 1 to 9; the B4 lists print one
    bool preview = false;
    /// The page range of a print (not of a preview); 0 = no limit.
    int firstPage = 0;
    int lastPage = 0;
    QString title; ///< the print job's title
    /// The printer's paper; invalid: the design's (A4, or B4 for the landscape lists). The
    /// orientation is always the design's.
    QPageSize paper;
    QString previewFile; ///< empty: "prv.dat" in the per-user data folder
    /// The preview's pages are the printer's page at the screen's resolution.
    int previewDpi = print::kScreenDpi;
    QDate today = QDate::currentDate();
};

/// The master list engine: prints the rows of one master as a plain list without a layout
/// file, from the design of its list form (`TFrmQrTnt2` ...). Every page has the title line
/// (title, range condition, date, page), the column header with a rule above and below, and
/// the rows running down one to nine columns side by side, each row with a rule below and each
/// column closed by a rule; everything drawn in a column is cut at the column's edge. The
/// landscape lists print one column without a clip. Pages go to the printer or, one at a time,
/// to the preview page file and then the preview window.
class MasterListPrinter {
public:
    MasterListPrinter(const MasterListDesign& design, MasterListRows& rows);
    ~MasterListPrinter();
    MasterListPrinter(const MasterListPrinter&) = delete;
    MasterListPrinter& operator=(const MasterListPrinter&) = delete;

    /// Sets the caption of a design label (the title and name column of `TFrmQrTnt2`, the
    /// condition); false when the design has no such label.
    bool setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;
    /// The progress window: polled for its cancel (Enter, Space) in a preview (and in a print
    /// of the landscape lists) before each page and row, told every page from the second on.
    void setProgress(ReportProgress* progress) { progress_ = progress; }
    /// The progress window's cancel: the run stops after the current row and is aborted.
    void cancel();
    /// `Tag`: 0 running, 1 cancelled, 4 print asked from the preview.
    int Tag() const { return controls_.cancelTag(); }

    /// `PrintList`: the whole list on the preview page file and the preview window
    /// (job.preview) or on `printer`. Nothing at all when there are no rows. Throws
    /// std::runtime_error with the message when the output cannot be opened or finished.
    RunResult PrintList(const MasterListJob& job, std::unique_ptr<print::PageSink> printer = {});

    /// The geometry of the last run.
    const MasterListGeometry& geometry() const { return geometry_; }
    /// Where each page of the last preview starts in the preview page file.
    const std::vector<qint64>& previewPageOffsets() const { return output_.previewPageOffsets(); }

private:
    void addLabels();
    void beginRun(std::unique_ptr<print::PageSink> printer);
    /// The design's paper (or the printer's) in the design's orientation.
    QPageLayout pageLayout() const;
    void moveDateAndPage();
    bool polledCancel();
    void printPage();
    void printColumn();
    void PrintListPageHeader(int y);
    void printHeaderRules();
    void PrintListRow(int y);
    void PrintColumnEnd(int y);
    void DrawBandLabels(ListBand band, int y);
    void drawLabels(ListBand band, int y, int x);
    void rule(int y, int penWidth);
    void StartNextPage();
    bool beforePrintedRange() const;
    bool printing() const { return !job_.preview; }
    RunResult endRun();
    print::Canvas& canvas();

    MasterListDesign design_;
    MasterListRows& rows_;
    ReportControls controls_;
    ReportProgress* progress_ = nullptr;
    MasterListJob job_;
    MasterListGeometry geometry_;
    ReportOutput output_;
    int pageNumber_ = 1;
    int column_ = 1;
};

} // namespace rova::reports
