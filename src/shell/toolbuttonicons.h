#pragma once

#include <QIcon>
#include <QString>

namespace rova::shell {

/// The size of a tool button's picture in device-independent pixels.
inline constexpr int kToolIconSize = 20;

/// The picture of the tool button `id` (resources/toolbar/<id>.svg), drawn for the bar at 1x
/// and 2x; the style greys it out while the button is disabled. A null icon when the button
/// has no picture.
QIcon toolButtonIcon(const QString& id);

} // namespace rova::shell
