// The ﾍﾙﾌﾟ menu and the separate programs of the ﾂｰﾙ menu.

#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "features/editor/window/estimateeditor.h"
#include "platform/os/registry.h"
#include "platform/os/shell.h"
#include "shell/helpcommands.h"
#include "support/uiscript.h"
#include "support/waitbound.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

namespace rova::editor::test {
namespace {

/// Records what the program hands to the desktop to open.
class OpenedUrls {
public:
    // Installs a handler that records each URL and reports it opened, keeping the handler it
    // replaces so the destructor can put it back.
    OpenedUrls()
        : previous_(os::Shell::setOpenHandler([this](const QUrl& url) {
            urls.append(url);
            return true;
        }))
    {
    }
    // Puts the earlier handler back, so one test's recording does not reach the next test; nested
    // recorders must end in reverse order for this to hold.
    ~OpenedUrls() { os::Shell::setOpenHandler(previous_); }
    // Every URL handed to the desktop while this object lives, in the order the program sent them.
    QList<QUrl> urls;

private:
    os::Shell::OpenHandler previous_;
};

using HelpCommands = MainWindowTest;

// With no help file in the program folder the user gets a message and nothing opens; once a file
// of that name exists, the command opens it.
TEST_F(HelpCommands, TheHelpFileOpensWhenInstalledAndElseTheUserIsTold)
{
    OpenedUrls opened;
    rova::test::UiScript ui;
    auto main = showMain();
    // The answer is queued before the trigger so the message box closes as soon as it is shown.
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("SearchforHelpOn1"))->trigger();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\nﾍﾙﾌﾟﾌｧｲﾙがインストールされていません。"));
    EXPECT_TRUE(opened.urls.isEmpty());

    // An empty file is enough: the command only needs a file of this name in the program folder.
    const QString help = QDir(main->options().programFolder).filePath(QStringLiteral("rova_v6help.CHM"));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    main->command(QStringLiteral("SearchforHelpOn1"))->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    // Comparing QFileInfo rather than strings lets the two paths match even when they are spelled
    // differently.
    EXPECT_EQ(QFileInfo(opened.urls[0].toLocalFile()), QFileInfo(help));
}

// The address is a setting; only a web address reaches the browser.
TEST_F(HelpCommands, TheSupportPageIsTheWebAddressOfTheSetting)
{
    // Only the http and https addresses reach the browser; an empty setting, other schemes and a
    // bare host name get the message instead.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {{"", false}, {"https://support.example.jp/rova/", true},
        {"http://support.example.jp", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"support.example.jp", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The setting is written before the frame is made, so each case's frame sees its own
        // address.
        os::Registry(os::Registry::programSection, options().registryFile)
            .writeString(QString::fromLatin1(shell::kSupportPageValue), QString::fromLatin1(c.address));
        OpenedUrls opened;
        rova::test::UiScript ui;
        auto main = showMain();
        // Ok is queued only where a message is expected, so a case that should open never has a
        // reply waiting.
        if (!c.opens)
            ui.answer(ui::MsgResult::Ok);
        main->command(QStringLiteral("N16"))->trigger();
        if (c.opens) {
            // Exactly one URL, unchanged from the setting.
            EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(QString::fromLatin1(c.address))});
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_TRUE(opened.urls.isEmpty());
            EXPECT_EQ(ui.onlyMessage(),
                QStringLiteral("\r\nｻﾎﾟｰﾄ ﾎｰﾑﾍﾟｰｼﾞのｱﾄﾞﾚｽが設定されていません。"));
        }
    }
}

TEST_F(HelpCommands, VersionInformationShowsTheVersionWindow)
{
    rova::test::UiScript ui;
    // Rejecting the version window closes it at once; shown() still lists its name.
    ui.dialogs().reject(QStringLiteral("FrmSpr"));
    auto main = showMain();
    main->command(QStringLiteral("About1"))->trigger();
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("FrmSpr")});
}

// The editor's ﾌﾟﾘﾝﾀ設定 is the frame's printer dialog; its choice stays for the next time.
TEST_F(HelpCommands, PrinterSetupOfTheEditorKeepsTheChoice)
{
    rova::test::UiScript ui;
    // The printer dialog is answered with two copies and accepted, and the frame's printer must
    // then keep that choice.
    ui.dialogs().on(QStringLiteral("PrtDlg1"), [](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("EdCopies"))->setValue(2);
        return int(QDialog::Accepted);
    });
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("印刷.qi6")));
    QAction* setup = main->activeEditor()->findChild<QAction*>(QStringLiteral("Print1"));
    ASSERT_TRUE(setup && setup->isEnabled());
    setup->trigger();
    EXPECT_EQ(main->printer().choice().copies, 2);
    EXPECT_FALSE(main->printer().name().isEmpty());
}

/// Installs a stand-in for a separate program that leaves a file when it runs.
QString installProgram(const QString& folder, const QString& name)
{
    // Writes a shell script at folder/name that, when run, creates name + ".ran" next to itself,
    // and returns the path of that marker file.
    const QString path = QDir(folder).filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // dirname of $0 puts the marker beside the script whatever the working directory of the
    // started program is.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/" + name.toUtf8() + ".ran\"\n");
    script.close();
    // The owner's execute bit is what lets the program start the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path + QStringLiteral(".ran");
}

// Before the program exists the command only reports it; afterwards it starts it and the frame
// stays open.
TEST_F(HelpCommands, TheLayoutDesignerStartsBesideTheProgramAndAMissingOneIsReported)
{
    rova::test::UiScript ui;
    auto main = showMain();
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("N2"))->trigger();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\nLayDesign6.exe が見つかりません。"));

    const QString ran = installProgram(main->options().programFolder, QStringLiteral("LayDesign6"));
    main->command(QStringLiteral("N2"))->trigger();
    // The program runs on its own, so the test waits up to the bound for its marker file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ran), rova::test::kWaitBoundMs);
    EXPECT_TRUE(main->isVisible()) << "the program goes on";
}

// A converter runs only after the program closed; a cancelled save prompt keeps it open.
TEST_F(HelpCommands, AConverterAsksClosesTheProgramThenStarts)
{
    rova::test::UiScript ui;
    auto main = showMain();
    ui.answer(ui::MsgResult::Ok);
    // The missing program is reported before the frame asks or closes anything.
    main->command(QStringLiteral("K1"))->trigger();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\nMstMigrate601.exe が見つかりません。"))
        << "reported before anything closes";
    EXPECT_TRUE(main->isVisible());

    const QString ran
        = installProgram(main->options().programFolder, QStringLiteral("MstMigrate601.exe"));
    // A modified estimate makes closing the frame ask whether to save it.
    main->NewEstimate();
    main->activeEditor()->document().setModified(true);
    // The first run is declined at the confirmation, so nothing closes.
    ui.answer(ui::MsgResult::No); // not now
    main->command(QStringLiteral("K1"))->trigger();
    // Yes to the confirmation, then Cancel to the save prompt, stops the close, and the converter
    // must not start.
    ui.answer(ui::MsgResult::Yes);
    ui.answer(ui::MsgResult::Cancel); // the estimate's save prompt
    main->command(QStringLiteral("K1"))->trigger();
    EXPECT_TRUE(main->isVisible());
    // Gives a wrongly started program time to leave its marker before checking for it.
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(ran));

    // Yes, then No to the save prompt, closes the frame without saving, and only then does the
    // converter run.
    ui.answer(ui::MsgResult::Yes);
    ui.answer(ui::MsgResult::No); // closes without saving
    main->command(QStringLiteral("K1"))->trigger();
    EXPECT_FALSE(main->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ran), rova::test::kWaitBoundMs);
    // The second recorded message is the confirmation asked before closing.
    EXPECT_EQ(ui.messages().at(1).text,
        QStringLiteral("\r\nロヴァを終了してから変換処理を行います。続行しますか？"));
}

} // namespace
} // namespace rova::editor::test
