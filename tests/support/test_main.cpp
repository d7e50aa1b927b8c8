#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// Every test program runs inside an offscreen Qt application with its own
// throw-away configuration and data folders, so no test touches the user's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
