// The estimate report: what the page top, the detail rows and the page foot print.

#include "features/reports/detaillinefigures.h"
#include "features/reports/estimatereport.h"
#include "features/reports/itemnameparts.h"
#include "features/reports/itemnumbers.h"
#include "formats/layoutdateformats.h"
#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "model/taxmode.h"
#include "platform/db/table.h"
#include "platform/print/canvas.h"
#include "platform/text/datetimeformat.h"
#include "platform/text/numberformat.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>

namespace rova::reports {

namespace {

/// Column captions: print item code -> field of the detail print header.
constexpr std::pair<int, const char*> kColumnCaptions[] = {{133, fld::fGyoM}, {134, fld::fHBanM},
    {135, fld::fHinM}, {136, fld::fSuM}, {137, fld::fTaniM}, {138, fld::fTanM}, {139, fld::fKinM},
    {140, fld::fBiM}, {294, fld::fImgM}, {308, fld::fYMDM}, {314, fld::fKaMeiM}, {315, fld::fURLM},
    {316, fld::fExpCD1M}, {317, fld::fExpCD2M}, {318, fld::fBi2M}, {181, fld::fHin2M},
    {324, fld::fHin3M}, {331, fld::fTeiTanM}, {332, fld::fTeiKinM}};

/// Detail items printed as the line's text for every kind.
constexpr std::pair<int, const char*> kLineTexts[]
    = {{25, fld::fHinban}, {31, fld::fBikou}, {313, fld::fBikou2}, {290, fld::fKake1},
        {291, fld::fKaMei0}, {306, fld::fURL}, {177, fld::fExpCD1}, {301, fld::fExpCD2}};

// Inclusive range test on a line kind: between(2, 0, 3) is true, between(4, 0, 3) is false.
bool between(int kind, int first, int last)
{
    return kind >= first && kind <= last;
}

/// "n", "(n)" or "-n-" by the layout's page-number style.
QString pageNumberText(int number, int style)
{
    const QString n = QString::number(number);
    // For number 3, style 1 gives "(3)", style 2 gives "-3-", and any other style gives "3".
    switch (style) {
    case 1:
        return u'(' + n + u')';
    case 2:
        return u'-' + n + u'-';
    default:
        return n;
    }
}

} // namespace

QString EstimateReport::sumText(double value) const
{
    // Zero suppression switches to a format with no required digit, so a zero sum can print blank;
    // otherwise "#0" keeps one digit.
    return text::FormatFloat(
        pageSetup().zeroSuppression ? QStringLiteral("#") : QStringLiteral("#0"), value);
}

QString EstimateReport::amountText(double value) const
{
    return text::FormatFloat(
        pageSetup().zeroSuppression ? QStringLiteral("#") : QStringLiteral("0"), value);
}

void EstimateReport::DrawEstimatePageTop(double y)
{
    // Setting the remembered name to "?" makes grouping in fillItemName start afresh on each page,
    // unless a line's name is itself "?".
    previousName_ = QStringLiteral("?");
    // Page sums restart on every page, while the section sums keep running across pages.
    pageAmount_ = pageListAmount_ = 0;
    setPageTitle();
    setPageNumber();
    setColumnCaptions();
    const int pattern = effectivePattern();
    const int header = tables().drawnPattern(BandRow::PageHeader, pattern);
    const int heading = tables().drawnPattern(BandRow::ColumnHeading, pattern);
    FillPageGridBackgrounds(1, header, y);
    DrawBand(Carrier::PageHeader, 1, y, header);
    double headingY = y;
    // From the second page on, a heading that borrows another pattern's layout is moved down by
    // the difference in header heights; for example, header heights 60 and 40 move it 20 down.
    if (pageCounter() >= 2 && !tables().ownLayout(BandRow::ColumnHeading, pattern))
        headingY += tables().height(BandRow::PageHeader, pattern)
            - tables().height(BandRow::PageHeader, heading);
    DrawBand(Carrier::PageHeader, 4, headingY, heading);
    // The detail grid backgrounds are filled from the page-top y using the drawn detail pattern.
    FillPageGridBackgrounds(2, tables().drawnPattern(BandRow::Detail, pattern), y);
}

// The first page keeps the title the header print items gave it.
void EstimateReport::setPageTitle()
{
    if (pageCounter() < 2)
        return;
    QString title;
    // Title source '2' takes the estimate header's `fHyodai`, '3' the print header's `fHyoM`
    // (blank when that table is empty), and anything else the layout's followingTitle.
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
    // Item 000 of the drawn header pattern carries the title.
    controls().setCaption(itemLabelName(10 + pattern, 0), title);
}

void EstimateReport::setPageNumber()
{
    const formats::LayoutPageNumbering& numbering = pageSetup().numbering;
    // Before firstCounter the page number is a blank; from then on it is counter + firstNumber -
    // firstCounter, so counter 3, firstNumber 1 and firstCounter 2 print 2.
    const QString text = pageCounter() >= numbering.firstCounter
        ? pageNumberText(
            pageCounter() + numbering.firstNumber - numbering.firstCounter, numbering.style)
        : QStringLiteral(" ");
    // The same text goes to item 002 of every band and pattern, so whichever band shows the page
    // number gets it.
    for (int band = 1; band <= 3; ++band)
        for (int pattern = 1; pattern <= formats::kLayoutPatterns; ++pattern)
            controls().setCaption(itemLabelName(band * 10 + pattern, 2), text);
}

// The captions come from the row the print header master stands on (none when it is empty).
void EstimateReport::setColumnCaptions()
{
    const bool any = !t_.printHeaders.isEmpty();
    const int pattern = effectivePattern();
    const int header = tables().drawnPattern(BandRow::PageHeader, pattern);
    const int heading = tables().drawnPattern(BandRow::ColumnHeading, pattern);
    for (const auto& [code, field] : kColumnCaptions) {
        const QString caption = any ? t_.printHeaders.field(field).asString() : QString();
        // Each caption goes to both the header band (10+) and the heading band (40+), so it
        // appears in whichever of them carries the item.
        controls().setCaption(itemLabelName(10 + header, code), caption);
        controls().setCaption(itemLabelName(40 + heading, code), caption);
    }
}

void EstimateReport::PrintEstimateLine(double y)
{
    FillEstimateLineItems();
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    const int pattern = tables().drawnPattern(BandRow::Detail, effectivePattern());
    // The negative signs of quantity, unit price and amount go along with the band being drawn.
    DrawDetailBand(Carrier::DetailBand, 2, y, pattern, negativeValues());
}

NegativeValues EstimateReport::negativeValues() const
{
    // Rows that were not filled from a line (section end, brought forward) report no negatives.
    if (!linesFilled_)
        return {};
    return {t_.lines.field(fld::fMSu).asCurrency() < 0, t_.lines.field(fld::fMTan).asCurrency() < 0,
        t_.lines.field(fld::fKin).asCurrency() < 0};
}

void EstimateReport::FillEstimateLineItems()
{
    // Reset first so negativeValues reports nothing for the rows that return early below.
    linesFilled_ = false;
    const int pattern = tables().drawnPattern(BandRow::Detail, effectivePattern());
    // Every label whose name begins with the first five characters of a detail item name of this
    // pattern is blanked, so no caption from the previous row survives.
    const QString prefix = itemLabelName(20 + pattern, 0).left(5);
    for (const auto& label : controls().labels())
        if (label->name.startsWith(prefix))
            label->caption = QStringLiteral(" ");
    // The picture control has the label's name with its first letter replaced by 'I'; its image is
    // cleared every row.
    const QString pictureName = QStringLiteral("I") + itemLabelName(20 + pattern, 293).mid(1);
    if (const std::optional<ControlRef> picture = controls().find(pictureName))
        if (LayoutImage* const* image = std::get_if<LayoutImage*>(&*picture))
            (*image)->picture = QImage();
    // At a section end the row stays blank; a brought-forward row shows only the layout's text and
    // the section sums, and only when that text is set.
    if (sectionEnded())
        return;
    if (broughtForward_ && !pageSetup().broughtForwardText.isEmpty()) {
        fillBroughtForward(pattern);
        return;
    }
    linesFilled_ = true;
    const int kind = t_.lines.field(fld::fGyoKu).asInteger();
    fillLineTexts(pattern);
    fillItemName(pattern);
    fillLineNumbers(pattern, kind);
    fillPicture(pattern);
    addToSums(kind);
}

void EstimateReport::fillBroughtForward(int pattern)
{
    const int bp = 20 + pattern;
    // Nothing is written when the layout has no name item (026) in this pattern.
    if (!controls().contains(itemLabelName(bp, 26)))
        return;
    controls().setCaption(itemLabelName(bp, 26), pageSetup().broughtForwardText);
    controls().setCaption(itemLabelName(bp, 30), amountText(sectionAmount_));
    controls().setCaption(itemLabelName(bp, 326), amountText(sectionListAmount_));
}

void EstimateReport::fillLineTexts(int pattern)
{
    const int bp = 20 + pattern;
    ReportControls& c = controls();
    const db::Field& date = t_.lines.field(fld::fDate);
    // A null date leaves the four date items blank, as the prefix loop set them.
    if (!date.isNull()) {
        // Full date and year take their formats from the page setup, while month and day always
        // use "mm" and "dd".
        const formats::LayoutDateFormats formats = formats::LayoutDateFormats{}.after(pageSetup());
        const double day = date.asDateTime();
        c.setCaption(itemLabelName(bp, 299), text::FormatDateTime(formats.full, day));
        c.setCaption(itemLabelName(bp, 302), text::FormatDateTime(formats.year, day));
        c.setCaption(itemLabelName(bp, 303), text::FormatDateTime(QStringLiteral("mm"), day));
        c.setCaption(itemLabelName(bp, 304), text::FormatDateTime(QStringLiteral("dd"), day));
    }
    c.setCaption(itemLabelName(bp, 24), t_.lines.field(fld::fGyoNo).asString());
    for (const auto& [code, field] : kLineTexts)
        c.setCaption(itemLabelName(bp, code), t_.lines.field(field).asString());
    c.setCaption(itemLabelName(bp, 76), sumText(t_.lines.field(fld::fRitsu1).asFloat()));
    c.setCaption(itemLabelName(bp, 78), sumText(t_.lines.field(fld::fRitsu2).asFloat()));
    // The supplier lookup runs only when the layout has item 143; a code of 0 or one missing from
    // the suppliers table prints blank.
    if (c.contains(itemLabelName(bp, 143))) {
        const int supplier = t_.lines.field(fld::fHatCD).asInteger();
        c.setCaption(itemLabelName(bp, 143),
            supplier != 0 && t_.suppliers.findKey({supplier})
                ? t_.suppliers.field(fld::fMei).asString()
                : QString());
    }
}

void EstimateReport::fillItemName(int pattern)
{
    const int bp = 20 + pattern;
    LayoutLabel* name = controls().label(itemLabelName(bp, 26));
    // The second and third name parts are split off only when their items exist in this pattern.
    const ItemNameParts parts = splitItemName(t_.lines.field(fld::fMei).asString(),
        {.second = controls().contains(itemLabelName(bp, 150)),
            .third = controls().contains(itemLabelName(bp, 323)),
            .blankUnderscores = hideUnderscore()});
    controls().setCaption(itemLabelName(bp, 150), parts.second);
    controls().setCaption(itemLabelName(bp, 323), parts.third);
    if (!name)
        return;
    // The label's tag holds its own alignment, restored on each row because a repeated name
    // switches it to left.
    name->alignment = print::TextAlignment(name->tag);
    name->caption = parts.name;
    if (!options().groupNames)
        return;
    // With grouping on, a name equal to the remembered one prints the layout's repeat text
    // left-aligned; three equal names in a row print the name once, then the repeat text twice.
    if (parts.name == previousName_) {
        name->caption = layout().repeatText;
        name->alignment = print::TextAlignment::Left;
    } else {
        previousName_ = parts.name;
    }
}

void EstimateReport::fillLineNumbers(int pattern, int kind)
{
    const int bp = 20 + pattern;
    ReportControls& c = controls();
    const formats::LayoutPageSetup& page = pageSetup();
    const DetailLineFigures figures = detailLineFiguresOf(t_.lines);
    // A note line shows quantity and unit price only when its quantity is not zero.
    const bool quantityGiven = figures.quantity.scaled() != 0;
    const bool noteWithQuantity = kind == model::LineNote && quantityGiven;
    if (between(kind, 0, 3) || kind == model::LinePriceText || noteWithQuantity)
        SetQuantityItem(c, bp, 27, figures, settings_.quantityDecimals,
            {page.splitDecimals, page.trimDecimals, page.blankZeroQuantities});
    if (between(kind, 0, 3) || kind == model::LineNote || kind == model::LinePriceText)
        c.setCaption(itemLabelName(bp, 28), figures.unit);
    // The header's tax mode decides whether amounts come from the tax-included `fSouKin` or from
    // `fKin`.
    const auto taxMode = model::TaxMode(t_.header.field(fld::fZSyori).asString().trimmed().toInt());
    if (between(kind, 0, 3) || noteWithQuantity)
        for (int code : {29, 325})
            SetPriceItem(c, bp, code, figures, taxMode, settings_.unitPriceDecimals,
                UnitPriceSuppression(page.unitPriceSuppression),
                {page.splitDecimals, page.trimDecimals, page.blankZeroPrices});
    if (kind == model::LinePriceText) {
        // Price-text lines print their own texts in the 'C' variants of the unit price and amount
        // items.
        c.setCaption(itemLabelName(bp, 29) + u'C', t_.lines.field(fld::fTanStr).asString());
        c.setCaption(itemLabelName(bp, 30) + u'C', t_.lines.field(fld::fKinStr).asString());
    }
    // Kinds 0 to 6 and payment lines print the amount and list amount; a note line with a zero
    // value prints a blank instead of a formatted zero.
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

// The picture fills the label's box keeping its proportions, placed by the label's alignment.
void EstimateReport::fillPicture(int pattern)
{
    const QString labelName = itemLabelName(20 + pattern, 293);
    const LayoutLabel* label = controls().label(labelName);
    const std::optional<ControlRef> control = controls().find(u'I' + labelName.mid(1));
    LayoutImage* const* image = control ? std::get_if<LayoutImage*>(&*control) : nullptr;
    if (!label || !image)
        return;
    // An empty or unreadable image field leaves the picture cleared by FillEstimateLineItems.
    QByteArray bytes = t_.lines.field(fld::fImage).asBytes();
    QBuffer buffer(&bytes);
    QImage picture = QImageReader(&buffer).read();
    if (picture.isNull())
        return;
    LayoutImage& target = **image;
    const auto box = label->size;
    // For a 200x100 box and a 400x300 picture, the scaled height of 150 exceeds 100, so the
    // picture is fitted by height to 133.3x100; right-aligned, it starts 66.7 from the box's left.
    const double scaledHeight = box.width * picture.height() / picture.width();
    const bool byWidth = box.height >= scaledHeight;
    target.size.width = byWidth ? box.width : box.height * picture.width() / picture.height();
    target.size.height = byWidth ? scaledHeight : box.height;
    target.size.top = box.top;
    target.size.left = box.left;
    if (label->alignment == print::TextAlignment::Right)
        target.size.left = box.left + box.width - target.size.width;
    else if (label->alignment == print::TextAlignment::Centre)
        target.size.left = box.left + (box.width - target.size.width) / 2;
    target.picture = std::move(picture);
}

void EstimateReport::addToSums(int kind)
{
    // Only kinds from LineNormal to LineTax add to the page and section sums.
    if (!between(kind, model::LineNormal, model::LineTax))
        return;
    // Tax-included estimates sum `fSouKin` and all others `fKin`; the list sum always uses
    // `fTeiKin`.
    const bool included = t_.header.field(fld::fZSyori).asString().trimmed().toInt()
        == int(model::TaxMode::Included);
    const double amount = t_.lines.field(included ? fld::fSouKin : fld::fKin).asFloat();
    const double list = t_.lines.field(fld::fTeiKin).asFloat();
    pageAmount_ += amount;
    sectionAmount_ += amount;
    pageListAmount_ += list;
    sectionListAmount_ += list;
}

void EstimateReport::PrintEstimatePageFoot(double y)
{
    // The foot items are filled first, then the grid backgrounds, then the band on top.
    FillEstimateFootItems();
    const int pattern = tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    FillPageGridBackgrounds(3, pattern, y);
    DrawBand(Carrier::DetailBand, 3, y, pattern);
}

void EstimateReport::FillEstimateFootItems()
{
    // Foot sums are filled only for report kind 1; for other kinds the foot is drawn with its
    // captions as they stand.
    if (reportKind() != 1)
        return;
    const int bp = 30 + tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    const bool end = sectionEnded();
    const formats::LayoutPageSetup& page = pageSetup();
    // The print header's own wording (`fMoji2` at a section end, `fMoji1` otherwise) replaces the
    // layout's total or carry-forward text when a header was found and the wording is not empty.
    const QString own = headerFound_
        ? t_.printHeaders.field(end ? fld::fMoji2 : fld::fMoji1).asString()
        : QString();
    const QString layoutText = end ? page.totalText : page.carryForwardText;
    const QString blank = QStringLiteral(" ");
    ReportControls& c = controls();
    c.setCaption(itemLabelName(bp, 32), own.isEmpty() ? layoutText : own);
    // With totalOnly set, the running section sums print only at the section end; items 141 and
    // 330 print them only there in any case, and items 34 and 329 always show the page sums.
    c.setCaption(itemLabelName(bp, 33), end || !page.totalOnly ? sumText(sectionAmount_) : blank);
    c.setCaption(itemLabelName(bp, 34), sumText(pageAmount_));
    c.setCaption(itemLabelName(bp, 141), end ? sumText(sectionAmount_) : blank);
    c.setCaption(
        itemLabelName(bp, 328), end || !page.totalOnly ? sumText(sectionListAmount_) : blank);
    c.setCaption(itemLabelName(bp, 329), sumText(pageListAmount_));
    c.setCaption(itemLabelName(bp, 330), end ? sumText(sectionListAmount_) : blank);
}

} // namespace rova::reports
