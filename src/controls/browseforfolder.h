#pragma once

#include <QString>

class QWidget;

namespace rova::controls {

/// The title of the folder dialog when the caller gives none.
inline constexpr QStringView DefaultBrowseTitle = u"ﾌｫﾙﾀﾞを選択して下さい。";

/// Lets the user choose a folder in a dialog owned by `owner` that opens on
/// `folder`. On a choice `folder` holds the chosen folder without a trailing
/// "/" and the result is true; cancelling leaves `folder` as it was and gives
/// false. An empty `title` shows DefaultBrowseTitle.
bool BrowseForFolder(QWidget* owner, QString& folder, const QString& title);

} // namespace rova::controls
