/*
 * Reaches the application's system clipboard for text and images. Each has-check first asks
 * whether the clipboard holds any content at all.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace rova::ui {

namespace {
const QMimeData* content()
{
    return QGuiApplication::clipboard()->mimeData();
}
} // namespace

bool Clipboard::hasText()
{
    // The clipboard may report no content, so that is checked before its format is asked.
    return content() && content()->hasText();
}

QString Clipboard::text()
{
    return QGuiApplication::clipboard()->text();
}

void Clipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool Clipboard::hasImage()
{
    return content() && content()->hasImage();
}

QImage Clipboard::image()
{
    return QGuiApplication::clipboard()->image();
}

void Clipboard::setImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace rova::ui
