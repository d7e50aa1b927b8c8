#pragma once

#include <QToolBar>

#include <algorithm>

namespace rova::shell {

/// A tool bar in a band of the main window's tool-bar area. It asks its row for the band's
/// width, or for the room its buttons need when that is more. A row wider than the window
/// squeezes its last bands (Qt puts the buttons that do not fit behind the tool bar's
/// extension button); they take their widths again as soon as the row has room, so the band
/// keeps its width whatever the window's.
class BandToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

    /// The width the band asks for (0: just its buttons).
    int bandWidth() const { return std::max(bandWidth_, buttonsWidth()); }
    void setBandWidth(int width);
    /// The width that shows all its buttons.
    int buttonsWidth() const { return QToolBar::sizeHint().width(); }
    /// Whether the row gives it less than the band's width.
    bool squeezed() const { return isVisible() && width() < bandWidth(); }

    QSize sizeHint() const override;

private:
    int bandWidth_ = 0;
};

} // namespace rova::shell
