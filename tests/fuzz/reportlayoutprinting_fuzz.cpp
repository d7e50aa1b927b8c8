// Prints what the layout reader accepts. The first input byte chooses the format (0 the 225-byte
// records, any other the .vrp records), the rest is the file. A layout the reader takes is
// loaded onto a report form as a print run loads it, every item label is given a number wider
// than most boxes (so it shrinks to fit) and two pages are drawn onto a recorder: page header,
// column heading, a few detail rows and the page foot of patterns 1 and 2, and the grids of
// the page. Besides crashes, hangs, leaks and out-of-bounds access it checks that every text is
// drawn in a font no larger than a layout may hold.
#include "../app/layoutpagepainter.h"
#include "features/reports/form/reportform.h"
#include "formats/reportlayoutreader.h"
#include "fuzzinput.h"

#include <QApplication>
#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {

using namespace rova;

/// Rows drawn per page: enough for a row to follow another, few enough for thousands of
/// inputs a minute (a layout may ask for 32,767 rows a page).
constexpr int kRowsPerPage = 3;
constexpr int kPrinterDpi = 600;

void giveEveryLabelANumber(reports::ReportControls& controls)
{
    for (const auto& label : controls.labels())
        if (label->name.startsWith(QLatin1String("KPr")))
            label->caption = QStringLiteral("-1234567890.123");
}

void checkFonts(const std::vector<print::RecordedPage>& pages)
{
    for (const print::RecordedPage& page : pages)
        for (const print::CanvasOperation& op : page.operations)
            if (op.kind == print::CanvasOperation::Kind::Text
                && std::abs(op.font.points) > formats::kMaxLayoutFontPoints)
                std::abort();
}

void printTwoPages(const formats::ReportLayout& layout)
{
    reports::ReportForm form;
    form.loadLayout(layout, QStringLiteral("/nonexistent/fuzz.rp5"),
        {.layoutFolder = QStringLiteral("/nonexistent"), .printTitleKind = 1});
    giveEveryLabelANumber(form.controls());
    checkFonts(reports::test::paintTwoPages(form, kPrinterDpi, {}, kRowsPerPage));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ModeAndFile input = splitMode(data, size);
    QBuffer file(&input.file);
    file.open(QIODevice::ReadOnly);
    formats::ReportLayoutReader reader;
    if (!reader.read(
            file, input.mode == 0 ? formats::LayoutFormat::Current : formats::LayoutFormat::Old))
        return 0;
    try {
        printTwoPages(reader.layout());
    } catch (const std::exception&) {
        // Refused as the program refuses it: two item labels of one name, a picture that
        // cannot be read, a page pattern without rows.
    }
    return 0;
}
