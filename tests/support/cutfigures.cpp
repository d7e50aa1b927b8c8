/*
 * Finds the numbers a window shows otherwise than whole. figuresNotWhole passes the window and
 * each descendant visible to it through one FigureWalk, which handles each widget by its type.
 * Number edits, line edits and labels are measured as one text. Data grids, material totals grids,
 * tables and trees are measured cell by cell in their shown columns. Each number wider than its
 * room is recorded as shown with "###" where its widget draws marks, otherwise as cut.
 */
#include "support/cutfigures.h"

#include "controls/numberedit.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "platform/ui/celltext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/figurearea.h"
#include "platform/ui/figurebox.h"
#include "platform/ui/figurelabel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>

namespace rova::test {

namespace {

/// The figures of one window and how each shows.
class FigureWalk {
public:
    explicit FigureWalk(bool allowMarks)
        : allowMarks_(allowMarks)
    {
    }

    void widget(const QWidget& widget)
    {
        // The first cast that succeeds decides, so the more specific types are tried before the
        // general ones; a widget of none of these types is passed over. Both grid kinds always
        // count as drawing marks.
        if (const auto* box = qobject_cast<const controls::NumberEdit*>(&widget))
            numberEdit(*box);
        else if (const auto* box = qobject_cast<const QLineEdit*>(&widget))
            text(widget, box->text(), ui::figureArea(*box).width(), marksFor(widget));
        else if (const auto* label = qobject_cast<const QLabel*>(&widget))
            text(widget, label->text(), ui::figureArea(*label).width(), marksFor(widget));
        else if (const auto* grid = qobject_cast<const ui::DataGrid*>(&widget))
            view(*grid, [grid](int column) { return grid->cellTextWidth(column); }, true);
        else if (const auto* totals = qobject_cast<const editor::MaterialTotalsGrid*>(&widget))
            view(*totals, [totals](int column) { return totals->cellTextWidth(column); }, true);
        else if (const auto* table = qobject_cast<const QTableView*>(&widget))
            view(*table, [table](int column) {
                // Plain tables and trees take their room from the column width through
                // ui::cellTextWidth. They count as drawing marks only when their delegate is a
                // CellTextDelegate.
                return ui::cellTextWidth(*table, table->columnWidth(column));
            }, drawsMarks(*table));
        else if (const auto* tree = qobject_cast<const QTreeView*>(&widget))
            view(*tree, [tree](int column) {
                return ui::cellTextWidth(*tree, tree->columnWidth(column));
            }, drawsMarks(*tree));
    }

    QStringList found() const { return found_; }

private:
    // Only FigureBox and FigureLabel widgets show marks for an overlong figure; other boxes and
    // labels count as cutting it.
    static bool marksFor(const QWidget& widget)
    {
        return qobject_cast<const ui::FigureBox*>(&widget)
            || qobject_cast<const ui::FigureLabel*>(&widget);
    }

    static bool drawsMarks(const QAbstractItemView& view)
    {
        return qobject_cast<const ui::CellTextDelegate*>(view.itemDelegate()) != nullptr;
    }

    // The place is the nearest widget, itself or an ancestor, with an object name that does not
    // start with "qt_"; failing that, the widget's own class name.
    static QString placeOf(const QWidget& widget)
    {
        for (const QWidget* w = &widget; w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                return w->objectName();
        return QString::fromLatin1(widget.metaObject()->className());
    }

    void numberEdit(const controls::NumberEdit& box)
    {
        // The edit's display image of its text is measured against its usable width, and an
        // overlong one is always reported as cut, never as marks.
        const QString image = box.DisplayImage(box.Text());
        if (box.TextWidth(image) > box.UsableWidth())
            add(placeOf(box), image, FigureShown::Cut);
    }

    void text(const QWidget& widget, const QString& shown, int room, bool marks)
    {
        // Texts that are not numbers are ignored, and a number that fits its room in the widget's
        // font passes.
        if (!ui::isNumberText(shown) || widget.fontMetrics().horizontalAdvance(shown) <= room)
            return;
        add(placeOf(widget), shown, marks ? FigureShown::Marks : FigureShown::Cut);
    }

    template <class View, class Room>
    void view(const View& view, Room room, bool marks)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        for (int column = 0; column < model->columnCount(); ++column) {
            // Hidden columns are skipped, and the room is worked out once per column.
            if (view.isColumnHidden(column))
                continue;
            const int width = room(column);
            for (int row = 0; row < model->rowCount(); ++row) {
                // Only top-level rows are read, since the index has no parent; a tree's child rows
                // are not visited.
                const QString shown = model->index(row, column).data().toString();
                // An overlong cell is placed as name[row,column]; for example, row 2, column 3 of
                // a view placed as Grid gives "Grid[2,3]".
                if (ui::isNumberText(shown) && view.fontMetrics().horizontalAdvance(shown) > width)
                    add(QStringLiteral("%1[%2,%3]").arg(placeOf(view)).arg(row).arg(column),
                        shown, marks ? FigureShown::Marks : FigureShown::Cut);
            }
        }
    }

    void add(const QString& place, const QString& shown, FigureShown how)
    {
        // With allowMarks, figures shown as marks are dropped, while cut figures are always kept.
        if (how == FigureShown::Marks && allowMarks_)
            return;
        found_ << place + QStringLiteral(": ") + shown
                + (how == FigureShown::Marks ? QStringLiteral(" (###)") : QStringLiteral(" (cut)"));
    }

    bool allowMarks_;
    QStringList found_;
};

} // namespace

QStringList figuresNotWhole(const QWidget& window, bool allowMarks)
{
    FigureWalk walk(allowMarks);
    walk.widget(window);
    // findChildren returns every descendant. isVisibleTo keeps those that would show along with
    // the window, whether or not the window is on screen.
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisibleTo(&window))
            walk.widget(*child);
    return walk.found();
}

} // namespace rova::test
