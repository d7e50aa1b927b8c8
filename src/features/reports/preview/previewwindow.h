#pragma once

#include "features/reports/preview/previewplacement.h"
#include "platform/print/previewpagefile.h"

#include <QDialog>
#include <QPageLayout>

#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;

namespace rova::reports {

class PreviewPaper;

/// `TFrmPrv2` (印刷ﾌﾟﾚﾋﾟｭｰ): pages through the pages of a run kept in the preview page file,
/// one page read at a time from the offsets the run recorded; the paper fits the window, shows
/// at 100 % or fills its width, and a resize applies the last of those choices again. The
/// print button closes the window with PrintRequested, so the caller prints the same report;
/// 閉じる closes it with Rejected. Without the file the paper stays empty and the page buttons
/// change only the page label.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    /// The result of the print button (`mrRetry`).
    static constexpr int PrintRequested = 4;
    /// The tool bar's height in pixels.
    static constexpr int kToolBarHeight = 34;

    PreviewWindow(const QString& fileName, std::vector<qint64> pageOffsets,
        const QPageLayout& paper, QWidget* owner = nullptr);

    int currentPage() const { return currentPage_; }
    int pageCount() const { return int(offsets_.size()); }
    int zoom() const { return zoom_; }
    PreviewMode mode() const { return mode_; }
    /// The page shown; empty without a preview page file.
    const print::RecordedPage* shownPage() const;

    // The tool bar's buttons.
    void fitWhole();
    void actualSize();
    void fitWidth();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void readPage(qint64 offset);
    void applyMode();
    void refresh();

    print::PreviewPageFile file_;
    std::vector<qint64> offsets_;
    PreviewPlacement placement_;
    int zoom_ = 100;
    int currentPage_ = 1;
    PreviewMode mode_ = PreviewMode::PageWidth;

    QFrame* toolBar_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* sheet_ = nullptr;
    QFrame* shadow_ = nullptr;
    QFrame* paper_ = nullptr;
    PreviewPaper* image_ = nullptr;
};

} // namespace rova::reports
