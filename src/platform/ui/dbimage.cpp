/*
 * Shows a blob field's bytes as an image in a QLabel and writes a picture back as PNG bytes
 * through the link. show decodes the field into picture_. showPicture makes the label's pixmap
 * from it, scaled into the contents with its aspect ratio kept when stretch is on. Each resize
 * rescales from picture_, not from the previously scaled pixmap.
 */
#include "dbimage.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

namespace rova::ui {

namespace {

// Encodes the image as PNG into an in-memory buffer.
QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

DbImage::DbImage(QWidget* parent)
    : QLabel(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    setAlignment(Qt::AlignCenter);
    // A 1×1 minimum lets layouts shrink the label below the pixmap's size, so a stretched picture
    // can scale down.
    setMinimumSize(1, 1);
    link().events().onDataChange = [this](db::Field* f) { show(f); };
}

void DbImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    showPicture();
}

bool DbImage::setPicture(const QImage& picture)
{
    // A null picture becomes empty bytes, which clears the field instead of storing anything.
    const QByteArray bytes = picture.isNull() ? QByteArray() : pngBytes(picture);
    return link().write([&](db::Field& f) {
        if (bytes.isEmpty())
            f.clear();
        else
            f.setAsBytes(bytes);
    });
}

void DbImage::show(db::Field* f)
{
    const QByteArray bytes
        = f ? readSafely<QByteArray>([&] { return f->asBytes(); }, {}) : QByteArray();
    // Empty bytes, or bytes that are not a readable picture, give a null image, so nothing shows.
    picture_ = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    showPicture();
}

void DbImage::showPicture()
{
    if (picture_.isNull()) {
        setPixmap({});
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(picture_);
    if (stretch_)
        pixmap
            = pixmap.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

void DbImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (stretch_)
        showPicture();
}

} // namespace rova::ui
