/*
 * Shows every key press and mouse button press reaching a widget to registered hooks through an
 * application-wide event filter. Key hooks run first and may change the key through their
 * reference. If the key changed, a new press with that key is sent to the same widget and the
 * original is swallowed. Mouse hooks only watch and never stop a press. Hooks are run on a copy of
 * the list, so a hook may add or remove hooks while it runs.
 */
#include "applicationhooks.h"

#include "guarded.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace rova::ui {

namespace {

QString textOfKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    default:
        return {};
    }
}

} // namespace

ApplicationHooks::ApplicationHooks(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ApplicationHooks::~ApplicationHooks()
{
    qApp->removeEventFilter(this);
}

int ApplicationHooks::addKeyHook(KeyHook hook)
{
    // Key and mouse hooks share one id sequence starting at 1, so an id names exactly one hook.
    hooks_.push_back({nextId_, std::move(hook), {}});
    return nextId_++;
}

int ApplicationHooks::addMouseHook(MouseHook hook)
{
    hooks_.push_back({nextId_, {}, std::move(hook)});
    return nextId_++;
}

void ApplicationHooks::remove(int id)
{
    // An unknown or already removed id removes nothing.
    std::erase_if(hooks_, [id](const Entry& e) { return e.id == id; });
}

bool ApplicationHooks::eventFilter(QObject* watched, QEvent* event)
{
    // The replacement press, on the widget and on each parent it travels to, passes unhooked, so
    // its new key is not rewritten again.
    if (!watched->isWidgetType() || event == rewritten_)
        return false;
    auto& target = static_cast<QWidget&>(*watched);
    if (event->type() == QEvent::KeyPress)
        return keyPress(target, static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::MouseButtonPress)
        mousePress(target, static_cast<const QMouseEvent&>(*event));
    return false;
}

bool ApplicationHooks::keyPress(QWidget& target, QKeyEvent& event)
{
    int key = event.key();
    const auto hooks = hooks_; // a hook may register or remove hooks
    for (const Entry& entry : hooks) {
        if (entry.key)
            guarded([&] { entry.key(target, key, event.modifiers()); });
    }
    // Unchanged key: the original press goes on as usual.
    if (key == event.key())
        return false;
    // Tab and Enter get their control character as text; any other key gets none.
    QKeyEvent replacement(QEvent::KeyPress, key, event.modifiers(), textOfKey(key));
    // Keeps the outer replacement so a rewrite nested inside this delivery restores it afterwards.
    const QEvent* outer = std::exchange(rewritten_, &replacement);
    QCoreApplication::sendEvent(&target, &replacement);
    rewritten_ = outer;
    // The replacement has travelled through the parents already; the
    // original stops here.
    event.accept();
    return true;
}

void ApplicationHooks::mousePress(QWidget& target, const QMouseEvent& event)
{
    const auto hooks = hooks_;
    for (const Entry& entry : hooks) {
        if (entry.mouse)
            guarded([&] { entry.mouse(target, event); });
    }
}

} // namespace rova::ui
