#include "formats/itemexportsettings.h"

#include "formats/commatext.h"
#include "formats/settingslines.h"

#include <algorithm>

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

// These are the numbers of choices for the kind and line-break indices: readIndex accepts 0 to 2
// and 0 to 1.
constexpr int kKinds = 3;
constexpr int kLineBreaks = 2;

void readIndex(const QString& text, int count, int& index)
{
    // Text that is not a number, or a value outside 0 to count − 1, leaves the index unchanged:
    // with count 3, " 2" sets 2 and "3" is ignored.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= 0 && value < count)
        index = value;
}

void readOptions(const QStringList& items, ItemExportSettings& settings)
{
    if (items.size() != 5)
        return;
    settings.startCode = items[0];
    settings.endCode = items[1];
    readIndex(items[2], kKinds, settings.kind);
    settings.recordLength = items[3];
    readIndex(items[4], kLineBreaks, settings.lineBreak);
}

QString& cellOf(ItemExportRow& row, int column)
{
    return column == 0 ? row.title : column == 1 ? row.bytes : row.field;
}

/// Column `column` of the grid replaced by the line's items (the first is the title cell):
/// cells below the last item become empty; items beyond the grid's rows are dropped.
void readColumn(const QStringList& items, int column, QList<ItemExportRow>& rows)
{
    // items[0] is the title cell, hence the minus one: a line of 30 items gives min(29, 21) = 21
    // cells. An empty item list gives −1, which clears the whole column. The grid grows to fit the
    // cells but never shrinks here.
    const qsizetype given = std::min<qsizetype>(items.size() - 1, kMaxItemExportRows);
    if (rows.size() < given)
        rows.resize(given);
    for (qsizetype i = 0; i < rows.size(); ++i)
        cellOf(rows[i], column) = i < given ? items[i + 1] : QString();
}

void dropRowsAfterLastTitle(QList<ItemExportRow>& rows)
{
    while (!rows.isEmpty() && rows.back().title.isEmpty())
        rows.removeLast();
}

QStringList columnItems(const ItemExportSettings& settings, int column, const QString& title)
{
    QStringList items{title};
    // Rows are taken by value, so cellOf's non-const reference only ever touches a copy.
    for (ItemExportRow row : settings.rows)
        items << cellOf(row, column);
    return items;
}

} // namespace

void ReadItemExportSettings(const QByteArray& bytes, ItemExportSettings& settings)
{
    const QStringList lines = SettingsLines(bytes);
    if (lines.isEmpty())
        return;
    readOptions(SplitCommaText(lines[0]), settings);
    if (lines.size() < 2)
        return;
    QList<ItemExportRow> rows = settings.rows;
    // Stops at column 2 or at the last line, so a file with only two lines updates just the
    // titles.
    for (int column = 0; column < 3 && column + 1 < lines.size(); ++column)
        readColumn(SplitCommaText(lines[column + 1]), column, rows);
    // Cells in the byte or field columns below the last title are dropped with their rows: titles
    // "A", "B", "" leave two rows.
    dropRowsAfterLastTitle(rows);
    settings.rows = rows;
}

QByteArray WriteItemExportSettings(const ItemExportSettings& settings)
{
    const QStringList lines{
        JoinCommaText({settings.startCode, settings.endCode, QString::number(settings.kind),
            settings.recordLength, QString::number(settings.lineBreak)}),
        JoinCommaText(columnItems(settings, 0, u"項目名"_s)),
        JoinCommaText(columnItems(settings, 1, u"ﾊﾞｲﾄ数"_s)),
        JoinCommaText(columnItems(settings, 2, QString())),
    };
    return SettingsFileBytes(lines);
}

} // namespace rova::formats
