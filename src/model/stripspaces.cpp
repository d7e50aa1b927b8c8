#include "model/stripspaces.h"

namespace rova::model {

void StripSpaces(QString& text)
{
    // Working on characters, not CP932 bytes, no half of a double-byte
    // letter can be taken for part of a space.
    text.remove(QChar(0x3000));
    text.remove(QChar(u' '));
}

} // namespace rova::model
