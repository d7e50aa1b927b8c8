#include "controls/browseforfolder.h"

#include "platform/ui/commondialogs.h"

#include <QDir>

namespace rova::controls {

bool BrowseForFolder(QWidget* owner, QString& folder, const QString& title)
{
    const QString caption = title.isEmpty() ? DefaultBrowseTitle.toString() : title;
    const QString chosen = ui::CommonDialogs::folder(owner, caption, folder);
    if (chosen.isEmpty())
        return false;
    // cleanPath drops a trailing "/" but keeps the root folder as "/".
    folder = QDir::cleanPath(chosen);
    return true;
}

} // namespace rova::controls
