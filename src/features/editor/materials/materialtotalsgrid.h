#pragma once

#include "features/editor/materials/materialtotals.h"
#include "platform/ui/columnwidthscale.h"

#include <QTableView>

namespace rova::editor {

class MaterialTotalsModel;

/// The pixel widths the material totals grid gives its columns, by column (0 for the hidden
/// item kind).
QList<int> materialTotalsColumnWidths();

/// The material totals grid `StrGrd1`: the rows of the last run under the column captions, 19
/// columns shown and the item kind hidden, green with white text, the code column navy; in the
/// detail view the heading and total rows (no quantity, no unit price) in yellow.
class MaterialTotalsGrid : public QTableView {
    Q_OBJECT
public:
    MaterialTotalsGrid();
    ~MaterialTotalsGrid() override;

    /// Shows the rows of a run; a run without rows empties the cells of the rows shown.
    void showTotals(const MaterialTotalsResult& totals);
    /// The data rows as shown (row 1 of the grid first), 20 cells each.
    const std::vector<QStringList>& rows() const;
    /// The text of a data row's cell (rows from 0); empty outside the rows.
    QString cell(int row, int column) const;
    /// The view the rows were made for (`Tag`).
    MaterialTotalsView view() const;
    /// The widths of the columns as shown, in the layout's pixels (a column of figures shows
    /// wider in a font of wider digits), by column (0 for the hidden item kind).
    QList<int> columnWidths() const;
    /// The first data row holds a code: the grid holds totals.
    bool holdsTotals() const { return !cell(0, MtCode).isEmpty(); }
    /// The pixels a cell of `column` gives its text.
    int cellTextWidth(int column) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyWidths();
    ui::ColumnWidthScale widthScale(int column) const;

    MaterialTotalsModel* model_;
    QList<int> layoutWidths_;
    bool applyingWidths_ = false; ///< the grid sets the shown widths, the user drags none
};

} // namespace rova::editor
