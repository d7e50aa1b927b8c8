#pragma once

#include <QObject>

class QWidget;

namespace rova::controls {

/// Keeps a window the design centres on the screen there: each time it is shown (the first
/// time, and again after it was hidden while it printed or the printer set-up asked) it moves to
/// the middle of its screen, whatever moved it meanwhile; one larger than its screen keeps its
/// top-left corner on it. It lives as long as the window.
class CentredOnScreen : public QObject {
public:
    static void install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CentredOnScreen(QWidget& window);
    void centre();

    QWidget& window_;
};

} // namespace rova::controls
