/*
 * Builds tool-button icons from the application's SVG resources, rasterising each picture at 1x
 * and 2x so the icon holds a pixmap for both device pixel ratios.
 */
#include "shell/toolbuttonicons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace rova::shell {

namespace {

QPixmap render(QSvgRenderer& picture, int scale)
{
    QPixmap pixmap(kToolIconSize * scale, kToolIconSize * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
    painter.end();
    // At scale 2 the 40-pixel pixmap counts as 20 logical pixels.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

QIcon toolButtonIcon(const QString& id)
{
    QSvgRenderer picture(QStringLiteral(":/toolbar/%1.svg").arg(id));
    if (!picture.isValid())
        return {};
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(render(picture, scale));
    return icon;
}

} // namespace rova::shell
