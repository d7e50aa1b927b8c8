/*
 * Reads a price-book conversion table into rows and checks each row once, so every faulty row is
 * known before an import starts. ConversionRowsOf skips rows of empty cells, takes the keys and
 * the given code from fixed cells, and records the first fault it finds. ConversionTableFaults
 * turns each faulty row into a message naming its settings-file line. RefuseFaultyRow throws when
 * a data line reaches such a row.
 */
#include "features/masters/pricebooks/conversiontable.h"

#include "features/masters/pricebooks/pricebooktarget.h"
#include "formats/commatext.h"
#include "platform/text/cp932.h"
#include "platform/text/messageexcerpt.h"

#include <optional>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Cell indexes within a table row; cells 0 to 3 are not read here.
enum Cell { Start = 4, End = 5, First = 6, Last = 7, Given = 8 };
constexpr int kHighestClassification = 99;
/// The settings file's first line holds the options; the table's rows follow.
constexpr int kFirstRowLine = 2;

// A missing cell reads as empty, so a short row is accepted and then fails as an unreadable
// classification.
QString cell(const QStringList& cells, int index)
{
    return index < cells.size() ? cells[index].trimmed() : QString();
}

bool emptyRow(const QStringList& cells)
{
    for (const QString& text : cells)
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

/// A classification of the row, or nothing when it is no number from 1 to 99.
std::optional<int> classificationOf(const QStringList& cells, int index)
{
    bool ok = false;
    // Empty or non-numeric text sets ok to false and counts as no classification.
    const int value = cell(cells, index).toInt(&ok);
    if (!ok || value < 1 || value > kHighestClassification)
        return std::nullopt;
    return value;
}

// A signed value such as "-5" passes; an empty key fails.
bool isWholeNumber(const QString& key)
{
    bool ok = false;
    key.toLongLong(&ok);
    return ok;
}

/// What is wrong with a row, in the order the row is read; empty when nothing.
QString faultOf(ConversionRow& row, const QStringList& cells, bool numericKeys)
{
    // Keys are checked only when numericKeys is set; the start key is checked before the end key,
    // and the first non-numeric one gives the fault.
    for (const QString& key : {row.start, row.end})
        if (numericKeys && !isWholeNumber(key))
            return u"建設物価コード '"_s + key + u"' が数値ではありません"_s;
    const std::optional<int> first = classificationOf(cells, First);
    if (!first)
        return u"start Hme error"_s;
    const std::optional<int> last = classificationOf(cells, Last);
    if (!last)
        return u"end Hme error"_s;
    // first and last are stored only when both read, so a row faulted earlier keeps 0 and 0.
    row.first = *first;
    row.last = *last;
    return row.last < row.first ? u"start Hme > end Hme error"_s : QString();
}

} // namespace

std::vector<ConversionRow> ConversionRowsOf(const QList<QStringList>& cells, bool numericKeys)
{
    std::vector<ConversionRow> rows;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QStringList& cellsOfRow = cells[i];
        if (emptyRow(cellsOfRow))
            continue;
        // tableRow is i + 1 counted over all rows, empty ones included, so it keeps the row's
        // place in the table; Given reads 0 when empty or not a number.
        ConversionRow row{cell(cellsOfRow, Start), cell(cellsOfRow, End), 0, 0,
            cell(cellsOfRow, Given).toInt(), int(i + 1), {}};
        row.fault = faultOf(row, cellsOfRow, numericKeys);
        rows.push_back(row);
    }
    return rows;
}

QStringList ConversionTableFaults(
    const QList<QStringList>& cells, bool numericKeys, const QString& settingsFile)
{
    QStringList faults;
    for (const ConversionRow& row : ConversionRowsOf(cells, numericKeys)) {
        if (row.fault.isEmpty())
            continue;
        faults << settingsFile + u" "_s + QString::number(row.tableRow - 1 + kFirstRowLine)
                + u" 行目: "_s
                + text::messageExcerpt(formats::JoinCommaText(cells[row.tableRow - 1])) + u"（"_s
                + row.fault + u"）"_s;
    }
    return faults;
}

void RefuseFaultyRow(const ConversionRow& row, const QByteArray& line)
{
    // Names the row by its number in the table, not by its line in the settings file.
    throw PriceBookImportError(u"変換テーブル "_s + QString::number(row.tableRow)
        + u" 行目は使えません（"_s + row.fault + u"）。この行に当たるデータがあります:\r\n"_s
        + text::fromCp932(line));
}

} // namespace rova::masters
