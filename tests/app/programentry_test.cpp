#include "app/datamodulestartup.h"
#include "app/programentry.h"
#include "app/splashwindow.h"
#include "documents/datamodule.h"
#include "model/inikeys.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/os/inifile.h"
#include "platform/os/singleinstancelock.h"
#include "support/childtest.h"
#include "support/installationfolder.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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

constexpr const char* kRunningCopyVariable = "ROVA_RUNNING_COPY_INSTALLATION";

/// In a child: a copy of the program on the installation the parent names, started as another
/// user starts it (its own instance lock), running until the parent is done. `openEstimate`:
/// it has an estimate's header in its work tables meanwhile.
void runCopyOfTheProgram(bool openEstimate)
{
    const QString installation = qEnvironmentVariable(kRunningCopyVariable);
    if (installation.isEmpty())
        GTEST_SKIP() << "runs as a child of the tests of a second copy on one installation";
    test::UiScript ui;
    DataModule module(StartupOptions::inFolder(installation));
    ASSERT_EQ(StartDataModule(module), 0);
    db::Table& header = module.TblKen();
    if (openEstimate) {
        header.open();
        header.append();
        header.field(fld::fMisNo).setAsString(u"FrmMis"_s);
        header.post();
    }
    test::touch(installation + u"/holding"_s);
    ASSERT_TRUE(test::waitFor([&] { return QFile::exists(installation + u"/done"_s); }));
    header.open();
    EXPECT_EQ(header.recordCount(), openEstimate ? 1 : 0) << "the work tables are as they were";
}

TEST(RunningCopyChild, KeepsAnEstimateOpen)
{
    runCopyOfTheProgram(true);
}

TEST(RunningCopyChild, HasNothingOpen)
{
    runCopyOfTheProgram(false);
}

/// A copy of the program started in a child on `installation` by the test `childTest`, once
/// it has started.
std::unique_ptr<QProcess> startRunningCopy(const QString& childTest, const QString& installation)
{
    auto running = test::startChildTest(childTest, kRunningCopyVariable, installation);
    EXPECT_TRUE(test::waitForChildSign({running.get()}, [&] {
        return QFile::exists(installation + u"/holding"_s);
    })) << running->readAllStandardOutput().toStdString();
    return running;
}

QString workFolderOf(const QString& installation)
{
    return QDir::toNativeSeparators(
        os::IniFile(StartupOptions::inFolder(installation).iniFile)
            .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
                QString::fromLatin1(model::inikeys::kWorkFolder)));
}

// Another copy of the program (another user's, past the instance lock) runs on the
// installation, whatever it has open: a second start on that installation says so and ends
// before its main window, taking nothing of the first copy's work tables.
TEST_F(ProgramEntryTest, ASecondCopyOnTheInstallationIsRefusedAndTakesNothing)
{
    for (const QString& childTest :
        {u"RunningCopyChild.KeepsAnEstimateOpen"_s, u"RunningCopyChild.HasNothingOpen"_s}) {
        SCOPED_TRACE(childTest.toStdString());
        const test::InstallationFolder installation;
        const auto running = startRunningCopy(childTest, installation.path());
        test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);

        EXPECT_EQ(ProgramEntry(
                      closingWindow(), StartupOptions::inFolder(installation.path()), temp.path())
                      .run(),
            0);

        EXPECT_EQ(windowsMade, 0);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, ui::MsgKind::Error);
        EXPECT_EQ(ui.messages()[0].text,
            u"作業ﾌｫﾙﾀﾞ '%1' "
            u"のﾃｰﾌﾞﾙは、同じｲﾝｽﾄｰﾙ先で起動している別のﾛｳﾞｧ6が使用中のため、起動できません。"
            u"\r\n先に起動しているﾛｳﾞｧ6を終了してから、もう一度起動してください。"_s.arg(
                workFolderOf(installation.path())));
        EXPECT_EQ(theDataModule, nullptr);
        EXPECT_TRUE(lockIsFree());
        test::touch(installation.path() + u"/done"_s);
        ASSERT_TRUE(test::waitForEnd(*running));
        EXPECT_EQ(running->exitCode(), 0) << running->readAllStandardOutput().toStdString();
    }
}

// The copy holds its work folder to its end however it ends: once it was killed, the next start
// on the installation runs.
TEST_F(ProgramEntryTest, AKilledCopyLeavesItsWorkFolderToTheNextStart)
{
    const test::InstallationFolder installation;
    const auto running
        = startRunningCopy(u"RunningCopyChild.HasNothingOpen"_s, installation.path());
    const StartupOptions startup = StartupOptions::inFolder(installation.path());
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    ASSERT_EQ(ProgramEntry(closingWindow(), startup, temp.path()).run(), 0);
    ASSERT_EQ(windowsMade, 0) << "refused while the copy runs";

    running->kill();
    ASSERT_TRUE(test::waitForEnd(*running));
    EXPECT_EQ(ProgramEntry(closingWindow(), startup, temp.path()).run(), 0);

    EXPECT_EQ(windowsMade, 1);
    EXPECT_EQ(ui.messages().size(), 1u) << "only the refusal while it ran";
}

} // namespace
