#pragma once

#include <QString>

namespace rova::model {

/// Removes every full-width space "　" and every half-width space " " from
/// `text`, leaving all other characters as they were.
void StripSpaces(QString& text);

} // namespace rova::model
