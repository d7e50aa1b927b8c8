/*
 * Puts an event filter on a list, and on its viewport when the list is a scroll area, that moves
 * the data set the callback names at that moment one row per wheel event. Every wheel event is
 * consumed, so the list itself never scrolls.
 */
#include "features/editor/guides/wheelrows.h"

#include "platform/db/dataset.h"
#include "platform/ui/guarded.h"

#include <QAbstractScrollArea>
#include <QWheelEvent>

namespace rova::editor {

void WheelRows::install(QWidget& list, std::function<db::DataSet*()> dataSet)
{
    // The constructor parents the object to the list, so it is deleted with the list and the
    // pointer need not be kept.
    new WheelRows(list, std::move(dataSet));
}

WheelRows::WheelRows(QWidget& list, std::function<db::DataSet*()> dataSet)
    : QObject(&list)
    , dataSet_(std::move(dataSet))
{
    list.installEventFilter(this);
    // Wheel events over a scroll area arrive at its viewport rather than the area, so both are
    // watched.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&list))
        area->viewport()->installEventFilter(this);
}

bool WheelRows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    db::DataSet* set = dataSet_();
    if (set && set->active() && delta != 0) {
        ui::guarded([&] {
            if (delta < 0)
                set->next();
            else
                set->prior();
        });
    }
    event->accept();
    return true;
}

} // namespace rova::editor
