#pragma once

#include "platform/sheet/workbook.h"

#include <QString>

namespace rova::sheet {

/// Writes a buffered workbook as an .xlsx file through libxlsxwriter: typed cell values, font
/// sizes, alignments, number formats, edges (`xlsxBorderStyle`), merges (a value standing
/// elsewhere than the top left cell moves there), row heights, column widths, manual page
/// breaks, page set-up and boxes (a PNG of a white square in a black frame at the box's point
/// offsets). The library writes the file into a folder of this run below the per-user temporary
/// folder; the finished bytes are then saved as the target through os::SaveFile (synced,
/// renamed into place), so the target is the old or the new file and nothing else is left
/// beside it. Throws SheetError with a message that names the target and the cause in the
/// program's words; the library's own text goes to the log (rova.sheet.xlsx).
void saveXlsx(Workbook workbook, const QString& fileName);

/// The libxlsxwriter border of an edge given as spreadsheet line style and weight numbers.
/// Continuous lines (style 1) by weight: 1 hair, 2 thin, 3 medium, 4 thick; xlNone (-4142)
/// none; the numbers outside the published ones map through one fixed table: style 0 draws a
/// continuous line by weight, style 2 a dotted one (dashed from weight 3 on), any other style
/// a thin line.
int xlsxBorderStyle(const BorderLine& line);

/// The stamp box picture: a white square with a black frame, as PNG bytes, drawn at three
/// times the 96-dpi pixel size of `box` (the writer scales it back).
QByteArray stampBoxPng(const SheetBox& box);

} // namespace rova::sheet
