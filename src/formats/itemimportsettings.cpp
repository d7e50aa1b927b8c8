/*
 * Reads and writes the items text import's settings: an options line, followed by the mapping
 * grid's position column and, when it was shown, its byte-count column.
 */
#include "formats/itemimportsettings.h"

#include "formats/commatext.h"
#include "formats/settingslines.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

/// The most mapping rows a column line fills (the grid's rows).
constexpr int kMaxRows = 22;

QStringList columnOf(const QString& line)
{
    // mid(1, 22) drops the title cell and keeps at most 22 cells: a line of 30 items keeps items 1
    // to 22.
    QStringList cells = SplitCommaText(line).mid(1, kMaxRows);
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

} // namespace

void ReadItemImportSettings(const QByteArray& bytes, ItemImportSettings& settings)
{
    const QStringList lines = SettingsLines(bytes);
    if (lines.size() < 2)
        return;
    const QStringList options = SplitCommaText(lines[0]);
    // A line of 12 items keeps its first nine; a line of eight items leaves the options as they
    // were.
    if (options.size() > kItemImportOptions - 1)
        settings.options = options.mid(0, kItemImportOptions);
    settings.positions = columnOf(lines[1]);
    // Positions are always replaced, even by a shorter list, while the byte counts keep their old
    // values when the file has no third line.
    if (lines.size() > 2)
        settings.bytes = columnOf(lines[2]);
}

QByteArray WriteItemImportSettings(const ItemImportSettings& settings, bool bytesShown)
{
    QStringList lines{JoinCommaText(settings.options), JoinCommaText(QStringList{u"位置"_s} + settings.positions)};
    if (bytesShown)
        lines << JoinCommaText(QStringList{u"ﾊﾞｲﾄ数"_s} + settings.bytes);
    return SettingsFileBytes(lines);
}

} // namespace rova::formats
