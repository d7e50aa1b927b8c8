// The master list engine: pages, columns and rows of a master list drawn label by label.

#include "features/reports/lists/masterlistprinter.h"

#include "features/reports/form/reportprogress.h"
#include "features/reports/layout/layoutlabeldrawing.h"
#include "features/reports/lists/masterlistrows.h"
#include "platform/print/canvas.h"

namespace rova::reports {

namespace {

// Auto-sized design labels get height 40 and fixed ones 42. Every label gets the same font face at
// 11 points and word wrap, so only caption, position, width, alignment and bold come from the
// design.
LayoutLabel layoutLabelOf(const MasterListLabel& design)
{
    LayoutLabel label;
    label.name = design.name;
    label.caption = design.caption;
    label.size.height = design.autoSize ? 40 : 42;
    label.size.left = design.left;
    label.size.top = design.top;
    label.size.width = design.width;
    label.alignment = design.alignment;
    label.font.family = QStringLiteral("ＭＳ Ｐゴシック");
    label.font.points = 11;
    label.font.bold = design.bold;
    label.autoSize = design.autoSize;
    label.wordWrap = true;
    return label;
}

} // namespace

// The design is copied into design_, but the rows are held by reference and must outlive the
// printer. The controls are built once here, and later captions and each run's date and page shift
// change these same controls.
MasterListPrinter::MasterListPrinter(const MasterListDesign& design, MasterListRows& rows)
    : design_(design)
    , rows_(rows)
{
    addLabels();
}

MasterListPrinter::~MasterListPrinter() = default;

// Each design label becomes one control under its own name, which is how setCaption and drawLabels
// find it again.
void MasterListPrinter::addLabels()
{
    for (const MasterListLabel& label : design_.labels)
        controls_.add(layoutLabelOf(label));
}

bool MasterListPrinter::setCaption(const QString& label, const QString& text)
{
    return controls_.setCaption(label, text);
}

// The result is also an empty string when the design has no such label.
QString MasterListPrinter::caption(const QString& label) const
{
    const LayoutLabel* found = controls_.label(label);
    return found ? found->caption : QString();
}

void MasterListPrinter::cancel()
{
    // Only a running printer is cancelled, so a tag of 4 set from the preview is not overwritten
    // with 1.
    if (Tag() == 0)
        controls_.setCancelTag(1);
}

print::Canvas& MasterListPrinter::canvas()
{
    return output_.canvas();
}

RunResult MasterListPrinter::PrintList(
    const MasterListJob& job, std::unique_ptr<print::PageSink> printer)
{
    // With no rows nothing is opened, so no page, preview file or print job is produced.
    if (rows_.atEnd())
        return RunResult::Finished;
    job_ = job;
    beginRun(std::move(printer));
    // Each pass draws one page. Printing pages 3 to 4, for example: pages 1 and 2 use up their
    // rows without drawing. Page 3 draws on the sink's first page, because no new page is started
    // up to the first printed page. Page 4 starts the second page, and at page 5 the loop stops.
    while (!rows_.atEnd() && Tag() == 0) {
        if (polledCancel())
            break;
        if (printing() && job_.lastPage > 0 && pageNumber_ > job_.lastPage)
            break;
        if (pageNumber_ >= 2
            && (!printing() || job_.firstPage <= 0 || pageNumber_ > job_.firstPage))
            StartNextPage();
        printPage();
        // A page stopped by the cancel is not counted, so endRun reports only the pages that were
        // finished.
        if (Tag() == 0)
            ++pageNumber_;
    }
    return endRun();
}

void MasterListPrinter::beginRun(std::unique_ptr<print::PageSink> printer)
{
    // Only a preview writes the preview page file; a print passes none and goes to the printer.
    std::optional<ReportOutput::PreviewFile> preview;
    if (job_.preview)
        preview = ReportOutput::PreviewFile{job_.previewFile, job_.previewDpi};
    output_.open(preview, std::move(printer));
    output_.begin(pageLayout(), job_.title);
    pageNumber_ = 1;
    // The geometry is measured on the canvas after the output has begun, so it fits the device the
    // pages actually go to. One-column designs ignore the dialog's column count.
    geometry_ = MasterListGeometry::of(
        design_, canvas().metrics(), design_.oneColumn() ? 1 : job_.columns);
    // This must follow the geometry, whose device metrics give the shift.
    moveDateAndPage();
}

// The page is the design's paper (or the printer's) in the design's orientation, so every run
// sets the orientation it needs and leaves nothing behind for the next.
QPageLayout MasterListPrinter::pageLayout() const
{
    // An invalid job paper means the printer gave none, so the design's paper is used.
    const QPageSize paper = job_.paper.isValid() ? job_.paper : QPageSize(design_.paper);
    return QPageLayout(paper, design_.orientation, QMarginsF());
}

// On A4 the date and page follow the paper's right edge.
void MasterListPrinter::moveDateAndPage()
{
    if (design_.oneColumn())
        return;
    const print::DeviceMetrics& device = geometry_.device;
    // The printed page width in tenths of a millimetre (pixels / dpi × 254), less the design's
    // width. A page 4800 pixels wide at 600 dpi measures 2032; against a design width of 2100,
    // both labels move 68 to the left.
    const double shift = double(device.pageWidth) / device.dpiX * 254 - design_.pageWidth;
    for (const QString& name : {design_.dateLabel, design_.pageLabel})
        if (LayoutLabel* label = controls_.label(name))
            label->size.left += shift;
}

// The A4 lists poll the progress window in a preview only, the landscape lists also while
// printing.
bool MasterListPrinter::polledCancel()
{
    // The tag is returned even when nothing is polled, so a cancel set earlier still stops the
    // loop.
    if (progress_ && (!printing() || design_.oneColumn()))
        progress_->poll();
    return Tag() != 0;
}

void MasterListPrinter::printPage()
{
    // Without this, the last column's clip from the previous page would cut the title line.
    canvas().clearClip();
    PrintListPageHeader(geometry_.titleTop);
    // Columns fill left to right; a page ends when its columns are full or the rows run out.
    for (column_ = 1; !rows_.atEnd() && column_ <= geometry_.columns && Tag() == 0; ++column_)
        printColumn();
}

void MasterListPrinter::printColumn()
{
    // Every column starts at the first row line. A row is drawn only while it fits at y, and the
    // closing rule goes where the next row would have started.
    int y = geometry_.firstRowY;
    if (!design_.oneColumn())
        canvas().setClipRect(geometry_.columnClip(column_, y));
    while (!rows_.atEnd() && geometry_.rowFits(y) && Tag() == 0) {
        if (polledCancel())
            break;
        PrintListRow(y);
        rows_.advance();
        y += geometry_.rowHeight;
    }
    if (Tag() == 0)
        PrintColumnEnd(y);
}

void MasterListPrinter::PrintListPageHeader(int y)
{
    // The captions are refreshed on every page before the skip test, so a skipped page still
    // carries its own number.
    setCaption(design_.dateLabel, job_.today.toString(QStringLiteral("yyyy/MM/dd")));
    setCaption(design_.pageLabel, QStringLiteral("P.") + QString::number(pageNumber_));
    if (beforePrintedRange())
        return;
    // The title band is placed at the first column's left, whichever column was drawn last.
    column_ = 1;
    DrawBandLabels(ListBand::Title, y);
    printHeaderRules();
    if (design_.oneColumn()) {
        DrawBandLabels(ListBand::Header, geometry_.headerTop);
        return;
    }
    // The header is repeated over each column, each copy clipped to its own column from the
    // header's top.
    for (int column = 1; column <= geometry_.columns; ++column) {
        canvas().setClipRect(geometry_.columnClip(column, geometry_.headerTop));
        drawLabels(ListBand::Header, geometry_.headerTop, geometry_.columnLeft(column));
    }
}

void MasterListPrinter::printHeaderRules()
{
    // The header's two rules are scaled from one pixel by the vertical resolution; the row rules
    // keep width 1.
    const int penWidth = print::ScalePenWidth(1, geometry_.device.dpiY);
    rule(geometry_.headerTop, penWidth);
    rule(geometry_.firstRowY, penWidth);
}

void MasterListPrinter::PrintListRow(int y)
{
    // A detail label missing from the row's texts gets an empty caption from QHash::value, so
    // nothing of the previous row stays on it.
    const MasterListRowTexts texts = rows_.rowTexts();
    for (const MasterListLabel& label : design_.labels)
        if (label.band == ListBand::Detail)
            setCaption(label.name, texts.value(label.name));
    DrawBandLabels(ListBand::Detail, y);
    // The row's rule lies at its bottom, which is the next row's top.
    if (!beforePrintedRange())
        rule(y + geometry_.rowHeight, 1);
}

// The closing rule lies on the last row's, which so becomes heavier from 180 dpi on.
void MasterListPrinter::PrintColumnEnd(int y)
{
    if (!beforePrintedRange())
        rule(y, print::ScalePenWidth(1, geometry_.device.dpiY));
}

// A rule across the margins at `y`; the column's clip cuts it to the column.
void MasterListPrinter::rule(int y, int penWidth)
{
    // Nothing is drawn once the run is cancelled or a print is asked from the preview.
    if (Tag() != 0)
        return;
    const print::DeviceMetrics& device = geometry_.device;
    canvas().setPen(print::Pen{Qt::black, print::PenStyle::Solid, penWidth});
    // The line runs from the left margin to the right edge, with the device's offsets subtracted
    // from both coordinates.
    canvas().line(geometry_.leftMargin - device.offsetX, y - device.offsetY,
        geometry_.rightEdge - device.offsetX, y - device.offsetY);
}

void MasterListPrinter::DrawBandLabels(ListBand band, int y)
{
    // A skipped page draws no band. One-column designs place their labels at the left margin, the
    // others at the current column's left.
    if (beforePrintedRange())
        return;
    drawLabels(band, y,
        design_.oneColumn() ? geometry_.leftMargin : geometry_.columnLeft(column_));
}

void MasterListPrinter::drawLabels(ListBand band, int y, int x)
{
    // Only a cancel (tag 1) stops the drawing midway. Labels are drawn in design order, and each
    // lookup finds its control because addLabels added every design label.
    for (const MasterListLabel& design : design_.labels) {
        if (Tag() == 1)
            return;
        if (design.band == band)
            DrawLayoutLabel(
                controls_, canvas(), *controls_.label(design.name), LabelOffsets::DevicePixels,
                y, x);
    }
}

void MasterListPrinter::StartNextPage()
{
    // After a cancel, no further page is started.
    if (Tag() != 0)
        return;
    output_.newPage();
    if (progress_)
        progress_->showPage(pageNumber_);
}

bool MasterListPrinter::beforePrintedRange() const
{
    // Pages before the first page of a print range are laid out and use up their rows but draw
    // nothing; a preview never skips a page.
    return printing() && job_.firstPage > 0 && pageNumber_ < job_.firstPage;
}

RunResult MasterListPrinter::endRun()
{
    // The finished range runs from the job's first page (0 without a limit) to the last page
    // counted.
    return output_.end(
        controls_, {pageLayout(), QString(), progress_}, {job_.firstPage, pageNumber_ - 1});
}

} // namespace rova::reports
