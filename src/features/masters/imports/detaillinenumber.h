#pragma once

#include <QString>

namespace rova::db {
class Field;
}

namespace rova::masters {

/// The number a field of the detail CSV gives the line field `target` (a number field or a
/// text field holding a number), filtered as the number entry control filters a pasted text
/// ("1,234円" gives "1234", "１２．５" gives "12.5") with every digit kept; empty for a blank
/// text. Throws text::ConvertError naming `title` for a text with no number in front and for
/// a number the field cannot hold as it is: longer than a text field, no whole number within
/// an integer field's range, more significant digits than a floating-point field keeps.
QString DetailLineNumber(const db::Field& target, const QString& title, const QString& text);

} // namespace rova::masters
