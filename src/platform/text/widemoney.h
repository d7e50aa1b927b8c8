#pragma once

#include <QString>

/// Figures wider than the money range (text/moneyrange.h): sums of figures each within it.
namespace rova::text {

/// A scaled figure (value x 10^4) that may lie beyond the money range.
using WideScaledMoney = __int128;

/// The decimal digits of `magnitude` (QString::number takes no 128-bit integer).
QString wideDigits(unsigned __int128 magnitude);

/// The shortest plain decimal text of a wide scaled figure, as moneyText writes money, exact
/// also beyond the money range.
QString wideMoneyText(WideScaledMoney scaled);

} // namespace rova::text
