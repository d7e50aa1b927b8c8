#include "model/currency.h"

#include "platform/text/moneyrange.h"

namespace rova::model {

std::optional<Currency> Currency::fromDouble(double value)
{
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
