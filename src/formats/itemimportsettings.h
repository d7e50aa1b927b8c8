#pragma once

#include <QByteArray>
#include <QStringList>

/// The items text import's settings file hinload.dat (work folder): CR LF lines of comma text,
/// CP932. Line 1: record range start and end, "0" code range or "1" codes from the file, code
/// range start and end, "1"/"0" unit conversion, CSV kind index, name-join index, join text;
/// then the mapping grid's "位置" column and, when shown, its "ﾊﾞｲﾄ数" column, each from the
/// title cell down.
namespace rova::formats {

inline constexpr char kItemImportSettingsFile[] = "hinload.dat";
inline constexpr int kItemImportOptions = 9;

struct ItemImportSettings {
    QStringList options; ///< the nine items of line 1
    QStringList positions; ///< from the first mapped row down (the title cell left out)
    QStringList bytes; ///< the same; empty when the column was not shown

    bool operator==(const ItemImportSettings&) const = default;
};

/// Reads over `settings`: line 1 when it holds more than eight items and further lines
/// follow; the column lines fill the positions and byte counts, each cell trimmed of blanks.
void ReadItemImportSettings(const QByteArray& bytes, ItemImportSettings& settings);
/// `bytesShown` writes the byte-count line too.
QByteArray WriteItemImportSettings(const ItemImportSettings& settings, bool bytesShown);

} // namespace rova::formats
