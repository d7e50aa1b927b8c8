// The report form base: creation and loading a layout.

#include "features/reports/form/reportform.h"

#include "features/reports/form/coveritems.h"
#include "features/reports/layout/layoutcontrolbuilder.h"
#include "features/reports/layout/layoutplacement.h"
#include "formats/reportlayoutreader.h"
#include "formats/reportpaper.h"
#include "platform/print/previewpagesink.h"

#include <QFileInfo>

#include <stdexcept>

namespace rova::reports {

namespace {

/// Band kind and pattern digits of a control's name ("GPr22" + number): characters 4 and 5.
QString bandPatternOf(const QString& name)
{
    // Takes the characters at indices 3 and 4, so "GPr22…" gives "22". A name shorter than five
    // characters gives a shorter string, which pageGridBandOf rejects by its size check.
    return name.mid(3, 2);
}

/// The page-grid flag a page-level control's band and pattern digits set: band kind - 1, or
/// -1 for none (only pattern 2 of band kinds 1 to 4 count).
int pageGridBandOf(const QString& digits)
{
    // Only a two-character string whose second digit is '2' counts. "12" gives flag 0, "42" gives
    // flag 3, and "21" or "2" give -1.
    if (digits.size() != 2 || digits.at(1) != u'2')
        return -1;
    // digitValue is -1 for a non-digit, so a letter falls through the range check to -1, as do
    // band digits 0 and 5 to 9.
    const int band = digits.at(0).digitValue();
    return band >= 1 && band <= 4 ? band - 1 : -1;
}

} // namespace

// The page set-up starts from the default margins, truncated to whole numbers. A layout with no
// page set-up of its own then keeps these values through the value_or in loadLayout.
ReportForm::ReportForm()
{
    page_.paperCode = formats::pcA4;
    page_.leftMargin = int(margins_.left);
    page_.topMargin = int(margins_.top);
    page_.rightMargin = int(margins_.right);
    page_.bottomMargin = int(margins_.bottom);
}

ReportForm::~ReportForm() = default;

// The error message is the file name without its directory, then " : ", then the reader's own
// message.
void ReportForm::LoadReportLayout(const QString& path, const LayoutLoadOptions& options)
{
    formats::ReportLayoutReader reader;
    if (!reader.read(path))
        throw std::runtime_error(
            (QFileInfo(path).fileName() + QStringLiteral(" : ") + reader.errorString())
                .toStdString());
    loadLayout(reader.layout(), path, options);
}

void ReportForm::loadLayout(
    const formats::ReportLayout& layout, const QString& path, const LayoutLoadOptions& options)
{
    // Order matters here. page_ feeds margins_, and margins_ and tables_ feed the placement that
    // positions the controls. Pictures are sized before stacking. The flags are read from the
    // control names, so they can only be set once the controls are built. tables_.complete runs
    // last, after setPageGrids and setOwnLayout.
    layout_ = layout;
    // When the layout carries no page set-up, value_or keeps the one from the constructor or from
    // the previous load.
    page_ = layout.pageSetup.value_or(page_);
    margins_ = PageMargins::of(page_);
    tables_ = ReportBandTables(layout);
    lineHeight_ = tables_.height(BandRow::Detail, 1);
    const LayoutPlacement placement(layout_, tables_, margins_);
    LayoutControlBuilder builder(options);
    builder.build(layout_, placement, controls_);
    sizePictureItems();
    builder.stacking().apply(controls_);
    // Old-format layouts derive both the page-grid flags and the own-pattern flags from control
    // names. Other layouts only get their page-grid flags here.
    const bool old = layout.format == formats::LayoutFormat::Old;
    if (old)
        setOldOwnPatternFlags();
    else
        setPageGridFlags();
    tables_.complete(old);
    layoutName_ = QFileInfo(path).fileName();
}

void ReportForm::fillCoverItems(const model::CoverItemSources& sources)
{
    // The title list (kind 6) has no cover items. Since reportKind maps an unknown kind to 1, such
    // a kind is filled like kind 1.
    if (reportKind() == 6)
        return;
    CoverItemOptions options;
    options.reportKind = reportKind();
    options.zeroSuppression = page_.zeroSuppression;
    options.printSubmissionDate = options_.printSubmissionDate;
    // The same options are used twice, first for band 1 (the page header) and then for band 3 (the
    // page foot).
    for (int band : {1, 3}) {
        options.band = band;
        FillCoverItems(controls_, sources, options);
    }
}

// For each detail pattern, item label 293 ("KPr2p293") takes the size of picture "IPr2p293". This
// happens only when the label exists and the picture control is a LayoutImage. fillRowPicture
// later fits each row's picture into this label box.
void ReportForm::sizePictureItems()
{
    for (int pattern = 1; pattern <= formats::kLayoutPatterns; ++pattern) {
        const QString name = itemLabelName(20 + pattern, 293);
        const std::optional<ControlRef> picture = controls_.find(QStringLiteral("I") + name.mid(1));
        LayoutImage* const* image = picture ? std::get_if<LayoutImage*>(&*picture) : nullptr;
        LayoutLabel* label = controls_.label(name);
        if (image && label) {
            label->size.width = (*image)->size.width;
            label->size.height = (*image)->size.height;
        }
    }
}

void ReportForm::setPageGridFlags()
{
    PageGridFlags flags;
    // Only controls carried by the page itself count. A name whose digits are "12", "22", "32" or
    // "42" sets the flag for band kind 1, 2, 3 or 4 respectively.
    for (const ControlRef& control : controls_.carried(Carrier::Page)) {
        const int band = pageGridBandOf(bandPatternOf(nameOf(control)));
        if (band >= 0)
            flags.byBand[std::size_t(band)] = true;
    }
    flags.any = flags.byBand[0] || flags.byBand[1] || flags.byBand[2] || flags.byBand[3];
    tables_.setPageGrids(flags);
}

// Old layouts store no own-pattern flags: a band row has its own pattern 2 when a control of
// that band row and pattern 2 exists, on its band or on the page.
void ReportForm::setOldOwnPatternFlags()
{
    bool header = false, detail = false, foot = false;
    for (Carrier carrier : {Carrier::PageHeader, Carrier::DetailBand, Carrier::Page}) {
        const bool onHeaderBand = carrier == Carrier::PageHeader;
        for (const ControlRef& control : controls_.carried(carrier)) {
            const QString digits = bandPatternOf(nameOf(control));
            // On the page header band, a pattern-2 control of any band kind sets the header flag.
            // This includes "42", a column heading.
            if (onHeaderBand) {
                header = header || digits.endsWith(u'2');
                continue;
            }
            // On the page itself only "12" counts for the header. "22" and "32" count whether they
            // come from the detail band or from the page.
            header = header || (carrier == Carrier::Page && digits == u"12");
            detail = detail || digits == u"22";
            foot = foot || digits == u"32";
        }
    }
    PageGridFlags flags;
    // The fourth slot is never set for old layouts, so their column-heading grids get no page-grid
    // flag.
    flags.byBand = {header, detail, foot, false};
    flags.any = header || detail || foot;
    tables_.setPageGrids(flags);
    tables_.setOwnLayout(BandRow::PageHeader, 2, header);
    tables_.setOwnLayout(BandRow::Detail, 2, detail);
    tables_.setOwnLayout(BandRow::PageFoot, 2, foot);
}

int ReportForm::reportKind() const
{
    // The kind is stored as a character digit, so '3' gives 3. Anything outside '1' to '6', such
    // as '0' or a letter, gives 1.
    const int kind = page_.reportKind - '0';
    return kind >= 1 && kind <= 6 ? kind : 1;
}

QPageLayout ReportForm::pageLayout() const
{
    // With fit-to-paper the printer's page layout is used as it is. Otherwise the paper comes from
    // the layout's code and custom size. An unknown code falls back to A4 portrait with no
    // margins.
    if (options_.fitToPaper)
        return options_.printerPage;
    return formats::pageLayoutOf(page_.paperCode, page_.customWidth, page_.customLength)
        .value_or(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

double ReportForm::headerBandHeight() const
{
    // This is always pattern 1. pageGridShift and backgroundShift subtract it as the baseline,
    // because page-level grids are placed for pattern 1.
    return tables_.height(BandRow::PageHeader, 1) + tables_.height(BandRow::ColumnHeading, 1);
}

int ReportForm::effectivePattern() const
{
    // Pattern 1 becomes 2 from the second page on. Any other pattern stays as it is, so pattern 3
    // is 3 on every page.
    return pagePattern_ == 1 && pageCounter_ >= 2 ? 2 : pagePattern_;
}

} // namespace rova::reports
