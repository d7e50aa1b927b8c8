/*
 * Reads and writes the estimate text export settings. The first line gives the export kind and the
 * cover flag. Up to two three-line blocks follow in order: one whose count line starts with "1"
 * for the header list, then one starting with "2" for the detail list. Reading lays parsed values
 * over the choices passed in, so anything absent or unreadable keeps its earlier value. Writing
 * rebuilds the same layout. The load and save helpers only build the path and pass the bytes to
 * the shared settings file routines.
 */
#include "features/export/text/estimateexportsettings.h"

#include "features/export/text/commalist.h"
#include "features/export/text/settingsfilelines.h"

#include <QDir>

namespace rova::exports {

namespace {

const QString& labelTitle()
{
    static const QString title = QStringLiteral("項目名");
    return title;
}

// A kind that is no number or falls outside 0 to kEstimateExportKinds − 1 keeps the old kind. With
// no comma, left(-1) yields the whole line, so that one value is read as both kind and cover flag.
// An empty flag leaves the cover as it was, and any flag but "1" turns it off.
void readFirstLine(const QString& line, EstimateExportChoices& choices)
{
    const qsizetype comma = line.indexOf(u',');
    bool isNumber = false;
    const int kind = line.left(comma).toInt(&isNumber);
    if (isNumber && kind >= 0 && kind < kEstimateExportKinds)
        choices.kind = EstimateExportKind(kind);
    const QString flag = comma < 0 ? line : line.mid(comma + 1);
    if (!flag.isEmpty())
        choices.cover = flag == u"1";
}

/// The list of a block whose count line is `countLine` and whose list lines follow.
std::optional<QList<ExportItem>> readBlock(
    const QString& countLine, const QString* labels, const QString* fields)
{
    bool isNumber = false;
    // The count is the three digits after the block digit, and it is one more than the number of
    // rows. For example, "1004" reads as 4 and yields 3 items, and a count of 0 or 1 still gives
    // one item.
    const int rowCount = countLine.mid(1, 3).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    QList<ExportItem> items(std::max(rowCount - 1, 1));
    const QStringList labelItems = labels ? splitCommaList(*labels) : QStringList();
    const QStringList fieldItems = fields ? splitCommaList(*fields) : QStringList();
    // Item 0 of each comma list is the title cell, so row n takes item n. Rows past the end of a
    // list keep their default label or field.
    for (int row = 1; row <= items.size(); ++row) {
        if (row < labelItems.size())
            items[row - 1].label = labelItems[row].isEmpty() ? QStringLiteral(" ") : labelItems[row];
        if (row < fieldItems.size())
            items[row - 1].field = fieldItems[row].trimmed();
    }
    return items;
}

/// Reads the block starting at `at` when its count line begins with `digit`; `at` ends after it.
void readBlockAt(const QStringList& lines, qsizetype& at, QChar digit, QList<ExportItem>& list)
{
    if (at >= lines.size() || !lines[at].startsWith(digit))
        return;
    const QString* labels = at + 1 < lines.size() ? &lines[at + 1] : nullptr;
    const QString* fields = at + 2 < lines.size() ? &lines[at + 2] : nullptr;
    if (auto items = readBlock(lines[at], labels, fields))
        list = std::move(*items);
    // This moves past all three lines even when the count was unreadable, so the detail block is
    // still looked for in the right place.
    at += 3;
}

void appendBlock(QStringList& lines, int base, const QList<ExportItem>& items)
{
    QStringList labels{labelTitle()};
    QStringList fields{QString()};
    for (const ExportItem& item : items) {
        labels << item.label;
        fields << item.field;
    }
    // The count is the base, plus the items, plus one for the title cell. For example, three
    // detail items give "2004", which readBlock turns back into three items.
    lines << QString::number(base + items.size() + 1) << joinCommaList(labels)
          << joinCommaList(fields);
}

QString settingsPath(const QString& workFolder)
{
    return QDir(workFolder).filePath(QString::fromLatin1(kEstimateExportSettingsFile));
}

} // namespace

void readEstimateExportSettings(const QByteArray& bytes, EstimateExportChoices& choices)
{
    const QStringList lines = settingsFileLines(bytes);
    if (lines.isEmpty())
        return;
    readFirstLine(lines[0], choices);
    qsizetype at = 1;
    readBlockAt(lines, at, u'1', choices.headerItems);
    readBlockAt(lines, at, u'2', choices.detailItems);
}

QByteArray estimateExportSettingsBytes(const EstimateExportChoices& choices)
{
    QStringList lines{QStringLiteral("%1,%2").arg(int(choices.kind)).arg(choices.cover ? 1 : 0)};
    if (firstRowHasLabel(choices.headerItems))
        appendBlock(lines, 1000, choices.headerItems);
    // An empty detail list is written as one empty item with count "2002". The block is therefore
    // always present and reads back as a single blank row.
    appendBlock(lines, 2000, choices.detailItems.isEmpty() ? QList<ExportItem>{ExportItem{}} : choices.detailItems);
    return settingsFileBytes(lines);
}

void loadExportSettingsFile(const QString& path, EstimateExportChoices& choices)
{
    if (const auto bytes = readSettingsFile(path))
        readEstimateExportSettings(*bytes, choices);
}

void saveExportSettingsFile(const QString& path, const EstimateExportChoices& choices)
{
    writeSettingsFile(path, estimateExportSettingsBytes(choices));
}

void loadEstimateExportSettings(const QString& workFolder, EstimateExportChoices& choices)
{
    loadExportSettingsFile(settingsPath(workFolder), choices);
}

void saveEstimateExportSettings(const QString& workFolder, const EstimateExportChoices& choices)
{
    saveExportSettingsFile(settingsPath(workFolder), choices);
}

} // namespace rova::exports
