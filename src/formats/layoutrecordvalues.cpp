/*
 * Reads the small record values both layout formats store alike, turning bytes at offsets the
 * caller gives into characters, pens, position lists and texts.
 */
#include "formats/layoutrecordvalues.h"

#include "platform/text/cp932.h"

namespace rova::formats {

QChar dateSeparatorOf(int byte)
{
    if (byte == 0)
        return u'/';
    const QString text = text::fromCp932(QByteArray(1, char(byte)));
    // A byte that decodes to no character falls back to "/", as NUL does.
    return text.isEmpty() ? QChar(u'/') : text.front();
}

bool wrapsWords(int byte)
{
    return byte == 1 || byte > 2;
}

LayoutPen gridPen(int width, int style)
{
    return LayoutPen{width, style > 7 ? 0 : style};
}

void readGridPens(const LayoutRecordView& record, LayoutGridLines& lines, int widthOffset,
    int styleOffset, int stride)
{
    LayoutPen* const pens[]
        = {&lines.left, &lines.top, &lines.right, &lines.bottom, &lines.rows, &lines.columns};
    // With stride 2, pen 3 (bottom) has its width at widthOffset + 6 and its style at styleOffset
    // + 6.
    for (int p = 0; p < 6; ++p)
        *pens[p]
            = gridPen(record.byte(widthOffset + stride * p), record.byte(styleOffset + stride * p));
}

std::vector<int> ruledGridPositions(const LayoutRecordView& record, int offset)
{
    std::vector<int> positions(kRuledGridPositions);
    for (int c = 0; c < kRuledGridPositions; ++c)
        positions[c] = record.uint16(offset + 2 * c);
    return positions;
}

LayoutTitleTexts titleTextsOf(const LayoutRecordView& record)
{
    return {record.text(1, 64), record.text(65, 64), record.text(129, 64)};
}

} // namespace rova::formats
