/*
 * The preview dialog: a tool bar above a scroll box that holds a grey sheet, and on the sheet a
 * black shadow frame, a white paper frame and the PreviewPaper picture inside the paper. Each
 * button sets zoom_ and mode_, or moves currentPage_, and then calls refresh. refresh asks
 * PreviewPlacement for the paper's size and position at the dialog's current size, places the
 * frames, sizes the sheet, scrolls back to the top left and rewrites the page label. Pages are
 * read one at a time from the preview page file at the recorded offsets. A resize runs the button
 * of mode_ again.
 */
#include "features/reports/preview/previewwindow.h"

#include "controls/formbuilder.h"
#include "features/reports/preview/previewpaper.h"
#include "platform/print/deviceunits.h"
#include "platform/ui/guarded.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace rova::reports {

namespace {

/// Pixels one turn of the wheel scrolls the page.
constexpr int kWheelStep = 24;

/// The paper's size at 100 %: its size in inches at the screen's pixels per inch.
QSizeF paperAt100(const QPageLayout& paper)
{
    // Millimetres divided by 25.4 give inches, and multiplying by print::kScreenDpi gives screen
    // pixels. For example, 254 mm at 100 pixels per inch gives 1000 pixels.
    const QSizeF mm = paper.fullRect(QPageLayout::Millimeter).size();
    return mm * (print::kScreenDpi / 25.4);
}

/// The picture of the print button: a small printer.
QIcon printerIcon()
{
    // The icon is drawn on a transparent 20×20 pixmap, which matches the icon size set on the
    // print button.
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 2, 10, 6); // paper going in
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(1, 8, 18, 7); // the printer
    painter.setBrush(Qt::white);
    painter.drawRect(5, 13, 10, 5); // paper coming out
    painter.fillRect(15, 10, 2, 2, Qt::green);
    return QIcon(picture);
}

} // namespace

PreviewWindow::PreviewWindow(const QString& fileName, std::vector<qint64> pageOffsets,
    const QPageLayout& paper, QWidget* owner)
    : QDialog(owner)
    , offsets_(std::move(pageOffsets))
    , placement_(paperAt100(paper), kToolBarHeight)
{
    const controls::FormBuilder form(this, "FrmPrv2", QStringLiteral("印刷ﾌﾟﾚﾋﾟｭｰ"));
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(true);
    buildToolBar();
    scrollBox_ = form.make<QScrollArea>("ScrollBox1");
    scrollBox_->setBackgroundRole(QPalette::Dark);
    // With resizing off, the scroll area keeps the sheet at the size refresh gives it and shows
    // scroll bars whenever the sheet is larger than the viewport.
    scrollBox_->setWidgetResizable(false);
    // The filter lets eventFilter take wheel events on the viewport before the scroll area handles
    // them itself.
    scrollBox_->viewport()->installEventFilter(this);
    sheet_ = new QWidget;
    sheet_->setPalette(QPalette(QColor(128, 128, 128)));
    sheet_->setAutoFillBackground(true);
    // The shadow is created before the paper. Later sibling widgets are stacked on top, so the
    // paper covers the shadow except for its 2-pixel offset.
    shadow_ = controls::named(new QFrame(sheet_), "ShBack");
    shadow_->setAutoFillBackground(true);
    shadow_->setPalette(QPalette(Qt::black));
    paper_ = controls::named(new QFrame(sheet_), "Panel2");
    paper_->setFrameShape(QFrame::Box);
    paper_->setPalette(QPalette(Qt::white));
    paper_->setAutoFillBackground(true);
    image_ = controls::named(new PreviewPaper(paper_), "Image1");
    scrollBox_->setWidget(sheet_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(scrollBox_, 1);
    // A page is read only when a file name was given, the file opened and at least one offset
    // exists. Otherwise the picture stays empty.
    if (!fileName.isEmpty() && file_.open(fileName) && !offsets_.empty())
        readPage(offsets_.front());
    // Sets the starting mode to PageWidth. Resize events that arrive later apply it again through
    // applyMode.
    fitWidth();
}

void PreviewWindow::buildToolBar()
{
    toolBar_ = controls::named(new QFrame(this), "Panel1");
    toolBar_->setFixedHeight(kToolBarHeight);
    toolBar_->setFrameShape(QFrame::StyledPanel);
    const controls::FormBuilder bar = controls::FormBuilder(this).inside(toolBar_);
    // Each button refuses focus so that clicking it leaves keyboard focus where it was.
    // bar.onClicked connects the handler.
    const auto speedButton
        = [&](const char* name, const QString& text, const QString& hint, auto handler) {
              auto* button = bar.make<QToolButton>(name);
              button->setText(text);
              button->setToolTip(hint);
              button->setAutoRaise(true);
              button->setFocusPolicy(Qt::NoFocus);
              bar.onClicked(button, handler);
              return button;
          };
    const auto pictured = [this](QToolButton* button, QStyle::StandardPixmap picture) {
        button->setIcon(style()->standardIcon(picture));
        return button;
    };
    auto* row = new QHBoxLayout(toolBar_);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(speedButton(
        "BtnFit", QStringLiteral("Fit"), QStringLiteral("全体を収める"), [this] { fitWhole(); }));
    row->addWidget(speedButton(
        "BtnOrg", QStringLiteral("100"), QStringLiteral("100%に"), [this] { actualSize(); }));
    row->addWidget(speedButton(
        "BtnHaba", QStringLiteral("幅"), QStringLiteral("幅を合わせる"), [this] { fitWidth(); }));
    row->addSpacing(8);
    row->addWidget(pictured(speedButton("SpeedButton1", QString(), QStringLiteral("最初のﾍﾟｰｼﾞ"),
                                [this] { firstPage(); }),
        QStyle::SP_MediaSkipBackward));
    row->addWidget(pictured(
        speedButton("BtnPrev", QString(), QStringLiteral("前のﾍﾟｰｼﾞ"), [this] { previousPage(); }),
        QStyle::SP_MediaSeekBackward));
    row->addWidget(pictured(
        speedButton("BtnNext", QString(), QStringLiteral("次のﾍﾟｰｼﾞ"), [this] { nextPage(); }),
        QStyle::SP_MediaSeekForward));
    row->addWidget(pictured(speedButton("SpeedButton2", QString(), QStringLiteral("最後のﾍﾟｰｼﾞ"),
                                [this] { lastPage(); }),
        QStyle::SP_MediaSkipForward));
    auto* bevel = controls::named(new QFrame(toolBar_), "Bevel1");
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    pageLabel_ = bar.label("Label1", QString());
    pageLabel_->setMinimumWidth(110);
    auto* bevelRow = new QHBoxLayout(bevel);
    bevelRow->setContentsMargins(6, 0, 6, 0);
    bevelRow->addWidget(pageLabel_);
    row->addWidget(bevel);
    row->addSpacing(8);
    // done(PrintRequested) closes the dialog with result 4, which the caller treats as a request
    // to print.
    auto* print = speedButton(
        "BtnPrt", QString(), QStringLiteral("印刷"), [this] { done(PrintRequested); });
    print->setIcon(printerIcon());
    print->setIconSize(QSize(20, 20));
    row->addWidget(print);
    row->addStretch();
    row->addWidget(bar.button("Button1", QStringLiteral("閉じる"), [this] { reject(); }));
}

const print::RecordedPage* PreviewWindow::shownPage() const
{
    // Returns a pointer into the optional held by image_. It stays valid only until the next
    // setPage.
    return image_->page() ? &*image_->page() : nullptr;
}

void PreviewWindow::readPage(qint64 offset)
{
    if (!file_.isOpen())
        return;
    // A failed read clears the picture so that the earlier page does not stay on screen under the
    // new page number.
    if (file_.readPage(offset))
        image_->setPage(file_.page());
    else
        image_->setPage(std::nullopt);
}

void PreviewWindow::fitWhole()
{
    // fitWhole and fitWidth measure the dialog's whole size(), not the viewport, which is why
    // PreviewPlacement subtracts the tool bar and the margins itself.
    zoom_ = placement_.fitZoom(size());
    mode_ = PreviewMode::Fit;
    refresh();
}

void PreviewWindow::actualSize()
{
    zoom_ = 100;
    mode_ = PreviewMode::ActualSize;
    refresh();
}

void PreviewWindow::fitWidth()
{
    zoom_ = placement_.pageWidthZoom(size());
    mode_ = PreviewMode::PageWidth;
    refresh();
}

void PreviewWindow::firstPage()
{
    if (!offsets_.empty())
        readPage(offsets_.front());
    // The counter goes back to 1 even when there are no offsets, so the label still shows 1/0.
    currentPage_ = 1;
    refresh();
}

void PreviewWindow::previousPage()
{
    if (currentPage_ <= 1)
        return;
    --currentPage_;
    // currentPage_ counts from 1, so offsets_ is indexed one lower. Going back from page 3 sets
    // the counter to 2 and reads offsets_[1].
    readPage(offsets_[std::size_t(currentPage_ - 1)]);
    refresh();
}

void PreviewWindow::nextPage()
{
    if (currentPage_ >= pageCount())
        return;
    // The next page is read from the file's own next offset rather than from offsets_. Without an
    // open file readPage does nothing, but the counter still advances.
    readPage(file_.nextOffset());
    ++currentPage_;
    refresh();
}

// The last page shows in the 100 % placement at the zoom it had, so a later resize shows it at
// 100 %.
void PreviewWindow::lastPage()
{
    if (offsets_.empty())
        return;
    readPage(offsets_.back());
    currentPage_ = pageCount();
    // Only the mode changes here. zoom_ keeps its value until a resize runs actualSize through
    // applyMode.
    mode_ = PreviewMode::ActualSize;
    refresh();
}

// Each branch calls the button's own function, so the zoom is worked out again for the new size
// and ActualSize goes back to 100.
void PreviewWindow::applyMode()
{
    switch (mode_) {
    case PreviewMode::Fit:
        fitWhole();
        break;
    case PreviewMode::ActualSize:
        actualSize();
        break;
    case PreviewMode::PageWidth:
        fitWidth();
        break;
    }
}

void PreviewWindow::refresh()
{
    const QSize paperSize = placement_.paperSize(zoom_);
    const QRect paper(placement_.paperPosition(mode_, size(), paperSize), paperSize);
    paper_->setGeometry(paper);
    image_->setGeometry(paper_->contentsRect());
    const QRect shadow = PreviewPlacement::shadowOf(paper);
    shadow_->setGeometry(shadow);
    const QRect used = paper.united(shadow);
    // The sheet covers the paper and its shadow, plus the paper's left offset again as a right
    // margin, and is never smaller than the viewport. For paper at (30, 0) sized 700×990, the
    // shadow ends at (731, 991), so the sheet must be at least 731 + 1 + 30 = 762 wide and 992
    // high.
    sheet_->resize(scrollBox_->viewport()->size().expandedTo(
        QSize(used.right() + 1 + std::max(0, paper.left()), used.bottom() + 1)));
    // Every refresh, page turns included, scrolls back to the top-left corner.
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(0);
    pageLabel_->setText(QStringLiteral("ﾍﾟｰｼﾞ: %1/%2").arg(currentPage_).arg(pageCount()));
    image_->update();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first, so size() already has the new value when applyMode uses it.
    ui::guarded([this] { applyMode(); });
}

void PreviewWindow::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = scrollBox_->verticalScrollBar();
    // Only the sign of the wheel delta is used. Each event scrolls kWheelStep pixels, down when
    // the delta is negative and up otherwise.
    bar->setValue(bar->value() + (event->angleDelta().y() < 0 ? kWheelStep : -kWheelStep));
    event->accept();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the scroll area from scrolling the wheel event a second time with its
    // own step.
    if (watched == scrollBox_->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::reports
