/*
 * Wraps the grid's rows of display texts. cell reads any row and column without going out of
 * bounds, and number parses a cell, turning a parse failure into a message that names the row and
 * the column caption. The row tests tell apart headings, untitled subtotal or total rows and item
 * rows.
 */
#include "model/totalsgrid.h"

#include "model/parsescalednumber.h"
#include "platform/text/converterror.h"

#include <stdexcept>

namespace rova::model {

namespace {

/// The captions of the grid's columns, for messages.
const char* const kCaptions[TotalsColumns] = {"コード", "名称", "見積数", "原価数", "単位", "単価",
    "金額", "原価", "原価金額", "粗利益", "利益率(%)", "工数", "ﾏｽﾀ単価", "ﾏｽﾀ原価", "品番",
    "外部ｺｰﾄﾞ1", "外部ｺｰﾄﾞ2", "定価", "定価金額", "品種"};

} // namespace

TotalsGrid::TotalsGrid(std::vector<QStringList> rows)
    : rows_(std::move(rows))
{
}

QString TotalsGrid::cell(int row, int column) const
{
    // A row outside the grid reads as empty, as does a column past the row's own cells.
    if (row < 0 || row >= rowCount())
        return {};
    const QStringList& cells = rows_[std::size_t(row)];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

model::Currency TotalsGrid::number(int row, int column) const
{
    const QString text = cell(row, column);
    try {
        return model::ParseScaledNumber(text);
    } catch (const text::ConvertError&) {
        // The row is counted from 1 in the message: row 0 is reported as row 1.
        throw std::runtime_error(
            QStringLiteral("材料集計の %1 行目「%2」の「%3」は数値ではありません。")
                .arg(row + 1)
                .arg(QString::fromUtf8(kCaptions[column]), text)
                .toStdString());
    }
}

bool TotalsGrid::isHeading(int row) const
{
    // A row counts as a heading only when all three of these cells are empty.
    return cell(row, TotalsQuantity).isEmpty() && cell(row, TotalsUnitPrice).isEmpty()
        && cell(row, TotalsAmount).isEmpty();
}

bool TotalsGrid::isUntitled(int row) const
{
    return cell(row, TotalsCode).trimmed().isEmpty();
}

int TotalsGrid::itemRowCount() const
{
    int items = 0;
    for (int row = 0; row < rowCount(); ++row)
        items += !isHeading(row) && !isUntitled(row) ? 1 : 0;
    return items;
}

MaterialTotalsFigures TotalsGrid::totalsFigures() const
{
    // On an empty grid last is -1, so cell gives empty texts and both figures come back empty; the
    // third member is always left default.
    const int last = rowCount() - 1;
    return {cell(last, TotalsAmount), cell(last, TotalsCostAmount), {}};
}

} // namespace rova::model
