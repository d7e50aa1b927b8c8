#pragma once

#include "model/settingsregistryvalues.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace rova::os {
class Registry;
}

namespace rova::editor {

/// What the frame gives a guide window: whether it may close now, what it does when the
/// guide is shown or hidden (its 表示 menu item follows), and how the focus goes back to the
/// estimate window.
struct GuideWindowHooks {
    std::function<bool()> mayClose;
    std::function<void(bool shown)> shownChanged;
    std::function<void()> focusFrame;
};

/// The common part of the modeless guide windows (code guide, material guide): a stay-on-top
/// tool window that hides instead of closing, keeps its rectangle, font and colours in the
/// registry and hands the focus back to the frame. While a modal window of the program is open
/// the guide gives up staying on top, so that the modal window and whatever it opens show
/// over it.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    /// The rectangle stored as 16 bytes (left, top, right, bottom; signed 32-bit), when the
    /// value is complete, not empty and lies on a screen.
    static std::optional<QRect> storedRect(const QByteArray& bytes);
    static QByteArray rectBytes(const QRect& rect);

    GuideWindow(GuideWindowHooks hooks, QWidget* parent);

    /// The stored rectangle `name` when usable; otherwise the window keeps its left and the
    /// bottom edge of its frame meets the line `bottom` gives (the top of the frame's status
    /// bar, in screen coordinates). The window manager frames the window, and may still be
    /// sizing the frame window, after the window is shown: for a moment after its first show
    /// the window is placed again whenever it moves or resizes, or followPlacedBottom says
    /// the line moved.
    void restoreBounds(
        const os::Registry& registry, const QString& name, std::function<int()> bottom);
    /// The line of restoreBounds moved: a window still settling on it follows.
    void followPlacedBottom();
    void saveBounds(os::Registry& registry, const QString& name) const;
    /// Font and colours: a font size that is not a number keeps the current size.
    void applyLook(const model::GuideLook& look);

    QColor textColor() const { return textColor_; }
    QColor selectedTextColor() const { return selectedTextColor_; }
    QColor backgroundColor() const { return backgroundColor_; }

    /// The frame takes the focus back (Esc, an empty list, after a pick).
    void focusFrame() const;

protected:
    /// The character height in pixels of a font (the platform's font height, without its
    /// sign): a panel's text line is 8 pixels higher.
    static int characterHeight(const QFont& font);
    /// The texts of a card panel in the selected-text colour for the current panel, in the
    /// text colour for the others.
    void paintPanelTexts(QWidget& panel, bool current) const;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    /// The font or colours changed: the window applies them to its lists.
    virtual void lookChanged() { }

private:
    /// The frame's bottom edge on the line of restoreBounds.
    void placeFrameOnBottom();
    void placeFrameOnBottomLater();
    /// Gives up or takes back staying on top, without hiding the window.
    void keepOnTop(bool onTop);

    GuideWindowHooks hooks_;
    std::function<int()> placedBottom_; ///< while the window settles on its line
    QColor textColor_{Qt::white};
    QColor selectedTextColor_{Qt::yellow};
    QColor backgroundColor_{Qt::darkCyan};
};

} // namespace rova::editor
