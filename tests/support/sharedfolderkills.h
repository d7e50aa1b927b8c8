#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace rova::test {

/// A kill test of a command that writes a workstation's own folder and a folder it shares with
/// another workstation: the child test run (killAtEveryStep), its variable, the root holding
/// the seeded folders, the names of the folders below a root that each try copies, where the
/// tries are made, and what a try's folder gets first and where its root is then (the try's
/// folder itself when none is given).
struct SharedFolderKills {
    QString childTest;
    const char* variable = nullptr;
    QString pristine;
    QStringList folders;
    QString tries;
    std::function<QString(const QString& tryFolder)> rootIn;
};

/// Kills the child at every step in turn, twice: with the other workstation reaching the shared
/// folder at the same path and at another (OtherWorkstationView). Each try copies the folders
/// from `kills.pristine` into a fresh root, the child's request being "ROOT|STEP"; after each
/// child `check(root, elsewhere, finished)` looks at what it left. Each run kills at least
/// `atLeast` children.
void killWithSharedFolderAtEveryStep(const SharedFolderKills& kills,
    const std::function<void(const QString& root, bool elsewhere, bool finished)>& check,
    int atLeast);

} // namespace rova::test
