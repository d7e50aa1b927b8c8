#pragma once

#include <QStringView>

namespace rova::model {

/// The unit of a lump-sum (一式) line: "式" once its leading blanks, half-width or full-width,
/// are removed. The one rule of the range sort's merge and of the material totals.
bool isLumpSumUnit(QStringView unit);

} // namespace rova::model
