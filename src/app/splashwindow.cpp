/*
 * Builds a fixed-size borderless dialog that serves as the start-up splash and as the modal About
 * box. The constructor sizes the form, adds the picture, the product text, the white edges and a
 * covering widget in that order, centres it on its screen and records itself in theSplashWindow.
 * The picture is painted in code at the size of its label. Mouse presses on the picture or the
 * cover reach eventFilter, which closes the dialog only when it runs modally.
 */
#include "app/splashwindow.h"

#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace rova::app {

// Holds the most recently constructed form; a destroyed form clears it only while it is still the
// one held, so closing an About box over the splash leaves it null.
SplashWindow* theSplashWindow = nullptr;

namespace {

// The picture frame (x 8 to 159) and the product frame (x 159 to 560) leave 8-pixel margins on the
// 568-wide form, and both are 250 high within 266.
constexpr QSize formSize{568, 266};
constexpr QRect pictureFrame{8, 8, 151, 250};
constexpr QRect productFrame{159, 8, 401, 250};
const QColor silver{0xC0, 0xC0, 0xC0};

/// Lit windows of one storey of a tower.
void paintWindows(QPainter& painter, const QRect& tower, int storeyHeight)
{
    painter.setPen(Qt::NoPen);
    // Rows start 6 pixels below the tower's top and step by storeyHeight while 6 pixels remain
    // below; columns step 8 pixels, starting 4 pixels in.
    for (int y = tower.top() + 6; y + 6 < tower.bottom(); y += storeyHeight) {
        for (int x = tower.left() + 4; x + 5 < tower.right(); x += 8) {
            // A fixed arithmetic pattern picks the lit windows, so the picture is identical every
            // time; for example x 14, y 100 gives (98 + 300) / 5 = 79 and 79 % 3 = 1, so that
            // window is lit.
            const bool lit = ((x * 7 + y * 3) / 5) % 3 != 0;
            painter.setBrush(lit ? QColor(0xFF, 0xE0, 0x8A) : QColor(0x36, 0x4A, 0x6E));
            // Each window is 4 wide and half a storey high.
            painter.drawRect(x, y, 4, storeyHeight / 2);
        }
    }
}

/// The picture on the left: towers at dusk over a drawing grid and a scale rule.
QPixmap splashPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x0B, 0x1F, 0x4B));
    sky.setColorAt(0.6, QColor(0x3A, 0x6E, 0xB4));
    sky.setColorAt(1.0, QColor(0xE8, 0xA8, 0x62));
    painter.fillRect(picture.rect(), sky);

    // A faint white grid (alpha 40) every 12 pixels over the sky.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 0; x < size.width(); x += 12)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 12)
        painter.drawLine(0, y, size.width(), y);

    // The ground lies 36 pixels above the bottom; the towers stand on it with heights 120, 170 and
    // 90.
    const int ground = size.height() - 36;
    const QColor tower(0x14, 0x22, 0x3C);
    const QRect towers[]
        = {{10, ground - 120, 38, 120}, {52, ground - 170, 44, 170}, {100, ground - 90, 34, 90}};
    for (const QRect& rect : towers) {
        painter.fillRect(rect, tower);
        paintWindows(painter, rect, 12);
    }
    // A crane over the tallest tower.
    painter.setPen(QPen(QColor(0xF2, 0xC1, 0x2E), 2));
    // The mast rises 35 pixels from the top of the 170-high tower at x 74, inside its span of 52
    // to 96; the jib runs at ground minus 200 and the hook line hangs 15 pixels.
    painter.drawLine(74, ground - 170, 74, ground - 205);
    painter.drawLine(40, ground - 200, 130, ground - 200);
    painter.drawLine(120, ground - 200, 120, ground - 185);

    painter.fillRect(0, ground, size.width(), size.height() - ground, QColor(0x2B, 0x2B, 0x2B));
    // Inset 6 pixels on each side and 14 high, inside the 36-pixel ground strip.
    const QRect rule(6, ground + 12, size.width() - 12, 14);
    painter.fillRect(rule, QColor(0xF2, 0xC1, 0x2E));
    painter.setPen(QPen(Qt::black, 1));
    for (int x = rule.left(); x <= rule.right(); x += 6) {
        // Ticks every 6 pixels; every fifth one, at each multiple of 30 from the rule's left edge,
        // is 8 long instead of 4.
        const int tick = (x - rule.left()) % 30 == 0 ? 8 : 4;
        painter.drawLine(x, rule.top(), x, rule.top() + tick);
    }
    return picture;
}

QFont formFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

SplashWindow::SplashWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    const controls::FormBuilder form(this, "FrmSpr", QString());
    setFixedSize(formSize);
    setFont(formFont(12));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, silver);
    setPalette(colours);
    buildPicture(form);
    buildProductArea(form);
    buildEdges(form);
    buildCover(form);
    // Centred in the screen's available area; without a screen the form stays where Qt placed it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    theSplashWindow = this;
}

SplashWindow::~SplashWindow()
{
    if (theSplashWindow == this)
        theSplashWindow = nullptr;
}

void SplashWindow::showAbout(QWidget* owner)
{
    // Lives on the stack for the modal run and is destroyed on return, which clears
    // theSplashWindow while it holds this box.
    SplashWindow about(owner);
    ui::ModalRunner::run(about);
}

void SplashWindow::closeWhenModal()
{
    // A press on the modeless start-up splash does nothing, because only a modal form is accepted
    // here.
    if (isModal())
        accept();
}

void SplashWindow::buildPicture(const controls::FormBuilder& form)
{
    auto* bevel = form.make<QFrame>("Bevel1");
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(pictureFrame);

    // buildCover finds this label again by its object name "Image1".
    QLabel* image = form.make<QLabel>("Image1");
    // Inset 4 pixels left and right inside the bevel, giving 143 x 250, and the pixmap is painted
    // at exactly that size.
    const QRect inner = pictureFrame.adjusted(4, 0, -4, 0);
    image->setGeometry(inner);
    image->setPixmap(splashPicture(inner.size()));
    image->installEventFilter(this);
}

void SplashWindow::buildProductArea(const controls::FormBuilder& form)
{
    auto* panel = form.make<QFrame>("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(productFrame);

    const controls::FormBuilder inPanel = form.inside(panel);
    auto line = [&inPanel](
                    const char* name, const QString& text, const QFont& font, int top, int height) {
        QLabel* label = inPanel.label(name, text);
        label->setFont(font);
        // Placed relative to the panel: 24 pixels in and 360 wide, so each label ends at 384
        // within the 401-wide panel.
        label->setGeometry(24, top, 360, height);
    };
    line("Label1", QStringLiteral("建設業のための見積システム"), formFont(14), 40, 22);
    line("Label2", QStringLiteral("ロヴァ 6"), formFont(40, true), 72, 56);
    line("LVersion", QString::fromLatin1(versionText), formFont(12), 150, 18);
    line("Label3", QStringLiteral("見積書・原価明細書・材料集計表"), formFont(12), 200, 18);
}

void SplashWindow::buildEdges(const controls::FormBuilder& form)
{
    auto edge = [&form](const char* name, const QRect& geometry) {
        auto* line = form.make<QFrame>(name);
        line->setAutoFillBackground(true);
        QPalette colours = line->palette();
        colours.setColor(QPalette::Window, Qt::white);
        line->setPalette(colours);
        line->setGeometry(geometry);
    };
    // One-pixel white lines along the top and left edges of the whole form.
    edge("Shape2", QRect(0, 0, formSize.width(), 1));
    edge("Shape3", QRect(0, 0, 1, formSize.height()));
}

void SplashWindow::buildCover(const controls::FormBuilder& form)
{
    auto* cover = form.make<QWidget>("Shape1");
    // The cover spans the whole form and is raised above every other child, so a press anywhere
    // reaches the event filter.
    cover->setGeometry(rect());
    cover->installEventFilter(this);
    cover->raise();
    // The picture is raised above the cover so it stays visible and filters its own presses;
    // buildPicture must have run first or findChild returns null here.
    findChild<QLabel*>(QStringLiteral("Image1"))->raise();
}

// The picture and the cover over the form: a press on either closes the About box.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        closeWhenModal();
    // The press is not consumed: the base class still decides what happens to it.
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::app
