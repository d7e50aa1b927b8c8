// The editor's 見積書ﾃｷｽﾄ出力 and 送信 open the text export dialog and the mail choice over the
// estimate the editor shows; the frame's ﾒｰﾙ送信 button reaches 送信.

#include "support/mainwindowfixture.h"

#include "features/editor/estimateeditor.h"
#include "formats/demoestimate.h"
#include "support/uiscript.h"

#include <QAction>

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

} // namespace
} // namespace rova::editor::test
