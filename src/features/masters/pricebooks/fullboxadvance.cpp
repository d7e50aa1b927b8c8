/*
 * Listens to textEdited, so only typing moves the focus; text set by code never does, and nothing
 * happens when there is no next control.
 */
#include "features/masters/pricebooks/fullboxadvance.h"

#include <QLineEdit>

namespace rova::masters {

void AdvanceWhenFull(QLineEdit& box)
{
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& text) {
        if (text.size() == box.maxLength())
            if (QWidget* next = box.nextInFocusChain())
                next->setFocus(Qt::TabFocusReason);
    });
}

} // namespace rova::masters
