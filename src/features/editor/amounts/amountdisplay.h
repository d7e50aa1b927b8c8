#pragma once

#include <QAnyStringView>

class QLineEdit;
class QWidget;

namespace rova::editor {

/// A read-only figure of the amount dialogs: white digits on blue, right-aligned.
QLineEdit* makeAmountDisplay(QWidget* parent, QAnyStringView name);

/// Shows `value` in `display` formatted "#,##0".
void showAmount(QLineEdit& display, double value);

} // namespace rova::editor
