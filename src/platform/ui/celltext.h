#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QFontMetrics;
class QPainter;
class QRect;
class QString;
class QTableView;

namespace rova::ui {

/// The one rule of every grid for a cell's text: a number too wide for its cell shows "###"
/// (as many "#" as fit, three at most) instead of the part that fits, so a cut number is never
/// taken for a smaller one. Other texts are shown as they are and cut at the cell's edge.
///
/// A number is a text of digits with grouping commas, at most one point, a sign, a leading
/// yen sign or a trailing percent sign.
bool isNumberText(const QString& text);

/// What a cell shows: a number or a text as the cell's field says (a text field holding a
/// telephone number is text), or, where no field says, by the look of the text (isNumberText).
enum class CellContent { ByLook, Number, Text };

/// The text to show for `text` in a cell `width` pixels wide.
QString fittedCellText(const QString& text, const QFontMetrics& metrics, int width,
    CellContent content = CellContent::ByLook);
/// Draws `text` in `rect` with `flags` (alignment) under the rule above, in the painter's font.
void drawCellText(QPainter& painter, const QRect& rect, int flags, const QString& text,
    CellContent content = CellContent::ByLook);

/// The pixels of a column that the grid line of a table view takes (1 with the grid shown, else
/// 0): the view draws its cells beside it, narrower than their column.
int gridLineWidth(const QAbstractItemView& view);
/// The width a cell of `view` in a column `columnWidth` pixels wide gives its text, as the
/// style lays out a cell of text and CellTextDelegate draws it, beside the grid line.
int cellTextWidth(const QAbstractItemView& view, int columnWidth);
/// Widens `column` of `view` where it is narrower than what shows `widest` whole in the
/// view's font (its width before is the least it gets).
void fitColumnTo(QTableView& view, int column, const QString& widest);

/// An item delegate that paints a view's cells the usual way under the rule above; the
/// string grids and table views of the program use it instead of the plain delegate.
class CellTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

} // namespace rova::ui
