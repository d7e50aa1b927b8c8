/*
 * Returns the first band + 2 captions of a fixed list, clamped to 0 to 8 entries: band 1 gives
 * 初期設定, 整数 and "10", band 6 gives all eight, and a band of -2 or less gives none.
 */
#include "model/unitpriceroundingentries.h"

#include <algorithm>

namespace rova::model {

QStringList unitPriceRoundingEntries(int band)
{
    static const QStringList codes = {QStringLiteral("初期設定"), QStringLiteral("整数"),
        QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1,000"),
        QStringLiteral("10,000"), QStringLiteral("100,000"), QStringLiteral("1,000,000")};
    return codes.mid(0, std::clamp(band + 2, 0, int(codes.size())));
}

} // namespace rova::model
