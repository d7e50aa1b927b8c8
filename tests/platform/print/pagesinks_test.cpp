// The page sinks and the canvas: what a recorder keeps, the preview page file, and pages that
// really reach PNG and PDF files.
#include "platform/print/canvas.h"
#include "platform/print/fontsubstitutions.h"
#include "platform/print/imagepagesink.h"
#include "platform/print/pdfpagesink.h"
#include "platform/print/previewpagefile.h"
#include "platform/print/previewpagesink.h"
#include "platform/print/printersinks.h"
#include "platform/print/recordingpagesink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>

using namespace rova::print;
using namespace Qt::StringLiterals;

namespace {

QPageLayout a4()
{
    // Zero margins make the page metrics cover the whole sheet of paper.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

QPageLayout a4Landscape()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
}

/// Draws one page of each kind of operation: a text, a framed box, a circle and a picture.
void drawSample(Canvas& canvas, const QString& text)
{
    // The font and the pen and brush set below are tools, not operations. The page records six
    // operations in this order: text, filled box, line, ellipse, picture and text in a rectangle.
    // The tests index operations by that order.
    canvas.setFont(Font{u"ＭＳ 明朝"_s, 12, true});
    canvas.textOut(100, 100, text, DeviceRect{100, 100, 1000, 200});
    canvas.setPen(Pen{Qt::black, PenStyle::Solid, 3});
    canvas.setBrush(Brush{Qt::yellow, BrushStyle::Solid});
    canvas.fillRect(DeviceRect{100, 300, 600, 500});
    canvas.line(100, 300, 600, 300);
    canvas.ellipse(DeviceRect{700, 300, 900, 500});
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    canvas.drawImage(DeviceRect{1000, 300, 1200, 500}, picture);
    canvas.drawTextInRect(
        DeviceRect{100, 600, 700, 800}, TextAlignment::Centre, true, u"一行目\r\n二行目"_s);
}

bool hasInk(const QImage& image, const QRect& area)
{
    // QRect's right and bottom are inclusive, so both loops run up to and including them. Any
    // pixel other than pure white counts as ink.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

TEST(RecordingPageSink, KeepsEveryOperationWithItsToolsPageByPage)
{
    // At 254 dpi a millimetre is exactly 10 pixels, so A4 (210 x 297 mm) becomes 2100 x 2970, and
    // the offset 30, 40 is kept in the metrics.
    RecordingPageSink sink(254, QPoint(30, 40));
    ASSERT_TRUE(sink.begin(a4(), u"見積書"_s));
    drawSample(sink.canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink.newPage());
    sink.canvas().textOut(5, 6, u"2"_s, DeviceRect{0, 0, 100, 100});
    ASSERT_TRUE(sink.end());

    ASSERT_EQ(sink.pages().size(), 2u);
    const RecordedPage& first = sink.pages()[0];
    EXPECT_EQ(first.metrics, (DeviceMetrics{254, 254, 30, 40, 2100, 2970}));
    EXPECT_EQ(first.operations.size(), 6u);
    const CanvasOperation* title = first.findText(u"御見積書"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->from, QPoint(100, 100));
    EXPECT_EQ(title->font.family, u"ＭＳ 明朝"_s);
    EXPECT_TRUE(title->font.bold);
    // Index 2 is the line, the third operation of drawSample, and it carries the pen width set
    // before it.
    EXPECT_EQ(first.operations[2].kind, CanvasOperation::Kind::Line);
    EXPECT_EQ(first.operations[2].pen.width, 3);
    EXPECT_EQ(sink.pages()[1].texts(), QStringList{u"2"_s});
    EXPECT_EQ(sink.title(), u"見積書"_s);
}

TEST(RecordingPageSink, ARecordedPageDrawsAgainOnAnImage)
{
    RecordingPageSink sink(100);
    sink.begin(a4(), QString());
    drawSample(sink.canvas(), u"御見積書"_s);
    sink.end();
    const QImage image = renderPage(sink.pages()[0]);
    // A4 at 100 dpi is 210 / 25.4 x 100 = 826.8 by 1169.3 pixels, which round to 827 by 1169.
    EXPECT_EQ(image.size(), QSize(827, 1169));
    EXPECT_TRUE(hasInk(image, QRect(100, 100, 400, 60))) << "the text";
    // The point lies inside the yellow box and left of the ellipse, so it must be pure yellow.
    EXPECT_EQ(image.pixel(300, 400), qRgb(255, 255, 0)) << "the filled box";
}

TEST(PreviewPageFile, EveryPageIsOneSliceAtTheOffsetTheRunRecorded)
{
    rova::test::TempDir dir;
    const QString fileName = dir.file(u"prv.dat"_s);
    // Landscape A4 at 300 dpi is 297 / 25.4 x 300 = 3507.9 by 2480.3 pixels, the 3508 by 2480
    // expected below.
    PreviewPageSink sink(fileName, 300);
    ASSERT_TRUE(sink.begin(a4Landscape(), u"title"_s));
    const QStringList titles{u"御見積書"_s, u"内訳明細書"_s, u"3"_s};
    for (const QString& title : titles) {
        // newPage comes before every page but the first, giving three pages for three titles.
        if (title != titles.front()) {
            ASSERT_TRUE(sink.newPage());
        }
        drawSample(sink.canvas(), title);
    }
    ASSERT_TRUE(sink.end()) << qPrintable(sink.errorString());

    const std::vector<qint64> offsets = sink.pageOffsets();
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], 0);
    PreviewPageFile file;
    ASSERT_TRUE(file.open(fileName)) << qPrintable(file.errorString());
    std::vector<qint64> scanned;
    ASSERT_TRUE(file.scanPageOffsets(scanned));
    EXPECT_EQ(scanned, offsets) << "the slices lie back to back from offset 0";
    for (std::size_t p = 0; p < offsets.size(); ++p) {
        ASSERT_TRUE(file.readPage(offsets[p])) << qPrintable(file.errorString());
        const RecordedPage& page = file.page();
        EXPECT_EQ(page.texts().value(0), titles[qsizetype(p)]);
        EXPECT_EQ(page.metrics, (DeviceMetrics{300, 300, 0, 0, 3508, 2480}));
        ASSERT_EQ(page.operations.size(), 6u);
        const CanvasOperation& box = page.operations[1];
        EXPECT_EQ(box.kind, CanvasOperation::Kind::FillRect);
        EXPECT_EQ(box.rect, (DeviceRect{100, 300, 600, 500}));
        EXPECT_EQ(box.brush, (Brush{Qt::yellow, BrushStyle::Solid}));
        EXPECT_EQ(page.operations[0].font, (Font{u"ＭＳ 明朝"_s, 12, true}));
        EXPECT_EQ(page.operations[4].image.size(), QSize(8, 8));
        EXPECT_EQ(page.operations[5].alignment, TextAlignment::Centre);
        // After the last page, nextOffset must equal the file size, so no bytes trail the pages.
        const qint64 next = p + 1 < offsets.size() ? offsets[p + 1] : QFileInfo(fileName).size();
        EXPECT_EQ(file.nextOffset(), next);
    }
}

TEST(PreviewPageFile, AnAbortedRunLeavesThePreviousFile)
{
    rova::test::TempDir dir;
    const QString fileName = dir.file(u"prv.dat"_s);
    PreviewPageSink first(fileName, 254);
    first.begin(a4(), {});
    drawSample(first.canvas(), u"前回"_s);
    ASSERT_TRUE(first.end());
    PreviewPageSink second(fileName, 254);
    second.begin(a4(), {});
    drawSample(second.canvas(), u"今回"_s);
    second.newPage();
    second.abort();
    // After abort the sink keeps no pages, and the file still reads as the earlier completed run.
    EXPECT_TRUE(second.pages().empty()) << "no page is kept";
    PreviewPageFile file;
    ASSERT_TRUE(file.open(fileName));
    ASSERT_TRUE(file.readPage(0));
    EXPECT_EQ(file.page().texts().value(0), u"前回"_s);
}

TEST(PreviewPageFile, DamagedFilesAndWrongOffsetsAreRefused)
{
    rova::test::TempDir dir;
    PreviewPageSink sink(dir.file(u"prv.dat"_s), 254);
    sink.begin(a4(), {});
    drawSample(sink.canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink.end());
    QFile written(dir.file(u"prv.dat"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    const auto fileOf = [&](const QByteArray& content) {
        QFile file(dir.file(u"damaged.dat"_s));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return dir.file(u"damaged.dat"_s);
    };
    QByteArray hugeCount = bytes;
    // hugeCount differs from a good file only in one byte of the operation count.
    hugeCount[16 + 24] = char(0x7f); // the operation count
    // The damaged contents are a file one byte short, an eight-byte header with nothing after it,
    // 64 bytes of filler, and the altered count.
    const QByteArray damaged[] = {bytes.left(bytes.size() - 1), QByteArray("RVPG\0\0\0\1", 8),
        QByteArray(64, 'x'), hugeCount};
    for (const QByteArray& content : damaged) {
        PreviewPageFile file;
        ASSERT_TRUE(file.open(fileOf(content)));
        EXPECT_FALSE(file.readPage(0));
        EXPECT_FALSE(file.errorString().isEmpty());
        std::vector<qint64> offsets;
        // Scanning offsets must reject every damaged file except hugeCount, which it may accept;
        // reading its page must still fail.
        EXPECT_TRUE(!file.scanPageOffsets(offsets) || content == hugeCount);
    }
    PreviewPageFile file;
    ASSERT_TRUE(file.open(dir.file(u"prv.dat"_s)));
    // Offset 5 lies inside the first page rather than at its start.
    EXPECT_FALSE(file.readPage(5)) << "an offset inside a page";
    EXPECT_FALSE(file.readPage(-1));
    // Opening a file that does not exist fails outright.
    EXPECT_FALSE(file.open(dir.file(u"missing.dat"_s)));
}

TEST(ImagePageSink, EveryPageBecomesAPngOfThePaperAtItsResolution)
{
    rova::test::TempDir dir;
    // A4 at 72 dpi is 595.3 by 841.9 pixels, which round to 595 by 842.
    ImagePageSink sink(dir.file(u"page"_s), 72);
    ASSERT_TRUE(sink.begin(a4(), QString()));
    drawSample(sink.canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink.newPage());
    ASSERT_TRUE(sink.end()) << qPrintable(sink.errorString());
    EXPECT_EQ(sink.pageCount(), 2);
    const QImage first(sink.pageFileName(1));
    EXPECT_EQ(first.size(), QSize(595, 842));
    EXPECT_TRUE(hasInk(first, QRect(100, 100, 300, 50)));
    // The second page had nothing drawn on it, so its whole image must be white.
    EXPECT_FALSE(hasInk(QImage(sink.pageFileName(2)), QRect(0, 0, 595, 842)));
}

TEST(PdfPageSink, ThePdfPrinterWritesAPdfFileOfAllPages)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"out.pdf"_s);
    // The printer name "PDF" selects a PdfPageSink writing to the given path.
    auto sink = openPrinterSink(u"PDF"_s, path);
    ASSERT_TRUE(dynamic_cast<PdfPageSink*>(sink.get()));
    ASSERT_TRUE(sink->begin(a4(), u"見積書"_s));
    // 210 mm at 600 dpi are 4960.6 pixels, which round to 4961.
    EXPECT_EQ(sink->canvas().metrics().pageWidth, 4961) << "A4 at 600 dpi";
    drawSample(sink->canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink->newPage());
    drawSample(sink->canvas(), u"2"_s);
    ASSERT_TRUE(sink->end()) << qPrintable(sink->errorString());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A page count of 2 in the PDF shows that both pages were written.
    EXPECT_TRUE(bytes.contains("/Count 2"));
}

TEST(PdfPageSink, AnAbortedRunLeavesNoFile)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"out.pdf"_s);
    PdfPageSink sink(path);
    ASSERT_TRUE(sink.begin(a4(), QString()));
    drawSample(sink.canvas(), u"x"_s);
    sink.abort();
    EXPECT_FALSE(QFile::exists(path));
    // When the output folder is missing, begin already fails.
    PdfPageSink nowhere(dir.file(u"missing/folder/out.pdf"_s));
    EXPECT_FALSE(nowhere.begin(a4(), QString()));
}

// A bold text prints in a bold face of its own, found among the substitutes when the IPA face
// has none: the PDF prints it as bold as the preview shows it, a regular text stays in IPA.
TEST(FontSubstitutions, ABoldTextPrintsInABoldFaceOfItsOwn)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"bold.pdf"_s);
    PdfPageSink sink(path);
    ASSERT_TRUE(sink.begin(a4(), QString()));
    sink.canvas().setFont(Font{u"ＭＳ 明朝"_s, 14, true});
    sink.canvas().textOut(100, 100, u"自社名"_s, DeviceRect{100, 100, 2000, 300});
    sink.canvas().setFont(Font{u"ＭＳ 明朝"_s, 10, false});
    sink.canvas().textOut(100, 400, u"住所"_s, DeviceRect{100, 400, 2000, 600});
    ASSERT_TRUE(sink.end()) << qPrintable(sink.errorString());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Matches a font name in the PDF whose last part contains Bold.
    const QRegularExpression boldFont(u"/BaseFont\\s*/[^\\s/]*Bold"_s);
    EXPECT_TRUE(boldFont.match(QString::fromLatin1(bytes)).hasMatch()) << "a face of its own";
    EXPECT_TRUE(bytes.contains("/IPAMincho"));
}

TEST(FontSubstitutions, WindowsFacesDrawWithInstalledJapaneseFonts)
{
    // The substitutions must be installed before QFontInfo resolves a face, or the Windows names
    // would be looked up as they stand.
    installFontSubstitutions();
    for (const QString& face : {u"ＭＳ Ｐゴシック"_s, u"ＭＳ 明朝"_s, u"MS Gothic"_s}) {
        const QString used = QFontInfo(QFont(face)).family();
        EXPECT_TRUE(used.startsWith(u"IPA"_s) || used.startsWith(u"Noto"_s))
            << qPrintable(face) << " -> " << qPrintable(used);
    }
}
