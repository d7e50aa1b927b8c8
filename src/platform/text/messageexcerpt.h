#pragma once

#include <QString>

namespace rova::text {

/// The characters of a file's line a message shows at most.
constexpr int kMessageExcerptLength = 80;

/// A line read from a file as a message shows it: a byte that is no character (the escape
/// fromCp932 makes of it) as "\xNN", and a line longer than kMessageExcerptLength cut there
/// with "…".
QString messageExcerpt(const QString& line);

} // namespace rova::text
