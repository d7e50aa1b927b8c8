#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace rova::ui {

/// Key and mouse hooks at application level: an event filter on the
/// application that shows every key press and mouse button press to the
/// registered hooks before the widget gets it. A key hook may change the
/// key; the press then reaches the widget as the new key (how Enter becomes
/// Tab or Down in the editor). Hooks run guarded.
///
/// A press that a widget ignores travels on to its parents, and the hooks
/// see it again for each of them: hooks should decide from the state of the
/// windows, not from the target, so that they give the same answer each time.
class ApplicationHooks : public QObject {
    Q_OBJECT
public:
    using KeyHook = std::function<void(QWidget& target, int& key, Qt::KeyboardModifiers)>;
    using MouseHook = std::function<void(QWidget& target, const QMouseEvent& event)>;

    /// Installs the filter on the running application.
    explicit ApplicationHooks(QObject* parent = nullptr);
    ~ApplicationHooks() override;

    /// Registers a hook; the id removes it again.
    int addKeyHook(KeyHook hook);
    int addMouseHook(MouseHook hook);
    void remove(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QWidget& target, QKeyEvent& event);
    void mousePress(QWidget& target, const QMouseEvent& event);

    struct Entry {
        int id;
        KeyHook key;
        MouseHook mouse;
    };
    std::vector<Entry> hooks_;
    int nextId_ = 1;
    const QEvent* rewritten_ = nullptr;
};

} // namespace rova::ui
