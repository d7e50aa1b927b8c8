/*
 * Lists what a data grid shows not whole, each entry prefixed by its column's field name. A
 * visible column's title is measured in the header font, plus both header margins, against the
 * column width. Each cell's text is compared with what ui::fittedCellText makes of it.
 */
#include "support/cuttexts.h"

#include "platform/db/datasource.h"
#include "platform/ui/celltext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datagridmodel.h"

#include <QHeaderView>
#include <QStyle>

namespace rova::test {

QStringList cutTexts(const ui::DataGrid& grid)
{
    QStringList cut;
    const QHeaderView& header = *grid.horizontalHeader();
    // One header margin on each side of the title.
    const int titleMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const QString field = grid.columns()[std::size_t(c)].fieldName + u':';
        const QString title = grid.model()->headerData(c, Qt::Horizontal).toString();
        if (header.fontMetrics().horizontalAdvance(title) + titleMargins > grid.columnWidth(c))
            cut << field + title;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QString text = grid.model()->index(row, c).data().toString();
            // Any change counts: "###" or a shortened text differs from the original.
            if (ui::fittedCellText(text, grid.fontMetrics(), grid.cellTextWidth(c)) != text)
                cut << field + text;
        }
    }
    return cut;
}

} // namespace rova::test
