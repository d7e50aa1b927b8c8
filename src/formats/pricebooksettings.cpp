/*
 * Reads and writes the price-book settings files. The first line holds the three choice indexes
 * and the join text. Each later line is one conversion-table row of comma text. Reading only
 * overwrites what the file validly supplies and leaves the other fields of `settings` as they
 * were.
 */
#include "formats/pricebooksettings.h"

#include "formats/commatext.h"
#include "formats/settingslines.h"

namespace rova::formats {

namespace {

/// The most rows a conversion table holds; further lines are not read.
constexpr int kMaxRows = 10000;

void readIndex(const QString& text, int count, int& index)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // An index that does not parse or lies outside 0 to count - 1 leaves the current choice: "3"
    // for firstChoice, whose count is 3, is ignored.
    if (ok && value >= 0 && value < count)
        index = value;
}

void readChoices(const QStringList& items, PriceBookSettings& settings)
{
    // Any other item count ignores the whole first line, join text included.
    if (items.size() != 4)
        return;
    readIndex(items[0], 3, settings.firstChoice);
    readIndex(items[1], 2, settings.updateNames);
    readIndex(items[2], 2, settings.joinChoice);
    settings.joinText = items[3];
}

QString quotedAlways(QString text)
{
    // Inner quotes are doubled before the text is wrapped: a"b is written as "a""b".
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

void ReadPriceBookSettings(const QByteArray& bytes, PriceBookSettings& settings, int cells)
{
    const QStringList lines = SettingsLines(bytes);
    if (lines.isEmpty())
        return;
    readChoices(SplitCommaText(lines[0]), settings);
    QList<QStringList> rows;
    // At most kMaxRows rows are read, starting from the second line.
    for (qsizetype i = 1; i < lines.size() && rows.size() < kMaxRows; ++i) {
        QStringList row = SplitCommaText(lines[i]);
        // A short row is padded with empty cells and a long one is cut to `cells`.
        row.resize(cells);
        rows << row;
    }
    // A file with only the first line keeps the table already in `settings`.
    if (!rows.isEmpty())
        settings.rows = rows;
}

QByteArray WritePriceBookSettings(const PriceBookSettings& settings)
{
    QStringList lines{QString::number(settings.firstChoice) + u','
        + QString::number(settings.updateNames) + u',' + QString::number(settings.joinChoice)
        + u',' + quotedAlways(settings.joinText)};
    // Rows are written as they stand, without resizing, in the table's order.
    for (const QStringList& row : settings.rows)
        lines << JoinCommaText(row);
    return SettingsFileBytes(lines);
}

} // namespace rova::formats
