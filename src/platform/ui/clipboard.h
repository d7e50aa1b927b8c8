#pragma once

#include <QImage>
#include <QString>

namespace rova::ui {

/// The system clipboard's text and picture.
class Clipboard {
public:
    static bool hasText();
    static QString text();
    static void setText(const QString& text);

    static bool hasImage();
    static QImage image();
    static void setImage(const QImage& image);
};

} // namespace rova::ui
