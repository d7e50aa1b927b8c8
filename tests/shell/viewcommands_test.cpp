// The 表示 menu's 明細の画像 and the ﾏｽﾀ menu's 品種, reached from the main window.

#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/clipboard.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

namespace rova::editor::test {
namespace {

using ViewCommands = MainWindowTest;

/// Opens the menu bar's menu titled `title` as the user does and closes it again, so the
/// main window has brought its commands up to date.
void openMenu(shell::MainWindow& main, const QString& title)
{
    // Compares each top-level menu entry's text exactly, accelerator mark included. Popping the
    // menu up and hiding it at once is enough for the main window to bring its commands' enabled
    // state up to date.
    for (QAction* entry : main.menuBar()->actions()) {
        if (entry->text() == title && entry->menu()) {
            entry->menu()->popup(QPoint(0, 0));
            entry->menu()->hide();
            return;
        }
    }
    // Reached only when no entry has this title or the entry has no menu; the failure message
    // names the title.
    FAIL() << title.toStdString();
}

TEST_F(ViewCommands, LinePictureFollowsTheDetailPageAndStoresIntoTheCurrentLine)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    // One detail line, so the detail page has a current line to give a picture to.
    content.lines = {testLine(0, 1, 6001, "2", "100")};
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(QStringLiteral("画像.qi6"), content));
    QAction& picture = *main->command(QStringLiteral("MnImage"));
    const QString view = QStringLiteral("表示(&V)");

    // The cover page comes first, and the menu is reopened after each page change so the command's
    // state follows that page.
    rova::test::namedChild<QAction>(window, "K2").trigger(); // 表紙
    openMenu(*main, view);
    EXPECT_FALSE(picture.isEnabled()) << "the cover page has no current line";
    rova::test::namedChild<QAction>(window, "K3").trigger(); // 明細
    openMenu(*main, view);
    ASSERT_TRUE(picture.isEnabled());

    // A 40 by 30 red image goes on the clipboard for the dialog's paste button to take.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ui::Clipboard::setImage(red);
    QString caption;
    // The handler runs when the FrImage dialog opens. It records its title, pastes and confirms,
    // and its return value stands for the dialog's result.
    ui.dialogs().on(QStringLiteral("FrImage"), [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        rova::test::namedChild<QToolButton>(dialog, "BtPaste").click();
        rova::test::namedChild<QToolButton>(dialog, "BtOk").click();
        return dialog.result();
    });
    picture.trigger();
    // After the trigger returns, the lines table's current row is the line the picture was stored
    // into.
    db::Table& lines = window.document().lines();
    EXPECT_EQ(caption, lines.field(fld::fMei).asString()) << "the window is named after the line";
    // The stored bytes are checked only for their leading two-byte prefix.
    EXPECT_TRUE(lines.field(fld::fImage).asBytes().startsWith("\xFF\xD8"));
    // Clears the modified flag, so the edited document is not left marked as changed when the test
    // ends.
    window.document().setModified(false);
}

TEST_F(ViewCommands, AnEmptyWorkItemHasNoLinePicture)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    // No detail lines at all, so even the detail page has no current line.
    content.lines.clear();
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(QStringLiteral("空.qi6"), content));
    rova::test::namedChild<QAction>(window, "K3").trigger();
    openMenu(*main, QStringLiteral("表示(&V)"));
    EXPECT_FALSE(main->command(QStringLiteral("MnImage"))->isEnabled());
    window.document().setModified(false);
}

TEST_F(ViewCommands, ItemKindsOpenTheItemsManagerOnItsKindsPage)
{
    rova::test::UiScript ui;
    auto main = showMain();
    QString page;
    // The handler reads the current tab's title and rejects the dialog, so nothing is changed.
    ui.dialogs().on("FrmHin", [&](QDialog& dialog) {
        auto& pages = rova::test::namedChild<QTabWidget>(dialog, "PgcHin");
        page = pages.tabText(pages.currentIndex());
        return int(QDialog::Rejected);
    });
    QAction& kinds = *main->command(QStringLiteral("MnHsy2"));
    // Asserted first because a disabled QAction ignores trigger(), and the page check would then
    // fail only on an empty title.
    ASSERT_TRUE(kinds.isEnabled());
    kinds.trigger();
    EXPECT_EQ(page, QStringLiteral("品種登録"));
}

} // namespace
} // namespace rova::editor::test
