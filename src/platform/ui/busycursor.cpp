/*
 * Pushes the wait cursor onto Qt's override stack and pops it again on destruction.
 */
#include "busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace rova::ui {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace rova::ui
