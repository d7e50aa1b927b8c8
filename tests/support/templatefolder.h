#pragma once

#include <QString>

#include <functional>

namespace rova::test {

/// Fixtures that are costly to build and cheap to copy (a first start's installation, empty
/// table files) are built once per build of a test program and kept in the build tree, so
/// that every process of the program (ctest runs each test in a process of its own) copies
/// the same one. The first process to need a folder builds it aside and renames it into
/// place; a folder in place never changes, and tests work on copies of it.
///
/// The folder `name` of this build of the program, made by `build` into an empty folder when
/// it is not there yet. Fails (throws) when building it fails the running test.
QString templateFolder(const QString& name, const std::function<void(const QString&)>& build);

/// Copies the files and folders below `from` into the folder `to` (made when missing), but not
/// the folders' ids (`.rova6-locks/FOLDER.id` of any folder below it): each copy is another folder.
void copyFolder(const QString& from, const QString& to);

} // namespace rova::test
