#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Field;
}

namespace rova::masters {

/// The number a field of the detail CSV gives the line field `target` (a number field or a
/// text field holding a number), read whole: blanks around it are passed over, full-width
/// digits, minus, point and comma count as half-width ("１２．５" gives "12.5"), commas between
/// the digits go ("1,234" gives "1234"), an exponent moves the point ("1.5E+03" gives "1500",
/// "1.25E-05" gives "0.0000125"), and a unit without digits may follow ("1,500円" gives
/// "1500"); empty for a blank text. Throws text::ConvertError naming `title` for a text that
/// is no number or goes on after one ("1 234", "10-20"), and for a number the field cannot
/// hold as it is: longer than a text field, no whole number within an integer field's range,
/// more significant digits than a floating-point field keeps. A number of a field that keeps
/// `keptDecimals` (a quantity or a price, model::keptLineNumber) is taken to them as a typed
/// one is, rounded once ("0.0005" gives "0.001" at three, "0.00049" gives "0"), and must fit
/// the money range.
QString DetailLineNumber(const db::Field& target, const QString& title, const QString& text,
    std::optional<int> keptDecimals = std::nullopt);

} // namespace rova::masters
