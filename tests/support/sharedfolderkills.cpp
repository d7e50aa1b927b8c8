/*
 * Runs killAtEveryStep twice, once for each way the other workstation reaches the shared folder,
 * and seeds a fresh root for every step.
 */
#include "support/sharedfolderkills.h"

#include "support/failuresweeps.h"

#include <gtest/gtest.h>

#include <QDir>

namespace rova::test {

void killWithSharedFolderAtEveryStep(const SharedFolderKills& kills,
    const std::function<void(const QString& root, bool elsewhere, bool finished)>& check,
    int atLeast)
{
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "the shared folder at another path" : "at the same path");
        // The seeding lambda sets root before each child runs, and the check then reads the same
        // try's root.
        QString root;
        const int killed = killAtEveryStep(
            kills.childTest, kills.variable,
            [&](int step) {
                const QString tryFolder
                    = QDir(kills.tries).filePath(QStringLiteral("kill-%1-%2").arg(elsewhere).arg(step));
                root = kills.rootIn ? kills.rootIn(tryFolder) : tryFolder;
                for (const QString& folder : kills.folders)
                    copyFolderFiles(QDir(kills.pristine).filePath(folder), QDir(root).filePath(folder));
                return QStringLiteral("%1|%2").arg(root).arg(step);
            },
            [&](bool finished) { check(root, elsewhere, finished); });
        EXPECT_GE(killed, atLeast);
    }
}

} // namespace rova::test
