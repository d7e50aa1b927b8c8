#pragma once

#include <QString>

namespace rova::test {

/// Puts into `folder` the installation a first start sets up on
/// documents::StartupOptions::inFolder(folder): the INI file naming the default installation's
/// folders, and that installation with every table and its first rows. It is a copy of one set
/// up once per build of the test program (see templateFolder), its folders pointed at
/// `folder`; a data module started on it takes the path of every start after the first.
void copyInstallationInto(const QString& folder);

} // namespace rova::test
