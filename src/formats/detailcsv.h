#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>

/// The detail-line CSV import's own reading of a line and its settings file meiload.dat.
namespace rova::formats {

inline constexpr char kDetailImportSettingsFile[] = "meiload.dat";

/// Splits a detail CSV line: a field that begins with a comma is empty; with `quoted`, a field
/// that begins with a double quote runs to the next double quote (commas inside do not end
/// it; a doubled quote is no escape) and takes the text after that quote up to the next comma
/// as well; otherwise a field runs to the next comma or the end. A comma at the very end adds
/// no field. Without `quoted` double quotes are ordinary characters.
QStringList SplitDetailCsv(QStringView line, bool quoted);

/// meiload.dat: line 1 the "位置" column (title cell first) as comma text; line 2 the start
/// line, end line, CSV kind index, default item code and default item kind joined by commas
/// as they are, unquoted.
struct DetailImportSettings {
    QStringList positions; ///< from the first row down, the title cell left out
    QStringList options; ///< the five values of line 2; empty when the file has none

    bool operator==(const DetailImportSettings&) const = default;
};

/// Reads over `settings`: line 1 fills the positions (trimmed of blanks), line 2 when present
/// the options (its first five comma-separated parts).
void ReadDetailImportSettings(const QByteArray& bytes, DetailImportSettings& settings);
QByteArray WriteDetailImportSettings(const DetailImportSettings& settings);

} // namespace rova::formats
