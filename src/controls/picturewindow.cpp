/*
 * Builds the picture viewer: a label holding the picture sits inside a frameless scroll area that
 * fills the dialog. The dialog is sized to the picture within limits and centred on the primary
 * screen.
 */
#include "controls/picturewindow.h"

#include "controls/formbuilder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace rova::controls {

PictureWindow::PictureWindow(const QImage& picture, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , picture_(picture)
{
    const FormBuilder form(this, "FrImage", caption);
    auto* shown = form.make<QLabel>("Image2");
    shown->setPixmap(QPixmap::fromImage(picture_));
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(shown);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is capped at 90% of the available screen area and kept at least 120x80; a 3000x2000
    // picture on a 1920x1040 area gives 1728x936.
    const QSize size = picture_.size().boundedTo(screen.size() * 9 / 10).expandedTo({120, 80});
    resize(size + QSize(2, 2));
    // Centring uses rect() as set by the resize above, so it must come after the resize.
    move(screen.center() - rect().center());
}

} // namespace rova::controls
