// Feeds arbitrary bytes as the lines of an imported file to the line readers of the imports.
// The first byte chooses the reader: 0 to 3 the 建設物価 layouts (CSV short, CSV long, fixed
// short, fixed long), 4 the 積算資料 lines, 5 the items text file's detection and field reads, 6
// the detail CSV splitter. Besides crashes, hangs and out-of-bounds access it checks that a
// line is either read or refused with the price-book line error (never another failure), that
// a fixed field is read or refused as no Shift_JIS text, and that the detail splitter's plain
// mode keeps every character of a line.
#include "formats/detailcsv.h"
#include "formats/itemtextrecords.h"
#include "formats/pricebookkb.h"
#include "formats/pricebooksk.h"
#include "fuzzinput.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::formats;

QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray& line : lines)
        line.truncate(WithoutLineBreak(line).size());
    return lines;
}

bool isCsv(KBLayout layout)
{
    return layout == KBLayout::CsvShort || layout == KBLayout::CsvLong;
}

void kbLines(const QByteArray& file, KBLayout layout)
{
    const QList<QByteArray> lines = linesOf(file);
    // As the import does, CSV lines must have as many fields as the first line.
    const int csvFields = isCsv(layout) ? KBCsvFieldCount(lines.front()) : 0;
    for (const QByteArray& line : lines) {
        try {
            const PriceBookArticle article = DecodeKBLine(line, layout, csvFields);
            if (article.named != (layout == KBLayout::CsvLong || layout == KBLayout::FixedLong))
                std::abort();
        } catch (const PriceBookLineError&) {
        }
    }
}

void skLines(const QByteArray& file)
{
    for (const QByteArray& line : linesOf(file)) {
        try {
            (void)SKLine(line).article();
        } catch (const PriceBookLineError&) {
        }
    }
}

void itemText(const QByteArray& file)
{
    const QList<QByteArray> lines = linesOf(file);
    const ItemTextDetection found = DetectItemText(file.left(1024), lines.mid(0, 5), file.size());
    for (const QByteArray& line : lines.mid(0, 64)) {
        for (int place = 0; place < 8; ++place) {
            (void)PlainField(line, '\t', place);
            (void)PlainField(line, ',', place);
        }
        for (int position = 1; position <= line.size() && position < 64; ++position) {
            try {
                (void)FixedField(line, position, int(line.size()) - position + 1);
            } catch (const rova::text::ConvertError&) {
            }
        }
    }
    (void)found;
}

void detailLines(const QByteArray& file)
{
    for (const QByteArray& line : linesOf(file)) {
        const QString text = rova::text::fromCp932(line);
        (void)SplitDetailCsv(text, true);
        const QString rejoined = SplitDetailCsv(text, false).join(u',');
        if (rejoined != text && rejoined + u',' != text)
            std::abort(); // the plain mode lost or made up characters
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ModeAndFile input = splitMode(data, size);
    const int mode = input.mode % 7;
    if (mode < 4)
        kbLines(input.file, KBLayout(mode));
    else if (mode == 4)
        skLines(input.file);
    else if (mode == 5)
        itemText(input.file);
    else
        detailLines(input.file);
    return 0;
}
