#include "shell/lockwaitsign.h"

#include "platform/db/lockwait.h"
#include "platform/db/sqlitefailure.h"

#include <QBackingStore>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace rova::shell {

namespace {

/// Paints `panel` alone into its window's backing store and shows it there: a repaint would
/// paint every widget of the window waiting for it, and their paint may read the tables through
/// the connection that is waiting.
void paintAlone(QLabel& panel)
{
    QWidget* const window = panel.window();
    QBackingStore* const store = window->backingStore();
    if (!store || !window->windowHandle() || !panel.isVisible())
        return;
    const QPoint offset = panel.mapTo(window, QPoint());
    const QRegion region(QRect(offset, panel.size()));
    store->beginPaint(region);
    panel.render(store->paintDevice(), offset, QRegion(),
        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    store->endPaint();
    store->flush(region, window->windowHandle());
}

} // namespace

LockWaitSign::LockWaitSign(QLabel& panel)
    : panel_(&panel)
{
    db::LockWait::setHook([this](const QString& file) { show(file); });
}

LockWaitSign::~LockWaitSign()
{
    db::LockWait::setHook({});
}

// The wait holds the event loop: the panel is painted at once (alone), and the sign goes when
// the loop runs again.
void LockWaitSign::show(const QString& file)
{
    if (!panel_)
        return;
    if (!cursor_) {
        cursor_.emplace();
        textBefore_ = panel_->text();
        QTimer::singleShot(0, panel_, [this] { clear(); });
    }
    panel_->setText(QStringLiteral("%1 が使えるようになるのを待っています…").arg(db::tableNamed(file)));
    paintAlone(*panel_);
}

void LockWaitSign::clear()
{
    cursor_.reset();
    if (panel_)
        panel_->setText(textBefore_);
}

} // namespace rova::shell
