#pragma once

#include "features/reports/form/reportrunoptions.h"
#include "platform/print/pagesink.h"

#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace rova::print {
class Canvas;
class PreviewPageSink;
} // namespace rova::print

namespace rova::reports {

class ReportControls;
class ReportProgress;

/// Where the pages of one print run go, for every printer of reports (the layout-driven
/// report form, the master lists): the preview page file, then the image file or the preview
/// window, or a print job on a printer. A run not ended is aborted when the output goes, and
/// its pages are dropped.
class ReportOutput {
public:
    ReportOutput() = default;
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    /// What a preview run writes to: the page file (empty: "prv.dat" in the per-user data
    /// folder) at the screen resolution `dpi`.
    struct PreviewFile {
        QString path;
        int dpi = 0;
    };

    /// Aborts a run still going and takes the output of the next one: the preview page file
    /// when `preview` is set, else `printer` (which stays until the next run).
    void open(const std::optional<PreviewFile>& preview, std::unique_ptr<print::PageSink> printer);
    /// Starts the output on `layout`, with `title` as the print job's title. Throws
    /// std::runtime_error when it cannot be opened.
    void begin(const QPageLayout& layout, const QString& title);
    bool running() const { return running_; }
    /// The canvas of the current page; only during a run.
    print::Canvas& canvas();
    /// Ends the current page and starts the next; throws std::runtime_error on failure.
    void newPage();
    /// Drops the pages of a run still going.
    void abort();

    /// How a preview ends: copied to `imageFile` when not empty, else shown in the preview
    /// window on `layout`, the progress window finished before.
    struct PreviewEnd {
        QPageLayout layout;
        QString imageFile;
        ReportProgress* progress = nullptr;
    };
    /// How far a print came: the first page of its range (0: from the first) and the last
    /// page the run went through.
    struct PagesRun {
        int firstPage = 0;
        int lastPage = 0;
    };
    /// Ends the run: one not running or cancelled (`Tag` 1 in `controls`) is aborted; a print
    /// whose range begins after the last page of `pages` drew nothing and is aborted too, with
    /// NothingToPrint; a preview is finished in the page file and ends as `previewEnd` says
    /// (the preview window's print button sets `Tag` 4); a print job ends. The result is the
    /// `Tag` (Finished after an image file or a print). Throws std::runtime_error when the
    /// output cannot be finished.
    RunResult end(ReportControls& controls, const PreviewEnd& previewEnd, PagesRun pages);

    /// The printer of the last print run (ended or aborted); null after a preview.
    const print::PageSink* printer() const { return preview_ ? nullptr : output_.get(); }
    /// The preview page file of the last preview run.
    const QString& previewFileName() const { return previewFile_; }
    /// Where each page of the last preview starts in the preview page file.
    const std::vector<qint64>& previewPageOffsets() const { return previewOffsets_; }

private:
    RunResult endPreview(ReportControls& controls, const PreviewEnd& previewEnd);
    void copyToImageFile(const QString& imageFile) const;

    std::unique_ptr<print::PageSink> output_;
    print::PreviewPageSink* preview_ = nullptr; ///< output_ while previewing
    QString previewFile_;
    bool running_ = false;
    std::vector<qint64> previewOffsets_;
};

} // namespace rova::reports
