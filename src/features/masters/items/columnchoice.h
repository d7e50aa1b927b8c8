#pragma once

#include "platform/ui/gridcolumn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rova::masters {

/// What the column chooser of the items grid edits: the 22 item columns it offers, the
/// columns shown (by their titles, in grid order) and the width of each offered column.
/// Titles compare without blanks ("品  名" is "品名"); "コード" is always shown.
class ColumnChoice {
public:
    /// The offered columns, in the chooser's order (LSrc1).
    static const QStringList& offered();
    /// The item field of each offered column, in the same order (FieldNames).
    static const QStringList& fieldNames();
    static std::vector<int> defaultWidths();
    /// A title without its blanks.
    static QString stripped(const QString& title);

    /// The title a column shows, without blanks: its own, else its field's caption.
    static QString titleOf(const ui::GridColumn& column);

    /// Starts from the visible columns of `grid`.
    explicit ColumnChoice(const std::vector<ui::GridColumn>& grid);

    const QStringList& shown() const { return shown_; }
    bool isShown(int offeredIndex) const;
    /// The width of a shown entry (the first entry's when its title is offered nowhere).
    int widthOf(int shownRow) const;
    /// False when the entry's title is offered nowhere (its width is not kept).
    bool setWidth(int shownRow, int width);
    bool canRemove(int shownRow) const;

    /// Appends an offered column not yet shown.
    void add(int offeredIndex);
    void remove(int shownRow);
    /// The selected rows (ascending) move together; each returns the rows they take then.
    QList<int> moveUp(const QList<int>& rows);
    QList<int> moveDown(const QList<int>& rows);
    /// Dropped onto the unselected row `target`: the rows take its place, behind it when the
    /// first of them was above it.
    QList<int> dropOnto(const QList<int>& rows, int target);
    /// "初期状態に戻す": every offered column shown in the offered order, default widths.
    void reset();

    /// The grid's new columns: the shown ones in their order, visible and with their widths,
    /// then the grid's other columns hidden; a shown column the grid lacks comes from
    /// `builtIn`. Empty when nothing could be shown.
    std::vector<ui::GridColumn> apply(
        const std::vector<ui::GridColumn>& grid, const std::vector<ui::GridColumn>& builtIn) const;

private:
    QList<int> moveTo(const QList<int>& rows, int before);

    QStringList shown_;
    std::vector<int> widths_;
};

} // namespace rova::masters
