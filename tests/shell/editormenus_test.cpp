// The editor's popup of the detail grid and the cover page's boxes (PopMn2) and 条件名変更.

#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "model/schema/fieldnames.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

namespace rova::editor::test {
namespace {

using EditorPopups = MainWindowTest;

TEST_F(EditorPopups, TheGridPopupRepeatsTheEditMenuAndFollowsTheLinePropertiesButton)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines = {testLine(0, 1, 6001, "2", "100"), testLine(0, 2, 91001, "0", "0")};
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(QStringLiteral("右.qi6"), content));
    rova::test::namedChild<QAction>(window, "K3").trigger(); // 明細
    QMenu& popup = rova::test::namedChild<QMenu>(window, "PopMn2");
    // Looks up a popup item by its object name among the editor window's children each time it is
    // called.
    const auto item = [&window](const char* name) -> QAction& {
        return rova::test::namedChild<QAction>(window, name);
    };
    for (int gyoNo : {1, 2}) {
        SCOPED_TRACE(gyoNo);
        window.document().lines().first();
        if (gyoNo == 2)
            window.document().lines().next();
        ASSERT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), gyoNo);
        popup.popup(QPoint(0, 0));
        // Refreshes the frame's commands after the popup opens, so SpPEdit and MnPEdit2 are
        // compared for the same current line.
        main->refreshCommands();
        EXPECT_EQ(item("MnPEdit2").isEnabled(), main->command(QStringLiteral("SpPEdit"))->isEnabled());
        EXPECT_EQ(item("MnPEdit2").isEnabled(), gyoNo == 1) << "a subtotal line has no properties";
        // Hidden so the next pass opens the popup afresh.
        popup.hide();
    }
    // The 編集 items are the 編集 menu's own actions, with their shortcuts shown in the menu
    // only.
    QStringList ids;
    // Separators are recorded as "-", so the expected list checks both the item order and where
    // the groups break.
    for (QAction* action : popup.actions())
        ids << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(ids, (QStringList{"Undo1", "-", "Cut1", "Copy1", "Paste1", "Delete1", "-",
                       "SelectAll1", "-", "MnHani2", "MnPEdit2"}));
    for (const char* id : {"Undo1", "Cut1", "Copy1", "Paste1", "Delete1", "SelectAll1"}) {
        // contains compares pointers, so the popup must hold the very QAction objects of the Edit1
        // menu.
        EXPECT_TRUE(rova::test::namedChild<QMenu>(window, "Edit1").actions().contains(&item(id)));
        EXPECT_FALSE(item(id).isShortcutVisibleInContextMenu()) << id;
    }
    // It opens on the grid and on the cover page's boxes.
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("DBGrd1"))->contextMenuPolicy(),
        Qt::CustomContextMenu);
    // With CustomContextMenu the widget emits a request signal instead of showing Qt's default
    // menu.
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("DBMemo1"))->contextMenuPolicy(),
        Qt::CustomContextMenu);
    window.document().setModified(false);
}

// 条件名変更 opens the condition-name master as a chooser over the estimate's header.
TEST_F(EditorPopups, ConditionNameChangeOpensTheChooser)
{
    rova::test::UiScript ui;
    QString title;
    // Records the chooser's title and rejects it, so no condition name is chosen.
    ui.dialogs().on(QStringLiteral("FrmJMei"), [&title](QDialog& d) {
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("条件.qi6")));
    QAction& change = rova::test::namedChild<QAction>(*main->activeEditor(), "MnJyo");
    ASSERT_TRUE(change.isEnabled());
    change.trigger();
    // The title stays empty unless FrmJMei was shown, so this also checks that the dialog opened.
    EXPECT_EQ(title, QStringLiteral("条件名選択"));
}

} // namespace
} // namespace rova::editor::test
