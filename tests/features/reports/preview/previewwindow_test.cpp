// The preview window: its zoom and placement arithmetic, paging through the pages of the
// preview page file by their offsets, the wheel, and the progress window of a run.
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/preview/previewplacement.h"
#include "features/reports/preview/previewwindow.h"
#include "platform/print/previewpagesink.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

// A4 portrait with no margins: the page layout both the written files and every preview window
// here use.
const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
/// A4 at 96 pixels per inch.
const QSizeF kA4At100(210 / 25.4 * 96, 297 / 25.4 * 96);

/// A preview page file of `pages` pages, each with its number written large and a frame.
std::vector<qint64> writePages(const QString& fileName, int pages)
{
    // At 254 dots per inch one device unit is a tenth of a millimetre. The frame from 100 to 2000
    // across and 100 to 2870 down therefore spans 10 mm to 200 mm and 10 mm to 287 mm.
    print::PreviewPageSink sink(fileName, 254);
    sink.begin(kA4, {});
    for (int page = 1; page <= pages; ++page) {
        // begin already opens the first page, so newPage is called only before the second and
        // later pages.
        if (page > 1)
            sink.newPage();
        print::Canvas& canvas = sink.canvas();
        canvas.setPen(print::Pen{Qt::black, print::PenStyle::Solid, 3});
        canvas.setBrush(print::Brush{Qt::white, print::BrushStyle::Clear});
        canvas.fillRect(print::DeviceRect{100, 100, 2000, 2870});
        for (int y : {100, 400, 2870})
            canvas.line(100, y, 2000, y);
        canvas.setFont(print::Font{u"ＭＳ 明朝"_s, 28, true});
        canvas.textOut(800, 200, u"御見積書"_s, print::DeviceRect{100, 100, 2000, 400});
        canvas.setFont(print::Font{u"ＭＳ 明朝"_s, 12});
        // The "N頁" text near the foot tells the pages apart; pageTextOf looks for it to learn
        // which page is on show.
        canvas.textOut(1800, 2900, u"%1頁"_s.arg(page), print::DeviceRect{1700, 2870, 2100, 2970});
    }
    sink.end();
    // The offset at which each page starts in the file; PreviewWindow reads a page back from
    // these.
    return sink.pageOffsets();
}

QString pageTextOf(const PreviewWindow& preview)
{
    // shownPage is null when nothing could be read, for instance when the file is missing. The
    // result is then an empty string.
    const print::RecordedPage* page = preview.shownPage();
    // Of the page's texts only those containing 頁 are kept. value(0) gives an empty string if none
    // is found.
    return page ? page->texts().filter(u"頁"_s).value(0) : QString();
}

void click(QWidget& window, const char* name)
{
    window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

/// Shows `preview` in a window of 900 x 700 pixels instead of maximised.
void showAt900x700(PreviewWindow& preview)
{
    // The window opens maximised. Clearing the state first lets the fixed size take effect, so the
    // zooms below do not depend on the screen.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(900, 700);
    preview.show();
}

QString label(QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

} // namespace

TEST(PreviewPlacement, ZoomAndPlacementFollowTheWindow)
{
    // kA4At100 rounds to 794 x 1123 pixels at 100 %: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 =
    // 1122.5.
    const PreviewPlacement placement(kA4At100, 34);
    EXPECT_EQ(placement.pageWidthAt100(), 794);
    EXPECT_EQ(placement.paperSize(100), QSize(794, 1123));
    struct Case {
        QSize client;
        int fit; // zoom of "Fit"
        int width; // zoom of "幅"
    };
    // Each client size is checked against both zooms. Fit has to keep the whole page inside, while
    // the page-width zoom looks only at the width, which is why they differ.
    const Case cases[] = {
        {QSize(1000, 700), 57, 117}, // the height limits Fit
        {QSize(500, 1400), 59, 54}, // the width limits Fit: 472 pixels wide
        {QSize(862, 1000), 84, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placement.fitZoom(c.client), c.fit) << c.client.width();
        EXPECT_EQ(placement.pageWidthZoom(c.client), c.width) << c.client.width();
    }
    const QSize client(1000, 700);
    // At 57 % the 794 x 1123 paper becomes 452 x 640 pixels. That size is then passed to
    // paperPosition.
    const QSize fit = placement.paperSize(57);
    EXPECT_EQ(fit, QSize(452, 640));
    EXPECT_EQ(placement.paperPosition(PreviewMode::Fit, client, fit), QPoint(270, 9));
    EXPECT_EQ(placement.paperPosition(PreviewMode::ActualSize, client, placement.paperSize(100)),
        QPoint(99, 0))
        << "centred across, at the top when too high";
    // At 100 % the paper is 794 wide, more than the 700-pixel client, so it starts at the left
    // edge. The 1300-pixel height leaves room, so it is moved down.
    EXPECT_EQ(placement.paperPosition(
                  PreviewMode::ActualSize, QSize(700, 1300), placement.paperSize(100)),
        QPoint(0, 67));
    EXPECT_EQ(placement.paperPosition(PreviewMode::PageWidth, client, placement.paperSize(117)),
        QPoint(30, 0));
    // The shadow is the paper rectangle moved 2 pixels right and 2 down, with its size unchanged.
    EXPECT_EQ(PreviewPlacement::shadowOf(QRect(30, 0, 929, 1313)), QRect(32, 2, 929, 1313));
}

TEST(PreviewWindow, PagesAreReadAtTheirOffsetsAndTheButtonsPageThroughThem)
{
    rova::test::TempDir dir;
    const std::vector<qint64> offsets = writePages(dir.file(u"prv.dat"_s), 3);
    PreviewWindow preview(dir.file(u"prv.dat"_s), offsets, kA4);
    showAt900x700(preview);
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾟｭｰ"_s);
    EXPECT_EQ(label(preview, "Label1"), u"ﾍﾟｰｼﾞ: 1/3"_s);
    EXPECT_EQ(pageTextOf(preview), u"1頁"_s);
    EXPECT_EQ(preview.mode(), PreviewMode::PageWidth) << "the window opens at the page width";
    // 105 is the page-width zoom for the 900 x 700 window.
    EXPECT_EQ(preview.zoom(), 105);

    // Two clicks go from page 1 to page 3. The third click below finds no further page.
    click(preview, "BtnNext");
    click(preview, "BtnNext");
    EXPECT_EQ(pageTextOf(preview), u"3頁"_s);
    click(preview, "BtnNext");
    EXPECT_EQ(preview.currentPage(), 3) << "no page after the last";
    click(preview, "BtnPrev");
    EXPECT_EQ(pageTextOf(preview), u"2頁"_s) << "read again from its recorded offset";
    EXPECT_EQ(label(preview, "Label1"), u"ﾍﾟｰｼﾞ: 2/3"_s);
    // SpeedButton1 jumps to the first page and SpeedButton2 to the last, as the page texts that
    // follow show.
    click(preview, "SpeedButton1");
    EXPECT_EQ(pageTextOf(preview), u"1頁"_s);
    click(preview, "BtnPrev");
    EXPECT_EQ(preview.currentPage(), 1);

    click(preview, "BtnFit");
    // The expected Fit zoom is worked out from the size of the whole window.
    EXPECT_EQ(preview.zoom(), PreviewPlacement(kA4At100).fitZoom(preview.size()));
    rova::test::screenshotIfAsked(preview, u"preview-window-fit"_s);
    // BtnOrg shows the page at 100 % whatever the zoom was before.
    click(preview, "BtnOrg");
    EXPECT_EQ(preview.zoom(), 100);
    click(preview, "SpeedButton2");
    EXPECT_EQ(pageTextOf(preview), u"3頁"_s);
    // BtnHaba goes back to the page-width placement the window opened with.
    click(preview, "BtnHaba");
    rova::test::screenshotIfAsked(preview, u"preview-window"_s);
}

TEST(PreviewWindow, AResizeAfterTheLastPageButtonShowsThePageAt100Percent)
{
    rova::test::TempDir dir;
    PreviewWindow preview(dir.file(u"prv.dat"_s), writePages(dir.file(u"prv.dat"_s), 2), kA4);
    showAt900x700(preview);
    click(preview, "BtnFit");
    const int fit = preview.zoom();
    // The last-page button keeps the Fit zoom for now but switches the mode to ActualSize. The
    // next resize applies that mode.
    click(preview, "SpeedButton2");
    EXPECT_EQ(preview.zoom(), fit) << "the zoom stays";
    EXPECT_EQ(preview.mode(), PreviewMode::ActualSize);
    preview.resize(1000, 750);
    // The resize reaches the window as an event, so the events are processed before the zoom is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(preview.zoom(), 100);

    // After Fit a resize works out the Fit zoom again for the new size, here 800 x 600.
    click(preview, "BtnFit");
    preview.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(preview.zoom(), PreviewPlacement(kA4At100).fitZoom(QSize(800, 600)))
        << "a resize applies the last placement again";
}

TEST(PreviewWindow, OnePageAndNoFile)
{
    rova::test::TempDir dir;
    PreviewWindow one(dir.file(u"prv.dat"_s), writePages(dir.file(u"prv.dat"_s), 1), kA4);
    // The window is never shown here. With a single page every navigation button leaves page 1 and
    // the label 1/1.
    for (const char* button : {"SpeedButton1", "BtnPrev", "BtnNext", "SpeedButton2"}) {
        click(one, button);
        EXPECT_EQ(one.currentPage(), 1) << button;
        EXPECT_EQ(label(one, "Label1"), u"ﾍﾟｰｼﾞ: 1/1"_s);
    }

    // The file is missing but two offsets are given. The page count comes from the offsets, so the
    // label counts two pages while no page is read.
    PreviewWindow none(dir.file(u"missing.dat"_s), {0, 500}, kA4);
    EXPECT_FALSE(none.shownPage()) << "the paper stays empty";
    click(none, "BtnNext");
    EXPECT_EQ(label(none, "Label1"), u"ﾍﾟｰｼﾞ: 2/2"_s) << "only the label changes";
    EXPECT_FALSE(none.shownPage());
}

TEST(PreviewWindow, TheWheelScrolls24PixelsAndThePrintButtonAsksForAPrint)
{
    rova::test::TempDir dir;
    PreviewWindow preview(dir.file(u"prv.dat"_s), writePages(dir.file(u"prv.dat"_s), 1), kA4);
    showAt900x700(preview);
    // ScrollBox1 is the scroll area that holds the paper; its vertical bar records the wheel's
    // effect.
    QScrollBar* bar = preview.findChild<QScrollArea*>("ScrollBox1")->verticalScrollBar();
    // One wheel notch is an angle delta of 120. The event goes straight to the viewport, where the
    // scroll area takes wheel input.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.findChild<QScrollArea*>("ScrollBox1")->viewport(), &wheel);
    };
    // The page must be able to scroll more than two steps, or the value would stop below 48 and
    // the check would prove nothing.
    ASSERT_GT(bar->maximum(), 48);
    // Two notches down at 24 pixels each bring the bar to 48.
    turn(-120);
    turn(-120);
    EXPECT_EQ(bar->value(), 48);
    // Three notches up would go 24 pixels past the top; the bar stops at 0.
    turn(120);
    turn(120);
    turn(120);
    EXPECT_EQ(bar->value(), 0) << "not above the top";

    // The print button closes the dialog with its own result, PrintRequested, so the caller can
    // start a print.
    click(preview, "BtnPrt");
    EXPECT_EQ(preview.result(), PreviewWindow::PrintRequested);
    // A single offset is enough here. Button1 only closes the dialog, with Rejected.
    PreviewWindow closed(dir.file(u"prv.dat"_s), {0}, kA4);
    click(closed, "Button1");
    EXPECT_EQ(closed.result(), QDialog::Rejected);
}

TEST(PrintProgressWindow, ShowsThePageTheTitleAndThePrinter)
{
    // With true the window announces a preview, and with false a print, as the two titles show.
    // The second argument is the printer name shown together with its port.
    PrintProgressWindow preview(true, u"PDF"_s);
    EXPECT_EQ(preview.windowTitle(), u"ﾌﾟﾚﾋﾞｭｰ準備中..."_s);
    EXPECT_EQ(label(preview, "LMsg1"), u"現在 1 ﾍﾟｰｼﾞを処理中です。"_s);
    EXPECT_EQ(label(preview, "LPrt"), u"PDF （ﾎﾟｰﾄ FILE:）"_s);
    EXPECT_TRUE(label(preview, "LName").isEmpty());
    preview.setTitle(u"見本ビル改修工事"_s);
    preview.showPage(12);
    EXPECT_EQ(label(preview, "LMsg1"), u"現在 12 ﾍﾟｰｼﾞを処理中です。"_s);
    // The window keeps a fixed size of 328 x 89.
    EXPECT_EQ(preview.size(), QSize(328, 89));
    preview.show();
    rova::test::screenshotIfAsked(preview, u"print-progress"_s);

    int cancels = 0;
    preview.setCancelHandler([&] { ++cancels; });
    // In the preview window the close box only hides it and does not call the cancel handler.
    preview.close();
    EXPECT_FALSE(preview.isVisible()) << "the close box hides it";
    EXPECT_EQ(cancels, 0) << "and cancels nothing";
    PrintProgressWindow print(false, u"PDF"_s);
    EXPECT_EQ(print.windowTitle(), u"印刷中..."_s);
    print.setCancelHandler([&] { ++cancels; });
    // In the print window Space and Enter each cancel once, and Button1 once more, giving three.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&print, &press);
    }
    click(print, "Button1");
    EXPECT_EQ(cancels, 3);
}
