#pragma once

#include "formats/layoutrecordview.h"
#include "formats/reportlayout.h"

#include <QChar>

#include <vector>

/// Values of layout records that read the same in both formats.
namespace rova::formats {

/// Column positions a ruled-grid slot stores.
inline constexpr int kRuledGridPositions = 19;

/// The date separator byte of a page set-up; NUL means "/".
QChar dateSeparatorOf(int byte);
/// The word-wrap byte of an item label: 1 and any value above 2 wrap; 0 and 2 do not.
bool wrapsWords(int byte);
/// A grid pen; a style above 7 reads as solid.
LayoutPen gridPen(int width, int style);
/// The six pens of a grid (left, top, right, bottom, rows, columns): pen p has its width at
/// widthOffset + stride * p and its style at styleOffset + stride * p.
void readGridPens(const LayoutRecordView& record, LayoutGridLines& lines, int widthOffset,
    int styleOffset, int stride);
/// The kRuledGridPositions column positions of a ruled-grid slot, 16-bit words from `offset`.
std::vector<int> ruledGridPositions(const LayoutRecordView& record, int offset);
/// The three 64-byte title texts of a title record (kinds 1 to 3), at 1, 65 and 129.
LayoutTitleTexts titleTextsOf(const LayoutRecordView& record);

} // namespace rova::formats
