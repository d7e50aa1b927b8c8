#pragma once

#include <QStringList>

namespace rova::model {

/// The captions of the unit-price rounding codes that band `band` offers (1 to 6, the bands of
/// fTHasu1 to fTHasu6, "1～99" to "1,000,000～"), the entry's index being the code: 0 初期設定,
/// 1 整数, 2 "10", 3 "100", ... up to code band + 1 ("10" for band 1, "1,000,000" for band 6).
/// The one list of the settings dialog's and the amount setting's band boxes.
QStringList unitPriceRoundingEntries(int band);

} // namespace rova::model
