/*
 * Builds and fills the blue read-only figure boxes the amount dialogs use for totals, sized to the
 * largest amount figure.
 */
#include "features/editor/amounts/amountdisplay.h"

#include "controls/named.h"
#include "model/largestfigures.h"
#include "platform/text/numberformat.h"
#include "platform/ui/figurebox.h"

namespace rova::editor {

ui::FigureBox* makeAmountDisplay(QWidget* parent, QAnyStringView name)
{
    auto* display = controls::named(new ui::FigureBox(parent), name);
    display->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: blue; }"));
    display->fitTo(model::largestFigure(model::FigureKind::Amount));
    return display;
}

void showAmount(QLineEdit& display, double value)
{
    display.setText(text::FormatFloat(QStringLiteral("#,##0"), value));
}

} // namespace rova::editor
