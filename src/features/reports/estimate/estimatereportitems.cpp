// The estimate report: what the page top, the detail rows and the page foot print.

#include "features/reports/estimate/columncaptions.h"
#include "features/reports/estimate/detaillinefigures.h"
#include "features/reports/estimate/detaillinetexts.h"
#include "features/reports/estimate/estimatereport.h"
#include "features/reports/estimate/itemnumbers.h"
#include "model/engine/linekind.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "model/taxmode.h"
#include "platform/db/table.h"
#include "platform/print/canvas.h"

namespace rova::reports {

namespace {

bool between(int kind, int first, int last)
{
    return kind >= first && kind <= last;
}

} // namespace

// Page sums are cleared here at every page top, while section sums keep running across pages. The
// title, page numbers and column captions are all set before drawPageTop(y) so that the band draws
// with this page's texts.
void EstimateReport::DrawEstimatePageTop(double y)
{
    forgetPreviousName();
    pageAmount_ = pageListAmount_ = {};
    setPageTitle();
    fillPageNumbers();
    fillColumnCaptions(controls(), t_.printHeaders, tables(), effectivePattern(),
        kEstimateColumnCaptions);
    drawPageTop(y);
}

// The first page keeps the title the header print items gave it.
void EstimateReport::setPageTitle()
{
    if (pageCounter() < 2)
        return;
    QString title;
    // The layout's title source picks the caption. '2' takes the header's fHyodai. '3' takes fHyoM
    // of the print headers, or nothing when that row is empty. Any other value takes the layout's
    // followingTitle.
    switch (pageSetup().titleSource) {
    case '2':
        title = t_.header.field(fld::fHyodai).asString();
        break;
    case '3':
        title = !t_.printHeaders.isEmpty() ? t_.printHeaders.field(fld::fHyoM).asString()
                                               : QString();
        break;
    default:
        title = pageSetup().followingTitle;
        break;
    }
    const int pattern = tables().drawnPattern(BandRow::PageHeader, effectivePattern());
    // The title goes into item 0 of the page-header band, whose number is 10 plus the pattern
    // actually drawn.
    controls().setCaption(itemLabelName(10 + pattern, 0), title);
}

void EstimateReport::PrintEstimateLine(double y)
{
    // The items are filled before negativeValues() is read, so the flags describe the line about
    // to be drawn.
    FillEstimateLineItems();
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    const int pattern = tables().drawnPattern(BandRow::Detail, effectivePattern());
    DrawDetailBand(Carrier::DetailBand, 2, y, pattern, negativeValues());
}

NegativeValues EstimateReport::negativeValues() const
{
    // A row that is blank or shows the brought-forward amounts flags nothing as negative.
    if (!linesFilled_)
        return {};
    // The three flags follow fMSu, fMTan and fKin, in that order, and each is set only when that
    // figure is below zero.
    return {t_.lines.field(fld::fMSu).asCurrency() < 0, t_.lines.field(fld::fMTan).asCurrency() < 0,
        t_.lines.field(fld::fKin).asCurrency() < 0};
}

void EstimateReport::FillEstimateLineItems()
{
    // The flag is cleared first, so every early return below leaves the row marked as unfilled.
    linesFilled_ = false;
    const int pattern = tables().drawnPattern(BandRow::Detail, effectivePattern());
    // Every item of the band is blanked through the first five characters of its label name, so no
    // caption from the previous line survives into a blank or brought-forward row.
    blankItems(itemLabelName(20 + pattern, 0).left(5), pattern);
    if (sectionEnded())
        return;
    // When the brought-forward text is empty, the row falls through and prints the current line as
    // usual.
    if (broughtForward_ && !pageSetup().broughtForwardText.isEmpty()) {
        fillBroughtForward(pattern);
        return;
    }
    linesFilled_ = true;
    const int kind = t_.lines.field(fld::fGyoKu).asInteger();
    fillLineTexts(pattern);
    fillItemName(20 + pattern, t_.lines.field(fld::fMei).asString());
    fillLineNumbers(pattern, kind);
    fillRowPicture(20 + pattern, t_.lines.field(fld::fImage).asBytes());
    addToSums(kind);
}

void EstimateReport::fillBroughtForward(int pattern)
{
    const int bp = 20 + pattern;
    // A layout without item 26 in this band gets nothing, not even the amounts in 30 and 326.
    if (!controls().contains(itemLabelName(bp, 26)))
        return;
    controls().setCaption(itemLabelName(bp, 26), pageSetup().broughtForwardText);
    // The section sums so far serve as the amounts carried forward.
    controls().setCaption(itemLabelName(bp, 30), amountText(sectionAmount_));
    controls().setCaption(itemLabelName(bp, 326), amountText(sectionListAmount_));
}

void EstimateReport::fillLineTexts(int pattern)
{
    const int bp = 20 + pattern;
    fillDetailLineTexts(controls(), bp, t_.lines, t_.suppliers, pageSetup());
    controls().setCaption(
        itemLabelName(bp, 76), amountText(t_.lines.field(fld::fRitsu1).asFloat()));
    controls().setCaption(
        itemLabelName(bp, 78), amountText(t_.lines.field(fld::fRitsu2).asFloat()));
}

void EstimateReport::fillLineNumbers(int pattern, int kind)
{
    const int bp = 20 + pattern;
    ReportControls& c = controls();
    const formats::LayoutPageSetup& page = pageSetup();
    const DetailLineFigures figures = detailLineFiguresOf(t_.lines);
    // The test uses the scaled integer, so a quantity with only a fraction, such as 0.5, still
    // counts as given.
    const bool quantityGiven = figures.quantity.scaled() != 0;
    const bool noteWithQuantity = kind == model::LineNote && quantityGiven;
    // Quantity item 27 prints for kinds 0 to 3 and for price-text lines. A note prints it only
    // when it carries a quantity.
    if (between(kind, 0, 3) || kind == model::LinePriceText || noteWithQuantity)
        SetQuantityItem(c, bp, 27, figures, settings_.quantityDecimals,
            {page.splitDecimals, page.trimDecimals, page.blankZeroQuantities});
    if (between(kind, 0, 3) || kind == model::LineNote || kind == model::LinePriceText)
        c.setCaption(itemLabelName(bp, 28), figures.unit);
    // fZSyori is trimmed and read as an integer; text that is not a number gives tax mode 0.
    const auto taxMode = model::TaxMode(t_.header.field(fld::fZSyori).asString().trimmed().toInt());
    // Unit price 29 and list price 325 print only for kinds 0 to 3 and for notes with a quantity.
    // Price-text lines get their texts in the "C" companions below instead.
    if (between(kind, 0, 3) || noteWithQuantity)
        for (int code : {29, 325})
            SetPriceItem(c, bp, code, figures, taxMode, settings_.unitPriceDecimals,
                UnitPriceSuppression(page.unitPriceSuppression),
                {page.splitDecimals, page.trimDecimals, page.blankZeroPrices});
    if (kind == model::LinePriceText) {
        c.setCaption(itemLabelName(bp, 29) + u'C', t_.lines.field(fld::fTanStr).asString());
        c.setCaption(itemLabelName(bp, 30) + u'C', t_.lines.field(fld::fKinStr).asString());
    }
    // Under the Included tax mode the amount comes from fSouKin, otherwise from fKin. A note whose
    // amount or list amount is zero gets a single blank rather than a zero figure.
    if (between(kind, 0, 6) || kind == model::LinePayment) {
        const double amount
            = t_.lines.field(taxMode == model::TaxMode::Included ? fld::fSouKin : fld::fKin)
                  .asFloat();
        const double list = t_.lines.field(fld::fTeiKin).asFloat();
        const bool note = kind == model::LineNote;
        c.setCaption(
            itemLabelName(bp, 30), note && amount == 0 ? QStringLiteral(" ") : amountText(amount));
        c.setCaption(
            itemLabelName(bp, 326), note && list == 0 ? QStringLiteral(" ") : amountText(list));
    }
}

void EstimateReport::addToSums(int kind)
{
    // Only kinds from LineNormal to LineTax add to the sums.
    if (!between(kind, model::LineNormal, model::LineTax))
        return;
    // This repeats the tax-mode test of fillLineNumbers, so each summed amount is the same field
    // that was printed for the line.
    const bool included = t_.header.field(fld::fZSyori).asString().trimmed().toInt()
        == int(model::TaxMode::Included);
    const model::Currency amount = model::moneyOf(t_.lines.field(included ? fld::fSouKin : fld::fKin));
    const model::Currency list = model::moneyOf(t_.lines.field(fld::fTeiKin));
    // Each amount goes into both the page and the section sums. Only the page sums are reset at a
    // page top.
    pageAmount_ += amount;
    sectionAmount_ += amount;
    pageListAmount_ += list;
    sectionListAmount_ += list;
}

void EstimateReport::PrintEstimatePageFoot(double y)
{
    // The foot items are filled before the grid backgrounds and band 3 are drawn, so the band
    // prints the current sums.
    FillEstimateFootItems();
    const int pattern = tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    FillPageGridBackgrounds(3, pattern, y);
    DrawBand(Carrier::DetailBand, 3, y, pattern);
}

void EstimateReport::FillEstimateFootItems()
{
    // Only report kind 1 fills the foot; other kinds draw the band with whatever captions it
    // already holds.
    if (reportKind() != 1)
        return;
    const int bp = 30 + tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    const bool end = sectionEnded();
    const formats::LayoutPageSetup& page = pageSetup();
    // When a header was found, the print headers' own text is fMoji2 at a section's end and fMoji1
    // otherwise. An empty text falls back to footText(end).
    const QString own = headerFound_
        ? t_.printHeaders.field(end ? fld::fMoji2 : fld::fMoji1).asString()
        : QString();
    const QString blank = QStringLiteral(" ");
    ReportControls& c = controls();
    c.setCaption(itemLabelName(bp, 32), own.isEmpty() ? footText(end) : own);
    // For example, mid-section with totalOnly on, 033 and 328 print blank, 034 and 329 print the
    // page sums, and 141 and 330 stay blank. At the section end, all six print.
    c.setCaption(itemLabelName(bp, 33), end || !page.totalOnly ? amountText(sectionAmount_) : blank);
    c.setCaption(itemLabelName(bp, 34), amountText(pageAmount_));
    c.setCaption(itemLabelName(bp, 141), end ? amountText(sectionAmount_) : blank);
    c.setCaption(
        itemLabelName(bp, 328), end || !page.totalOnly ? amountText(sectionListAmount_) : blank);
    c.setCaption(itemLabelName(bp, 329), amountText(pageListAmount_));
    c.setCaption(itemLabelName(bp, 330), end ? amountText(sectionListAmount_) : blank);
}

} // namespace rova::reports
