#pragma once

#include <QString>

namespace rova::test {

/// Gives the test program a home of its own: HOME and the XDG folders point below one
/// temporary folder, removed when the program ends, and Qt's test-mode folders are made
/// there. What lands in a home (the trash, the test-mode configuration, caches) stays there,
/// whatever the working directory and even where HOME was not set. Made by the shared main
/// before the application object.
void makeProgramHome();

/// The program's own home folder.
QString programHome();

} // namespace rova::test
