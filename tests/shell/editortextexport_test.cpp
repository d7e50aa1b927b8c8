// The editor's 見積書ﾃｷｽﾄ出力 and 送信 open the text export dialog and the mail choice over the
// estimate the editor shows; the frame's ﾒｰﾙ送信 button reaches 送信.

#include "support/mainwindowfixture.h"

#include "features/editor/window/estimateeditor.h"
#include "formats/demoestimate.h"
#include "platform/os/mailprogram.h"
#include "platform/os/shell.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace rova::editor::test {
namespace {

using EditorTextExport = MainWindowTest;

TEST_F(EditorTextExport, FileMenuOpensTheExportDialogAndTheMailChoice)
{
    const struct {
        const char* action;
        const char* dialog;
    } cases[] = {{"MnExp", "FrmExp"}, {"Send1", "FrSelMail"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        rova::test::UiScript ui;
        ui.dialogs().reject(QString::fromLatin1(c.dialog));
        auto main = showMain();
        // Totals that agree with the lines: 見積書ﾃｷｽﾄ出力 checks them first.
        main->OpenEstimateFile(writeEstimate(QStringLiteral("見積T.qi6"), formats::demoEstimate()));
        QAction* action
            = main->editorWindows().last()->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(ui.dialogs().shown(), QStringList{QString::fromLatin1(c.dialog)});
    }
}

// The frame's ﾒｰﾙ送信 button is the active editor's 送信; with no editor it is disabled.
TEST_F(EditorTextExport, TheMailButtonSendsTheActiveEstimate)
{
    rova::test::UiScript ui;
    ui.dialogs().reject(QStringLiteral("FrSelMail"));
    auto main = showMain();
    QAction* mail = main->command(QStringLiteral("SpMail"));
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(mail->isEnabled());
    main->OpenEstimateFile(writeEstimate(QStringLiteral("見積M.qi6")));
    ASSERT_TRUE(mail->isEnabled());
    mail->trigger();
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("FrSelMail")});
}

// 送信 as body text on a desktop without xdg-email: the mailto: link carries the export's
// lines, each ended by an encoded line break, the last one too.
TEST_F(EditorTextExport, TheMailedBodyEndsEveryLineWithABreak)
{
    rova::test::UiScript ui;
    const os::MailProgram::Desktop previousDesktop = os::MailProgram::setDesktop(
        {[](const QString&) { return false; }, [] { return QString(); },
            [](const QString&, const QStringList&) { return false; }});
    QList<QUrl> links;
    const os::Shell::OpenHandler previousOpen = os::Shell::setOpenHandler([&](const QUrl& url) {
        links.append(url);
        return true;
    });
    ui.dialogs().on("FrSelMail", [](QDialog& choice) {
        choice.findChild<QWidget*>(QStringLiteral("RbMail"))
            ->findChildren<QRadioButton*>()
            .at(0)
            ->click();
        choice.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return choice.result();
    });
    ui.dialogs().on("FrmExp", [](QDialog& exportDialog) {
        exportDialog.findChild<QPushButton*>(QStringLiteral("BtnMail"))->click();
        return exportDialog.result();
    });
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("見積B.qi6")));
    main->command(QStringLiteral("SpMail"))->trigger();
    os::MailProgram::setDesktop(previousDesktop);
    os::Shell::setOpenHandler(previousOpen);

    ASSERT_EQ(links.size(), 1);
    const QByteArray link = links[0].toEncoded();
    EXPECT_TRUE(link.endsWith("%0D%0A")) << link.right(40).data();
    const QString body = QUrl::fromPercentEncoding(link.mid(link.indexOf("&body=") + 6));
    const QStringList lines = body.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line has its break";
    EXPECT_FALSE(lines.at(lines.size() - 2).isEmpty()) << "and only one";
}

} // namespace
} // namespace rova::editor::test
