#include "app/programentry.h"
#include "app/splashwindow.h"
#include "documents/datamodule.h"
#include "platform/os/singleinstancelock.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QTimer>

using namespace rova;
using namespace rova::app;
using namespace rova::documents;
using namespace Qt::StringLiterals;

namespace {

class ProgramEntryTest : public ::testing::Test {
protected:
    test::TempDir temp;
    StartupOptions options = StartupOptions::inFolder(temp.path());
    int windowsMade = 0;

    /// A main window that closes itself as soon as the message loop runs, after checking
    /// that the data module lives and the splash form is gone.
    ProgramEntry::MainWindowFactory closingWindow()
    {
        return [this]() -> std::unique_ptr<QWidget> {
            ++windowsMade;
            EXPECT_NE(theDataModule, nullptr);
            auto window = std::make_unique<QMainWindow>();
            window->setObjectName(u"FrmMain"_s);
            QTimer::singleShot(0, window.get(), [w = window.get()] {
                EXPECT_EQ(theSplashWindow, nullptr);
                w->close();
            });
            return window;
        };
    }

    bool lockIsFree() const
    {
        os::SingleInstanceLock probe(u"rova6.0"_s, temp.path());
        return probe.tryAcquire();
    }
};

TEST_F(ProgramEntryTest, SecondInstanceEndsSilently)
{
    os::SingleInstanceLock running(u"rova6.0"_s, temp.path());
    ASSERT_TRUE(running.tryAcquire());
    test::UiScript ui;

    EXPECT_EQ(ProgramEntry(closingWindow(), options, temp.path()).run(), 0);

    EXPECT_EQ(windowsMade, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(QFile::exists(options.iniFile)) << "the data module never started";
}

TEST_F(ProgramEntryTest, StartRunsTheLoopAndShutsDownInOrder)
{
    test::UiScript ui;

    EXPECT_EQ(ProgramEntry(closingWindow(), options, temp.path()).run(), 0);

    EXPECT_EQ(windowsMade, 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32).isNull())
        << "every window shows the program's icon, not Qt's";
    EXPECT_EQ(theDataModule, nullptr);
    EXPECT_EQ(theSplashWindow, nullptr);
    EXPECT_TRUE(lockIsFree());
}

TEST_F(ProgramEntryTest, FailedStartShowsItsMessageAndMakesNoMainWindow)
{
    options.printerNames = [] { return QStringList(); };
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);

    EXPECT_EQ(ProgramEntry(closingWindow(), options, temp.path()).run(), 0);

    EXPECT_EQ(windowsMade, 0);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(theDataModule, nullptr);
    EXPECT_EQ(theSplashWindow, nullptr);
    EXPECT_TRUE(lockIsFree());
}

TEST_F(ProgramEntryTest, ErrorDuringStartIsShownAndEverythingIsReleased)
{
    options.installationRoot = temp.file(u"blocked"_s);
    QFile blocker(options.installationRoot);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);

    EXPECT_EQ(ProgramEntry(closingWindow(), options, temp.path()).run(), 1);

    EXPECT_EQ(windowsMade, 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(u"\r\n"_s));
    EXPECT_EQ(theDataModule, nullptr);
    EXPECT_EQ(theSplashWindow, nullptr);
    EXPECT_TRUE(lockIsFree());
}

} // namespace
