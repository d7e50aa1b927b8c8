#include "features/masters/estimatelist/editleavecheck.h"

#include "platform/ui/guarded.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace rova::masters {

namespace {

/// True when the user moves the focus on within the window, not when the window itself
/// loses the focus (another window, a menu, a message box).
bool isLeaving(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

void EditLeaveCheck::install(QLineEdit& edit, std::function<bool()> check)
{
    edit.installEventFilter(new EditLeaveCheck(edit, std::move(check)));
}

EditLeaveCheck::EditLeaveCheck(QLineEdit& edit, std::function<bool()> check)
    : QObject(&edit)
    , edit_(edit)
    , check_(std::move(check))
{
}

bool EditLeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ && event->type() == QEvent::FocusOut && !checking_
        && isLeaving(static_cast<const QFocusEvent&>(*event))) {
        // A message box taking the focus while the check runs is no second leave.
        checking_ = true;
        bool accepted = true;
        ui::guarded([&] { accepted = check_(); });
        checking_ = false;
        if (!accepted)
            QTimer::singleShot(0, &edit_, [this] { edit_.setFocus(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rova::masters
