// The run frame of the report form base: preview pages in the preview page file, the preview
// window and its print button, cancelling, printed page ranges, image-file output, the guard
// against pages that take no row, the grids of later pages and the negative-value colour.
#include "../reportlayoutfixture.h"
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/form/recordstoprint.h"
#include "features/reports/form/reportform.h"
#include "features/reports/preview/previewwindow.h"
#include "platform/print/previewpagefile.h"
#include "platform/print/recordingpagesink.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

// An unreadable or missing file reads as empty, so it compares equal to an empty file.
QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A report form with a title in the page header, a name and a quantity in the detail row and a
/// total in the page foot, three rows on the first page and four on the others.
class ReportRunTest : public ::testing::Test {
protected:
    ReportRunTest()
    {
        // Kind '2'. Code 2 sits in band 1 under both pattern 1 and pattern 2, so drawPage can
        // write the page number into whichever pattern the page uses.
        formats::ReportLayout layout = layoutOf('2');
        layout.freeLabels = {freeLabelOf(placeOf(1, 1, 0, 0, 1000), u"材料集計表"_s)};
        layout.itemLabels = {itemLabelOf(placeOf(1, 1, 1500, 0, 300), 2),
            itemLabelOf(placeOf(1, 2, 1500, 0, 300), 2), itemLabelOf(placeOf(2, 1, 0, 0, 600), 26),
            itemLabelOf(placeOf(2, 1, 700, 0, 200), 27, 1),
            itemLabelOf(placeOf(2, 1, 900, 0, 200), 29, 1)};
        form.loadLayout(layout, u"材料.rp5"_s, {});
        // Every run previews into the test's own folder, which the tests read back afterwards.
        form.options().previewFile = dir.file(u"prv.dat"_s);
        // The title becomes the print job's title, which sheets.title() checks.
        form.options().title = u"見本ビル"_s;
    }

    /// Draws page `pageNumber` of a report of `pages` pages: the page number, the title, as
    /// many rows as the page takes and the foot.
    bool drawPage(int pages)
    {
        ReportControls& c = form.controls();
        const int pattern = form.effectivePattern();
        // itemLabelName(10 + pattern, 2) names the band-1 code-2 label of the current pattern,
        // e.g. KPr11002 on pattern 1, giving captions like "2頁".
        c.setCaption(itemLabelName(10 + pattern, 2), u"%1頁"_s.arg(form.pageNumber()));
        form.DrawBand(Carrier::PageHeader, 1, form.margins().top, pattern);
        // Rows start 380 below the top margin, the header plus heading height of pattern 1, and
        // step 50 each.
        double y = form.margins().top + 380;
        for (int row = 1; row <= form.tables().rows(pattern); ++row) {
            // When placeRow refuses a row, the page returns false, which ends the run.
            if (!form.placeRow())
                return false;
            // Captions like "2-4" (page 2, row 4) are what the tests search for on a page.
            c.setCaption(u"KPr21026"_s, u"%1-%2"_s.arg(form.pageNumber()).arg(row));
            form.DrawDetailBand(Carrier::DetailBand, 2, y, 1, {});
            y += 50;
        }
        // With pages 3, pages 1 and 2 return true and page 3 returns false, so exactly three pages
        // are drawn.
        return form.pageNumber() < pages;
    }

    RunResult runPages(int pages, std::unique_ptr<print::PageSink> printer = {})
    {
        // Without a printer the run goes to the preview file, or into the preview window when
        // preview is on.
        return form.run([this, pages](ReportForm&) { return drawPage(pages); }, std::move(printer));
    }

    rova::test::TempDir dir;
    rova::test::UiScript ui;
    ReportForm form;
};

} // namespace

TEST_F(ReportRunTest, PreviewPagesAreSlicesOfThePreviewFileThatThePreviewPagesThrough)
{
    form.options().preview = true;
    QStringList shown;
    int pageCount = 0;
    // The preview window is handled inside the dialog hook. It pages through with BtnNext,
    // collecting each page's "頁" text, then closes with Button1.
    ui.dialogs().on("FrmPrv2", [&](QDialog& d) {
        auto& preview = dynamic_cast<PreviewWindow&>(d);
        pageCount = preview.pageCount();
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(900, 700);
        preview.show();
        rova::test::screenshotIfAsked(preview, u"report-preview"_s);
        for (int page = 1; page <= pageCount; ++page) {
            shown << preview.shownPage()->texts().filter(u"頁"_s);
            d.findChild<QToolButton*>("BtnNext")->click();
        }
        d.findChild<QPushButton*>("Button1")->click();
        return d.result();
    });
    EXPECT_EQ(runPages(3), RunResult::Finished);

    EXPECT_EQ(pageCount, 3);
    EXPECT_EQ(shown, (QStringList{u"1頁"_s, u"2頁"_s, u"3頁"_s}));
    // There is one offset per page, and the offsets must match those that scanning the written
    // file finds.
    const std::vector<qint64> offsets = form.previewPageOffsets();
    ASSERT_EQ(offsets.size(), 3u);
    print::PreviewPageFile file;
    ASSERT_TRUE(file.open(dir.file(u"prv.dat"_s)));
    std::vector<qint64> slices;
    ASSERT_TRUE(file.scanPageOffsets(slices));
    EXPECT_EQ(slices, offsets);
    ASSERT_TRUE(file.readPage(offsets[1]));
    // Page 2 of this layout holds four rows, so row 4 is there and row 5 is not.
    EXPECT_TRUE(file.page().findText(u"2-4"_s)) << "the second page holds four rows";
    EXPECT_FALSE(file.page().findText(u"2-5"_s));
    EXPECT_EQ(file.page().metrics.pageWidth, 2100) << "A4 at 254 dpi";
    EXPECT_TRUE(ReportForm().previewFileName().endsWith(u"/rova6/prv.dat"_s))
        << "without a file of its own a run previews into the per-user folder";
}

TEST_F(ReportRunTest, ThePreviewsPrintButtonAsksTheCallerToPrint)
{
    form.options().preview = true;
    ui.dialogs().on("FrmPrv2", [](QDialog& d) {
        // Pressing print inside the preview ends the run with PrintRequested and sets Tag to 4.
        d.findChild<QToolButton*>("BtnPrt")->click();
        return d.result();
    });
    EXPECT_EQ(runPages(2), RunResult::PrintRequested);
    EXPECT_EQ(form.Tag(), 4);
}

TEST_F(ReportRunTest, TheProgressWindowCancelsARunBeingPrepared)
{
    form.options().preview = true;
    // An earlier preview file is left in place; a cancelled run must not overwrite it.
    QFile earlier(dir.file(u"prv.dat"_s));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    PrintProgressWindow progress(true, u"PDF"_s);
    progress.setCancelHandler([this] { form.cancel(); });
    form.setProgress(&progress);
    progress.show();
    int pagesDrawn = 0;
    // The Enter key is only queued on page 2. It reaches the progress window's cancel handler
    // while that page is still being drawn, so that page is the last one.
    const RunResult result = form.run([&](ReportForm&) {
        if (++pagesDrawn == 2)
            QCoreApplication::postEvent(
                &progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return drawPage(5);
    });

    EXPECT_EQ(result, RunResult::Cancelled);
    // A cancelled run sets Tag to 1, against 4 for a print request.
    EXPECT_EQ(form.Tag(), 1);
    EXPECT_EQ(pagesDrawn, 2) << "the row after Enter ends the run";
    EXPECT_TRUE(ui.dialogs().shown().isEmpty()) << "no preview";
    EXPECT_EQ(bytesOf(dir.file(u"prv.dat"_s)), QByteArray("earlier"));
    // The progress message still names page 2, the page being drawn when the run was cancelled.
    EXPECT_EQ(progress.findChild<QLabel*>("LMsg1")->text(), u"現在 2 ﾍﾟｰｼﾞを処理中です。"_s);
}

TEST_F(ReportRunTest, TheCancelButtonStopsAPrintAndAbortsTheJob)
{
    PrintProgressWindow progress(false, u"PDF"_s);
    progress.setCancelHandler([this] { form.cancel(); });
    form.setProgress(&progress);
    // Records pages at 254 dpi, so one unit is a tenth of a millimetre.
    auto printer = std::make_unique<print::RecordingPageSink>(254);
    const print::RecordingPageSink& pages = *printer;
    const RunResult result = form.run(
        [&](ReportForm&) {
            // Cancel is clicked at the start of the first page, yet that page is still drawn. The
            // job is then aborted, so the sink keeps nothing.
            progress.findChild<QPushButton*>("Button1")->click();
            return drawPage(5);
        },
        std::move(printer));
    EXPECT_EQ(result, RunResult::Cancelled);
    EXPECT_TRUE(pages.pages().empty()) << "an aborted job keeps no page";
}

// Pages 1 and 2 are still drawn so that page numbers and rows advance, but they leave no mark.
// Page 3 starts the first recorded sheet.
TEST_F(ReportRunTest, PagesBeforeAPrintedRangeDrawNothingAndShareItsFirstSheet)
{
    form.options().firstPage = 3;
    form.options().lastPage = 4;
    auto printer = std::make_unique<print::RecordingPageSink>(254);
    const print::RecordingPageSink& sheets = *printer;
    int pagesDrawn = 0;
    const RunResult result = form.run(
        [&](ReportForm&) {
            ++pagesDrawn;
            return drawPage(6);
        },
        std::move(printer));

    EXPECT_EQ(result, RunResult::Finished);
    // Page 4 is the last one in the range, so page 5 is never asked for, though the report has
    // six.
    EXPECT_EQ(pagesDrawn, 4) << "the run ends after the range";
    ASSERT_EQ(sheets.pages().size(), 2u);
    EXPECT_EQ(sheets.pages()[0].texts().filter(u"頁"_s), QStringList{u"3頁"_s});
    EXPECT_TRUE(sheets.pages()[0].findText(u"3-1"_s));
    EXPECT_FALSE(sheets.pages()[0].findText(u"1-1"_s));
    EXPECT_EQ(sheets.pages()[1].texts().filter(u"頁"_s), QStringList{u"4頁"_s});
    EXPECT_EQ(sheets.title(), u"見本ビル"_s);
}

// A printed range that begins after the report's last page finds nothing to print: the job is
// aborted (no sheet kept, no blank one) and the run says which range and how many pages the
// report has. A range that begins on the last page prints that page.
TEST_F(ReportRunTest, ARangeAfterTheLastPageHasNothingToPrint)
{
    const struct {
        int firstPage;
        int lastPage;
        std::size_t sheets;
    } cases[] = {{7, 7, 0}, {8, 9, 0}, {6, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstPage);
        form.options().firstPage = c.firstPage;
        form.options().lastPage = c.lastPage;
        auto printer = std::make_unique<print::RecordingPageSink>(254);
        const print::RecordingPageSink& sheets = *printer;
        if (c.sheets == 0) {
            try {
                runPages(6, std::move(printer));
                ADD_FAILURE() << "the run printed pages outside the report";
            } catch (const NothingToPrint& nothing) {
                // The message gives the range's first page and the report's total of 6 pages.
                EXPECT_EQ(QString::fromStdString(nothing.what()),
                    u"印刷するﾍﾟｰｼﾞがありません (%1 ﾍﾟｰｼﾞ目からの指定で、全 6 ﾍﾟｰｼﾞです)"_s.arg(
                        c.firstPage));
            }
        } else {
            EXPECT_EQ(runPages(6, std::move(printer)), RunResult::Finished);
        }
        EXPECT_EQ(sheets.pages().size(), c.sheets);
    }
}

TEST_F(ReportRunTest, ImageFileOutputIsACopyOfThePreviewPages)
{
    form.options().preview = true;
    // With an image file set, no preview window opens, and the file gets a byte-for-byte copy of
    // the preview file.
    form.options().imageFile = dir.file(u"見本.emf"_s);
    EXPECT_EQ(runPages(2), RunResult::Finished);
    EXPECT_TRUE(ui.dialogs().shown().isEmpty()) << "no preview window";
    EXPECT_FALSE(bytesOf(dir.file(u"prv.dat"_s)).isEmpty());
    EXPECT_EQ(bytesOf(dir.file(u"見本.emf"_s)), bytesOf(dir.file(u"prv.dat"_s)));
}

TEST_F(ReportRunTest, APageThatTakesNoRowEndsTheRunWithAMessage)
{
    auto printer = std::make_unique<print::RecordingPageSink>(254);
    const print::RecordingPageSink& sheets = *printer;
    int pagesDrawn = 0;
    try {
        // The callback never places a row. The run throws after the first call instead of drawing
        // up to 99 pages, and the job is aborted.
        form.run([&](ReportForm&) { return ++pagesDrawn < 100; }, std::move(printer));
        ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            u"1 ﾍﾟｰｼﾞ目に明細行が1行も入りませんでした。ﾚｲｱｳﾄの行数と高さを確認してください。"_s);
    }
    EXPECT_EQ(pagesDrawn, 1);
    EXPECT_TRUE(sheets.pages().empty()) << "the job is aborted";
}

// A page whose pattern holds no row stops the run when it is reached, naming the layout and
// the setting; a layout whose later pages hold none prints what fits on its first page.
TEST_F(ReportRunTest, APageOfAPatternWithoutRowsStopsTheRunWhenItIsReached)
{
    struct Case {
        int firstRows;
        int followingRows;
        int pages; ///< drawn before the run stops, or in all
        const char* message; ///< empty: the run finishes
    };
    // A 0 in the first-page rows is allowed (the cover page). A 0 in the following rows is allowed
    // only while the first page has rows, which later pages then take. A negative count adds a
    // note that the file may be damaged.
    const Case cases[] = {
        {0, 20, 3, ""},
        {20, 0, 3, ""}, // the following pages take the first page's rows
        {0, 0, 1, "ﾚｲｱｳﾄ 見積.rp5 の2ﾍﾟｰｼﾞ目以降の行数が 0 のため、2 ﾍﾟｰｼﾞ目を印刷できません。"},
        {-1, 20, 0,
            "ﾚｲｱｳﾄ 見積.rp5 の1ﾍﾟｰｼﾞ目の行数が -1 のため、1 ﾍﾟｰｼﾞ目を印刷できません。"
            "ﾌｧｲﾙが壊れている可能性があります。"},
        {20, -5, 1,
            "ﾚｲｱｳﾄ 見積.rp5 の2ﾍﾟｰｼﾞ目以降の行数が -5 のため、2 ﾍﾟｰｼﾞ目を印刷できません。"
            "ﾌｧｲﾙが壊れている可能性があります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstRows << " " << c.followingRows);
        ReportForm layout;
        layout.loadLayout(layoutOf('1', c.firstRows, c.followingRows), u"見積.rp5"_s, {});
        int pagesDrawn = 0;
        QString message;
        try {
            layout.run(
                [&](ReportForm& f) {
                    // Places as many rows as the current pattern takes, so only the row counts
                    // decide whether a page fails.
                    for (int row = 0; row < f.tables().rows(f.effectivePattern()); ++row)
                        f.placeRow();
                    return ++pagesDrawn < 3;
                },
                std::make_unique<print::RecordingPageSink>(254));
        } catch (const std::runtime_error& error) {
            message = QString::fromUtf8(error.what());
        }
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(pagesDrawn, c.pages);
    }
}

TEST_F(ReportRunTest, ACoverPageNeedsNoRow)
{
    ReportForm cover;
    cover.loadLayout(layoutOf('1', 0, 4), u"表紙.rp5"_s, {});
    int pagesDrawn = 0;
    const RunResult result = cover.run(
        [&](ReportForm& f) {
            // The pageCounter() > 1 guard leaves the first page without rows; this cover layout
            // accepts that, and later pages place their 4 rows.
            for (int row = 0; f.pageCounter() > 1 && row < 4; ++row)
                f.placeRow();
            return ++pagesDrawn < 3;
        },
        std::make_unique<print::RecordingPageSink>(254));
    EXPECT_EQ(result, RunResult::Finished);
    EXPECT_EQ(pagesDrawn, 3);
}

TEST(ReportPageGrids, LaterPagesMoveAndResizeTheDetailGridsOfThePage)
{
    formats::ReportLayout layout = layoutOf('1', 3, 4);
    // That is 200 tenths against pattern 1's 300, so page 2's grid starts 100 higher.
    layout.pageSetup->ownPattern2[0] = true; // page 2 has a 20 mm page header of its own
    formats::LayoutDetailGrid grid;
    grid.place = placeOf(2, 1, 0, 0, 1800, 150);
    grid.lines.columnCount = 2;
    // The grid is laid out with 3 rows. On page 2 it takes the 4 rows of pattern 2 in their place.
    grid.lines.rowCount = 3;
    grid.columnWidths = {120, 60};
    layout.detailGrids = {grid};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});
    auto printer = std::make_unique<print::RecordingPageSink>(254);
    const print::RecordingPageSink& sheets = *printer;
    form.run(
        [](ReportForm& f) {
            for (int row = 0; row < f.tables().rows(f.effectivePattern()); ++row)
                f.placeRow();
            f.PrintPageDetailGrids();
            return f.pageNumber() < 2;
        },
        std::move(printer));

    // Keeps only horizontal lines, by their y, sorted and with duplicates removed, so column rules
    // and strokes drawn more than once do not count.
    const auto rules = [&](int page) {
        std::vector<int> ys;
        for (const print::CanvasOperation& op : sheets.pages()[std::size_t(page)].operations)
            if (op.kind == print::CanvasOperation::Kind::Line && op.from.y() == op.to.y())
                ys.push_back(op.from.y());
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        return ys;
    };
    ASSERT_EQ(sheets.pages().size(), 2u);
    // 480 = 100 + 300 + 80; 3 rows 50 apart need 4 rules.
    EXPECT_EQ(rules(0), (std::vector<int>{480, 530, 580, 630})) << "3 rows below 38 mm of headers";
    // 380 = 100 + 200 + 80; 4 rows need 5 rules.
    EXPECT_EQ(rules(1), (std::vector<int>{380, 430, 480, 530, 580}))
        << "10 mm higher, and the 4 rows of pattern 2";
}

TEST(ReportDetailBand, NegativeValuesTakeTheColourTheRunAsksFor)
{
    formats::ReportLayout layout = layoutOf('1');
    layout.itemLabels = {itemLabelOf(placeOf(2, 1, 0, 0, 600), 26),
        itemLabelOf(placeOf(2, 1, 700, 0, 200), 27), itemLabelOf(placeOf(2, 1, 900, 0, 200), 29)};
    struct Case {
        NegativeColourMode mode;
        // Only the quantity, -3, is negative. WholeRow colours every value of the row, and
        // ValuesOnly colours the negative value alone.
        std::vector<bool> red; // name, quantity, unit price
    };
    const Case cases[] = {{NegativeColourMode::None, {false, false, false}},
        {NegativeColourMode::WholeRow, {true, true, true}},
        {NegativeColourMode::ValuesOnly, {false, true, false}}};
    for (const Case& c : cases) {
        ReportForm form;
        form.loadLayout(layout, u"x.rp5"_s, {});
        form.options().negativeColourMode = c.mode;
        form.options().negativeColour = Qt::red;
        form.controls().setCaption(u"KPr21026"_s, u"撤去"_s);
        form.controls().setCaption(u"KPr21027"_s, u"-3"_s);
        form.controls().setCaption(u"KPr21029"_s, u"1500"_s);
        auto printer = std::make_unique<print::RecordingPageSink>(254);
        const print::RecordingPageSink& sheets = *printer;
        form.run(
            [](ReportForm& f) {
                f.placeRow();
                f.DrawDetailBand(Carrier::DetailBand, 2, 500, 1, {.quantity = true});
                return false;
            },
            std::move(printer));
        const print::RecordedPage& page = sheets.pages().front();
        int i = 0;
        for (const QString& text : {u"撤去"_s, u"-3"_s, u"1500"_s})
            EXPECT_EQ(page.findText(text)->font.colour == Qt::red, c.red[std::size_t(i++)])
                << qPrintable(text) << " mode " << int(c.mode);
    }
}

TEST(ReportBand, ALabelWhoseCaptionIsOneBlankIsNeverDrawn)
{
    formats::ReportLayout layout = layoutOf('2');
    // Code 1 keeps the single blank it gets on load. Code 4 is set to an empty string and code 5
    // to text.
    layout.itemLabels = {itemLabelOf(placeOf(1, 1, 0, 0, 300), 1),
        itemLabelOf(placeOf(1, 1, 400, 0, 300), 4), itemLabelOf(placeOf(1, 1, 800, 0, 300), 5)};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});
    form.controls().setCaption(u"KPr11004"_s, QString());
    form.controls().setCaption(u"KPr11005"_s, u"見本"_s);
    auto printer = std::make_unique<print::RecordingPageSink>(254);
    const print::RecordingPageSink& sheets = *printer;
    form.run(
        [](ReportForm& f) {
            f.placeRow();
            f.DrawBand(Carrier::PageHeader, 1, 100, 1);
            return false;
        },
        std::move(printer));
    // The blank code-1 label is missing from the drawn texts, while the empty caption is drawn as
    // an empty string.
    EXPECT_EQ(sheets.pages().front().texts(), (QStringList{QString(), u"見本"_s}))
        << "an empty caption is drawn, as nothing";
}
