// The repair and copy commands of the ﾂｰﾙ menu.

#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "model/schema/datamoduletable.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "shell/maintenancecommands.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace rova::editor::test {
namespace {

namespace names = model::schema;

// Fixture adding helpers that find the work and masters folders through the data module's aliases
// and count rows in work tables as they stand on disk.
class MaintenanceCommands : public MainWindowTest {
protected:
    QString workFolder() const { return dbm->AliasPath(QString::fromLatin1(names::kWorkAlias)); }
    QString mastersFolder() const { return dbm->AliasPath(QString::fromLatin1(names::kMastersAlias)); }

    // Opens a new cursor on the work session at each call, so every count is read anew after the
    // command under test has run.
    int workRows(const char* table) const
    {
        db::Table cursor(dbm->workSession());
        cursor.setDatabaseName(QString::fromLatin1(names::kWorkAlias));
        cursor.setTableName(QString::fromLatin1(table));
        cursor.open();
        return cursor.recordCount();
    }
};

/// Runs `sql` on a table file behind the program's back.
void runOnFile(const QString& path, const char* sql)
{
    // Opened read-write without SQLITE_OPEN_CREATE, so a wrong path fails the assertion instead of
    // quietly making an empty database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                  nullptr),
        SQLITE_OK);
    // The SQLite error text is streamed into the failure so a rejected statement shows its reason.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

// Reports whether the file's schema holds an index named ix_primary; no matching row in
// sqlite_master gives false.
bool hasPrimaryIndex(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'ix_primary'", -1,
        &statement, nullptr);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return found;
}

// Both repair commands, the work-folder repair S1 and the index repair MnMIndex1, must refuse with
// the same single message while an estimate window is open, and the program must keep running.
TEST_F(MaintenanceCommands, RepairsAreRefusedWhileAnEstimateIsOpen)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("修復.qi6")));
    for (const char* id : {"S1", "MnMIndex1"}) {
        SCOPED_TRACE(id);
        // Counted per command, so each trigger is held to exactly one new message.
        const std::size_t before = ui.messages().size();
        // The answer is set before the trigger because the message box appears inside the trigger
        // call.
        ui.answer(ui::MsgResult::Ok);
        main->command(QString::fromLatin1(id))->trigger();
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back().text,
            QStringLiteral("\r\n表示中の見積書があります。修復作業を行うには全ての見積書を閉じてください。"));
    }
    EXPECT_TRUE(main->isVisible());
}

// The work tables come back empty; files beside them that the program does not know stay.
TEST_F(MaintenanceCommands, TheWorkFolderRepairMakesTheKnownWorkTablesAgain)
{
    rova::test::UiScript ui;
    auto main = showMain();
    // Rows stay behind as a crash would leave them.
    const QString stray = QDir(workFolder()).filePath(QStringLiteral("Q8Keep.txt"));
    // An empty file the program does not know, which the repair must leave in place.
    QFile keep(stray);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // A copy of the lines table under a name the program does not know; it too must survive the
    // repair.
    db::tablefiles::copy(workFolder(), QString::fromLatin1(names::kLinesTable), workFolder(),
        QStringLiteral("Q8MEISAI.BAK"));
    {
        // A row under the key FrmMis_9 gives the repair something to empty; the cursor's scope
        // closes it before the repair runs.
        db::Table lines(dbm->workSession());
        lines.setDatabaseName(QString::fromLatin1(names::kWorkAlias));
        lines.setTableName(QString::fromLatin1(names::kLinesTable));
        lines.open();
        lines.append();
        lines.field(fld::fMisNo).setAsString(QStringLiteral("FrmMis_9"));
        lines.field(fld::fKouNo).setAsInteger(0);
        lines.field(fld::fGyoNo).setAsInteger(1);
        lines.post();
    }
    ASSERT_EQ(workRows(names::kLinesTable), 1);

    // No on the confirmation leaves the tables as they were, so the row is still counted.
    ui.answer(ui::MsgResult::No);
    main->command(QStringLiteral("S1"))->trigger();
    EXPECT_EQ(workRows(names::kLinesTable), 1);

    // Yes confirms the repair and Ok dismisses the message that ends it; the two answers are used
    // in that order.
    ui.answer(ui::MsgResult::Yes);
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("S1"))->trigger();
    EXPECT_EQ(ui.messages().back().text,
        QStringLiteral("\r\n修復が終了しました。作業を続ける場合は一度ロヴァを終了してください。"));
    // Every known work table comes back with zero rows, the lines table included.
    for (const char* table : {names::kHeaderTable, names::kHeaderCopyTable, names::kWorkItemsTable,
             names::kWorkItemClipboardTable, names::kLinesTable, names::kLineClipboardTable,
             names::kMemoTable, names::kGridLayoutTable})
        EXPECT_EQ(workRows(table), 0) << table;
    EXPECT_TRUE(QFileInfo::exists(stray));
    EXPECT_TRUE(db::tablefiles::exists(workFolder(), QStringLiteral("Q8MEISAI.BAK")));
    EXPECT_TRUE(dbm->TblDrv().active()) << "the settings are still read";
}

TEST_F(MaintenanceCommands, TheIndexRepairRebuildsTheMastersIndexesAndEndsTheProgram)
{
    // The index is dropped before the window starts, so the program opens the units master without
    // it.
    const QString units
        = db::tablefiles::resolve(mastersFolder(), QString::fromLatin1(names::kUnitsTable));
    runOnFile(units, "DROP INDEX ix_primary");
    rova::test::UiScript ui;
    auto main = showMain();
    // Declining the repair leaves the index missing and the program running.
    ui.answer(ui::MsgResult::No);
    main->command(QStringLiteral("MnMIndex1"))->trigger();
    EXPECT_FALSE(hasPrimaryIndex(units));
    EXPECT_TRUE(main->isVisible());

    ui.answer(ui::MsgResult::Yes);
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("MnMIndex1"))->trigger();
    EXPECT_TRUE(hasPrimaryIndex(units));
    // Only the tables whose component is in masterIndexTables are checked; the others may
    // legitimately lack ix_primary.
    for (const names::DataModuleTable& table : names::dataModuleTables()) {
        if (shell::masterIndexTables().contains(table.component)) {
            EXPECT_TRUE(hasPrimaryIndex(db::tablefiles::resolve(mastersFolder(), table.fileName)))
                << table.fileName.toStdString();
        }
    }
    // On success the program reports the end of the repair and then hides its window.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("\r\n修復処理終了。\r\nロヴァを終了します。"));
    EXPECT_FALSE(main->isVisible());
}

// Duplicate keys cannot be indexed: the repair says it failed, never that it ended well.
TEST_F(MaintenanceCommands, AFailedIndexRepairIsReportedAsFailure)
{
    const QString units
        = db::tablefiles::resolve(mastersFolder(), QString::fromLatin1(names::kUnitsTable));
    // Dropping the index and then copying the first row in again leaves two rows with the same
    // key, so the index cannot be made again.
    runOnFile(units,
        "DROP INDEX ix_primary; INSERT INTO DB SELECT * FROM DB WHERE rowid = (SELECT min(rowid) FROM DB)");
    rova::test::UiScript ui;
    auto main = showMain();
    ui.answer(ui::MsgResult::Yes);
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("MnMIndex1"))->trigger();
    // Exactly two messages: the confirmation and the error; no success message follows the
    // failure.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].kind, ui::MsgKind::Error);
    // The error names the units file, Q6TANI.DB, in its text.
    EXPECT_TRUE(ui.messages()[1].text.startsWith(
        QStringLiteral("\r\nﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙの修復に失敗しました。\r\nQ6TANI.DB")))
        << ui.messages()[1].text.toStdString();
    // The program ends even when the repair failed.
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MaintenanceCommands, TheMastersAreCopiedIntoFoldersNamedLikeTheirs)
{
    // The copy target is an empty folder under the test's temporary folder.
    const QString target = temp.file(QStringLiteral("copy"));
    QDir().mkpath(target);
    rova::test::UiScript ui;
    auto main = showMain();
    // A cancelled folder dialog copies nothing and shows no message at all.
    ui.dialogs().reject(QStringLiteral("FolderDialog"));
    main->command(QStringLiteral("C1"))->trigger();
    EXPECT_TRUE(ui.messages().empty());

    // With a folder chosen, the copy makes sub-folders there named after the masters folder and
    // the items master folder.
    ui.dialogs().answerFile(QStringLiteral("FolderDialog"), target);
    ui.answer(ui::MsgResult::Ok);
    main->command(QStringLiteral("C1"))->trigger();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("ファイルのコピーが終了しました。"));
    // cleanPath drops a trailing separator first, so fileName yields the folder's own name:
    // "/data/abc/" becomes "/data/abc", whose fileName is "abc".
    const QString masters = QFileInfo(QDir::cleanPath(mastersFolder())).fileName();
    const QString items = QFileInfo(QDir::cleanPath(dbm->ItemsMasterFolder())).fileName();
    EXPECT_TRUE(db::tablefiles::exists(
        QDir(target).filePath(masters), QString::fromLatin1(names::kUnitsTable)));
    EXPECT_FALSE(QDir(QDir(target).filePath(items)).isEmpty());
    // The item-kinds table is open once more after the copy.
    EXPECT_TRUE(dbm->TblHsy().active()) << "the item kinds are open again";
}

// The items the ﾂｰﾙ menu never shows still work when triggered.
TEST_F(MaintenanceCommands, TheHiddenItemsShowTheWorkTablesAndTheTotalsGridLosesColumns)
{
    rova::test::UiScript ui;
    QStringList titles;
    // Every FrDbMei dialog is rejected at once, so each hidden item returns without waiting for
    // the user.
    ui.dialogs().on(QStringLiteral("FrDbMei"), [&titles](QDialog& d) {
        titles << d.windowTitle();
        return int(QDialog::Rejected);
    });
    auto main = showMain();
    // Each of these commands is hidden from the menu but must still act on trigger, five dialogs
    // in all.
    for (const char* id : {"KEN1", "KBN1", "MEI1", "WKen1", "GRD1"}) {
        QAction* item = main->command(QString::fromLatin1(id));
        EXPECT_FALSE(item->isVisible());
        item->trigger();
    }
    EXPECT_EQ(ui.dialogs().shown().size(), 5);

    main->OpenEstimateFile(writeEstimate(QStringLiteral("隠し.qi6")));
    auto* grid = main->activeEditor()->findChild<QTableView*>(QStringLiteral("StrGrd1"));
    ASSERT_TRUE(grid);
    // N19 hides column 9 of the totals grid by giving it zero width; column 8 keeps its width.
    main->command(QStringLiteral("N19"))->trigger();
    EXPECT_EQ(grid->columnWidth(9), 0);
    EXPECT_GT(grid->columnWidth(8), 0);
    // N22 puts the estimate header into edit mode.
    main->command(QStringLiteral("N22"))->trigger();
    EXPECT_TRUE(main->activeEditor()->document().header().isEditing());
    // Cancelling the edit and clearing the modified flag lets the window close at teardown without
    // a save prompt.
    main->activeEditor()->document().header().cancel();
    main->activeEditor()->document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
