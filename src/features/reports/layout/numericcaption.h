#pragma once

#include <QString>

namespace rova::reports {

/// The caption a label with the comma and yen flags shows. Nothing changes unless a flag is set
/// and every character is "-", "." or a digit (an empty caption counts as numeric); then the
/// comma flag groups the digits before the decimal point in threes (1234567 -> 1,234,567,
/// -1234.5 -> -1,234.5; captions of three characters or fewer and -123 stay) and the yen flag
/// puts "¥" in front of a non-empty caption. "12a4" or "1 234" stay as they are.
QString FormatNumericCaption(const QString& caption, bool comma, bool yen);

} // namespace rova::reports
