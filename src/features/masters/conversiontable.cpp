/*
 * Turns the cells of a conversion table into ConversionRow values and throws PriceBookImportError
 * at the first bad row. Rows of blank cells are skipped. Keys are kept as trimmed text and are
 * checked as whole numbers only when numericKeys is set.
 */
#include "features/masters/conversiontable.h"

#include "features/masters/pricebooktarget.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Zero-based cell positions within a row.
enum Cell { Start = 4, End = 5, First = 6, Last = 7, Given = 8 };
constexpr int kHighestClassification = 99;

[[noreturn]] void refuse(qsizetype row, const QString& fault)
{
    // Rows are counted from 1 in the message, so index 0 is reported as "1 行目".
    throw PriceBookImportError(u"変換テーブル "_s + QString::number(row + 1) + u" 行目: "_s + fault);
}

QString cell(const QStringList& cells, int index)
{
    // A cell past the row's end reads as empty; a short row then fails the classification check,
    // or the key check when numeric keys are asked for.
    return index < cells.size() ? cells[index].trimmed() : QString();
}

bool emptyRow(const QStringList& cells)
{
    for (const QString& text : cells)
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

int classificationOf(const QStringList& cells, int index, qsizetype row, const QString& fault)
{
    bool ok = false;
    // The trimmed text must parse as an int from 1 to 99: "7" passes, while "0", "100" and "" are
    // refused.
    const int value = cell(cells, index).toInt(&ok);
    if (!ok || value < 1 || value > kHighestClassification)
        refuse(row, fault);
    return value;
}

void checkKey(const QString& key, qsizetype row)
{
    bool ok = false;
    // Only the success flag is used; an empty key fails as well.
    key.toLongLong(&ok);
    if (!ok)
        refuse(row, u"建設物価コード '"_s + key + u"' が数値ではありません"_s);
}

} // namespace

std::vector<ConversionRow> ConversionRowsOf(const QList<QStringList>& cells, bool numericKeys)
{
    std::vector<ConversionRow> rows;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QStringList& row = cells[i];
        if (emptyRow(row))
            continue;
        // The code in cell 8 is not checked: if it is absent or not a number, it is 0.
        ConversionRow parsed{cell(row, Start), cell(row, End), 0, 0, cell(row, Given).toInt()};
        if (numericKeys) {
            checkKey(parsed.start, i);
            checkKey(parsed.end, i);
        }
        parsed.first = classificationOf(row, First, i, u"start Hme error"_s);
        parsed.last = classificationOf(row, Last, i, u"end Hme error"_s);
        // Equal classifications are allowed; only a last below the first is refused.
        if (parsed.last < parsed.first)
            refuse(i, u"start Hme > end Hme error"_s);
        rows.push_back(parsed);
    }
    return rows;
}

} // namespace rova::masters
