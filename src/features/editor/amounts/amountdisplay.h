#pragma once

#include "platform/ui/figurebox.h"

#include <QAnyStringView>

namespace rova::editor {

/// A read-only figure of the amount dialogs: white digits on blue, right-aligned, wide enough
/// for the largest total of an estimate (model::largestFigure).
ui::FigureBox* makeAmountDisplay(QWidget* parent, QAnyStringView name);

/// Shows `value` in `display` formatted "#,##0".
void showAmount(QLineEdit& display, double value);

} // namespace rova::editor
