/*
 * Turns the currency figures of a detail line into captions of numbered item labels.
 * SetQuantityItem and SetPriceItem pick a value by item code, then apply the zero skip and, for
 * prices, the unit-price suppression. They hand over to SetItemNumber, which chooses between a
 * split form and a single formatted text. In the split form, the whole part goes in the label, the
 * decimals in the "B" companion and an over-long value in the "C" companion. Every fraction test
 * works on the scaled integer, not on a double.
 */
#include "features/reports/estimate/itemnumbers.h"

#include "features/reports/layout/layoutlabel.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/text/numberformat.h"

#include <algorithm>
#include <cstdint>

namespace rova::reports {

namespace {

using model::Currency;

constexpr std::int64_t kScale = Currency::Scale;
/// Decimal patterns stop at three places.
constexpr int kMaxDecimals = 3;

std::int64_t powerOfTen(int exponent)
{
    std::int64_t result = 1;
    // A zero or negative exponent gives 1.
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

/// Whether `value` has decimals beyond the `decimals`th.
bool hasMoreDecimals(Currency value, int decimals)
{
    // The modulus below assumes four scaled places. For example, scaled 12345 with decimals 2
    // gives 12345 % 10^2 = 45, so the value has more decimals. Negative decimals count as 0 and
    // test against 10^4.
    if (decimals >= 4)
        return false;
    return value.scaled() % powerOfTen(4 - std::max(0, decimals)) != 0;
}

QString fixedDecimals(int decimals)
{
    // Decimals are clamped to 0 through 3: 0 gives "#0" and 5 gives "#0.000".
    const int places = std::clamp(decimals, 0, kMaxDecimals);
    return places == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(places, u'0');
}

/// The whole part of `value`; "-0" for values between -1 and 0, whose minus would be lost.
QString wholePart(Currency value)
{
    const std::int64_t whole = value.scaled() / kScale;
    if (whole == 0 && value.scaled() < 0)
        return QStringLiteral("-0");
    return QString::number(whole);
}

QString fractionText(Currency value, int decimals, bool trim)
{
    // The remainder keeps the value's sign, so its magnitude is taken and the fraction never
    // prints a minus. The sign lives only in the whole part.
    const std::int64_t fraction = value.scaled() % kScale;
    const double magnitude = double(fraction < 0 ? -fraction : fraction) / kScale;
    const QString pattern = trim ? QStringLiteral(".###")
                                 : QStringLiteral(".") + QString(std::clamp(decimals, 1, 3), u'0');
    return text::FormatFloat(pattern, magnitude);
}

void setSplit(ReportControls& form, const QString& name, Currency value, int decimals, bool trim)
{
    // A value with more decimals than allowed goes whole into the "C" companion, and the label and
    // "B" companion are left as the caller blanked them.
    if (hasMoreDecimals(value, decimals)) {
        form.setCaption(name + u'C', text::FormatFloat(QStringLiteral("#0.###"), value.toDouble()));
        return;
    }
    form.setCaption(name, wholePart(value));
    const bool whole = value.scaled() % kScale == 0;
    // A whole number under trimming leaves "B" untouched, so no lone decimal point prints.
    if (!(trim && whole))
        form.setCaption(name + u'B', fractionText(value, decimals, trim));
}

QString plainText(Currency value, int decimals, bool trim)
{
    if (trim || hasMoreDecimals(value, decimals))
        return text::FormatFloat(QStringLiteral("#0.###"), value.toDouble());
    return text::FormatFloat(fixedDecimals(decimals), value.toDouble());
}

Currency difference(Currency a, Currency b)
{
    // Subtracting scaled integers keeps the difference exact.
    return Currency::fromScaled(a.scaled() - b.scaled());
}

Currency quantityOf(int code, const DetailLineFigures& line)
{
    switch (code) {
    case 27:
        return line.quantity;
    case 45:
        return line.costQuantity;
    case 69:
        // Code 69 is quantity minus cost quantity. For example, 5 and 3 give 2.
        return difference(line.quantity, line.costQuantity);
    default:
        return Currency();
    }
}

Currency priceOf(int code, const DetailLineFigures& line, model::TaxMode taxMode)
{
    switch (code) {
    case 29:
        // Code 29 under the Included tax mode takes the tax-included price.
        return taxMode == model::TaxMode::Included ? line.taxIncludedPrice : line.unitPrice;
    case 46:
        return line.unitCost;
    case 51:
        return line.masterPrice;
    case 52:
        return line.masterCost;
    case 71:
        return difference(line.unitPrice, line.unitCost);
    case 94:
        return difference(line.unitPrice, line.masterPrice);
    case 95:
        return difference(line.unitCost, line.masterCost);
    case 325:
        return line.listPrice;
    default:
        return Currency();
    }
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    // Every character at or below a space, control characters included, counts as a leading blank.
    while (first < text.size() && text.at(first) <= u' ')
        ++first;
    return text.mid(first);
}

bool priceSuppressed(const DetailLineFigures& line, UnitPriceSuppression suppression)
{
    // fromScaled(kScale) is the currency value 1, which both quantities must equal exactly.
    const Currency one = Currency::fromScaled(kScale);
    const bool oneAndOne = line.quantity == one && line.costQuantity == one;
    switch (suppression) {
    case UnitPriceSuppression::NotForOneAndOne:
        return oneAndOne;
    case UnitPriceSuppression::NotForOneAndOneSet:
        return oneAndOne && withoutLeadingBlanks(line.unit) == u"式";
    case UnitPriceSuppression::Always:
        // Always breaks out to false, so prices print whatever the quantities.
        break;
    }
    return false;
}

} // namespace

void SetItemNumber(ReportControls& form, int bandPattern, int code, Currency value, int decimals,
    const ItemNumberOptions& options)
{
    if (options.skipZero && value.scaled() == 0)
        return;
    const QString name = itemLabelName(bandPattern, code);
    const LayoutLabel* label = form.label(name);
    // The split form needs the option on, decimals above 0 and a right-aligned label that the
    // layout holds. Any other case gets one plain caption.
    if (options.splitDecimals && decimals > 0 && label
        && label->alignment == print::TextAlignment::Right) {
        setSplit(form, name, value, decimals, options.trimDecimals);
        return;
    }
    form.setCaption(name, plainText(value, decimals, options.trimDecimals));
}

void SetQuantityItem(ReportControls& form, int bandPattern, int code, const DetailLineFigures& line,
    int quantityDecimals, const ItemNumberOptions& options)
{
    const Currency value = quantityOf(code, line);
    if (options.skipZero && value.scaled() == 0)
        return;
    SetItemNumber(form, bandPattern, code, value, quantityDecimals, options);
}

void SetPriceItem(ReportControls& form, int bandPattern, int code, const DetailLineFigures& line,
    model::TaxMode taxMode, int unitPriceDecimals, UnitPriceSuppression suppression,
    const ItemNumberOptions& options)
{
    const Currency value = priceOf(code, line, taxMode);
    if (options.skipZero && value.scaled() == 0)
        return;
    // The zero check comes first, so a zero price is skipped even when suppression would not
    // apply.
    if (priceSuppressed(line, suppression))
        return;
    SetItemNumber(form, bandPattern, code, value, unitPriceDecimals, options);
}

} // namespace rova::reports
