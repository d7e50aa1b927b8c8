#pragma once

#include <QStringView>

#include <optional>

namespace rova::text {

/// A plain decimal text split at its point, without its sign; each part holds only ASCII digits.
struct DecimalParts {
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

/// The parts of a plain decimal text ("-12", "1.5", ".25", "3.", "+7"): an optional sign, ASCII
/// digits and at most one point, nothing else. Empty for any other text, and for one without a
/// digit. The parts view `text`.
std::optional<DecimalParts> splitDecimal(QStringView text);

} // namespace rova::text
