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
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>

using namespace rova::print;
using namespace Qt::StringLiterals;

namespace {

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

QPageLayout a4Landscape()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
}

/// Draws one page of each kind of operation: a text, a framed box, a circle and a picture.
void drawSample(Canvas& canvas, const QString& text)
{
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
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

TEST(RecordingPageSink, KeepsEveryOperationWithItsToolsPageByPage)
{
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
    EXPECT_EQ(image.size(), QSize(827, 1169));
    EXPECT_TRUE(hasInk(image, QRect(100, 100, 400, 60))) << "the text";
    EXPECT_EQ(image.pixel(300, 400), qRgb(255, 255, 0)) << "the filled box";
}

TEST(PreviewPageFile, PagesComeBackAsTheyWereRecorded)
{
    rova::test::TempDir dir;
    PreviewPageSink sink(dir.file(u"prv.dat"_s), 300);
    sink.begin(a4Landscape(), u"title"_s);
    drawSample(sink.canvas(), u"御見積書"_s);
    sink.newPage();
    drawSample(sink.canvas(), u"内訳明細書"_s);
    ASSERT_TRUE(sink.end()) << qPrintable(sink.errorString());

    PreviewPageFile file;
    ASSERT_TRUE(file.read(dir.file(u"prv.dat"_s))) << qPrintable(file.errorString());
    ASSERT_EQ(file.pages().size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        const RecordedPage& read = file.pages()[p];
        const RecordedPage& kept = sink.pages()[p];
        EXPECT_EQ(read.metrics, kept.metrics);
        ASSERT_EQ(read.operations.size(), kept.operations.size());
        for (std::size_t i = 0; i < read.operations.size(); ++i) {
            const CanvasOperation& a = read.operations[i];
            const CanvasOperation& b = kept.operations[i];
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.rect, b.rect);
            EXPECT_EQ(a.from, b.from);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.font, b.font);
            EXPECT_EQ(a.pen, b.pen);
            EXPECT_EQ(a.brush, b.brush);
            EXPECT_EQ(a.alignment, b.alignment);
            EXPECT_EQ(a.wordBreak, b.wordBreak);
            EXPECT_EQ(a.image.size(), b.image.size());
        }
    }
    EXPECT_GT(file.pages()[0].metrics.pageWidth, file.pages()[0].metrics.pageHeight);
}

TEST(PreviewPageFile, AnythingElseIsRefused)
{
    rova::test::TempDir dir;
    QFile garbage(dir.file(u"prv.dat"_s));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray("RVPV\0\0\0\1\xff\xff\xff\xff", 12));
    garbage.close();
    PreviewPageFile file;
    EXPECT_FALSE(file.read(dir.file(u"prv.dat"_s)));
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_FALSE(file.read(dir.file(u"missing.dat"_s)));
}

TEST(ImagePageSink, EveryPageBecomesAPngOfThePaperAtItsResolution)
{
    rova::test::TempDir dir;
    ImagePageSink sink(dir.file(u"page"_s), 72);
    ASSERT_TRUE(sink.begin(a4(), QString()));
    drawSample(sink.canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink.newPage());
    ASSERT_TRUE(sink.end()) << qPrintable(sink.errorString());
    EXPECT_EQ(sink.pageCount(), 2);
    const QImage first(sink.pageFileName(1));
    EXPECT_EQ(first.size(), QSize(595, 842));
    EXPECT_TRUE(hasInk(first, QRect(100, 100, 300, 50)));
    EXPECT_FALSE(hasInk(QImage(sink.pageFileName(2)), QRect(0, 0, 595, 842)));
}

TEST(PdfPageSink, ThePdfPrinterWritesAPdfFileOfAllPages)
{
    rova::test::TempDir dir;
    const QString path = dir.file(u"out.pdf"_s);
    auto sink = openPrinterSink(u"PDF"_s, path);
    ASSERT_TRUE(dynamic_cast<PdfPageSink*>(sink.get()));
    ASSERT_TRUE(sink->begin(a4(), u"見積書"_s));
    EXPECT_EQ(sink->canvas().metrics().pageWidth, 4961) << "A4 at 600 dpi";
    drawSample(sink->canvas(), u"御見積書"_s);
    ASSERT_TRUE(sink->newPage());
    drawSample(sink->canvas(), u"2"_s);
    ASSERT_TRUE(sink->end()) << qPrintable(sink->errorString());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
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
    PdfPageSink nowhere(dir.file(u"missing/folder/out.pdf"_s));
    EXPECT_FALSE(nowhere.begin(a4(), QString()));
}

TEST(FontSubstitutions, WindowsFacesDrawWithInstalledJapaneseFonts)
{
    installFontSubstitutions();
    for (const QString& face : {u"ＭＳ Ｐゴシック"_s, u"ＭＳ 明朝"_s, u"MS Gothic"_s}) {
        const QString used = QFontInfo(QFont(face)).family();
        EXPECT_TRUE(used.startsWith(u"IPA"_s) || used.startsWith(u"Noto"_s))
            << qPrintable(face) << " -> " << qPrintable(used);
    }
}
