/*
 * Turns line grids and detail grids into device-pixel rules and draws them. Each public entry
 * returns at once when the form is cancelled. It then builds a Rules value: the frame from the
 * grid's tenth-millimetre size shifted by dy and dx, plus the inner row and column positions.
 * drawRules optionally fills the frame, draws the inner rules and then the four borders, each
 * group with its own pen scaled by ScalePenForDevice. The fill helpers paint a grid's brush over
 * its area, pushed down to a minimum y.
 */
#include "features/reports/layout/gridrules.h"

#include "features/reports/layout/detailgrid.h"
#include "features/reports/layout/layoutgeometry.h"
#include "features/reports/layout/layoutshapedrawing.h"
#include "features/reports/layout/linegrid.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/print/canvas.h"
#include "platform/print/deviceunits.h"

#include <cmath>
#include <vector>

namespace rova::reports {

namespace {

using print::DeviceRect;

/// A grid's frame on the device and the positions of its inner rules.
struct Rules {
    DeviceRect frame;
    std::vector<int> rows;
    std::vector<int> columns;
};

/// Row rules that each take an even share of the height still left; `round` picks the rounding.
template <typename Round>
std::vector<int> spreadRows(const DeviceRect& frame, int rowCount, Round round)
{
    std::vector<int> ys;
    int y = frame.top;
    for (int i = 1; i < rowCount; ++i) {
        // Each rule takes the height left divided by the rows still to place. For top 0, bottom
        // 100 and 3 rows: 100/3 gives 33, then 67/2 = 33.5 rounds to 34, giving rules at 33 and
        // 67. Rounding errors are taken up by the rows that follow.
        y += round(double(frame.bottom - y) / double(rowCount - i + 1));
        // A rule that would fall below the frame ends the list, so fewer rules than rows - 1 may
        // be returned.
        if (y > frame.bottom)
            break;
        ys.push_back(y);
    }
    return ys;
}

int roundToEven(double value)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

/// Column rules after the running sum of the grid's column widths (millimetres).
std::vector<int> detailColumns(
    const print::DeviceMetrics& m, const DeviceRect& frame, const DetailGrid& grid)
{
    std::vector<int> xs;
    double sum = 0;
    // There are columnCount - 1 inner rules. Rule i sits at the sum of widths 0 to i, turned from
    // millimetres to tenths: widths 20 and 30 put rules at 200 and 500 tenths from the left.
    for (int i = 0; i + 1 < grid.columnCount(); ++i) {
        sum += grid.columnWidth(i);
        const int x = frame.left + print::TenthMmToDeviceX(m.dpiX, sum * 10);
        if (x > frame.right)
            break;
        xs.push_back(x);
    }
    return xs;
}

void drawLines(const ReportControls& form, print::Canvas& canvas, const print::Pen& pen,
    bool horizontalRules, const std::vector<int>& positions, const DeviceRect& frame)
{
    canvas.setPen(pen);
    ScalePenForDevice(form, canvas, !horizontalRules);
    for (int at : positions) {
        if (horizontalRules)
            canvas.line(frame.left, at, frame.right, at);
        else
            canvas.line(at, frame.top, at, frame.bottom);
    }
}

void drawRules(const ReportControls& form, print::Canvas& canvas, const GridPens& pens,
    const Rules& rules, bool fill)
{
    const DeviceRect& f = rules.frame;
    canvas.setBrush(pens.brush);
    // The brush is set even when nothing is filled; a Clear brush is never filled.
    if (fill && pens.brush.style != print::BrushStyle::Clear)
        canvas.fillRect(f);
    // Inner rules come first so the border pens, drawn last, lie over their ends where they meet
    // the frame.
    drawLines(form, canvas, pens.rows, true, rules.rows, f);
    drawLines(form, canvas, pens.columns, false, rules.columns, f);
    drawLines(form, canvas, pens.top, true, {f.top}, f);
    drawLines(form, canvas, pens.left, false, {f.left}, f);
    drawLines(form, canvas, pens.right, false, {f.right}, f);
    drawLines(form, canvas, pens.bottom, true, {f.bottom}, f);
    // The pen is reset to solid, width 1, keeping its other settings, so later drawing does not
    // inherit the last border's style.
    print::Pen reset = canvas.pen();
    reset.style = print::PenStyle::Solid;
    reset.width = 1;
    canvas.setPen(reset);
}

Rules lineGridRules(const print::DeviceMetrics& m, const LineGrid& grid, double dy, double dx)
{
    Rules rules;
    DeviceRect& f = rules.frame;
    f = deviceRectOf(m, tenthMmRectOf(grid.size()), dy, dx);
    // The right edge is pulled one pixel in.
    f.right -= 1;
    const double limit = grid.clip().bottom;
    // A positive clip above the grid's bottom shortens the frame. For example, with top 100 and
    // height 50, a clip of 120 ends the frame at the device y of 120, and the rows spread over
    // that shorter height.
    if (limit > 0 && limit < grid.size().top + grid.size().height)
        f.bottom = deviceYOf(m, limit);
    rules.rows = spreadRows(f, grid.rowCount(), roundToEven);
    for (int i = 0; i + 1 < grid.columnCount(); ++i) {
        // Column positions come from columnTenths(i), measured from the frame's left, and stop at
        // the first one past the right edge.
        const int x = f.left + print::TenthMmToDeviceX(m.dpiX, grid.columnTenths(i));
        if (x > f.right)
            break;
        rules.columns.push_back(x);
    }
    return rules;
}

/// A detail grid's rules: a band grid puts row rule i at i / rows of the height; a grid on the
/// page is one pixel narrower and spreads its rows over the remaining height.
Rules detailGridRules(
    const print::DeviceMetrics& m, const DetailGrid& grid, double dy, double dx, bool onPage)
{
    Rules rules;
    rules.frame = deviceRectOf(m, tenthMmRectOf(grid.size()), dy, dx);
    const int rows = grid.rowCount();
    if (onPage) {
        rules.frame.right -= 1;
        rules.rows = spreadRows(rules.frame, rows, print::RoundHalfAway);
    } else {
        // Each band rule is measured from the frame's top, not from the rule before it. A height
        // of 100 tenths with 4 rows puts rules at 25, 50 and 75 tenths.
        for (int i = 1; i < rows; ++i)
            rules.rows.push_back(rules.frame.top
                + print::TenthMmToDeviceY(m.dpiY, double(i) / rows * grid.size().height));
    }
    rules.columns = detailColumns(m, rules.frame, grid);
    return rules;
}

void fillArea(const ReportControls& form, print::Canvas& canvas, const TenthMmRect& rect,
    const print::Brush& brush, double minimumY, double dy, double dx)
{
    if (form.cancelled())
        return;
    const print::DeviceMetrics& m = canvas.metrics();
    DeviceRect area = deviceRectOf(m, rect, dy, dx);
    const int height = area.height();
    // The height is kept and only the top is pushed down, so the area slides rather than shrinks.
    // A 40-pixel area at top 100 with minimumY at pixel 130 fills 130 to 170.
    area.top = std::max(area.top, deviceYOf(m, minimumY));
    area.bottom = area.top + height;
    // The right edge is one pixel in, like the line grid's frame.
    area.right -= 1;
    canvas.setBrush(brush);
    canvas.fillRect(area);
}

} // namespace

void DrawLineGrid(const ReportControls& form, print::Canvas& canvas, const LineGrid& grid,
    bool fill, double dy, double dx)
{
    if (form.cancelled())
        return;
    // The brush fill inside drawRules runs only when fill is true.
    drawRules(form, canvas, grid.pens(), lineGridRules(canvas.metrics(), grid, dy, dx), fill);
}

void DrawBandDetailGrid(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    bool fill, double dy, double dx)
{
    if (!form.cancelled())
        drawRules(form, canvas, grid.pens(), detailGridRules(canvas.metrics(), grid, dy, dx, false),
            fill);
}

void DrawPageDetailGrid(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    bool fill, double dy, double dx)
{
    if (!form.cancelled())
        drawRules(
            form, canvas, grid.pens(), detailGridRules(canvas.metrics(), grid, dy, dx, true), fill);
}

void FillLineGridArea(const ReportControls& form, print::Canvas& canvas, const LineGrid& grid,
    double minimumY, double dy, double dx)
{
    // The line grid's fill uses its full size; the clip that shortens its rules does not apply
    // here.
    fillArea(form, canvas, tenthMmRectOf(grid.size()), grid.pens().brush, minimumY, dy, dx);
}

void FillDetailGridArea(const ReportControls& form, print::Canvas& canvas, const DetailGrid& grid,
    double minimumY, double dy, double dx)
{
    fillArea(form, canvas, tenthMmRectOf(grid.size()), grid.pens().brush, minimumY, dy, dx);
}

} // namespace rova::reports
