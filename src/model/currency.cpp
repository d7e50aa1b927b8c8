#include "model/currency.h"

#include "platform/text/moneyrange.h"

#include <QLocale>

#include <cmath>

namespace rova::model {

// Below 2^39 a double lies within 2^-15 of the figure of four decimals it was made from, so the
// nearest four decimals are that figure. From 2^39 they need not be (1,071,081,893,944.19 is
// …944.1899 so): the figure is its shortest text, which is exact to fifteen significant digits.
std::optional<Currency> Currency::fromDouble(double value)
{
    constexpr double NearestIsExact = 549755813888.0; // 2^39
    if (std::isfinite(value) && std::abs(value) >= NearestIsExact)
        return fromText(QString::number(value, 'f', QLocale::FloatingPointShortest));
    if (const auto scaled = text::scaledMoneyOf(value, text::MoneyHalf::ToEven))
        return Currency(*scaled);
    return std::nullopt;
}

std::optional<Currency> Currency::fromText(QStringView text)
{
    if (const auto scaled = text::scaledMoneyOfText(text, text::MoneyHalf::ToEven))
        return Currency(*scaled);
    return std::nullopt;
}

// A scaled amount within 2^53 is a double exactly, so one division rounds it once. One beyond
// has no double of its own: converted first it would move an amount of whole yen by a fraction,
// so the whole units (a double exactly) and the fraction go apart.
double Currency::toDouble() const
{
    constexpr std::int64_t ExactInDouble = std::int64_t(1) << 53;
    if (m_scaled > -ExactInDouble && m_scaled < ExactInDouble)
        return static_cast<double>(m_scaled) / Scale;
    return static_cast<double>(m_scaled / Scale) + static_cast<double>(m_scaled % Scale) / Scale;
}

QString Currency::toText() const
{
    return text::moneyText(m_scaled);
}

} // namespace rova::model
