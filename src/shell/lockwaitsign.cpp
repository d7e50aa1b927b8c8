#include "shell/lockwaitsign.h"

#include "platform/db/lockwait.h"
#include "platform/db/sqlitefailure.h"

#include <QLabel>
#include <QTimer>

namespace rova::shell {

LockWaitSign::LockWaitSign(QLabel& panel)
    : panel_(&panel)
{
    db::LockWait::setHook([this](const QString& file) { show(file); });
}

LockWaitSign::~LockWaitSign()
{
    db::LockWait::setHook({});
}

// The wait holds the event loop: the panel is painted at once, and the sign goes when the loop
// runs again.
void LockWaitSign::show(const QString& file)
{
    if (!panel_)
        return;
    if (!cursor_) {
        cursor_.emplace();
        textBefore_ = panel_->text();
        QTimer::singleShot(0, panel_, [this] { clear(); });
    }
    panel_->setText(QStringLiteral("%1 を他のﾌﾟﾛｸﾞﾗﾑが使い終わるのを待っています…").arg(db::tableNamed(file)));
    panel_->repaint();
}

void LockWaitSign::clear()
{
    cursor_.reset();
    if (panel_)
        panel_->setText(textBefore_);
}

} // namespace rova::shell
