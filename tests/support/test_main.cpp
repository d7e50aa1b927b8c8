#include "programhome.h"
#include "uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHashSeed>

// Every test program runs inside an offscreen Qt application with its own
// throw-away home, configuration and data folders, so no test touches the user's
// or writes beside the working directory.
// A message box or dialog that no UiScript answers fails the test instead of
// waiting for a click that never comes.
int main(int argc, char** argv)
{
    // As the program and the tool: a PDF of the same pages has the same bytes.
    QHashSeed::setDeterministicGlobalSeed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    rova::test::makeProgramHome();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    rova::test::failOnUnscriptedUi();
    return RUN_ALL_TESTS();
}
