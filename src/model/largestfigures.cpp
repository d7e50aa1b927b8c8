#include "model/largestfigures.h"

#include "platform/text/moneyrange.h"

#include <algorithm>

namespace rova::model {

namespace {

/// A digit of the font the layouts were drawn with (ＭＳ Ｐゴシック at 12 pixels), and the
/// margins of a cell in that font's pixels.
constexpr int kLayoutDigitWidth = 6;
constexpr int kLayoutCellMargins = 6;

/// The widest figure of money up to ¥10 billion, that sum itself included: eleven digits
/// ("10,000,000,000"), which take the room of the minus sign and ten digits of the lowest
/// figure or more (a minus is no wider than a digit), so both show whole.
QString upToTenBillion(int decimals)
{
    return widestFigure(11, decimals).mid(1);
}

/// The widest quantity the 11 characters of a line's quantity fields (fMSu, fGSu) hold at
/// three decimals: seven whole digits ("9999999.999"), wider than a minus sign and six.
QString widestQuantity()
{
    return widestFigure(7, 3).mid(1);
}

} // namespace

QString widestFigure(int integerDigits, int decimals)
{
    QString figure = QStringLiteral("-");
    for (int digit = integerDigits; digit > 0; --digit) {
        figure += u'9';
        if (digit > 1 && digit % 3 == 1)
            figure += u',';
    }
    if (decimals > 0)
        figure += u'.' + QString(decimals, u'9');
    return figure;
}

QString largestFigure(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Amount:
        return upToTenBillion(0);
    case FigureKind::Price:
        return upToTenBillion(1);
    case FigureKind::Quantity:
        return widestQuantity();
    case FigureKind::LabourHours:
        return widestFigure(6, 4);
    case FigureKind::None:
        break;
    }
    return {};
}

QString largestMoneyFigure(int decimals)
{
    int digits = 0;
    for (std::int64_t whole = text::kMaxScaledMoney / text::kMoneyScale; whole > 0; whole /= 10)
        ++digits;
    return widestFigure(digits, decimals);
}

int leastFigureColumnWidth(FigureKind kind)
{
    const QString largest = largestFigure(kind);
    return largest.isEmpty() ? 0 : int(largest.size()) * kLayoutDigitWidth + kLayoutCellMargins;
}

int figureColumnWidth(int drawnWidth, FigureKind kind)
{
    return std::max(drawnWidth, leastFigureColumnWidth(kind));
}

} // namespace rova::model
