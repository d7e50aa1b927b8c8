#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <optional>

/// The one money range of the program: money is kept as a signed 64-bit count of
/// ten-thousandths (value x 10^4), so a figure holds ±922,337,203,685,477.5807 and no more.
/// Every reader of a money figure (the database's currency conversions, the model's Currency)
/// converts through these functions, so that what one stage keeps every other reads.
namespace rova::text {

/// Scaled units in one whole unit of money.
inline constexpr std::int64_t kMoneyScale = 10000;
/// The decimals a scaled amount carries.
inline constexpr int kMoneyDecimals = 4;
/// The largest and smallest money, scaled.
inline constexpr std::int64_t kMaxScaledMoney = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t kMinScaledMoney = std::numeric_limits<std::int64_t>::min();

/// The largest double within the money range, 922,337,203,685,477.5 (the next one, .625, is
/// beyond it): a floating-point field that keeps money holds no more, and no less than its
/// negative.
inline constexpr double kMaxMoneyFloat = 922337203685477.5;

/// How a value exactly halfway between two ten-thousandths is rounded.
enum class MoneyHalf {
    ToEven, ///< to the even neighbour (the model's amounts)
    AwayFromZero, ///< away from zero (the database's currency fields)
};

/// The scaled money of a plain decimal text ("-12", "1.5", ".25", "3.", "+7"): optional sign,
/// ASCII digits, at most one decimal point, nothing else (no blanks). Decimals beyond the fourth
/// round by `half`. Empty when the text is no such number or the value leaves the money range.
std::optional<std::int64_t> scaledMoneyOfText(QStringView text, MoneyHalf half);

/// `value` x 10^4 rounded to a whole unit by `half`, computed exactly; empty when `value` is
/// not finite or the result leaves the money range.
std::optional<std::int64_t> scaledMoneyOf(double value, MoneyHalf half);

/// The shortest plain decimal text of scaled money ("1080", "-0.25", "0.0001"), exact over the
/// whole range.
QString moneyText(std::int64_t scaled);

} // namespace rova::text
