#pragma once

#include <QString>

class QImage;
class QWidget;

namespace rova::test {

/// Renders a widget (with its children) offscreen into a PNG file.
bool saveScreenshot(QWidget& widget, const QString& path);

/// Saves a screenshot named `name`.png into the folder given by the
/// environment variable ROVA_SCREENSHOT_DIR; does nothing when it is unset.
/// For developers who want to look at a window a test builds.
void screenshotIfAsked(QWidget& widget, const QString& name);
/// The same for a rendered image, such as a printed page.
void screenshotIfAsked(const QImage& image, const QString& name);

} // namespace rova::test
