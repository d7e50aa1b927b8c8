#pragma once

namespace rova::print {
class Canvas;
}

namespace rova::reports {

class DetailGrid;
class LineGrid;
class ReportControls;

/// Draws a ruled grid moved by (dx, dy) tenths of a millimetre: with `fill` its background, then
/// the row rules spread evenly over the height that remains before each rule (rounded to the
/// nearest, ties to even; none below the bottom), the column rules at the grid's positions (none
/// right of the right edge) and the four edges, each set of lines with its own pen widened for
/// the device. A grid whose lower limit lies above its own bottom stops there.
void DrawLineGrid(const ReportControls& form, print::Canvas& canvas, const LineGrid& grid,
    bool fill, double dy, double dx);

/// Draws the rules of a detail grid inside a band: row rule i at i / rows of the height, column
/// rules after each column's width; the cell texts are the report's.
void DrawBandDetailGrid(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    bool fill, double dy, double dx);

/// Draws the rules of a detail grid placed on the page: as a band grid, but one pixel narrower
/// and with the row rules spread over the remaining height (rounded half away from zero).
void DrawPageDetailGrid(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    bool fill, double dy, double dx);

/// Fills the rectangle of a page-level grid with its brush before the grid is drawn; its top is
/// lowered to `minimumY` (tenths of a millimetre on the page) when that lies lower, keeping the
/// rectangle's height.
void FillLineGridArea(const ReportControls& form, print::Canvas& canvas, const LineGrid& grid,
    double minimumY, double dy, double dx);
void FillDetailGridArea(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    double minimumY, double dy, double dx);

} // namespace rova::reports
