#pragma once

namespace rova::sheet {

/// The page set-up of a sheet; margins in points.
struct PageSetup {
    static constexpr int kPaperA4 = 9; ///< the spreadsheet paper codes
    static constexpr int kPaperB5 = 13; ///< B5 (JIS), 182 x 257 mm

    int paperSize = kPaperA4;
    bool landscape = false;
    double headerMargin = 21.6;
    double topMargin = 54;
    double leftMargin = 50.4;
    double rightMargin = 50.4;
    double footerMargin = 21.6;
    double bottomMargin = 54;
    int printScale = 100; ///< percent
};

/// A box drawn over the cells (a stamp box): position and size in points from the top left
/// corner of the sheet; a black frame of `frameWeight` points around a white fill.
struct SheetBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double frameWeight = 1;
};

} // namespace rova::sheet
