#pragma once

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::model {
class SettingsRow;
}

namespace rova::editor {

/// How the editor shows the fields of the detail line: their titles (the grid's column titles
/// and the names in messages), display widths, formats and ranges, which are right-aligned,
/// and the names the settings give the cost classes "other 1" and "other 2".
class LineFieldSettings {
public:
    /// Titles, widths, formats and ranges of the line table's fields.
    static void apply(db::Table& lines);
    /// The cost classes "other 1" and "other 2" carry the names `settings` give them (fBunMei1,
    /// fBunMei2), else their own titles.
    static void applyClassTitles(db::Table& lines, const model::SettingsRow& settings);
    /// Quantities, prices and the amount are shown right-aligned.
    static bool rightAligned(const QString& field);
};

} // namespace rova::editor
