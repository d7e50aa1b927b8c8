// The report form: items every report fills alike (page numbers, names, the row picture,
// amounts) and the page top they all draw.

#include "features/reports/form/itemnameparts.h"
#include "features/reports/form/reportform.h"
#include "platform/text/numberformat.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace rova::reports {

namespace {

// Item code 2 is the page number and code 293 is the row picture.
constexpr int kPageNumberCode = 2;
constexpr int kPictureCode = 293;

/// "n", "(n)" or "-n-" by the layout's page-number style.
QString pageNumberText(int number, int style)
{
    // Style 1 gives "(3)", style 2 gives "-3-", and any other style gives "3".
    const QString n = QString::number(number);
    switch (style) {
    case 1:
        return u'(' + n + u')';
    case 2:
        return u'-' + n + u'-';
    default:
        return n;
    }
}

/// The picture control of an item label's name ("IPr…" for "KPr…").
QString pictureNameOf(const QString& labelName)
{
    // Replaces the first character, so "KPr21293" gives "IPr21293".
    return u'I' + labelName.mid(1);
}

} // namespace

void ReportForm::fillPageNumbers()
{
    const formats::LayoutPageNumbering& numbering = page_.numbering;
    // The number is pageCounter - firstCounter + firstNumber. With firstCounter 2 and firstNumber
    // 1, counter 3 prints "2". Counter 1 gets " ", which drawCarried skips.
    const QString text = pageCounter_ >= numbering.firstCounter
        ? pageNumberText(
            pageCounter_ + numbering.firstNumber - numbering.firstCounter, numbering.style)
        : QStringLiteral(" ");
    for (int band = 1; band <= 3; ++band)
        for (int pattern = 1; pattern <= formats::kLayoutPatterns; ++pattern)
            controls_.setCaption(itemLabelName(band * 10 + pattern, kPageNumberCode), text);
}

void ReportForm::drawPageTop(double y)
{
    const int pattern = effectivePattern();
    const int header = tables_.drawnPattern(BandRow::PageHeader, pattern);
    const int heading = tables_.drawnPattern(BandRow::ColumnHeading, pattern);
    // The header grid backgrounds are filled first so that the band's controls are drawn over
    // them.
    FillPageGridBackgrounds(1, header, y);
    DrawBand(Carrier::PageHeader, 1, y, header);
    double headingY = y;
    // On a later page, a heading without its own layout moves down by how much this pattern's
    // header is taller. A header of 400 against the heading pattern's 300 puts the heading 100
    // lower.
    if (pageCounter_ >= 2 && !tables_.ownLayout(BandRow::ColumnHeading, pattern))
        headingY += tables_.height(BandRow::PageHeader, pattern)
            - tables_.height(BandRow::PageHeader, heading);
    DrawBand(Carrier::PageHeader, 4, headingY, heading);
    FillPageGridBackgrounds(2, tables_.drawnPattern(BandRow::Detail, pattern), y);
}

void ReportForm::blankItems(const QString& namePrefix, int detailPattern)
{
    // A caption of " " is skipped by drawCarried. The picture is emptied so that the previous
    // row's picture does not show again.
    for (const auto& label : controls_.labels())
        if (label->name.startsWith(namePrefix))
            label->caption = QStringLiteral(" ");
    const QString picture = pictureNameOf(itemLabelName(20 + detailPattern, kPictureCode));
    if (const std::optional<ControlRef> control = controls_.find(picture))
        if (LayoutImage* const* image = std::get_if<LayoutImage*>(&*control))
            (*image)->picture = QImage();
}

void ReportForm::fillItemName(int bandPattern, const QString& fullName)
{
    LayoutLabel* name = controls_.label(itemLabelName(bandPattern, 26));
    // splitItemName is told which of items 150 and 323 exist, so it fills only those parts.
    const ItemNameParts parts = splitItemName(fullName,
        {.second = controls_.contains(itemLabelName(bandPattern, 150)),
            .third = controls_.contains(itemLabelName(bandPattern, 323)),
            .blankUnderscores = hideUnderscore_});
    controls_.setCaption(itemLabelName(bandPattern, 150), parts.second);
    controls_.setCaption(itemLabelName(bandPattern, 323), parts.third);
    if (!name)
        return;
    // The alignment is reset from the tag on every call, because a repeated name below switches it
    // to left. The next different name therefore returns to its designed alignment.
    name->alignment = print::TextAlignment(name->tag);
    name->caption = parts.name;
    if (!options_.groupNames)
        return;
    // An equal name prints the layout's repeat text, and previousName_ stays as it is for the
    // following rows.
    if (parts.name == previousName_) {
        name->caption = layout_.repeatText;
        name->alignment = print::TextAlignment::Left;
    } else {
        previousName_ = parts.name;
    }
}

void ReportForm::fillRowPicture(int bandPattern, const QByteArray& jpeg)
{
    const QString labelName = itemLabelName(bandPattern, kPictureCode);
    const LayoutLabel* label = controls_.label(labelName);
    const std::optional<ControlRef> control = controls_.find(pictureNameOf(labelName));
    LayoutImage* const* image = control ? std::get_if<LayoutImage*>(&*control) : nullptr;
    // Nothing changes without both controls, or with no bytes. In those cases the picture keeps
    // whatever it held before.
    if (!label || !image || jpeg.isEmpty())
        return;
    // The bytes are copied because QBuffer needs a non-const QByteArray.
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    QImage picture = QImageReader(&buffer).read();
    if (picture.isNull())
        return;
    LayoutImage& target = **image;
    const auto box = label->size;
    // For a 400×300 box, an 800×400 picture needs height 200, which fits, giving 400×200. An
    // 800-tall picture 400 wide needs 800, so the height is capped at 300 and the width becomes
    // 150.
    const double scaledHeight = std::round(box.width * picture.height() / picture.width());
    const bool byWidth = box.height >= box.width * picture.height() / picture.width();
    target.size.width
        = byWidth ? box.width : std::round(box.height * picture.width() / picture.height());
    target.size.height = byWidth ? scaledHeight : box.height;
    target.size.top = box.top;
    target.size.left = box.left;
    // For a box at left 100 and width 400 with a picture 150 wide, right alignment gives left 350
    // and centre alignment gives 100 + floor(125), which is 225.
    if (label->alignment == print::TextAlignment::Right)
        target.size.left = box.left + box.width - target.size.width;
    else if (label->alignment == print::TextAlignment::Centre)
        target.size.left = box.left + std::floor((box.width - target.size.width) / 2);
    target.picture = std::move(picture);
}

QString ReportForm::amountText(double value) const
{
    return text::FormatFloat(amountPattern(), value);
}

QString ReportForm::amountText(const model::MoneySum& value) const
{
    return text::FormatDecimal(amountPattern(), value.toText());
}

QString ReportForm::amountPattern() const
{
    // "#" prints nothing for 0 under zero suppression, while "#0" keeps a single "0".
    return page_.zeroSuppression ? QStringLiteral("#") : QStringLiteral("#0");
}

} // namespace rova::reports
