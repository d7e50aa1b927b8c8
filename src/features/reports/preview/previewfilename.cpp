/*
 * Chooses where a preview run's pages are stored: the given name, or prv.dat in the per-user
 * writable folder.
 */
#include "features/reports/preview/previewfilename.h"

#include "platform/os/userdatapaths.h"

#include <stdexcept>

namespace rova::reports {

QString previewFileName(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString folder = os::UserDataPaths::writableFolder();
    // An empty folder would give the path "/prv.dat", so a runtime_error is thrown instead.
    if (folder.isEmpty())
        throw std::runtime_error(
            QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙを作るﾌｫﾙﾀﾞがありません。").toStdString());
    return folder + QStringLiteral("/prv.dat");
}

} // namespace rova::reports
