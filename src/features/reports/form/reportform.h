#pragma once

#include "features/reports/form/reportoutput.h"
#include "features/reports/form/reportrunoptions.h"
#include "features/reports/layout/layoutloadoptions.h"
#include "features/reports/layout/pagemargins.h"
#include "features/reports/layout/reportbandtables.h"
#include "features/reports/layout/reportcontrols.h"
#include "formats/reportlayout.h"
#include "model/moneysum.h"
#include "platform/print/pagesink.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rova::print {
class Canvas;
} // namespace rova::print

namespace rova::model {
struct CoverItemSources;
} // namespace rova::model

namespace rova::reports {

class ReportProgress;

/// The signs of the detail line a row shows, for the negative-value colour.
struct NegativeValues {
    bool quantity = false; ///< `fMSu` below 0
    bool unitPrice = false; ///< `fMTan` below 0
    bool amount = false; ///< `fKin` below 0
};

/// `TFrmQr0`: the base of every layout-driven report. It is never shown: it loads a report
/// layout file into controls on three carriers (the page header band, the detail band and the
/// page itself), keeps the layout's page set-up and band tables, the options of a run and the
/// state of its pages, and offers what every report's page loop uses: draw the controls of one
/// band kind and pattern at a y position, draw the grids that belong to the whole page, start
/// a new page, honour a cancel, and the run frame around the pages (preview page file and
/// preview window, or the printer; page range; progress window).
///
/// A report's loop, in outline:
///
/// ```
/// form.beginRun(printer);              // printer: null for a preview
/// while (more && form.beginPage()) {
///     form.DrawBand(Carrier::PageHeader, 1, y, pattern);
///     for (each row of the page) {
///         if (!form.placeRow()) break;  // polls the progress window
///         form.DrawDetailBand(Carrier::DetailBand, 2, y, pattern, signs);
///     }
///     form.PrintPageLineGrids();
///     form.PrintPageDetailGrids();
///     form.endPage();
/// }
/// return form.endRun();                 // preview window, image file or end of the job
/// ```
///
/// Every path out of a run ends or aborts it: a run not ended is aborted when the form goes,
/// and its pages are dropped.
class ReportForm {
public:
    /// The form as designed: A4 portrait, margins of 10 mm at the top and left and 5 mm at the
    /// bottom and right, page pattern 1, no cover page.
    ReportForm();
    ~ReportForm();
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    // Loading (reportform.cpp).

    /// `LoadReportLayout` and `LoadReportLayoutOld`: reads the layout file `path` (the format
    /// by its extension) and builds the controls and tables. Throws std::runtime_error with
    /// the message when the file cannot be read, a picture cannot be read or two item labels
    /// share a name.
    void LoadReportLayout(const QString& path, const LayoutLoadOptions& options);
    /// The same from a layout read already; `path` names it in messages.
    void loadLayout(
        const formats::ReportLayout& layout, const QString& path, const LayoutLoadOptions& options);
    /// `FillCoverItems` for the page header and the page foot (not for the title list, kind 6),
    /// with the layout's zero suppression and the run's submission-date option.
    void fillCoverItems(const model::CoverItemSources& sources);

    ReportControls& controls() { return controls_; }
    const ReportControls& controls() const { return controls_; }
    const ReportBandTables& tables() const { return tables_; }
    const formats::ReportLayout& layout() const { return layout_; }
    const formats::LayoutPageSetup& pageSetup() const { return page_; }
    /// `TReportKind` as a number, 1 to 6.
    int reportKind() const;
    const PageMargins& margins() const { return margins_; }
    /// The paper and orientation pages are made on.
    QPageLayout pageLayout() const;
    /// Height of the page header band (page header and column heading of pattern 1).
    double headerBandHeight() const;
    /// The detail line height: the detail row of pattern 1 at load; reports change it per
    /// pattern.
    double detailLineHeight() const { return lineHeight_; }
    void setDetailLineHeight(double tenths) { lineHeight_ = tenths; }
    /// `HinUBFlg`: "_" in item names prints as a blank.
    bool hideUnderscore() const { return hideUnderscore_; }
    void setHideUnderscore(bool hide) { hideUnderscore_ = hide; }

    ReportRunOptions& options() { return options_; }
    const ReportRunOptions& options() const { return options_; }

    // The page state of a run.

    int pageCounter() const { return pageCounter_; }
    int pageNumber() const { return pageNumber_; }
    int pagePattern() const { return pagePattern_; }
    void setPagePattern(int pattern) { pagePattern_ = pattern; }
    /// Rows placed on the current page.
    int rowCounter() const { return rowCounter_; }
    /// The page pattern, except that pattern 1 counts as 2 on every page but the first.
    int effectivePattern() const;
    /// The canvas of the current page; only during a run.
    print::Canvas& canvas();
    /// `Tag`: 0 running, 1 cancelled, 4 print asked from the preview.
    int Tag() const { return controls_.cancelTag(); }
    /// Cancels the run (the progress window's cancel button): nothing more is drawn, the page
    /// loop ends and the run is aborted.
    void cancel();

    // Drawing (reportformdrawing.cpp).

    /// Draws the controls of band kind `band` and pattern `pattern` that `carrier` carries, in
    /// stacking order, at `y` (tenths of a millimetre) and the left margin: labels whose
    /// caption is not " ", shapes, pictures, ruled grids and detail grids. Nothing on pages
    /// before the first page of a printed range.
    void DrawBand(Carrier carrier, int band, double y, int pattern);
    /// As DrawBand, with labels in the negative-value colour as the run's mode asks for the
    /// row's `signs`.
    void DrawDetailBand(
        Carrier carrier, int band, double y, int pattern, const NegativeValues& signs);
    /// Draws the detail grids placed on the page that the current page's effective pattern
    /// uses, shifted (and resized to the page's rows) for the page's band heights.
    void PrintPageDetailGrids();
    /// The same for the ruled grids placed on the page; column-heading grids always, unshifted.
    void PrintPageLineGrids();
    /// Fills the backgrounds of the page-level grids of band kind `band` and pattern `pattern`,
    /// no higher than `y`.
    void FillPageGridBackgrounds(int band, int pattern, double y);
    /// Ends the current page and starts a blank one, and shows its number in the progress
    /// window.
    void NewReportPage();

    // Items every report fills alike (reportformitems.cpp).

    /// The page number items 002 of band kinds 1 to 3, every pattern: from the layout's first
    /// numbered page counter on "n", "(n)" or "-n-" by its style, a blank before it.
    void fillPageNumbers();
    /// The page top at `y`: the page header band and the column heading of the current page's
    /// effective pattern (a heading without its own layout on a following page moved by the
    /// difference of the header heights), with the backgrounds of the page-level grids of
    /// the page header and the detail rows.
    void drawPageTop(double y);
    /// Blanks every item label whose name begins with `namePrefix` ("KPr2" + pattern ...) and
    /// empties the row picture 293 of detail pattern `detailPattern`.
    void blankItems(const QString& namePrefix, int detailPattern);
    /// The name items 026, 150 and 323 of `bandPattern` from `name` (splitItemName, `HinUBFlg`;
    /// 026 back at its designed alignment); with grouping on, a name equal to the previous one
    /// of the page prints the layout's repeat text, left-aligned.
    void fillItemName(int bandPattern, const QString& name);
    /// The first row of a page prints its name in full.
    void forgetPreviousName() { previousName_ = QStringLiteral("?"); }
    /// The row picture: `jpeg` into picture 293 of `bandPattern`, fitted into the box of item
    /// label 293 keeping its proportions and placed by the label's alignment. Nothing unless
    /// the layout has both and the bytes are a picture.
    void fillRowPicture(int bandPattern, const QByteArray& jpeg);
    /// An amount as amount items print it: no decimals, nothing for 0 under the layout's zero
    /// suppression.
    QString amountText(double value) const;
    /// The same of an exact sum, every digit as it is however wide.
    QString amountText(const model::MoneySum& value) const;
    /// The layout's text of a page foot whose sums go on (`last` false: its carry-forward text,
    /// "次頁へ繰越" in the default layouts) or end (its total text, "合　　計"), item 032.
    QString footText(bool last) const { return last ? page_.totalText : page_.carryForwardText; }

    // The run frame (reportformrun.cpp).

    /// The progress window of the run; null: none.
    void setProgress(ReportProgress* progress) { progress_ = progress; }
    /// Starts the run: the preview page file (options().preview) or the print job on
    /// `printer`, which the form keeps until its next run; a white first page, page counter
    /// and number 1. Throws std::runtime_error when the output cannot be opened.
    void beginRun(std::unique_ptr<print::PageSink> printer = {});
    /// Starts the next page of the loop; false when the loop is to end (cancelled, or past the
    /// last page of a printed range). From the second page on a new page is started, except
    /// while a printed range has not yet reached its first page (those pages draw nothing and
    /// share the range's first sheet). A page whose pattern holds no row (other than a cover
    /// page), or a page after one that took no row, ends the run with a message: the layout
    /// could never place the rows.
    bool beginPage();
    /// Counts a row of the current page after letting the progress window take its input;
    /// false once the run is cancelled.
    bool placeRow();
    /// Whether the rest of the page's rows, all empty, may be left out: the next begins at
    /// `y` at or below the paper's bottom edge, so nothing of them would show, and a row of
    /// the page is placed already. A layout damaged to thousands of rows a page then fills
    /// and draws only the rows its paper shows.
    bool emptyRowsUnseen(double y) const;
    /// Ends the page: page counter and page number advance.
    void endPage();
    /// Ends the run with an error: it is cancelled, its output aborted (no page of it is kept),
    /// and std::runtime_error with `message` goes to the caller.
    [[noreturn]] void stopRun(const QString& message);
    /// Ends the run: a cancelled run is aborted and its pages dropped; a print whose page
    /// range begins after the report's last page drew nothing and is aborted too, throwing
    /// NothingToPrint; a preview is written to the preview page file and copied to the image
    /// file or shown in the preview window (whose print button gives
    /// RunResult::PrintRequested); a print job ends. Throws std::runtime_error when the output
    /// cannot be finished.
    RunResult endRun();
    /// A whole run whose pages `drawPage` draws one by one; it returns whether another page
    /// follows.
    RunResult run(const std::function<bool(ReportForm&)>& drawPage,
        std::unique_ptr<print::PageSink> printer = {});
    /// The printer of the last print run (ended or aborted); null after a preview.
    const print::PageSink* printer() const { return output_.printer(); }

    /// The file the preview pages of the last run went to.
    QString previewFileName() const;
    /// Where each page of the last preview starts in the preview page file.
    const std::vector<qint64>& previewPageOffsets() const { return output_.previewPageOffsets(); }

private:
    // reportform.cpp
    void applyStacking();
    void sizePictureItems();
    void setPageGridFlags();
    void setOldOwnPatternFlags();

    // reportformitems.cpp
    QString amountPattern() const;

    // reportformdrawing.cpp
    bool beforePrintedRange() const;
    void printPageGrids(bool detailGrids);
    void drawCarried(Carrier carrier, int band, double y, int pattern,
        const std::function<void(LayoutLabel&, double y, double x)>& drawLabel);
    void fillPageWhite();

    // reportformrun.cpp
    bool printing() const { return !options_.preview; }
    void checkRowsPlaced();
    void checkPageTakesRows();

    ReportControls controls_;
    ReportBandTables tables_;
    formats::ReportLayout layout_;
    formats::LayoutPageSetup page_;
    QString layoutName_; ///< the layout file's name, for messages
    PageMargins margins_;
    double lineHeight_ = 0;
    bool hideUnderscore_ = true;
    ReportRunOptions options_;
    QString previousName_ = QStringLiteral("?");

    int pageCounter_ = 1;
    int pageNumber_ = 1;
    int pagePattern_ = 1;
    int rowCounter_ = 0;
    int rowsOfLastPage_ = -1;
    double paperBottom_ = 0; ///< the paper's height in tenths of a millimetre, for the run

    ReportProgress* progress_ = nullptr;
    ReportOutput output_;
};

} // namespace rova::reports
