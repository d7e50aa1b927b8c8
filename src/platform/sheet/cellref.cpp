/*
 * Converts between A1 notation and 1-based rows and columns: column letters form a bijective
 * base-26 number, and cellAt and rangeAt accept only the strict pattern and throw on anything
 * else.
 */
#include "platform/sheet/cellref.h"

#include <QRegularExpression>

#include <stdexcept>

namespace rova::sheet {

QString columnName(int column)
{
    QString name;
    // Base 26 without a zero digit needs the 1 taken off before each step: 28 gives 'B', then rest
    // 1 gives 'A', so "AB". A column of 0 or less gives an empty name.
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        name.prepend(QChar(u'A' + (rest - 1) % 26));
    return name;
}

int columnOf(const QString& name)
{
    if (name.isEmpty() || name.size() > 3)
        return 0;
    int column = 0;
    for (const QChar c : name) {
        if (c < u'A' || c > u'Z')
            return 0;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

CellRef cellAt(const QString& a1)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]{0,6})$"));
    const QRegularExpressionMatch match = pattern.match(a1);
    if (!match.hasMatch())
        throw std::invalid_argument("no cell: " + a1.toStdString());
    return {match.captured(2).toInt(), columnOf(match.captured(1))};
}

CellRange rangeAt(const QString& a1)
{
    const qsizetype colon = a1.indexOf(u':');
    if (colon < 0) {
        const CellRef cell = cellAt(a1);
        return {cell, cell};
    }
    const CellRef first = cellAt(a1.left(colon));
    const CellRef last = cellAt(a1.mid(colon + 1));
    // The corners are put in order, so "D1:B5" becomes rows 1 to 5 and columns B to D.
    return {{std::min(first.row, last.row), std::min(first.column, last.column)},
        {std::max(first.row, last.row), std::max(first.column, last.column)}};
}

QString cellName(CellRef cell)
{
    return columnName(cell.column) + QString::number(cell.row);
}

} // namespace rova::sheet
