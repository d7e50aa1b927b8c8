#pragma once

#include <QWidget>

namespace rova::controls {

/// Hides a window for as long as it lives (while another window asks the user something) and
/// shows it again however the scope ends.
class HiddenWhile {
public:
    explicit HiddenWhile(QWidget& window)
        : window_(window)
    {
        window_.hide();
    }
    ~HiddenWhile() { window_.show(); }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    QWidget& window_;
};

} // namespace rova::controls
