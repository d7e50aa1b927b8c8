#include "features/editor/amounts/amountdisplay.h"

#include "controls/named.h"
#include "platform/text/numberformat.h"

#include <QLineEdit>

namespace rova::editor {

QLineEdit* makeAmountDisplay(QWidget* parent, QAnyStringView name)
{
    auto* display = controls::named(new QLineEdit(parent), name);
    display->setReadOnly(true);
    display->setFocusPolicy(Qt::NoFocus);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: blue; }"));
    return display;
}

void showAmount(QLineEdit& display, double value)
{
    display.setText(text::FormatFloat(QStringLiteral("#,##0"), value));
}

} // namespace rova::editor
