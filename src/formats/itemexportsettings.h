#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/// The items text export's settings file hinstrV6.dat (work folder): CR LF lines of comma text,
/// CP932. Line 1: start code, end code, kind index (0..2), record length, line-break index (0
/// CR LF, 1 none); lines 2 to 4: the output grid's columns "項目名", "ﾊﾞｲﾄ数" and the hidden
/// field names, each from its title cell down.
namespace rova::formats {

inline constexpr char kItemExportSettingsFile[] = "hinstrV6.dat";
/// The rows the output grid can hold: each exportable field once.
inline constexpr int kMaxItemExportRows = 21;

/// One row of the output grid: title, byte count and field name as the grid holds them.
struct ItemExportRow {
    QString title;
    QString bytes;
    QString field;

    bool operator==(const ItemExportRow&) const = default;
};

struct ItemExportSettings {
    QString startCode;
    QString endCode;
    int kind = 0;
    QString recordLength;
    int lineBreak = 0;
    QList<ItemExportRow> rows;

    bool operator==(const ItemExportSettings&) const = default;
};

/// Reads a settings file's bytes over `settings`: line 1 sets the five options when it holds
/// five items (an index out of range leaves its option), lines 2 to 4 the rows' cells from the
/// title cell down, and the rows end after the last one whose title is not empty.
void ReadItemExportSettings(const QByteArray& bytes, ItemExportSettings& settings);
QByteArray WriteItemExportSettings(const ItemExportSettings& settings);

} // namespace rova::formats
