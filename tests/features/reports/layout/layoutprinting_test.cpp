// Layouts printed through the estimate print dialog on the printers of a test: old layouts
// (.vrp) with the total-only option, the resolution they were designed at, following pages
// without rows and custom paper; files cut inside a record; letter-spaced titles on printers of
// different resolutions.
#include "../dialogprinting.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/layout/printednumberfit.h"
#include "features/reports/preview/previewwindow.h"
#include "formats/layoutrecordbuilder.h"
#include "model/schema/fieldnames.h"
#include "platform/print/imagepagesink.h"
#include "platform/print/recordingpagesink.h"
#include "platform/ui/screenresolution.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>

#include <algorithm>
#include <initializer_list>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;
using formats::test::oldRecord;

namespace {

/// An item label of an old layout: band kind, pattern, left, top and width in millimetres,
/// print item code, alignment and font size; 4.5 mm high in ＭＳ 明朝, without flags.
struct OldLabel {
    int band;
    int pattern;
    float left;
    float top;
    float width;
    int code;
    int alignment = 0;
    int points = 10;
};

/// An item-label record of up to three labels.
QByteArray oldLabels(std::initializer_list<OldLabel> labels)
{
    auto r = oldRecord(7);
    int i = 0;
    for (const OldLabel& l : labels) {
        r.u8(1 + i, l.band)
            .u8(4 + i, l.pattern)
            .f32(7 + 4 * i, l.left)
            .f32(19 + 4 * i, l.top)
            .f32(31 + 4 * i, l.width)
            .f32(43 + 4 * i, 4.5f)
            .u8(55 + i, l.code)
            .u8(58 + i, l.alignment)
            .text(61 + 32 * i, u"ＭＳ 明朝"_s)
            .i32(157 + 4 * i, l.points);
        ++i;
    }
    return r.bytes();
}

/// An old estimate layout: A4 (or a custom paper), margins of 10 mm, page headers of 30 mm,
/// detail rows of 5 mm with the name at 0 mm and the amount right-aligned at 70 to 100 mm, and
/// below the rows the foot text and the section amount in the same columns.
struct OldEstimateLayout {
    int firstRows = 20;
    int followingRows = 20;
    int version = 202;
    float customWidth = 0; ///< not 0: paper code 10 of this size
    float customLength = 0;
    float amountWidth = 30; ///< of the row's amount, in millimetres
    float quantityWidth = 0; ///< not 0: the row's quantity, right-aligned from 87 mm
    int amountPoints = 10; ///< the font size of the row's amount

    QByteArray bytes() const
    {
        auto page = oldRecord(0);
        page.i16(1, customWidth > 0 ? 10 : 1)
            .f32(3, customWidth)
            .f32(7, customLength)
            .f32(11, 10.0f)
            .f32(15, 10.0f)
            .i16(32, firstRows)
            .i16(34, followingRows)
            .f32(36, 5.0f)
            .f32(40, 30.0f)
            .f32(44, 30.0f)
            .text(48, u"次頁へ"_s)
            .text(78, u"合計"_s)
            .u8(138, '1')
            .i16(139, version);
        QByteArray bytes = page.bytes();
        for (int pattern : {1, 2}) {
            bytes += oldLabels({{2, pattern, 0, 0, 60, 26},
                {2, pattern, 70, 0, amountWidth, 30, 1, amountPoints},
                {3, pattern, 70, 0, 30, 33, 1}});
            bytes += oldLabels({{3, pattern, 0, 0, 60, 32}});
            if (quantityWidth > 0)
                bytes += oldLabels({{2, pattern, 87, 0, quantityWidth, 27, 1}});
        }
        return bytes;
    }
};

/// A ruled grid record: one grid in the page header of pattern 1, 100 mm wide, two columns
/// split `columnAt` pixels from its left edge.
QByteArray oldRuledGrid(int columnAt)
{
    auto r = oldRecord(8);
    r.u8(1, 1).u8(3, 1).f32(5, 0.0f).f32(13, 5.0f).f32(21, 100.0f).f32(29, 10.0f).u8(45, 1);
    for (int pen : {55, 59, 63, 67, 71, 75})
        r.u8(pen, 1);
    r.u8(79, 2).u8(81, 1).i16(87, columnAt);
    return r.bytes();
}

const QString kSlotName = u"旧書式"_s;

/// An estimate of `lines` item lines of 100 in its top level, printed from slot 1 named
/// kSlotName (and slot 2 named `second` when given).
formats::EstimateContent estimateOfLines(int lines, const QString& second = {})
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {editor::test::testWorkItem(0)};
    for (int n = 1; n <= lines; ++n)
        content.lines.push_back(editor::test::testLine(0, n, 1001, "1", "100"));
    content.header.set(fld::numbered(fld::fPPat, 1), kSlotName);
    content.header.set(fld::numbered(fld::fPPat, 2), second);
    content.header.set(fld::fPPatNo, u"1"_s);
    return content;
}

class LayoutPrintingTest : public DialogPrintingTest {
protected:
    /// 印刷(&P)... of the estimate window with `drive` working the print dialog.
    void printWith(
        editor::EstimateEditor& window, const std::function<void(EstimatePrintDialog&)>& drive)
    {
        pages.clear();
        onPrintDialog(drive);
        window.findChild<QAction*>(u"PrintSetup1"_s)->trigger();
    }

    /// The amounts a page prints below its rows (the foot starts `footTop` pixels down) in
    /// the amount column.
    static QStringList footAmounts(const print::RecordedPage& page, int footTop)
    {
        QStringList amounts;
        for (const DrawnText& t : drawnTexts(page))
            if (t.at.y() >= footTop && t.at.x() >= 800)
                amounts << t.text;
        return amounts;
    }

    /// The x positions of the vertical rules a page draws.
    static std::vector<int> verticalRules(const print::RecordedPage& page)
    {
        std::vector<int> xs;
        for (const print::CanvasOperation& op : page.operations)
            if (op.kind == print::CanvasOperation::Kind::Line && op.from.x() == op.to.x())
                xs.push_back(op.from.x());
        return xs;
    }
};

} // namespace

TEST_F(LayoutPrintingTest, TheTotalOnlyOptionKeepsTheSectionAmountForTheLastPage)
{
    writeReportFile(
        kSlotName + u".vrp"_s, OldEstimateLayout{}.bytes() + oldRecord(9).u8(1, 1).bytes());
    editor::EstimateEditor& window = open(estimateOfLines(25));
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    ASSERT_EQ(pages.size(), 2u);
    const int footTop = 100 + 300 + 20 * 50; // margin, page header and 20 rows at 254 dpi
    EXPECT_EQ(footAmounts(pages[0], footTop), QStringList{}) << "no section amount before the end";
    EXPECT_EQ(footAmounts(pages[1], footTop), QStringList{u"2500"_s});
}

// A number wider than its box never loses digits: it prints smaller, and past a legible size
// the box fills with "#".
TEST_F(LayoutPrintingTest, ANumberWiderThanItsBoxShrinksOrShowsHashesButIsNeverCut)
{
    OldEstimateLayout layout;
    layout.amountWidth = 10;
    writeReportFile(kSlotName + u".vrp"_s, layout.bytes());
    formats::EstimateContent content = estimateOfLines(0);
    content.lines = {editor::test::testLine(0, 1, 1001, "1", "1234567"),
        editor::test::testLine(0, 2, 1001, "1", "999999999999")};
    editor::EstimateEditor& window = open(content);
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    ASSERT_EQ(pages.size(), 1u);
    const int amountLeft = 100 + 700; // margin and the amount's left at 254 dpi
    const int footTop = 100 + 300 + 20 * 50;
    std::vector<print::CanvasOperation> amounts;
    for (const print::CanvasOperation& op : pages[0].operations)
        if (op.kind == print::CanvasOperation::Kind::Text && op.rect.left == amountLeft
            && op.from.y() < footTop)
            amounts.push_back(op);
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0].text, u"1234567"_s);
    EXPECT_LT(amounts[0].font.points, 10) << "smaller, to fit its box";
    EXPECT_GE(amounts[0].font.points, kLegibleNumberPoints);
    EXPECT_FALSE(amounts[1].text.isEmpty());
    EXPECT_EQ(amounts[1].text, QString(amounts[1].text.size(), u'#'))
        << amounts[1].text.toStdString();
    const QString base = temp.file(u"page"_s);
    printers.sinkFor
        = [base](const QString&, int) { return std::make_unique<print::ImagePageSink>(base, 254); };
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    rova::test::screenshotIfAsked(
        QImage(print::ImagePageSink(base, 254).pageFileName(1)), u"number-fit-page"_s);
}

// A flipped byte of a layout made the amount's font size 1,828,716,554 points: the layout is
// read with the size a page can show, and the amount shrinks to its box at once, in
// estimate-tool's print as in the dialog's preview and print.
TEST_F(LayoutPrintingTest, ADamagedFontSizePrintsWithinABound)
{
    OldEstimateLayout layout;
    layout.amountPoints = 1828716554;
    writeReportFile(kSlotName + u".vrp"_s, layout.bytes());
    const formats::EstimateContent content = estimateOfLines(3);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, writeEstimate(u"壊れた.qi6"_s, content), temp.file(u"壊れた.pdf"_s),
            u"--layout"_s, QDir(reportFolder(*dbm)).filePath(kSlotName + u".vrp"_s)});
    const bool ended = tool.waitForFinished(120000);
    if (!ended) {
        tool.kill();
        tool.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the print never ends";
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    editor::EstimateEditor& window = open(content);
    int previewPages = 0;
    ui.dialogs().on("FrmPrv2", [&](QDialog& d) {
        previewPages = dynamic_cast<PreviewWindow&>(d).pageCount();
        d.reject();
        return d.result();
    });
    printWith(window, [](EstimatePrintDialog& d) {
        click(d, "BtnPre");
        click(d, "BtnPrt");
    });
    EXPECT_EQ(previewPages, 1);
    ASSERT_EQ(pages.size(), 1u);
    // Each row's amount shrinks to its box; its baseline, kept at the damaged size's, lies
    // below the page. The foot's section amount prints as designed.
    const int amountLeft = 100 + 700; // margin and the amount's left at 254 dpi
    QStringList amounts;
    for (const print::CanvasOperation& op : pages[0].operations) {
        if (op.kind != print::CanvasOperation::Kind::Text || op.rect.left != amountLeft)
            continue;
        amounts << op.text;
        EXPECT_LE(op.font.points, formats::kMaxLayoutFontPoints);
        EXPECT_GE(op.font.points, kLegibleNumberPoints);
    }
    EXPECT_EQ(amounts, (QStringList{u"100"_s, u"100"_s, u"100"_s, u"300"_s}));
}

// Layouts saved before the labels had flags wrap every label's words, numbers too: a ten-digit
// quantity and amount still shrink to their boxes whole, and sit on the baseline of the
// numbers of their own size.
TEST_F(LayoutPrintingTest, WrappedNumbersShrinkWholeOntoTheBaselineOfTheirRow)
{
    OldEstimateLayout layout;
    layout.version = 199;
    layout.amountWidth = 15;
    layout.quantityWidth = 20;
    writeReportFile(kSlotName + u".vrp"_s, layout.bytes());
    formats::EstimateContent content = estimateOfLines(0);
    content.lines = {editor::test::testLine(0, 1, 1001, "1234567890", "1"),
        editor::test::testLine(0, 2, 1001, "1", "100")};
    editor::EstimateEditor& window = open(content);
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    ASSERT_EQ(pages.size(), 1u);

    const int rowsTop = 100 + 300; // margin and page header at 254 dpi
    const int rowHeight = 50;
    const auto baselineInRow = [&](const print::CanvasOperation& op) {
        print::RecordingPageSink sink(254);
        sink.begin(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), {});
        sink.canvas().setFont(op.font);
        return (op.from.y() + sink.canvas().ascent() - rowsTop) % rowHeight;
    };
    const auto rowTexts = [&](int left) {
        std::vector<print::CanvasOperation> texts;
        for (const print::CanvasOperation& op : pages[0].operations)
            if (op.rect.left == left && op.from.y() < rowsTop + 20 * rowHeight
                && op.kind != print::CanvasOperation::Kind::FillRect)
                texts.push_back(op);
        return texts;
    };
    const std::vector<print::CanvasOperation> amounts = rowTexts(100 + 700);
    const std::vector<print::CanvasOperation> quantities = rowTexts(100 + 870);
    ASSERT_EQ(amounts.size(), 2u);
    ASSERT_EQ(quantities.size(), 2u);
    EXPECT_EQ(amounts[1].text, u"100"_s);
    EXPECT_EQ(amounts[1].font.points, 10);
    const int ownBaseline = baselineInRow(amounts[1]);
    for (const print::CanvasOperation& shrunk : {amounts[0], quantities[0]}) {
        EXPECT_EQ(shrunk.kind, print::CanvasOperation::Kind::Text);
        EXPECT_TRUE(shrunk.text.startsWith(u"1,234,567,890"_s)) << shrunk.text.toStdString();
        EXPECT_LT(shrunk.font.points, 10) << "smaller, to fit its box";
        EXPECT_GE(shrunk.font.points, kLegibleNumberPoints);
        EXPECT_EQ(baselineInRow(shrunk), ownBaseline) << shrunk.text.toStdString();
    }

    const QString base = temp.file(u"page"_s);
    printers.sinkFor
        = [base](const QString&, int) { return std::make_unique<print::ImagePageSink>(base, 254); };
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    rova::test::screenshotIfAsked(
        QImage(print::ImagePageSink(base, 254).pageFileName(1)), u"wrapped-number-fit-page"_s);
}

TEST_F(LayoutPrintingTest, FollowingPagesWithoutRowsPrintWhileTheFirstPageHoldsEverything)
{
    writeReportFile(kSlotName + u".vrp"_s, OldEstimateLayout{20, 0}.bytes());
    writeReportFile(u"一枚.vrp"_s, OldEstimateLayout{30, 0}.bytes());
    editor::EstimateEditor& window = open(estimateOfLines(25, u"一枚"_s));
    printWith(window, [](EstimatePrintDialog& d) {
        selectSlot(d, u"一枚"_s);
        click(d, "BtnPrt");
    });
    EXPECT_EQ(pages.size(), 1u) << "25 lines on a first page of 30 rows";
    EXPECT_TRUE(ui.messages().empty());

    ui.answer(ui::MsgResult::Ok);
    printWith(window, [](EstimatePrintDialog& d) {
        selectSlot(d, kSlotName);
        click(d, "BtnPrt");
    });
    EXPECT_TRUE(pages.empty()) << "nothing printed";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(
        u"ﾚｲｱｳﾄ 旧書式.vrp の2ﾍﾟｰｼﾞ目以降の行数が 0 のため、2 ﾍﾟｰｼﾞ目を印刷できません。"_s))
        << ui.messages()[0].text.toStdString();
}

TEST_F(LayoutPrintingTest, ACustomPaperKeepsItsMillimetresToFourDecimals)
{
    writeReportFile(kSlotName + u".vrp"_s, OldEstimateLayout{20, 20, 202, 210.25f, 297.0f}.bytes());
    editor::EstimateEditor& window = open(estimateOfLines(3));
    printerDpi = 2540;
    printWith(window, [](EstimatePrintDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(u"LbKami"_s)->text(), u"ｶｽﾀﾑ 210.25×297"_s);
        click(d, "BtnPrt");
    });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].metrics.pageWidth, 21025) << "210.25 mm at 2540 dpi";
    EXPECT_EQ(pages[0].metrics.pageHeight, 29700);
}

// A layout of format 201 places its grid columns at the resolution of the screen it was
// designed on: the screen's own, or with CbFPixel the other of 96 and 120 dpi; on any other
// screen the switch is off.
TEST_F(LayoutPrintingTest, GridColumnsFollowTheScreenResolutionAndItsSwitch)
{
    writeReportFile(
        kSlotName + u".vrp"_s, OldEstimateLayout{20, 20, 201}.bytes() + oldRuledGrid(120));
    editor::EstimateEditor& window = open(estimateOfLines(3));
    struct Case {
        int screenDpi;
        bool switched;
        bool offered;
        const char* caption;
        int columnAt; ///< tenths of a millimetre from the grid's left edge
    };
    const char* larger = "大きいﾌｫﾝﾄ(120dpi)で設計したﾚﾎﾟｰﾄ";
    const char* smaller = "小さいﾌｫﾝﾄ(96dpi)で設計したﾚﾎﾟｰﾄ";
    const Case cases[] = {
        {96, false, true, larger, 318}, // 120 pixels at 96 dpi: 31.8 mm
        {96, true, true, larger, 254}, // at 120 dpi: 25.4 mm
        {120, false, true, smaller, 254}, {120, true, true, smaller, 318},
        {144, true, false, larger, 212}, // the screen's own 144 dpi: 21.2 mm
    };
    const ui::ScreenResolution::Hook screen = ui::ScreenResolution::setHook({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenDpi);
        ui::ScreenResolution::setHook([&c] { return c.screenDpi; });
        printWith(window, [&c](EstimatePrintDialog& d) {
            auto* box = d.findChild<QCheckBox*>(u"CbFPixel"_s);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(box->isEnabled(), c.offered);
            box->setChecked(c.switched);
            click(d, "BtnPrt");
        });
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<int> rules = verticalRules(pages[0]);
        EXPECT_NE(std::find(rules.begin(), rules.end(), 100 + c.columnAt), rules.end());
    }
    ui::ScreenResolution::setHook(screen);
}

// A layout file that ends inside a record is damaged: the run is refused with a message naming
// the file, as an estimate file cut short is.
TEST_F(LayoutPrintingTest, ALayoutCutInsideARecordIsRefusedNamingTheFile)
{
    const QByteArray whole = OldEstimateLayout{}.bytes();
    writeReportFile(kSlotName + u".vrp"_s, whole.left(whole.size() - 100));
    editor::EstimateEditor& window = open(estimateOfLines(3));
    ui.answer(ui::MsgResult::Ok);
    printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString message = ui.messages()[0].text;
    EXPECT_TRUE(message.contains(u"旧書式.vrp"_s) && message.contains(u"途中で切れています"_s))
        << message.toStdString();
}

namespace {

/// The left and right edges, in millimetres from the paper's left, of what `image` draws
/// between `top` and `bottom` millimetres from the paper's top.
std::pair<double, double> inkBetween(const QImage& image, double top, double bottom, int dpi)
{
    const auto pixels = [dpi](double mm) { return int(mm * dpi / 25.4); };
    int left = image.width();
    int right = -1;
    for (int y = pixels(top); y < pixels(bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left * 25.4 / dpi, right * 25.4 / dpi};
}

} // namespace

// The estimate layout's title is letter-spaced: on a printer of 300 dpi it covers the same
// millimetres of the paper as on one of 150 dpi.
TEST_F(LayoutPrintingTest, LetterSpacedTitlesAreAsWideOnEveryPrinter)
{
    formats::EstimateContent content = estimateOfLines(3);
    content.header.set(fld::numbered(fld::fPPat, 1), u"見積書"_s);
    content.header.set(fld::fHyodai, u"御見積書"_s);
    editor::EstimateEditor& window = open(content);
    std::vector<std::pair<double, double>> titles;
    for (int dpi : {150, 300}) {
        const QString base = temp.file(u"page%1"_s.arg(dpi));
        printers.sinkFor = [base, dpi](const QString&, int) {
            return std::make_unique<print::ImagePageSink>(base, dpi);
        };
        printWith(window, [](EstimatePrintDialog& d) { click(d, "BtnPrt"); });
        const QImage cover(print::ImagePageSink(base, dpi).pageFileName(1));
        ASSERT_FALSE(cover.isNull());
        titles.push_back(inkBetween(cover, 30.0, 42.0, dpi)); // the title's band on the cover
    }
    EXPECT_GT(titles[0].second - titles[0].first, 40.0) << "four letters of 28 points, spaced";
    EXPECT_NEAR(titles[1].first, titles[0].first, 0.5);
    EXPECT_NEAR(titles[1].second, titles[0].second, 0.5);
}
