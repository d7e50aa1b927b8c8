// The report form base: drawing bands and the grids that belong to the whole page.

#include "features/reports/form/reportform.h"
#include "features/reports/form/reportprogress.h"
#include "features/reports/layout/gridrules.h"
#include "features/reports/layout/layoutlabeldrawing.h"
#include "features/reports/layout/layoutshapedrawing.h"
#include "platform/print/canvas.h"
#include "platform/print/deviceunits.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace rova::reports {

namespace {

using print::RoundHalfAway;

// Overloaded merges the lambdas into one visitor for the std::visit in drawCarried. The deduction
// guide lets `Overloaded{...}` take its base types from the lambdas.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

/// Band kind and pattern of a control from its name's characters 4 and 5.
int bandOf(const QString& name)
{
    // A name that is too short, or has a non-digit in that position, gives -1. That value matches
    // no case in pageGridShift and falls to its default, so the grid is not drawn.
    return name.size() > 3 ? name.at(3).digitValue() : -1;
}

int patternOf(const QString& name)
{
    return name.size() > 4 ? name.at(4).digitValue() : -1;
}

/// Gives `grid` `rows` rows of `rowHeight` each, no taller than the longest paper and than its
/// size holds (a damaged layout's rows times their height may say kilometres).
template <typename Grid> void resizeRows(Grid& grid, int rows, double rowHeight)
{
    // The height is clamped to the smaller of kMaxLayoutLength and the height type's maximum. For
    // example, 10000 rows of 50 tenths ask for 500000, which is clamped. A negative product is
    // clamped at the negative bound.
    grid.setRowCount(rows);
    auto size = grid.size();
    using Length = decltype(size.height);
    const double tallest
        = std::min<double>(std::numeric_limits<Length>::max(), formats::kMaxLayoutLength);
    size.height = Length(std::clamp(rows * rowHeight, -tallest, tallest));
    grid.setSize(size);
}

/// The item code of a label from its name's characters 6 to 8 ("KPr21027B" -> "027").
QStringView itemCodeOf(const QString& name)
{
    // The code picks out quantity (027), unit price (029) and amount (030) for the negative-value
    // colour.
    return QStringView(name).mid(5, 3);
}

} // namespace

print::Canvas& ReportForm::canvas()
{
    return output_.canvas();
}

bool ReportForm::beforePrintedRange() const
{
    // Only a printed run with a positive first page skips pages; a preview or a first page of 0
    // never does. With firstPage 3, pages numbered 1 and 2 draw nothing.
    return printing() && options_.firstPage > 0 && pageNumber_ < options_.firstPage;
}

void ReportForm::drawCarried(Carrier carrier, int band, double y, int pattern,
    const std::function<void(LayoutLabel&, double y, double x)>& drawLabel)
{
    if (beforePrintedRange())
        return;
    // band * 10 + pattern gives, for band 2 and pattern 3, "23". This is compared with characters
    // 4 and 5 of each name, so it relies on the pattern being a single digit.
    const QString digits = QString::number(band * 10 + pattern);
    // Every control of the band shares the left margin, rounded half away from zero. The controls'
    // own offsets are added when each one is drawn.
    const double x = RoundHalfAway(margins_.left);
    for (const ControlRef& control : controls_.carried(carrier)) {
        // The cancel tag is checked before each control, so a cancel from the progress window
        // stops the band part-way through.
        if (Tag() == 1)
            break;
        const QString name = nameOf(control);
        if (QStringView(name).mid(3, 2) != digits)
            continue;
        const QStringView prefix = QStringView(name).left(3);
        std::visit(
            Overloaded{[&](LayoutLabel* label) {
                           // Only labels whose prefix is KPr or LPr are drawn. A caption of a
                           // single blank, as blankItems and fillPageNumbers set, leaves the label
                           // out entirely, background included.
                           if ((prefix == u"KPr" || prefix == u"LPr") && label->caption != u" ")
                               drawLabel(*label, y, x);
                       },
                [&](LayoutShape* shape) { DrawLayoutShape(controls_, canvas(), *shape, y, x); },
                [&](LayoutImage* image) { DrawLayoutImage(controls_, canvas(), *image, y, x); },
                [&](LineGrid* grid) { DrawLineGrid(controls_, canvas(), *grid, true, y, x); },
                [&](DetailGrid* grid) {
                    DrawBandDetailGrid(controls_, canvas(), *grid, true, y, x);
                },
                [](TakeOffGrid*) {}},
            control);
    }
}

void ReportForm::DrawBand(Carrier carrier, int band, double y, int pattern)
{
    drawCarried(carrier, band, y, pattern, [this](LayoutLabel& label, double top, double left) {
        DrawLayoutLabel(controls_, canvas(), label, LabelOffsets::TenthMm, top, left);
    });
}

void ReportForm::DrawDetailBand(
    Carrier carrier, int band, double y, int pattern, const NegativeValues& signs)
{
    // This decides the colour per label. WholeRow colours every label of the row if any of the
    // three signs is negative. ValuesOnly colours only items 027, 029 and 030, each by its own
    // sign. None never colours.
    const auto coloured = [this, signs](const LayoutLabel& label) {
        switch (options_.negativeColourMode) {
        case NegativeColourMode::WholeRow:
            return signs.quantity || signs.unitPrice || signs.amount;
        case NegativeColourMode::ValuesOnly: {
            const QStringView code = itemCodeOf(label.name);
            return (code == u"027" && signs.quantity) || (code == u"029" && signs.unitPrice)
                || (code == u"030" && signs.amount);
        }
        case NegativeColourMode::None:
            break;
        }
        return false;
    };
    drawCarried(carrier, band, y, pattern, [&](LayoutLabel& label, double top, double left) {
        DrawLayoutLabelInColour(controls_, canvas(), label, LabelOffsets::TenthMm, top, left,
            options_.negativeColour, coloured(label));
    });
}

// The shift of a page-level grid on the current page, and whether it is drawn at all: page 1
// draws the grids of pattern 1 where the loader put them; later pages draw those of the
// patterns the page's band rows use, moved by the difference of the band heights (a detail
// grid of a band row without its own pattern also takes the page's rows).
template <typename Grid>
std::optional<double> pageGridShift(const ReportForm& form, Grid& grid, bool columnHeadingAlways)
{
    // Returns nullopt to skip the grid on this page, or otherwise the vertical shift to draw it
    // at.
    const int band = bandOf(grid.name());
    const int pattern = patternOf(grid.name());
    // On page 1 only pattern-1 grids are drawn, unshifted, because that is where the loader placed
    // them.
    if (form.pageCounter() == 1)
        return pattern == 1 ? std::optional<double>(0) : std::nullopt;
    const ReportBandTables& t = form.tables();
    const int idx = form.effectivePattern();
    const int p1 = t.drawnPattern(BandRow::PageHeader, idx);
    const int p2 = t.drawnPattern(BandRow::ColumnHeading, idx);
    const int p3 = t.drawnPattern(BandRow::Detail, idx);
    const int p4 = t.drawnPattern(BandRow::PageFoot, idx);
    const double h = form.detailLineHeight();
    // top is how much taller this page's header and heading are than pattern 1's. Drawn heights
    // 300 and 100 against a pattern-1 total of 350 give 50.
    const double top = t.height(BandRow::PageHeader, p1) + t.height(BandRow::ColumnHeading, p2)
        - form.headerBandHeight();
    switch (band) {
    case 1:
        return pattern == p1 ? std::optional<double>(0) : std::nullopt;
    case 4:
        // Line grids pass columnHeadingAlways, so a column-heading ruled grid of any pattern is
        // drawn unshifted. Detail grids go on to the pattern checks.
        if (columnHeadingAlways)
            return 0;
        if (pattern != p2)
            return std::nullopt;
        // A heading grid is shifted only when the heading drawn is pattern 1's own layout, which
        // sits at the pattern-1 position.
        return p2 == 1 ? RoundHalfAway(top) : 0;
    case 2:
        if (pattern != p3)
            return std::nullopt;
        // A detail row with its own layout in this pattern has its grid placed for it already.
        if (t.ownLayout(BandRow::Detail, idx))
            return 0;
        // Otherwise the grid is resized to this page's rows at the form's line height. It is then
        // moved by the header difference between the page's pattern and the grid's pattern.
        resizeRows(grid, t.rows(idx), h);
        return RoundHalfAway(t.height(BandRow::PageHeader, idx)
            + t.height(BandRow::ColumnHeading, idx) - t.height(BandRow::PageHeader, p3)
            - t.height(BandRow::ColumnHeading, p3));
    case 3: {
        if (pattern != p4)
            return std::nullopt;
        // The foot is compared with the other of patterns 1 and 2: pattern 1 when idx is 2,
        // otherwise pattern 2. With rows 30 against 25 and h 50, the foot moves by top + 250.
        const int before = idx == 2 ? 1 : 2;
        return p4 == 1 ? RoundHalfAway(top + (t.rows(idx) - t.rows(before)) * h) : 0;
    }
    default:
        return std::nullopt;
    }
}

void ReportForm::PrintPageDetailGrids()
{
    printPageGrids(true);
}

void ReportForm::PrintPageLineGrids()
{
    printPageGrids(false);
}

void ReportForm::printPageGrids(bool detailGrids)
{
    if (beforePrintedRange())
        return;
    const auto drawShifted = [this](auto& grid, bool columnHeadingAlways, auto draw) {
        const std::optional<double> shift = pageGridShift(*this, grid, columnHeadingAlways);
        // Grids are drawn only while the tag is 0, so neither a cancel (1) nor a print request
        // from the preview (4) draws them.
        if (shift && Tag() == 0)
            draw(grid, *shift);
    };
    for (const ControlRef& control : controls_.carried(Carrier::Page)) {
        // The detail pass takes only detail grids named "MPr…", and the line pass only ruled grids
        // named "GPr…". Every other control on the page is ignored.
        if (DetailGrid* const* grid = std::get_if<DetailGrid*>(&control);
            grid && detailGrids && (*grid)->name().startsWith(u"MPr"))
            drawShifted(**grid, false, [this](DetailGrid& shifted, double dy) {
                DrawPageDetailGrid(controls_, canvas(), shifted, false, dy, 0);
            });
        else if (LineGrid* const* line = std::get_if<LineGrid*>(&control);
                 line && !detailGrids && (*line)->name().startsWith(u"GPr"))
            drawShifted(**line, true, [this](LineGrid& shifted, double dy) {
                DrawLineGrid(controls_, canvas(), shifted, false, dy, 0);
            });
    }
}

// How far the background of a page-level grid of `band` moves on a page after the first, for
// band rows that have no controls of their own in the page's pattern.
template <typename Grid> double backgroundShift(const ReportForm& form, Grid& grid, int band)
{
    // Background fills on page 1 stay where the loader placed them.
    if (form.pageCounter() == 1)
        return 0;
    const ReportBandTables& t = form.tables();
    const int idx = form.effectivePattern();
    const double top = t.height(BandRow::PageHeader, t.drawnPattern(BandRow::PageHeader, idx))
        + t.height(BandRow::ColumnHeading, t.drawnPattern(BandRow::ColumnHeading, idx));
    switch (band) {
    case 2: {
        if (t.ownLayout(BandRow::Detail, idx))
            return 0;
        // q is the drawn detail pattern of the other of patterns 1 and 2, whose header height the
        // grid was placed under.
        const int q = t.drawnPattern(BandRow::Detail, idx == 2 ? 1 : 2);
        const int p3 = t.drawnPattern(BandRow::Detail, idx);
        // This resize uses the drawn detail pattern's row height rather than detailLineHeight. The
        // grid keeps the new row count afterwards.
        resizeRows(grid, t.rows(idx), t.height(BandRow::Detail, p3));
        return RoundHalfAway(
            top - t.height(BandRow::PageHeader, q) - t.height(BandRow::ColumnHeading, q));
    }
    case 3:
        if (t.ownLayout(BandRow::PageFoot, idx))
            return 0;
        // The foot background moves by the header difference plus the extra rows times the line
        // height, as the foot grid itself does in pageGridShift.
        return RoundHalfAway(top - form.headerBandHeight()
            + (t.rows(idx) - t.rows(idx == 2 ? 1 : 2)) * form.detailLineHeight());
    case 4:
        if (t.ownLayout(BandRow::ColumnHeading, idx))
            return 0;
        // A heading without its own layout moves only by the header difference.
        return RoundHalfAway(top - form.headerBandHeight());
    default:
        return 0;
    }
}

void ReportForm::FillPageGridBackgrounds(int band, int pattern, double y)
{
    if (beforePrintedRange())
        return;
    const QString digits = QString::number(band * 10 + pattern);
    for (const ControlRef& control : controls_.carried(Carrier::Page)) {
        if (Tag() == 1)
            break;
        const QString name = nameOf(control);
        if (QStringView(name).mid(3, 2) != digits)
            continue;
        // The fill reaches no lower than y, and is shifted as the grid will be on this page.
        if (DetailGrid* const* grid = std::get_if<DetailGrid*>(&control);
            grid && name.startsWith(u"MPr"))
            FillDetailGridArea(
                controls_, canvas(), **grid, y, backgroundShift(*this, **grid, band), 0);
        else if (LineGrid* const* line = std::get_if<LineGrid*>(&control);
                 line && name.startsWith(u"GPr"))
            FillLineGridArea(
                controls_, canvas(), **line, y, backgroundShift(*this, **line, band), 0);
    }
}

void ReportForm::NewReportPage()
{
    // After a cancel no further page is started, so the output gets no more pages.
    if (Tag() == 1)
        return;
    output_.newPage();
    // Each new page is painted white before anything is drawn on it; the progress window then
    // shows its number.
    fillPageWhite();
    if (progress_)
        progress_->showPage(pageNumber_);
}

void ReportForm::fillPageWhite()
{
    print::Canvas& page = canvas();
    page.setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    // The fill covers the whole page in device units, using the canvas's own page size.
    page.fillRect(print::DeviceRect{0, 0, page.metrics().pageWidth, page.metrics().pageHeight});
}

} // namespace rova::reports
