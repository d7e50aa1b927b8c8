/*
 * Saves widget renderings or images as PNG files, either to a given path or, when
 * ROVA_SCREENSHOT_DIR is set, under that folder by name.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace rova::test {

bool saveScreenshot(QWidget& widget, const QString& path)
{
    return widget.grab().save(path, "PNG");
}

namespace {

/// The file a screenshot named `name` goes to; empty when none is asked for.
QString screenshotFile(const QString& name)
{
    const QString folder = qEnvironmentVariable("ROVA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return {};
    // The folder is made on demand; a failure to make it shows only as a failed save.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

} // namespace

void screenshotIfAsked(QWidget& widget, const QString& name)
{
    const QString file = screenshotFile(name);
    if (!file.isEmpty())
        saveScreenshot(widget, file);
}

void screenshotIfAsked(const QImage& image, const QString& name)
{
    const QString file = screenshotFile(name);
    if (!file.isEmpty())
        image.save(file, "PNG");
}

} // namespace rova::test
