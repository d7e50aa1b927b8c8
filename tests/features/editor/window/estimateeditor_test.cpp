/*
 * Tests of the estimate editor window, driven through a shown main window as a user would drive
 * it: the field settings on creation, Save and Save As, failed saves, backups kept when no trash
 * takes them, the check that totals agree with the lines, recalculation, and closing. Each test
 * queues its answers with UiScript before the action that asks, then checks the messages shown,
 * the document's modified flag, the bytes of the file on disk and the rows left in the work
 * tables. The EditorTest fixture keeps the main window and the path of the last estimate written.
 * open and openSample create the main window on first use and return the newest editor window.
 * Tests that leave a document modified clear the flag before they end, since closing a modified
 * window asks a question.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "controls/recordgrid.h"
#include "documents/estimatefilereplacement.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/grid/linefieldsettings.h"
#include "formats/demoestimate.h"
#include "formats/fieldvalue.h"
#include "formats/recordcodec.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "model/taxmode.h"
#include "platform/os/registry.h"
#include "platform/ui/statuspanels.h"
#include "support/filebytes.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace rova::editor::test {
namespace {

using ui::MsgResult;

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of stopping the test.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Files of the folder whose names begin with "~=".
QStringList workFiles(const QString& folder)
{
    // The "~=" prefix matches the work file a save writes beside its target (for x.qi6 it is
    // ~=x.qi6, as the Save As message shows) and also the numbered backups, which the no-trash
    // test counts with this.
    return QDir(folder).entryList({QStringLiteral("~=*")}, QDir::Files);
}

/// The fields whose values differ between two versions of a row. A posted work item stores
/// its empty numbers as 0, which is no change of its value.
QStringList changedFields(const formats::Row& before, const formats::Row& after)
{
    // Walks the columns of `before`, so both rows must share one definition. Example: a column
    // that is null before and "0" after is not listed; "5" before and "0" after is listed.
    QStringList fields;
    for (int column = 0; column < before.size(); ++column) {
        const bool emptyBecameZero
            = formats::isNull(before.at(column)) && formats::textOf(after.at(column)) == u"0";
        if (!(before.at(column) == after.at(column)) && !emptyBecameZero)
            fields << before.def().fields.at(column).name;
    }
    return fields;
}

/// Runs a menu command of the window as the user does.
void run(EstimateEditor& window, const char* command)
{
    // Triggering the action runs the same handler as the menu item without showing the menu. The
    // command is looked up by its object name.
    window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
}

// Fixture whose main window lives across calls of open within one test, so a second open adds a
// window to the same frame.
class EditorTest : public MainWindowTest {
protected:
    /// Opens the estimate file `name` (written first) in a shown main window.
    EstimateEditor& open(const QString& name)
    {
        // Kept so tests can read the file's bytes and derive its work file and backup names.
        path = writeEstimate(name);
        if (!main)
            main = showMain();
        main->OpenEstimateFile(path);
        EXPECT_FALSE(main->editorWindows().isEmpty());
        // The newest editor window is the one the open call just created.
        return *main->editorWindows().last();
    }

    /// Opens the sample estimate (its totals agree with its lines) written as `name`.
    EstimateEditor& openSample(const QString& name)
    {
        path = writeEstimate(name, formats::demoEstimate());
        if (!main)
            main = showMain();
        main->OpenEstimateFile(path);
        EXPECT_FALSE(main->editorWindows().isEmpty());
        return *main->editorWindows().last();
    }

    /// Reads the header field of `file` back by opening it in the window.
    QString savedHeaderValue(const QString& file, const char* field)
    {
        // Opens the file in a further window, reads the field, then closes it. The close succeeds
        // only when nothing is modified, and deleting the frame removes the window before the test
        // goes on.
        main->OpenEstimateFile(file);
        EstimateEditor* window = main->editorWindows().last();
        const QString value
            = window->document().header().field(QString::fromLatin1(field)).asString();
        EXPECT_TRUE(window->parentWidget()->close());
        delete window->parentWidget();
        return value;
    }

    // Created lazily by open or openSample, or set directly by a test.
    std::unique_ptr<shell::MainWindow> main;
    // Path of the estimate file most recently written by open or openSample.
    QString path;
};

TEST_F(EditorTest, CreationSetsTheFieldSettingsAndState)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("a.qi6"));
    // A freshly opened window starts with these edit-state values and with no cell being edited.
    EXPECT_EQ(window.editState().errorColumn, 999);
    EXPECT_FALSE(window.editState().cellEditActive);
    EXPECT_FALSE(rova::test::namedChild<QAction>(window, "MnDEdit").isChecked());
    EXPECT_EQ(detailGrid(window).dataSource(), &window.document().lineSource());
    EXPECT_TRUE(detailGrid(window).options().testFlag(ui::DataGridOption::RowSelect));
    EXPECT_TRUE(detailGrid(window).options().testFlag(ui::DataGridOption::MultiSelect));
    EXPECT_FALSE(detailGrid(window).options().testFlag(ui::DataGridOption::Editing));
    // Each entry holds a field name, the expected display title, the display width and the display
    // format. A width of 0 leaves the width unchecked, and "" expects no format.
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
    const QAbstractItemModel& totals
        = *rova::test::namedChild<QTableView>(window, "StrGrd1").model();
    // Columns 10 and 11 of the totals grid carry these headers.
    EXPECT_EQ(totals.headerData(10, Qt::Horizontal).toString(), QStringLiteral("利益率(%)"));
    EXPECT_EQ(totals.headerData(11, Qt::Horizontal).toString(), QStringLiteral("工　数"));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("0")); // opening shows the top level
    // Panel 0 shows the creation date with its prefix, or nothing when the file holds no date.
    EXPECT_TRUE(window.coverPage().datePanels().text(0).startsWith(QStringLiteral("作成　"))
        || window.coverPage().datePanels().text(0).isEmpty());
}

TEST_F(EditorTest, SaveReplacesTheFileAndClearsTheChange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("save.qi6"));
    // The bytes before the edit, to prove that the save actually rewrote the file.
    const QByteArray before = bytesOf(path);
    editHeader(window, fld::fKMei, QStringLiteral("変更後の工事"));
    EXPECT_TRUE(window.document().isModified());

    run(window, "Save1");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(window.document().isModified());
    // Saving must leave no "~=" work file in the estimates folder, and panel 1 then shows the
    // modification date.
    EXPECT_NE(bytesOf(path), before);
    EXPECT_TRUE(workFiles(estimatesFolder()).isEmpty());
    EXPECT_TRUE(window.coverPage().datePanels().text(1).startsWith(QStringLiteral("修正　")));
    EXPECT_FALSE(main->saveDialogCancelled());

    // Closing asks nothing now; the saved file holds the change.
    EXPECT_TRUE(window.parentWidget()->close());
    delete window.parentWidget();
    // Reopening the file proves that the new value reached the disk, not only the open document.
    EXPECT_EQ(savedHeaderValue(path, fld::fKMei), QStringLiteral("変更後の工事"));
}

TEST_F(EditorTest, FailedSavesKeepTheFileAndTheChange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openSample(QStringLiteral("fail.qi6"));
    editHeader(window, fld::fKMei, QStringLiteral("未保存"));

    // A folder in place of the file: the close that asked to save is cancelled, the message
    // says why, and no work file is left beside it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    // Answers are consumed in order: Yes to the close's save question, then Ok to the failure
    // message.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Ok);
    // A failed save cancels the close, so the window stays and keeps its change.
    EXPECT_FALSE(window.parentWidget()->close());
    EXPECT_EQ(ui.messages().back().text,
        QStringLiteral("修正前ファイルのコピーに失敗しました。\r\n%1: 同じ名前のﾌｫﾙﾀﾞがあります")
            .arg(path))
        << "the step that failed: the old version is copied aside";
    EXPECT_TRUE(workFiles(QFileInfo(path).absolutePath()).isEmpty());
    EXPECT_TRUE(window.document().isModified());
    EXPECT_EQ(main->editorWindows().size(), 1);
    // The estimate's header row is still in the work table because the window was not closed.
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, window.key()), 1);
    // Clears the flag so the fixture's teardown can close the window without a question.
    window.document().setModified(false);
}

// Where no trash takes the previous version of a saved file (the home trash's place holds a
// file), it stays beside the file under its backup name and the save says where; it is never
// deleted for good, and the save is no plain success. Every later save works the same way, each
// previous version under the next numbered backup name, and no work file is left behind.
TEST_F(EditorTest, APreviousVersionNoTrashTakesStaysBesideTheSavedFile)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("notrash.qi6"));
    // A file named Trash under the folder that XDG_DATA_HOME points to takes the place of the home
    // trash ($XDG_DATA_HOME/Trash), so nothing can be moved to the trash.
    const QString data = QFileInfo(path).absoluteDir().filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    QFile blocker(data + QStringLiteral("/Trash"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    // Three saves in turn, each expected to leave its own numbered backup.
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        const QByteArray before = bytesOf(path);
        editHeader(window, fld::fKMei, QStringLiteral("変更後の工事%1").arg(save));
        // Ok answers the warning that each save shows.
        ui.answer(MsgResult::Ok);
        run(window, "Save1");

        // The backup name for save number `save`, which must hold exactly the bytes from before
        // that save.
        const QString previous = documents::EstimateFileReplacement::previousFileOf(path, save);
        EXPECT_EQ(bytesOf(previous), before);
        ASSERT_EQ(ui.messages().size(), size_t(save)) << "one message a save";
        EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Warning);
        EXPECT_EQ(ui.messages().back().text,
            QStringLiteral("ﾌｧｲﾙ %1 を保存しました。\r\n"
                           "古いﾌｧｲﾙをごみ箱に移せませんでした (ごみ箱がありません)。\r\n"
                           "変更前の内容は次のﾌｧｲﾙに残してあります。\r\n%2")
                .arg(path, previous));
        EXPECT_FALSE(window.document().isModified());
        EXPECT_NE(bytesOf(path), before) << "the file holds the change";
        EXPECT_FALSE(QFileInfo::exists(documents::EstimateFileReplacement::workFileOf(path)));
    }
    // Restores the environment for the tests that follow.
    qputenv("XDG_DATA_HOME", savedData);
    // Exactly three "~=" files remain: the backups carry the prefix, and no work file is left
    // over.
    EXPECT_EQ(workFiles(QFileInfo(path).absolutePath()).size(), 3)
        << "the three backups, nothing else";
}

TEST_F(EditorTest, SaveAsNamesTheFileAndRefusesOpenOnesAndBadNames)
{
    rova::test::UiScript ui;
    EstimateEditor& first = open(QStringLiteral("first.qi6"));
    const QString firstPath = path;
    // Creates an untitled window that has no file yet, so Save As shows the file dialog.
    main->NewEstimate();
    EstimateEditor& untitled = *main->editorWindows().last();
    editHeader(untitled, fld::fKMei, QStringLiteral("新しい工事"));

    // Onto the file another window holds.
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), firstPath);
    ui.answer(MsgResult::Yes);
    run(untitled, "SaveAs1");
    // Choosing a file that another window has open is refused, and the untitled document stays
    // modified.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("ﾌｧｲﾙ first.qi6 は既に開かれています"));
    EXPECT_TRUE(untitled.document().isModified());

    // A name beginning with 無題, and a name that is only an extension.
    ui.dialogs().answerFile(QStringLiteral("SaveDialog"), temp.file(QStringLiteral("無題5.qi6")));
    ui.answer(MsgResult::Ok);
    run(untitled, "SaveAs1");
    // A name starting with 無題 is refused with a warning; the chosen "無題5.qi6" triggers this.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("\r\n無題 はﾌｧｲﾙ名に使用できません"));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Warning);

    // Into a folder that does not exist: the work file cannot be written, and the message
    // says why.
    ui.dialogs().answerFile(
        QStringLiteral("SaveDialog"), temp.file(QStringLiteral("missing/x.qi6")));
    ui.answer(MsgResult::Ok);
    run(untitled, "SaveAs1");
    const QString notWritten = ui.messages().back().text;
    // The message starts with the Save As text for an unwritten work file and ends with the path
    // of the work file and the system's reason.
    EXPECT_TRUE(notWritten.startsWith(
        documents::ReplacementMessages::forSaveAs().emptyWorkFile + QStringLiteral("\r\nﾌｧｲﾙ ")))
        << notWritten.toStdString();
    EXPECT_TRUE(notWritten.endsWith(
        QStringLiteral("/missing/~=x.qi6 の作成に失敗しました: ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません")))
        << notWritten.toStdString();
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
    // The count of dialogs shown so far; Save on a titled document adds none.
    const int dialogs = ui.dialogs().shown().size();
    run(untitled, "Save1");
    EXPECT_EQ(ui.dialogs().shown().size(), dialogs);
    EXPECT_FALSE(untitled.document().isModified());
    // The successful saves leave no "~=" file in the temp folder.
    EXPECT_TRUE(workFiles(temp.path()).isEmpty());
    EXPECT_FALSE(first.document().isModified());
}

TEST_F(EditorTest, SavesAndClosesTakeWhatTheBoxesStillHold)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("memo.qi6"));
    // The cover page holds the memo box.
    showPage(window, "Tbs1");
    auto& memo = rova::test::namedChild<QPlainTextEdit>(window, "DBMemo1");
    memo.setFocus();
    // The typed text is still only in the box, not yet posted to the memo table.
    rova::test::typeText(memo, QStringLiteral("搬入は午前中"));
    // Closing asks, although the memo still holds its text.
    ui.answer(MsgResult::Cancel);
    EXPECT_FALSE(window.parentWidget()->close());
    // The question names the file without its extension: memo.qi6 appears as 'memo'.
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n'memo' は変更されています。保存しますか？"));
    EXPECT_TRUE(window.document().isModified());

    // Ctrl+S with the focus still in the memo saves the memo.
    rova::test::typeText(memo, QStringLiteral("。"));
    run(window, "Save1"); // Ctrl+S: the focus stays in the memo
    EXPECT_FALSE(window.document().isModified());
    EXPECT_TRUE(window.parentWidget()->close());
    delete window.parentWidget();
    main->OpenEstimateFile(path);
    EstimateEditor& reopened = *main->editorWindows().last();
    // The memo table is positioned on its first record before the field is read.
    reopened.document().memo().first();
    EXPECT_TRUE(reopened.document()
                    .memo()
                    .field(fld::fMemo)
                    .asString()
                    .startsWith(QStringLiteral("搬入は午前中。")));

    // A header box typed in and left as it is: the save takes its text.
    showPage(reopened, "Tbs1");
    auto& name = rova::test::namedChild<QLineEdit>(reopened, "EditKouMei");
    name.setFocus();
    name.selectAll();
    rova::test::typeText(name, QStringLiteral("打ち替え"));
    run(reopened, "Save1");
    EXPECT_EQ(
        reopened.document().header().field(fld::fKMei).asString(), QStringLiteral("打ち替え"));
    EXPECT_FALSE(reopened.document().isModified());
    // The only message is the earlier close question; the two saves asked nothing.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(EditorTest, TotalsThatDisagreeWithTheLinesStopEverySave)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openSample(QStringLiteral("totals.qi6"));
    // The file's bytes before the edit, compared after the refused save.
    const QByteArray saved = rova::test::readFile(path);
    // Setting the header total to 1 makes it disagree with the sum of the lines.
    editHeader(window, fld::fKin, QStringLiteral("1"));
    const QString message = QStringLiteral(
        "総合計と明細の合計が違います。\r\n明細を修正するか再計算を行ってください。");

    ui.answer(MsgResult::Ok);
    run(window, "Save1");
    EXPECT_EQ(ui.onlyMessage(), message);
    EXPECT_TRUE(rova::test::readFile(path) == saved) << "上書き保存 wrote the estimate";
    EXPECT_TRUE(window.document().isModified());

    // Save As runs the same check before any file dialog and reports it as an error.
    ui.answer(MsgResult::Ok);
    run(window, "SaveAs1");
    EXPECT_EQ(ui.messages().back().text, message);
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_TRUE(ui.dialogs().shown().empty()) << "no file dialog";

    // Yes to the save question, then Ok to the totals error; the close is cancelled.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Ok);
    EXPECT_FALSE(window.parentWidget()->close());
    EXPECT_EQ(ui.messages().back().text, message);
    EXPECT_TRUE(window.document().isModified());

    // Recalculated, the totals agree and Yes saves.
    window.RecalcWorkItem(0, model::TaxMode::NotComputed, 0);
    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(window.parentWidget()->close());
    // Five messages: one each for Save and Save As, the question and error of the first close, and
    // the question of this close.
    EXPECT_EQ(ui.messages().size(), 5u);
    delete window.parentWidget();
}

TEST_F(EditorTest, TheSampleEstimateAgreesWithItsLinesAndARecalculationChangesNothing)
{
    rova::test::UiScript ui;
    main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("sample.qi6"), formats::demoEstimate()));
    EstimateEditor& window = *main->editorWindows().last();
    // A false result means that the totals agree with the lines.
    EXPECT_FALSE(window.CheckTotalsConsistency());
    // Reads the work tables directly through the work session's alias path, apart from the open
    // document.
    formats::WorkTableStore tables(dbm->workSession().aliasPath(model::schema::kWorkAlias));
    const formats::EstimateContent before = tables.load(window.key());
    // The header totals that the recalculation rewrites; none of them may change.
    const char* const totals[] = {fld::fKin, fld::fGenka, fld::fZai, fld::fZGen, fld::fZei,
        fld::fSouKin, fld::fTeiKin, fld::fBuKin, fld::fBuGen};
    QStringList headerBefore;
    for (const char* field : totals)
        headerBefore << headerValue(window.key(), field);

    ASSERT_TRUE(window.RecalcWorkItem(0, model::TaxMode::NotComputed, 0));
    const formats::EstimateContent after = tables.load(window.key());
    ASSERT_EQ(after.lines.size(), before.lines.size());
    // Lines and work items are compared in the same order; a stored 0 for an empty number does not
    // count as a change.
    for (std::size_t i = 0; i < before.lines.size(); ++i)
        EXPECT_EQ(changedFields(before.lines[i], after.lines[i]), QStringList{}) << "line " << i;
    ASSERT_EQ(after.workItems.size(), before.workItems.size());
    for (std::size_t i = 0; i < before.workItems.size(); ++i)
        EXPECT_EQ(changedFields(before.workItems[i], after.workItems[i]), QStringList{})
            << "work item " << i;
    QStringList headerAfter;
    for (const char* field : totals)
        headerAfter << headerValue(window.key(), field);
    EXPECT_EQ(headerAfter, headerBefore);
    // The fixed tax total of the sample estimate.
    EXPECT_EQ(headerValue(window.key(), fld::fZei), QStringLiteral("87505"));
    EXPECT_TRUE(ui.messages().empty());

    // The tree has three levels; the grid shows the estimate layout at readable widths.
    EXPECT_EQ(workItemTree(window).topLevelItem(0)->childCount(), 2);
    // A fixed size so that the optional screenshots come out the same every time.
    main->setWindowState(Qt::WindowNoState);
    main->resize(1180, 720);
    window.parentWidget()->setGeometry(0, 0, 1100, 560);
    // The program's icon, as start-up sets it, for the pictures of the windows.
    QApplication::setWindowIcon(
        QIcon(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/icons/rova.svg")));
    showPage(window, "Tbs1");
    QCoreApplication::processEvents();
    rova::test::screenshotIfAsked(*main, QStringLiteral("cover-page"));
    showPage(window, "Tbs2");
    const controls::RecordGrid& grid = detailGrid(window);
    // The detail grid shows 11 columns, and column 2 (名称) is at least 200 wide.
    EXPECT_EQ(grid.columnCount(), 11);
    EXPECT_GE(grid.columnWidth(2), 200) << "名称";
    workItemTree(window).expandAll();
    QCoreApplication::processEvents();
    rova::test::screenshotIfAsked(*main, QStringLiteral("editor-detail"));
    // Clears the flag so the teardown closes without a question.
    window.document().setModified(false);
}

TEST_F(EditorTest, TheSampleEstimateTakesItemCodesOnAFirstStartInstallation)
{
    rova::test::UiScript ui;
    EstimateEditor& window = openSample(QStringLiteral("first.qi6"));
    // Makes the main window active so that the key clicks reach the focused widget.
    QApplication::setActiveWindow(main.get());
    run(window, "K3");
    detailGrid(window).setFocus();
    // Sends a key to whatever widget has the focus at that moment, then lets the resulting events
    // run.
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget gets the key";
        QTest::keyClick(focus, key);
        QCoreApplication::processEvents();
    };
    db::Table& lines = window.document().lines();
    // Down the tree to 舗装工事 (work item 3 under 2), then a new line after its last.
    ASSERT_TRUE(lines.locate(fld::fGyoNo, {2}));
    press(Qt::Key_Right);
    ASSERT_TRUE(lines.locate(fld::fGyoNo, {2}));
    press(Qt::Key_Right);
    ASSERT_EQ(window.editState().shownWorkItem, 3);
    // Positions on the last line, assuming line numbers run from 1 to the record count.
    ASSERT_TRUE(lines.locate(fld::fGyoNo, {lines.recordCount()}));
    // Down past the last line starts inserting a new one.
    press(Qt::Key_Down);
    ASSERT_EQ(lines.state(), db::DataSet::State::Insert);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1007"));
    // Tab leaves the code cell, which looks the typed code up.
    press(Qt::Key_Tab);
    EXPECT_TRUE(ui.messages().empty()) << "classification 1 of a fresh installation takes it";
    EXPECT_EQ(lines.field(fld::fHinCD).asString(), QStringLiteral("1007"));
    // Escape drops the inserted line.
    press(Qt::Key_Escape);
    window.document().setModified(false);
}

TEST_F(EditorTest, TheLineNumberColumnIsBoldWhenTheSettingsSaySo)
{
    // Written before the window opens, so the grid reads the setting when it is created.
    os::Registry(QString::fromLatin1(os::Registry::programSection), startup.registryFile)
        .writeBool(QStringLiteral("GyoBold"), true);
    rova::test::UiScript ui;
    EstimateEditor& window = openSample(QStringLiteral("bold.qi6"));
    run(window, "K3");
    const controls::RecordGrid& grid = detailGrid(window);
    // Column 0 is the line number column, the only one made bold.
    ASSERT_TRUE(fld::sameField(grid.columns()[0].fieldName, fld::fGyoNo));
    EXPECT_TRUE(grid.columns()[0].bold);
    EXPECT_FALSE(grid.columns()[1].bold);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EditorTest, CloseAnswersNoDropsTheRowsAndTheLastWindowResetsTheFrame)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(QStringLiteral("close.qi6"));
    const QString key = window.key();
    const QByteArray original = bytesOf(path);
    editHeader(window, fld::fKMei, QStringLiteral("捨てる"));
    // A status text set here, to show that closing the last window clears it.
    main->statusPanels().setText(0, QStringLiteral("入力"));

    ui.answer(MsgResult::Cancel);
    EXPECT_FALSE(window.parentWidget()->close());
    // No closes the window without saving, discarding the header change.
    ui.answer(MsgResult::No);
    QWidget* frame = window.parentWidget();
    EXPECT_TRUE(frame->close());
    delete frame;
    // The file is unchanged, and the estimate's header and line rows are gone from the work
    // tables.
    EXPECT_EQ(bytesOf(path), original);
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, key), 0);
    EXPECT_EQ(rowCount(model::schema::kLinesTable, key), 0);
    // With the last editor closed, the frame has no active editor, panel 0 is empty and SpSave is
    // disabled.
    EXPECT_EQ(main->activeEditor(), nullptr);
    EXPECT_TRUE(main->statusPanels().text(0).isEmpty());
    EXPECT_FALSE(main->command(QStringLiteral("SpSave"))->isEnabled());
}

} // namespace
} // namespace rova::editor::test
