#pragma once

#include <QString>

namespace rova::ui {

/// Whether a text the user chose (a file or folder name from a dialog, not typed) is longer
/// than the `maxBytes` bytes of the Japanese code page its field holds; if it is, a warning
/// tells the user that `what` is too long and how long it may be, and the caller refuses the
/// text instead of cutting it. A `maxBytes` of 0 or less takes any length.
bool refusedAsTooLong(const QString& chosen, int maxBytes, const QString& what);

} // namespace rova::ui
