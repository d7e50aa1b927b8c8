#pragma once

#include <QStringList>

namespace rova::db {
class Field;
}

namespace rova::masters {

/// Shows the small number in `field` as the pick-list text of its value (`texts[0]` for 1,
/// `texts[1]` for 2, ...; an empty text for any other value) and takes typed text back: an
/// empty text stores 1, one of `texts` its number, anything else is converted as an integer
/// (the data layer refuses a text that is no number, and a number outside the field's range).
void ShowAsPickTexts(db::Field& field, const QStringList& texts);

} // namespace rova::masters
