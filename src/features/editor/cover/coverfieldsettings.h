#pragma once

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The settings of the estimate header's fields that the cover page's boxes obey: titles
/// (the names in range messages), ranges, display widths (a text field's byte width, 10 for
/// numbers; the digit filter of the code boxes reads them) and the fields that show 0 as an
/// empty box.
class CoverFieldSettings {
public:
    /// Applies the settings to the fields of the window's header cursor.
    static void apply(db::Table& header);
    /// The code fields shown right-aligned.
    static bool rightAligned(const QString& fieldName);
};

} // namespace rova::editor
