/*
 * Drives the estimate editor through its main window as a user would. Each test writes an estimate
 * file and opens it through the EditorTest fixture. It then triggers menu actions by object name
 * and checks the document's modified flag, the file's bytes, the "~=" work files and the messages
 * UiScript records. Answers for message boxes and the save dialog are set on the UiScript before
 * the command that raises them. The fixture keeps one main window across open() calls and
 * remembers the path it wrote last.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "controls/recordgrid.h"
#include "documents/estimatefilereplacement.h"
#include "features/editor/coverpage.h"
#include "features/editor/linefieldsettings.h"
#include "model/schema/tablenames.h"
#include "platform/ui/statuspanels.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace rova::editor::test {
namespace {

using ui::MsgResult;

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal. The tests compare these snapshots to tell whether a save touched the file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Files of the folder whose names begin with "~=".
QStringList workFiles(const QString& folder)
{
    // Only plain files match, so folders named "~=..." are not listed. The tests expect this list
    // to be empty once a save has finished.
    return QDir(folder).entryList({QStringLiteral("~=*")}, QDir::Files);
}

/// Runs a menu command of the window as the user does.
void run(EstimateEditor& window, const char* command)
{
    // The action is found by its object name among the window's children, so `command` must name
    // an action the window holds.
    window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
}

// Holds one main window for the whole test, made on the first open(), and the path of the estimate
// written last.
class EditorTest : public MainWindowTest {
protected:
    /// Opens the estimate file `name` (written first) in a shown main window.
    EstimateEditor& open(const QString& name)
    {
        // Each call writes a new file and replaces `path`, so later byte checks refer to the
        // estimate opened most recently.
        path = writeEstimate(name);
        // Later calls reuse the window, so several editors can be open in it at once.
        if (!main)
            main = showMain();
        main->OpenEstimateFile(path);
        EXPECT_FALSE(main->editorWindows().isEmpty());
        // The editor just opened is taken as the last one in the window's list.
        return *main->editorWindows().last();
    }

    /// Reads the header field of `file` back by opening it in the window.
    QString savedHeaderValue(const QString& file, const char* field)
    {
        // Opens a second editor on the saved file, so the value comes from disk and not from the
        // editor that saved it.
        main->OpenEstimateFile(file);
        EstimateEditor* window = main->editorWindows().last();
        const QString value
            = window->document().header().field(QString::fromLatin1(field)).asString();
        // This editor was never changed, so closing it must succeed without a save question.
        EXPECT_TRUE(window->parentWidget()->close());
        // The value has already been copied out, so the frame can go, and with it the editor and
        // its document.
        delete window->parentWidget();
        return value;
    }

    // Null until the first open().
    std::unique_ptr<shell::MainWindow> main;
    QString path;
};

TEST_F(EditorTest, CreationSetsTheFieldSettingsAndState)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("a.qi6"));
    // A fresh editor starts with errorColumn at 999 and no cell edit active.
    EXPECT_EQ(window.editState().errorColumn, 999);
    EXPECT_FALSE(window.editState().cellEditActive);
    EXPECT_FALSE(rova::test::namedChild<QAction>(window, "MnDEdit").isChecked());
    // The detail grid reads the document's line source and selects whole rows, several at once,
    // but does not edit cells in place.
    EXPECT_EQ(detailGrid(window).dataSource(), &window.document().lineSource());
    EXPECT_TRUE(detailGrid(window).options().testFlag(ui::DataGridOption::RowSelect));
    EXPECT_TRUE(detailGrid(window).options().testFlag(ui::DataGridOption::MultiSelect));
    EXPECT_FALSE(detailGrid(window).options().testFlag(ui::DataGridOption::Editing));
    // Each tuple holds a field name, its display title, its width and its display format. A width
    // of 0 skips the width check, as for the last two fields.
    const std::tuple<const char*, const char*, int, const char*> fields[]
        = {{fld::fHinban, "品　番", 16, ""}, {fld::fMei, "名　　称", 40, ""},
            {fld::fKin, "金  額", 11, ""}, {fld::fKake, "歩掛", 7, "0.0000;;#.####"},
            {fld::fGen, "原価金額", 11, "#,###"}, {fld::fEKei1, "その他１", 0, "#,###"},
            {fld::fEGen2, "その他２原価", 0, "#,###"}};
    for (const auto& [name, title, width, format] : fields) {
        const db::Field& field = window.document().lines().field(QString::fromLatin1(name));
        EXPECT_EQ(field.displayName(), QString::fromUtf8(title)) << name;
        if (width > 0) {
            EXPECT_EQ(field.displayWidth(), width) << name;
        }
        EXPECT_EQ(field.displayFormat(), QString::fromUtf8(format)) << name;
    }
    EXPECT_TRUE(LineFieldSettings::rightAligned(fld::fMTan));
    // Row 0 of StrGrd1 holds titles; columns 10 and 11 are checked.
    EXPECT_EQ(rova::test::namedChild<QTableWidget>(window, "StrGrd1").item(0, 10)->text(),
        QStringLiteral("利益率(%)"));
    EXPECT_EQ(rova::test::namedChild<QTableWidget>(window, "StrGrd1").item(0, 11)->text(),
        QStringLiteral("工　数"));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("0")); // opening shows the top level
    // The test passes both when the file records a creation date and when the panel is empty.
    EXPECT_TRUE(window.coverPage().datePanels().text(0).startsWith(QStringLiteral("作成　"))
        || window.coverPage().datePanels().text(0).isEmpty());
}

TEST_F(EditorTest, SaveReplacesTheFileAndClearsTheChange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("save.qi6"));
    // Taken before the edit, so the test can show that the save rewrote the file.
    const QByteArray before = bytesOf(path);
    editHeader(window, fld::fKMei, QStringLiteral("変更後の工事"));
    EXPECT_TRUE(window.document().isModified());

    // The file already has a path, so Save raises no message.
    run(window, "Save1");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(window.document().isModified());
    EXPECT_NE(bytesOf(path), before);
    // A save that went through leaves no "~=" work file in the estimates folder.
    EXPECT_TRUE(workFiles(estimatesFolder()).isEmpty());
    EXPECT_TRUE(window.coverPage().datePanels().text(1).startsWith(QStringLiteral("修正　")));
    EXPECT_FALSE(main->saveDialogCancelled());

    // Closing asks nothing now; the saved file holds the change.
    EXPECT_TRUE(window.parentWidget()->close());
    // Deleting the frame drops the editor, so the check below reads the field from a new open of
    // the file.
    delete window.parentWidget();
    EXPECT_EQ(savedHeaderValue(path, fld::fKMei), QStringLiteral("変更後の工事"));
}

TEST_F(EditorTest, FailedSavesKeepTheFileAndTheChange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("fail.qi6"));
    editHeader(window, fld::fKMei, QStringLiteral("未保存"));
    // Taken after the edit, which changes only the document, so these are the bytes last written
    // to disk.
    const QByteArray original = bytesOf(path);
    const documents::ReplacementMessages save = documents::ReplacementMessages::forSave();

    // A file of the previous name is in the way.
    const QString previous = documents::EstimateFileReplacement::previousFileOf(path);
    QFile blocker(previous);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("older");
    blocker.close();
    // Ok dismisses the error box.
    ui.answer(MsgResult::Ok);
    run(window, "Save1");
    EXPECT_EQ(ui.messages().back().text, save.previousNameTaken + previous);
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_TRUE(window.document().isModified());
    // The estimate file keeps its bytes, while the work file written for this save remains beside
    // it.
    EXPECT_EQ(bytesOf(path), original);
    EXPECT_TRUE(QFileInfo::exists(documents::EstimateFileReplacement::workFileOf(path)));
    ASSERT_TRUE(QFile::remove(previous));

    // A folder in place of the file: the close that asked to save is cancelled.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    // Yes answers the save question asked on close, and Ok dismisses the error that follows.
    // Because the save failed, the close is refused.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Ok);
    EXPECT_FALSE(window.parentWidget()->close());
    EXPECT_EQ(ui.messages().back().text, save.previousNotKept);
    EXPECT_TRUE(window.document().isModified());
    // The editor stays open and its header row is still in the header table.
    EXPECT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, window.key()), 1);
    // Clearing the flag means a later close of this window does not ask to save again.
    window.document().setModified(false);
}

TEST_F(EditorTest, SaveAsNamesTheFileAndRefusesOpenOnesAndBadNames)
{
    rova::test::UiScript ui;
    EstimateEditor& first = open(QStringLiteral("first.qi6"));
    const QString firstPath = path;
    // NewEstimate adds an untitled editor, taken as the last one.
    main->NewEstimate();
    EstimateEditor& untitled = *main->editorWindows().last();
    editHeader(untitled, fld::fKMei, QStringLiteral("新しい工事"));

    // Onto the file another window holds.
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), firstPath);
    ui.answer(MsgResult::Yes);
    run(untitled, "SaveAs1");
    // The refusal names the file by its file name only, not by its full path.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("ﾌｧｲﾙ first.qi6 は既に開かれています"));
    EXPECT_TRUE(untitled.document().isModified());

    // A name beginning with 無題, and a name that is only an extension.
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), temp.file(QStringLiteral("無題5.qi6")));
    ui.answer(MsgResult::Ok);
    run(untitled, "SaveAs1");
    // The warning begins with a line break and names the 無題 prefix, not the name that was chosen.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("\r\n無題 はﾌｧｲﾙ名に使用できません"));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Warning);

    // Into a folder that does not exist: the work file cannot be written.
    ui.dialogs().answerFile(
        QStringLiteral("SaveDialog"), temp.file(QStringLiteral("missing/x.qi6")));
    ui.answer(MsgResult::Ok);
    run(untitled, "SaveAs1");
    // With no folder to write into, the message is the Save As set's emptyWorkFile, and the
    // document stays modified.
    EXPECT_EQ(ui.messages().back().text, documents::ReplacementMessages::forSaveAs().emptyWorkFile);
    EXPECT_TRUE(untitled.document().isModified());

    // A chosen name of another extension gets ".qi6" appended.
    const QString chosen = temp.file(QStringLiteral("abc.txt"));
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), chosen);
    run(untitled, "SaveAs1");
    EXPECT_FALSE(untitled.document().isModified());
    EXPECT_TRUE(QFileInfo::exists(chosen + QStringLiteral(".qi6")));
    EXPECT_EQ(untitled.windowTitle(), QStringLiteral("abc.txt"));
    EXPECT_EQ(untitled.document().filePath(), chosen + QStringLiteral(".qi6"));
    EXPECT_FALSE(main->saveDialogCancelled());

    // Save As onto its own file replaces it safely; Save now needs no dialog.
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), chosen + QStringLiteral(".qi6"));
    editHeader(untitled, fld::fKMei, QStringLiteral("二回目"));
    run(untitled, "SaveAs1");
    EXPECT_FALSE(untitled.document().isModified());
    editHeader(untitled, fld::fKMei, QStringLiteral("三回目"));
    // Counting the dialogs shown around Save proves that Save uses the stored path without a
    // dialog.
    const int dialogs = ui.dialogs().shown().size();
    run(untitled, "Save1");
    EXPECT_EQ(ui.dialogs().shown().size(), dialogs);
    EXPECT_FALSE(untitled.document().isModified());
    // After every save above, none of "~=" files is left in the temporary folder.
    EXPECT_TRUE(workFiles(temp.path()).isEmpty());
    // The refused Save As onto first.qi6 left the first window's document unchanged.
    EXPECT_FALSE(first.document().isModified());
}

TEST_F(EditorTest, CloseAnswersNoDropsTheRowsAndTheLastWindowResetsTheFrame)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("close.qi6"));
    const QString key = window.key();
    const QByteArray original = bytesOf(path);
    editHeader(window, fld::fKMei, QStringLiteral("捨てる"));
    // A status text is set so the reset after the last close can be seen.
    main->statusPanels().setText(0, QStringLiteral("入力"));

    // Cancel on the save question keeps the window open.
    ui.answer(MsgResult::Cancel);
    EXPECT_FALSE(window.parentWidget()->close());
    // No closes the window without saving.
    ui.answer(MsgResult::No);
    QWidget* frame = window.parentWidget();
    EXPECT_TRUE(frame->close());
    delete frame;
    // The file keeps its bytes, and the estimate's header and line rows are gone from the work
    // tables. With no editor active, the status text is cleared and SpSave is disabled.
    EXPECT_EQ(bytesOf(path), original);
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, key), 0);
    EXPECT_EQ(rowCount(model::schema::kLinesTable, key), 0);
    EXPECT_EQ(main->activeEditor(), nullptr);
    EXPECT_TRUE(main->statusPanels().text(0).isEmpty());
    EXPECT_FALSE(main->command(QStringLiteral("SpSave"))->isEnabled());
}

} // namespace
} // namespace rova::editor::test
