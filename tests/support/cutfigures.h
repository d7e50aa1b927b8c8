#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rova::test {

/// How a window shows one of its figures.
enum class FigureShown {
    Whole,
    Marks, ///< "###" in its place: the figure is wider than its box or cell
    Cut, ///< some of its digits: a fault
};

/// The figures a window shows otherwise than whole, each as "place: text (###)" or
/// "place: text (cut)": every shown label, box and cell of a table or grid whose text is a
/// number (ui::isNumberText), measured by its font's metrics in the room its widget gives
/// its text. `allowMarks` leaves out the figures shown as "###".
QStringList figuresNotWhole(const QWidget& window, bool allowMarks = false);

} // namespace rova::test
