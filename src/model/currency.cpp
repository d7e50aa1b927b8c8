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

double Currency::toDouble() const
{
    return static_cast<double>(m_scaled) / Scale;
}

QString Currency::toText() const
{
    return text::moneyText(m_scaled);
}

} // namespace rova::model
