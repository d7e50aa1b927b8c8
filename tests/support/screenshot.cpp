#include "screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace rova::test {

bool saveScreenshot(QWidget& widget, const QString& path)
{
    return widget.grab().save(path, "PNG");
}

void screenshotIfAsked(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ROVA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    saveScreenshot(widget, QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace rova::test
