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

/// A temporary folder holding, from the start, the installation of a first start on it
/// (copyInstallationInto).
class InstallationFolder : public TempDir {
public:
    InstallationFolder();
};

} // namespace rova::test
