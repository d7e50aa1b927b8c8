#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;
class QPainter;
class QRect;
class QString;

namespace rova::ui {

/// The one rule of every grid for a cell's text: a number too wide for its cell shows "###"
/// (as many "#" as fit, three at most) instead of the part that fits, so a cut number is never
/// taken for a smaller one. Other texts are shown as they are and cut at the cell's edge.
///
/// A number is a text of digits with grouping commas, at most one point, a sign, a leading
/// yen sign or a trailing percent sign.
bool isNumberText(const QString& text);
/// The text to show for `text` in a cell `width` pixels wide.
QString fittedCellText(const QString& text, const QFontMetrics& metrics, int width);
/// Draws `text` in `rect` with `flags` (alignment) under the rule above, in the painter's font.
void drawCellText(QPainter& painter, const QRect& rect, int flags, const QString& text);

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
