#pragma once

#include "support/tempdir.h"

#include <QString>

namespace rova::test {

/// Puts into `folder` the installation a first start sets up on
/// documents::StartupOptions::inFolder(folder): the INI file naming the default installation's
/// folders, and that installation with every table and its first rows. It is a copy of the
/// installation of one first start made once per build of the test program (see
/// templateFolder), its folders pointed at `folder`; a data module started on it takes the
/// path of every start after the first.
void copyInstallationInto(const QString& folder);

/// copyInstallationInto(`folder`); the installation's root, where its work, masters and items
/// folders lie.
QString installationRootIn(const QString& folder);

/// Starts a data module on the installation in `folder` as the program starts (a start after
/// the first) and expects it to go on without a message; the running test's data module, if it
/// has one, stays the program's.
void expectDataModuleStarts(const QString& folder);

/// A temporary folder holding, from the start, the installation of a first start on it
/// (copyInstallationInto).
class InstallationFolder : public TempDir {
public:
    InstallationFolder();
};

} // namespace rova::test
