#pragma once

#include <QString>
#include <QStringList>

namespace rova::exports {

/// The comma lists of the export settings files: items joined by ","; an item holding a
/// character at or below the space, a double quote or a comma stands in double quotes with its
/// quotes doubled, every other item (the empty one too) as it is.
QString joinCommaList(const QStringList& items);

/// Splits a comma list: blanks and control characters before an item are skipped, a quoted
/// item runs to its closing quote (a doubled quote is one), an unquoted item ends at a comma or
/// at a character at or below the space, and a comma at the very end adds an empty item.
QStringList splitCommaList(const QString& line);

} // namespace rova::exports
