#pragma once

#include "features/export/workbook/coverstep.h"

#include <span>
#include <vector>

namespace rova::exports {

/// The page set-up every sheet of a layout gets: paper code, orientation, margins in points
/// (header, top, left, right, footer, bottom), the font size of every cell (none: the sheet's
/// own 11) and the widths of columns A, B, ...
struct WorkbookSheetSetup {
    int paperSize = 9;
    bool landscape = false;
    double margins[6] = {};
    double sheetFontSize = 0;
    std::vector<double> columnWidths;
};

/// `TWorkbookLayout`: where the common writer program puts the detail pages of one layout.
/// Columns are numbers (B = 2); 0 means the layout has none.
struct WorkbookLayout {
    WorkbookSheetSetup setup;
    int rowsFirstPage = 0; ///< line rows of the page under the cover block
    int rowsLaterPages = 0;
    int coverTitlesRow = 0; ///< the first column-titles row
    bool separateCover = false; ///< the cover is a page of its own; no page shares it
    int pageNumberColumn = 0;
    int titleColumn = 0;
    int titleMergeFrom = 0;
    int titleMergeTo = 0;
    int headingRowOffset = 1;
    double titleFontSize = 0;
    double titleRowHeight = 0;
    int quantityColumn = 0;
    int unitColumn = 0;
    int priceColumn = 0;
    int amountColumn = 0;
    int remarkColumn = 0;
    int specColumn = 0; ///< split layouts: the part of the name after its first "_"
    int lastColumn = 0;
    int footerLabelMergeTo = 0; ///< the footer label's own merge B:this (0: none)
    double frameRowHeight = 0;
    bool frameHeightBelowFooter = false; ///< the row after the footer gets the height too
    int nameMergeTo = 0; ///< per-row merge of the item name B:this
    int remarkMergeTo = 0; ///< per-row merge of the remark column to this (0: none)
    bool rowMergesThroughFooter = false; ///< else they stop above the footer row
    std::vector<int> textColumns; ///< columns of the "@" format on a page
    int verticalCenterTo = 0; ///< last column of the page's vertical centring
    double lineFontSize = 0; ///< font size of the line rows and the footer amount (0: none)
    double titlesRowFontSize = 0; ///< font size of the column-titles row (0: none)
    double footerLabelFontSize = 0;
    std::vector<CoverStep> cover;
};

/// The layout of a paper choice of the export dialog (0 to 7): "Ａ4横備考つき（品名及び仕様別）",
/// "Ａ4横備考つき", "Ａ4縦備考つき", "Ａ4縦備考なし", "Ｂ5縦備考なし", "Ｂ5横備考つき",
/// "Ｂ5横備考つき（表紙別）", "Ｂ5横備考つき（品名及び仕様別）". Throws std::out_of_range for
/// another number.
const WorkbookLayout& workbookLayout(int paper);

/// The texts of the paper list, in order.
std::span<const char* const> workbookPaperNames();

} // namespace rova::exports
