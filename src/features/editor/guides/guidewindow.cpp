/*
 * Implements the shared guide window. It packs its rectangle into 16 little-endian bytes for the
 * registry and reads them back. Without a usable stored rectangle, it places the guide so its
 * frame's bottom edge sits on a line the frame supplies. restoreBounds arms placedBottom_, and
 * event re-places the window on Show, Move and Resize until a timer started at show clears it.
 * Stay-on-top is switched off while a modal window blocks the guide, close is turned into hide,
 * and show and hide are reported through the hooks.
 */
#include "features/editor/guides/guidewindow.h"

#include "model/storedcolor.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

namespace rova::editor {

namespace {

// Four signed 32-bit values: left, top, right, bottom.
constexpr int kRectBytes = 16;
/// How long after its first show a new guide follows the line it stands on, in
/// milliseconds: the window manager frames it and sizes the frame window meanwhile.
constexpr int kSettleTime = 2000;

bool liesOnAScreen(const QRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [&](const QScreen* screen) { return screen->geometry().intersects(rect); });
}

} // namespace

std::optional<QRect> GuideWindow::storedRect(const QByteArray& bytes)
{
    if (bytes.size() != kRectBytes)
        return std::nullopt;
    const auto at = [&](int i) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * i); };
    // The stored right and bottom are exclusive while QRect's are inclusive: the bytes for
    // 0,0,100,50 give a rectangle 100 wide and 50 high whose last pixel is 99,49.
    const QRect rect(QPoint(at(0), at(1)), QPoint(at(2) - 1, at(3) - 1));
    // A rectangle meeting no current screen is refused, so a guide saved on a screen that is gone
    // is placed afresh on the line.
    if (rect.width() <= 0 || rect.height() <= 0 || !liesOnAScreen(rect))
        return std::nullopt;
    return rect;
}

QByteArray GuideWindow::rectBytes(const QRect& rect)
{
    QByteArray bytes(kRectBytes, '\0');
    // The inverse of storedRect: right()+1 and bottom()+1, so a 100x50 window at 0,0 stores
    // 0,0,100,50.
    const qint32 values[] = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + 4 * i);
    return bytes;
}

GuideWindow::GuideWindow(GuideWindowHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , hooks_(std::move(hooks))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Showing never takes the focus from the estimate window; focusList activates the guide.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
}

void GuideWindow::restoreBounds(
    const os::Registry& registry, const QString& name, std::function<int()> bottom)
{
    // Cleared first, so a usable stored rectangle also ends any settling left from an earlier
    // call.
    placedBottom_ = nullptr;
    if (const std::optional<QRect> rect = storedRect(registry.readBinary(name))) {
        setGeometry(*rect);
        return;
    }
    placedBottom_ = std::move(bottom);
    placeFrameOnBottom();
}

void GuideWindow::followPlacedBottom()
{
    if (placedBottom_)
        placeFrameOnBottom();
}

void GuideWindow::placeFrameOnBottom()
{
    const QRect frame = frameGeometry();
    // Uses the frame geometry, title bar included, so the frame's bottom meets the line; only the
    // top changes and the left stays.
    const int top = placedBottom_() - frame.height();
    if (frame.top() != top)
        move(frame.left(), top);
}

// After the move or resize in progress has ended.
void GuideWindow::placeFrameOnBottomLater()
{
    // A zero timer runs the placement from the event loop, after the Move or Resize event being
    // handled has returned.
    QTimer::singleShot(0, this, [this] { followPlacedBottom(); });
}

void GuideWindow::keepOnTop(bool onTop)
{
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Only a real change goes on.
    if (flags == windowFlags())
        return;
    // overrideWindowFlags stores the flags without the hide that setWindowFlags causes; the native
    // window, once it exists, is given them directly.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void GuideWindow::saveBounds(os::Registry& registry, const QString& name) const
{
    registry.writeBinary(name, rectBytes(geometry()));
}

void GuideWindow::applyLook(const model::GuideLook& look)
{
    QFont shown = font();
    if (!look.font.isEmpty())
        shown.setFamily(look.font);
    bool numeric = false;
    // Trimmed first so " 12" counts; a zero, negative or non-numeric size keeps the current point
    // size.
    const int size = look.fontSize.trimmed().toInt(&numeric);
    if (numeric && size > 0)
        shown.setPointSize(size);
    setFont(shown);
    textColor_ = model::StoredColor::toQColor(look.text);
    backgroundColor_ = model::StoredColor::toQColor(look.background);
    selectedTextColor_ = model::StoredColor::toQColor(look.selectedText);
    lookChanged();
}

int GuideWindow::characterHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // Points to pixels at 96 dpi: a 9-point font gives qRound(12.0) = 12.
    return qRound(font.pointSizeF() * 96.0 / 72.0);
}

void GuideWindow::paintPanelTexts(QWidget& panel, bool current) const
{
    for (QLabel* text : panel.findChildren<QLabel*>()) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, current ? selectedTextColor_ : textColor_);
        text->setPalette(palette);
    }
}

void GuideWindow::focusFrame() const
{
    if (hooks_.focusFrame)
        hooks_.focusFrame();
}

bool GuideWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Settled: from now on the window stays wherever it is put.
        if (placedBottom_)
            QTimer::singleShot(kSettleTime, this, [this] { placedBottom_ = nullptr; });
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        if (placedBottom_)
            placeFrameOnBottomLater();
        break;
    // A modal window of the program blocks the guide: staying on top is given up so the modal
    // window shows over it, and it is taken back when unblocked.
    case QEvent::WindowBlocked:
        keepOnTop(false);
        break;
    case QEvent::WindowUnblocked:
        keepOnTop(true);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Closing only hides the guide, unless the frame refuses it.
void GuideWindow::closeEvent(QCloseEvent* event)
{
    // Ignored on every path, so the widget is never really closed; a refusing mayClose leaves it
    // shown.
    event->ignore();
    if (hooks_.mayClose && !hooks_.mayClose())
        return;
    hide();
}

void GuideWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (hooks_.shownChanged)
        ui::guarded([this] { hooks_.shownChanged(true); });
}

void GuideWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (hooks_.shownChanged)
        ui::guarded([this] { hooks_.shownChanged(false); });
}

} // namespace rova::editor
