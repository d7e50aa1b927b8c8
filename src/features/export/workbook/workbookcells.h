#pragma once

#include "model/currency.h"
#include "platform/sheet/worksheet.h"

#include <QString>

namespace rova::exports {

/// The cover amounts' yen format.
extern const QString kYenFormat;
/// The text format "@".
extern const QString kTextFormat;

/// Writes `value` rounded half away from zero to `decimals` (0, 1 or 3) as a number whose format
/// shows what the number patterns ",#", ",#.#" and ",#.###" show: grouped thousands, no
/// trailing zeros of a fraction, no leading zero before the point (0.5 as ".5") and nothing
/// for zero. The format is chosen per cell from the rounded value: "#,###;-#,###;" without a
/// fraction, else "#,###.#;-#,###.#;" or "#,###.###;-#,###.###;". The cell shrinks a number
/// wider than its column to fit.
void setPatternedNumber(sheet::Worksheet& sheet, sheet::CellRef cell, model::Currency value,
    int decimals);

/// A decimal text field of a line read as money: empty reads as 0; anything else that is no
/// number throws std::runtime_error naming `what`.
model::Currency decimalOf(const QString& text, const QString& what);

} // namespace rova::exports
