/*
 * Drives the program's main window through MainWindowTest: opening estimates from the command
 * line, the open dialog and the estimate list; numbering new estimates and keying their work-table
 * rows; exit and save prompts; lock waits; clean-up on close; and tool-bar and view state kept
 * across restarts. Each test builds a window with showMain and, through UiScript, sets answers to
 * message boxes and handlers for named dialogs before the command that shows them. Checks look
 * both at widgets and at the rows stored under each window's key (FrmMis, FrmMis_1, ...), read
 * with headerValue and rowCount. Tests that leave an estimate changed clear its modified flag at
 * the end so the window closes without asking to save.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "controls/recordgrid.h"
#include "documents/backuppurge.h"
#include "documents/estimaterows.h"
#include "features/masters/estimatelist/estimatelistgrid.h"
#include "features/masters/estimatelist/estimatelistrows.h"
#include "formats/columnlayoutfiles.h"
#include "formats/estimatefileformats.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/registry.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/statuspanels.h"
#include "shell/toolbarlayout.h"
#include "support/estimatefileio.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"
#include "support/waitbound.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <sqlite3.h>

namespace rova::editor::test {
namespace {

using ui::MsgResult;
using namespace model::schema;
using namespace Qt::StringLiterals;

// Lists the editors' object names in editorWindows order; each name is also the key of that
// estimate's rows in the work tables, as the header's fMisNo shows.
QStringList childNames(const shell::MainWindow& main)
{
    QStringList names;
    for (const EstimateEditor* window : main.editorWindows())
        names << window->objectName();
    return names;
}

// The editors' window titles in the same order as childNames, so both lists can be compared index
// by index.
QStringList captions(const shell::MainWindow& main)
{
    QStringList result;
    for (const EstimateEditor* window : main.editorWindows())
        result << window->windowTitle();
    return result;
}

TEST_F(MainWindowTest, CommandLineOpensTheEstimateOnceAndRefusesItAgain)
{
    const QString file = writeEstimate(QStringLiteral("市民会館.qi6"));
    rova::test::UiScript ui;
    auto main = showMain({file});

    // The first estimate opened takes the key FrmMis.
    ASSERT_EQ(childNames(*main), QStringList{QStringLiteral("FrmMis")});
    EstimateEditor* window = main->editorWindows().first();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("市民会館"));
    EXPECT_EQ(main->activeEditor(), window);
    // The header row keeps the file's path in fPass.
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis"), fld::fPass), file);
    EXPECT_EQ(window->document().header().field(fld::fMisNo).asString(), QStringLiteral("FrmMis"));
    // The autosave name begins with the title followed by a space.
    EXPECT_TRUE(window->document().autosaveName().startsWith(QStringLiteral("市民会館 ")));
    EXPECT_FALSE(window->document().isModified());
    EXPECT_EQ(textOf(*window, "EditZei"), QStringLiteral("自動計算する"));
    EXPECT_TRUE(main->command(QStringLiteral("SpSave"))->isEnabled());
    EXPECT_TRUE(main->command(QStringLiteral("SpPrt"))->isEnabled());

    // The same file again, named through another path, is refused.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    // The path goes out and back into the estimates folder through "./../", so the refusal cannot
    // rest on the literal path string.
    main->OpenEstimateFile(estimatesFolder() + QStringLiteral("./../")
        + QFileInfo(estimatesFolder()).dir().dirName() + QStringLiteral("/市民会館.qi6"));
    main->OpenEstimateFile(file);
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const ui::MessageRecord& message : ui.messages()) {
        EXPECT_EQ(message.text, QStringLiteral("ﾌｧｲﾙ 市民会館.qi6 は既に開かれています"));
        EXPECT_EQ(message.buttons, ui::MsgButtons::Yes);
        EXPECT_EQ(message.beep, ui::BeepTone::Information);
    }
    // Neither refused open added a window.
    EXPECT_EQ(main->editorWindows().size(), 1);
    // The window is brought to a fixed size so a screenshot, when asked for, has a stable layout.
    main->setWindowState(Qt::WindowNoState);
    main->resize(1180, 720);
    window->parentWidget()->resize(900, 520);
    rova::test::screenshotIfAsked(*main, QStringLiteral("main-window"));
}

TEST_F(MainWindowTest, CommandLineModes)
{
    const QString file = writeEstimate(QStringLiteral("copy.qi6"));
    const QString real = writeEstimate(QStringLiteral("real.qi6"));
    rova::test::UiScript ui;
    {
        // With two files and the argument "1", the window shows the second file's path and title
        // and starts out modified.
        auto main = showMain({file, real, QStringLiteral("1")});
        EstimateEditor* window = main->editorWindows().value(0);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->document().filePath(), real);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("real"));
        EXPECT_TRUE(window->document().isModified());
        // Clearing the flag lets the window close at the end of this scope without a prompt.
        window->document().setModified(false);
    }
    {
        // Without its real file the estimate has no path and the grid goes without the
        // twelve columns from position 15 (a file without stored layouts shows them).
        formats::EstimateContent content = formats::sampleEstimate({4, 1, 0, 0, 0, 0, 0});
        const QString bare = writeEstimate(QStringLiteral("bare.qi6"), content);
        // The second file does not exist, so the estimate is left without a path.
        auto main = showMain({bare, temp.file(QStringLiteral("gone.qi6")), QStringLiteral("1")});
        EstimateEditor* window = main->editorWindows().value(0);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->document().filePath().isEmpty());
        QStringList fields;
        for (const ui::GridColumn& column : detailGrid(*window).columns())
            fields << column.fieldName;
        // The shown grid has 25 columns, with fBikou and fEKei2 at indexes 14 and 15.
        EXPECT_EQ(fields.size(), 25);
        EXPECT_EQ(fields.mid(14, 2), (QStringList{fld::fBikou, fld::fEKei2}));
        window->document().setModified(false);
    }
    // With no third argument, or with "11", the window holds the first file, unmodified.
    for (const QStringList& arguments :
        {QStringList{file, real}, QStringList{file, real, QStringLiteral("11")}}) {
        auto main = showMain(arguments);
        ASSERT_EQ(main->editorWindows().size(), 1);
        EXPECT_EQ(main->editorWindows().first()->document().filePath(), file);
        EXPECT_FALSE(main->editorWindows().first()->document().isModified());
    }
    // A plain text file opens no estimate window.
    auto main = showMain({temp.file(QStringLiteral("notes.txt"))});
    EXPECT_TRUE(main->editorWindows().isEmpty());
}

TEST_F(MainWindowTest, OlderGenerationOpensWithTheFixUpsOfItsVersion)
{
    const QString file = QDir(estimatesFolder()).filePath(QStringLiteral("古い.QI5"));
    {
        // fTanKu is stored as "3" and fYusen as "2" so the opener's fix-ups for this older file
        // generation can be seen.
        formats::EstimateContent content = formats::sampleEstimate({6, 2, 0, 1, 40, 4, 0});
        content.header.set(fld::fTanKu, QStringLiteral("3"));
        content.header.set(fld::fYusen, QStringLiteral("2"));
        formats::WorkTableStore tables(dbm->workSession().aliasPath(kWorkAlias));
        tables.store(content, QStringLiteral("source"), QString(), false);
        rova::test::writeEstimateFile(tables, file, QStringLiteral("source"));
    }
    // Removing the source rows leaves the file as the only copy of the estimate.
    documents::RemoveEstimateRows(dbm->workSession(), QStringLiteral("source"));

    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(main->editorWindows().first()->windowTitle(), QStringLiteral("古い"));
    // The opened header shows fTanKu and fYusen as "1", and still records the file's path.
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis"), fld::fTanKu), QStringLiteral("1"));
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis"), fld::fYusen), QStringLiteral("1"));
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis"), fld::fPass), file);
    EXPECT_GE(rowCount(kWorkItemsTable, QStringLiteral("FrmMis")), 1);
    // The fix-ups run without asking the user anything.
    EXPECT_TRUE(ui.messages().empty());
}

// A name typed into the open dialog without extension opens the program's own file.
TEST_F(MainWindowTest, TheOpenDialogTakesANameWithoutExtensionForTheEstimateFile)
{
    const QString file = writeEstimate(QStringLiteral("市民会館.qi6"));
    rova::test::UiScript ui;
    auto main = showMain();
    // chopped(4) removes ".qi6", so the dialog gets the path without its extension.
    ui.dialogs().typeFile(QStringLiteral("OpenDialog"), file.chopped(4));
    main->command(QStringLiteral("Open1"))->trigger();
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(main->editorWindows().first()->windowTitle(), QStringLiteral("市民会館"));
    EXPECT_TRUE(ui.messages().empty());
}

// Another connection keeps the units master locked for writing while the program reads it: from
// the moment the read starts waiting the hourglass shows and the status line names the table
// without taking the holder for another program (it may be this program's own backup reader,
// as here a connection of this process), the refusal follows after the wait, and the sign goes
// once the window's loop runs again.
TEST_F(MainWindowTest, AWaitForALockShowsTheHourglassAndTheTable)
{
    const auto main = showMain();
    const QLabel& panel = main->statusPanels().panel(0);
    const QString before = panel.text();
    // The units master file as found through the VADEREV6 alias.
    const QString units = QDir(documents::theDataModule->AliasPath(u"VADEREV6"))
                              .filePath(QString::fromLatin1(kUnitsTable));
    sqlite3* other = nullptr;
    // A separate connection in this process holds the units file in an exclusive transaction while
    // the reader tries to open it.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(units).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A session of its own, so the reader does not share the program's connections.
    db::Session session(u"Reader"_s);
    db::Table reader(session);
    // The folder part of the path: section('/', 0, -2) keeps everything before the last slash,
    // e.g. "/a/b/T.DB" gives "/a/b".
    reader.setDatabaseName(units.section(u'/', 0, -2));
    reader.setTableName(QString::fromLatin1(kUnitsTable));
    // The open waits and then gives up with a DatabaseError.
    EXPECT_THROW(reader.open(), db::DatabaseError);
    // The lock is released only after the throw, so the wait state seen next is what the failed
    // read left.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The hourglass and the status text stay until the event loop runs.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(panel.text(),
        u"テーブル '%1' が使えるようになるのを待っています…"_s.arg(units));
    rova::test::screenshotIfAsked(*main, u"lock-wait"_s);
    // Running the loop once removes the cursor and puts the status panel's earlier text back.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(panel.text(), before);
}

// A file that is no estimate file is named in the warning that refuses it.
TEST_F(MainWindowTest, ReaderFailureClosesTheNewWindowAndKeepsNoRows)
{
    const QString broken = QDir(estimatesFolder()).filePath(QStringLiteral("broken.qi6"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3000 bytes of 0x07, which no estimate reader accepts.
    file.write(QByteArray(3000, '\x07'));
    file.close();
    rova::test::UiScript ui;
    auto main = showMain();
    // Yes answers the warning that refuses the file.
    ui.answer(MsgResult::Yes);
    ui.dialogs().answerFile(QStringLiteral("OpenDialog"), broken);
    main->command(QStringLiteral("Open1"))->trigger();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, ui::MsgKind::Warning);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::Yes);
    // The warning names the file with the platform's native separators.
    EXPECT_EQ(ui.messages()[0].text,
        QStringLiteral("ﾌｧｲﾙ %1 を読めません: ﾛｳﾞｧのﾌｧｲﾙではありません")
            .arg(QDir::toNativeSeparators(broken)));
    // The failed open leaves no window and no header or work-item rows under FrmMis.
    EXPECT_TRUE(main->editorWindows().isEmpty());
    EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis")), 0);
    EXPECT_EQ(rowCount(kWorkItemsTable, QStringLiteral("FrmMis")), 0);
    EXPECT_EQ(main->activeEditor(), nullptr);
}

// Rows under "FrmMis" that no open estimate wrote (a close that could not remove them left
// them): a new and an opened estimate take keys of their own, and closing them leaves those rows.
TEST_F(MainWindowTest, NewAndOpenedEstimatesLeaveRowsUnderAKeyTheyDidNotWrite)
{
    const QString left = QStringLiteral("FrmMis");
    db::Table header(dbm->workSession());
    documents::OpenWorkTable(header, kHeaderTable);
    // A header row under FrmMis is written before the window starts, as if left over.
    model::appendRow(header, {{fld::fMisNo, left}, {fld::fKMei, QStringLiteral("残った工事")}});
    header.close();
    const QString file = writeEstimate(QStringLiteral("市民会館.qi6"));
    rova::test::UiScript ui;
    auto main = showMain();

    main->command(QStringLiteral("New1"))->trigger();
    ui.dialogs().answerFile(QStringLiteral("OpenDialog"), file);
    main->command(QStringLiteral("Open1"))->trigger();

    EXPECT_TRUE(ui.messages().empty());
    // The new estimate is 無題1 and the opened one takes its title from the file, with no message
    // shown.
    EXPECT_EQ(captions(*main), (QStringList{"無題1", "市民会館"}));
    // FrmMis is taken by the leftover rows, so the two estimates get FrmMis_1 and FrmMis_2.
    EXPECT_EQ(childNames(*main), (QStringList{"FrmMis_1", "FrmMis_2"}));
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis_2"), fld::fPass), file);
    // Destroying the window closes both estimates.
    main.reset();
    // The leftover row is still there, while the new estimate's rows under FrmMis_1 are gone.
    EXPECT_EQ(headerValue(left, fld::fKMei), QStringLiteral("残った工事"));
    EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis_1")), 0);
}

// A new estimate that cannot be made (its default layout file cannot be read) says why and
// leaves no window, no row and no number used: the next one is 無題1 under "FrmMis".
TEST_F(MainWindowTest, ANewEstimateThatFailsLeavesNothingBehind)
{
    // The default layout file for estimates, in the RUDUZOD6 folder, is overwritten with three
    // bytes that cannot be read as a layout.
    const QString layoutFile
        = QDir(dbm->AliasPath(u"RUDUZOD6"))
              .filePath(formats::ColumnLayoutFiles::fileName(model::glEstimate));
    QFile damaged(layoutFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("cut");
    damaged.close();
    rova::test::UiScript ui;
    // Ok answers the error that the failed New shows.
    ui.answer(MsgResult::Ok);
    auto main = showMain();

    main->command(QStringLiteral("New1"))->trigger();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, ui::MsgKind::Error);
    // The error text begins with a line break, as the program's other error messages do.
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(main->editorWindows().isEmpty());
    // No document is left registered either, not only no window.
    EXPECT_TRUE(main->documents().documents().isEmpty());
    EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis")), 0);
    EXPECT_EQ(rowCount(kWorkItemsTable, QStringLiteral("FrmMis")), 0);

    // With the damaged file gone, the next New succeeds.
    ASSERT_TRUE(QFile::remove(layoutFile));
    main->command(QStringLiteral("New1"))->trigger();
    // That estimate is 無題1 under FrmMis, so the failed attempt used up neither the number nor the
    // key.
    EXPECT_EQ(captions(*main), (QStringList{"無題1"}));
    EXPECT_EQ(childNames(*main), (QStringList{"FrmMis"}));
}

// Settings an earlier version's 初期設定 took past today's ranges (a labour price of 1234567, a
// tax rate of 150) or left empty: 新規作成 names the setting to mend in 初期設定 and makes
// nothing; a tax rate of 150 no longer reaches a new estimate.
TEST_F(MainWindowTest, ANewEstimateRefusesSettingsItsHeaderCannotTake)
{
    // Each case names a settings field, the string stored in it, and the exact message New must
    // show.
    const struct {
        const char* field;
        const char* stored;
        const char16_t* message;
    } cases[] = {
        {fld::fRou1, "1234567",
            u"\r\n初期設定の「労務単価A」では新しい見積を作れません。初期設定で直してください。"
            u"\r\n1234567 は項目 '労務単価A' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
        {fld::fZRitsu, "150",
            u"\r\n初期設定の「消費税率」では新しい見積を作れません。初期設定で直してください。"
            u"\r\n150 は項目 '消費税率' に適した値ではありません。1 から 100 の範囲が許されます"},
        {fld::fZRitsu, "",
            u"\r\n初期設定の「消費税率」では新しい見積を作れません。初期設定で直してください。"
            u"\r\n項目 '消費税率' の値が必要です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.stored);
        db::Table settings(dbm->workSession());
        documents::OpenWorkTable(settings, kSettingsTable);
        db::Field& field = settings.field(QString::fromLatin1(c.field));
        // Lifting the field's bounds lets a value outside today's range be posted, as a table of
        // an earlier version would hold it.
        field.setMinValue(std::nullopt); // as an earlier version's table took it
        field.setMaxValue(std::nullopt);
        settings.edit();
        // The stored value is kept so it can be put back after the case, and the next case starts
        // from the usual settings.
        const db::Value before = field.value();
        field.setAsString(QString::fromLatin1(c.stored));
        settings.post();
        // A new script and window per case, so each case's message count starts at zero.
        rova::test::UiScript ui;
        ui.answer(MsgResult::Ok);
        auto main = showMain();

        main->command(QStringLiteral("New1"))->trigger();

        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QString::fromUtf16(c.message));
        EXPECT_TRUE(main->editorWindows().isEmpty());
        // No header row under FrmMis is left by the refused New.
        EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis")), 0);
        // The original value is restored in the same cursor, whose field bounds are still lifted.
        settings.edit();
        field.setValue(before);
        settings.post();
    }
}

TEST_F(MainWindowTest, NewEstimatesAreNumberedAndKeyedByTheLowestFreeName)
{
    rova::test::UiScript ui;
    auto main = showMain();
    for (int i = 0; i < 3; ++i)
        main->NewEstimate();
    // Three new estimates are numbered 1 to 3 and keyed FrmMis, FrmMis_1 and FrmMis_2.
    EXPECT_EQ(captions(*main), (QStringList{"無題1", "無題2", "無題3"}));
    EXPECT_EQ(childNames(*main), (QStringList{"FrmMis", "FrmMis_1", "FrmMis_2"}));

    EstimateEditor* second = main->editorWindows().at(1);
    EXPECT_EQ(
        second->document().header().field(fld::fHyodai).asString(), QStringLiteral("御見積書"));
    // A new header gets its defaults from the settings: title, honorific, a tax rate of 10 and a
    // labour price of 0.
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis_1"), fld::fKeisyo), QStringLiteral("御中"));
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis_1"), fld::fZRitsu), QStringLiteral("10"));
    EXPECT_EQ(headerValue(QStringLiteral("FrmMis_1"), fld::fRoumu1), QStringLiteral("0"));
    // A new estimate starts with one work-item row.
    EXPECT_EQ(rowCount(kWorkItemsTable, QStringLiteral("FrmMis_1")), 1);
    // Filling in the defaults does not mark the estimate changed.
    EXPECT_FALSE(second->document().isModified());

    // Closing 無題2 frees its key and rows; the next new estimate takes the key, not the number.
    EXPECT_TRUE(second->parentWidget()->close());
    delete second->parentWidget();
    // The rows under FrmMis_1 are removed when that window closes.
    EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis_1")), 0);
    main->NewEstimate();
    // The caption counter keeps counting (無題4), while the key falls back to the lowest free one,
    // FrmMis_1.
    EXPECT_EQ(captions(*main), (QStringList{"無題1", "無題3", "無題4"}));
    // editorWindows keeps creation order, so the newest window comes last even though its key
    // sorts before FrmMis_2.
    EXPECT_EQ(childNames(*main), (QStringList{"FrmMis", "FrmMis_2", "FrmMis_1"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MainWindowTest, CancelOnAnyExitPromptKeepsEveryWindowOpen)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->NewEstimate();
    main->NewEstimate();
    main->NewEstimate(); // 無題3 stays unchanged
    const QList<EstimateEditor*> windows = main->editorWindows();
    for (EstimateEditor* window : windows.mid(0, 2))
        editHeader(*window, fld::fKMei, QStringLiteral("工事"));

    // Answers are used in the order the prompts come: the changed windows are asked from the last
    // to the first.
    ui.answer(MsgResult::No); // 無題2 would go unsaved
    ui.answer(MsgResult::Cancel); // 無題1: the whole exit stops
    // Cancel on any prompt stops the whole exit, even after a No on an earlier one.
    EXPECT_FALSE(main->close());
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(
        ui.messages()[0].text, QStringLiteral("\r\n'無題2' は変更されています。保存しますか？"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(
        ui.messages()[1].text, QStringLiteral("\r\n'無題1' は変更されています。保存しますか？"));
    // All three windows stay, the unchanged 無題3 as well, and each keeps its header row.
    EXPECT_EQ(main->editorWindows().size(), 3) << "the unchanged window stays too";
    for (const char* key : {"FrmMis", "FrmMis_1", "FrmMis_2"})
        EXPECT_EQ(rowCount(kHeaderTable, QString::fromLatin1(key)), 1) << key;
    // A No given before the cancel does not throw that estimate's change away.
    EXPECT_TRUE(windows[1]->document().isModified()) << "無題2 still holds its change";

    ui.answer(MsgResult::No);
    ui.answer(MsgResult::No);
    // Two No answers close everything; the unchanged estimate is never asked.
    EXPECT_TRUE(main->close());
    // Two prompts in the cancelled exit and two in this one make four.
    EXPECT_EQ(ui.messages().size(), 4u) << "each estimate asked once";
}

TEST_F(MainWindowTest, ACancelledSaveAsKeepsTheWindowsAndNoClosesThem)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->NewEstimate();
    main->NewEstimate();
    editHeader(*main->editorWindows().first(), fld::fKMei, QStringLiteral("工事"));

    // Yes on an untitled estimate opens Save As; cancelling it keeps every window.
    ui.answer(MsgResult::Yes);
    // Yes on an untitled estimate opens the Save dialog; rejecting it cancels the exit.
    ui.dialogs().reject(QStringLiteral("SaveDialog"));
    EXPECT_FALSE(main->close());
    EXPECT_EQ(main->editorWindows().size(), 2);
    // The window records that the Save dialog was cancelled.
    EXPECT_TRUE(main->saveDialogCancelled());

    // No closes the estimate unsaved; its rows are removed and the editor commands are disabled
    // again.
    ui.answer(MsgResult::No);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(main->editorWindows().isEmpty());
    EXPECT_EQ(rowCount(kHeaderTable, QStringLiteral("FrmMis")), 0);
    EXPECT_EQ(main->activeEditor(), nullptr);
    EXPECT_FALSE(main->command(QStringLiteral("SpSave"))->isEnabled());
}

TEST_F(MainWindowTest, StatusPanelsFitA1024PixelWindow)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->setWindowState(Qt::WindowNoState);
    main->resize(1024, 700);
    QCoreApplication::processEvents();
    const QString guide = QStringLiteral(
        "品名ｺｰﾄﾞ又は品番を入力してください。分類番号(1～90)で材料ｶﾞｲﾄﾞに分類を表示します。");
    // A long guide text in panel 0 and a key hint in panel 1 test how the panels share a
    // 1024-pixel width.
    main->statusPanels().setText(0, guide);
    main->statusPanels().setText(1, QStringLiteral("[登録：↑↓] [キャンセル：Esc]"));
    QCoreApplication::processEvents();
    const QLabel& first = main->statusPanels().panel(0);
    const QLabel& second = main->statusPanels().panel(1);
    // Panel 0 ends before panel 1 begins, panel 1 keeps a fixed 320 pixels, and the last panel
    // ends inside the window.
    EXPECT_LT(first.geometry().right(), second.geometry().left());
    EXPECT_EQ(second.width(), 320);
    EXPECT_LE(main->statusPanels().panel(4).geometry().right(), main->width());
    // The text is kept whole even when the panel is too narrow to show all of it.
    EXPECT_EQ(main->statusPanels().text(0), guide) << "the panel keeps its whole text";
    rova::test::screenshotIfAsked(*main, QStringLiteral("frame-1024"));
}

TEST_F(MainWindowTest, CloseRemovesUndoSnapshotsAndOldBackups)
{
    const QString work = dbm->workSession().aliasPath(QString::fromLatin1(kWorkAlias));
    // One backup whose name carries a stamp and whose file time is set 12 days back, and one
    // recent backup.
    const QString backup = dbm->BackupDir() + QStringLiteral("~=old 0101_000000.qi6");
    const QString recent = dbm->BackupDir() + QStringLiteral("~=recent.qi6");
    // A file named like a query table in the writable folder, which close also removes.
    const QString queryTable = options().writableFolder + QStringLiteral("/_QSQ123.DB");
    // Each file gets one byte; the QFile closes at the end of each pass of the loop.
    for (const QString& path : {work + QStringLiteral("temp001.dat"),
             work + QStringLiteral("temp002.dat"), backup, recent, queryTable}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("x");
    }
    QFile old(backup);
    // setFileTime needs the file open, hence the ReadWrite open.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime::currentDateTime().addDays(-12), QFileDevice::FileModificationTime);
    old.close();

    rova::test::UiScript ui;
    auto main = showMain();
    // Closing removes the two temp files, the old backup and the query table, and keeps the recent
    // backup.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("temp001.dat")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("temp002.dat")));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(QFileInfo::exists(recent));
    EXPECT_FALSE(QFileInfo::exists(queryTable));
}

// Two estimates of one file name from two folders, opened together from the estimate list
// within one second (a clock standing still), keep a backup copy each; the purge of old copies
// finds both.
TEST_F(MainWindowTest, EstimatesOfOneNameOpenedInOneSecondKeepABackupCopyEach)
{
    // Two folders, each with an estimate of the same name.
    for (const QString& folder : {QStringLiteral("東"), QStringLiteral("西")}) {
        ASSERT_TRUE(QDir(estimatesFolder()).mkpath(folder));
        writeEstimate(folder + QStringLiteral("/見積.qi6"));
    }
    const QString current = QDir::currentPath();
    // The list runs with the estimates folder as current directory, which is put back after the
    // open.
    QDir::setCurrent(estimatesFolder());
    rova::test::UiScript ui;
    auto main = showMain();
    // The list dialog handler checks CbSub, Ctrl-clicks rows 0 and 1 on their row-number cells to
    // select both, then presses BtOpen.
    ui.dialogs().on("FrmHyo3", [](QDialog& list) {
        list.show();
        auto& subFolders = rova::test::namedChild<QCheckBox>(list, "CbSub");
        if (!subFolders.isChecked())
            subFolders.click(); // the sub-folders' files too
        auto& grid = rova::test::namedChild<masters::EstimateListGrid>(list, "StrGrd1");
        for (int row : {0, 1})
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                grid.visualRect(grid.model()->index(row, masters::kRowNumberColumn)).center());
        rova::test::namedChild<QPushButton>(list, "BtOpen").click();
        return list.result();
    });
    const QDir backups(dbm->BackupDir());
    const QStringList copiesOfBoth{QStringLiteral("~=見積 *.qi6")};
    // A fixed clock gives both backups the same stamp, 0507_093015, so their names would clash.
    const QDateTime oneSecond(QDate(2026, 5, 7), QTime(9, 30, 15));
    main->documents().setClock([oneSecond] { return oneSecond; });
    main->findChild<QAction*>(QStringLiteral("Open2"))->trigger();
    QDir::setCurrent(current);
    ASSERT_EQ(main->editorWindows().size(), 2);

    QStringList changed;
    for (EstimateEditor* window : main->editorWindows()) {
        changed << QFileInfo(window->document().filePath()).dir().dirName()
                + QStringLiteral("の工事");
        // Each window gets a construction name naming its own folder, which its backup must hold.
        editHeader(*window, fld::fKMei, changed.last());
        // The backups are written in the background; waiting makes sure both files exist before
        // the folder is listed.
        window->document().waitForBackups();
    }
    // The second copy gets " (2)" before the extension; sorted by name it comes first because a
    // space sorts before '.'.
    EXPECT_EQ(backups.entryList(copiesOfBoth, QDir::Files, QDir::Name).join(u',').toStdString(),
        "~=見積 0507_093015 (2).qi6,~=見積 0507_093015.qi6");
    QStringList kept;
    for (const QString& copy : backups.entryList(copiesOfBoth)) {
        // Each backup is read under the key "copy", its construction name taken, and the rows
        // removed before the next read.
        formats::WorkTableStore tables(dbm->workSession().aliasPath(kWorkAlias));
        rova::test::readEstimateFile(tables, backups.filePath(copy), QStringLiteral("copy"));
        kept << formats::textOf(tables.load(QStringLiteral("copy")).header.value(fld::fKMei));
        documents::RemoveEstimateRows(dbm->workSession(), QStringLiteral("copy"));
    }
    kept.sort();
    changed.sort();
    // Sorted on both sides, the kept names equal the changes made, so neither backup overwrote the
    // other.
    EXPECT_EQ(kept.join(u',').toStdString(), changed.join(u',').toStdString());
    // With a cut-off date 11 days ahead, the purge finds both backups.
    EXPECT_EQ(
        documents::PurgeBackupsOlderThan(dbm->BackupDir(), QDate::currentDate().addDays(11)).size(),
        2);
    for (EstimateEditor* window : main->editorWindows())
        window->document().setModified(false);
}

TEST_F(MainWindowTest, ToolBarLayoutAndViewStateSurviveARestart)
{
    rova::test::UiScript ui;
    {
        auto main = showMain();
        // In the standard layout, band 4 holds tool bar 4.
        EXPECT_EQ(main->currentToolBarLayout().bands[4].toolBarNo, 4);
        main->command(QStringLiteral("SBHani"))->trigger(); // hide 範囲処理
        main->command(QStringLiteral("MnShowCap"))->trigger();
        main->command(QStringLiteral("MnStatus"))->trigger();
        main->command(QStringLiteral("MnAutoG"))->trigger();
        // Closing stores the layout and view state in the registry under BarInfo.
        EXPECT_TRUE(main->close());
    }
    const os::Registry registry(os::Registry::programSection, startup.registryFile);
    // decode gives an empty optional when the stored bytes are not a layout, hence the ASSERT.
    const auto stored
        = shell::ToolBarLayout::decode(registry.readBinary(QStringLiteral("BarInfo")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->showCaptions);
    EXPECT_FALSE(stored->bands[2].visible);
    EXPECT_TRUE(stored->bands[4].startsRow);

    auto main = showMain();
    // After the restart tool bar 3 is hidden and its command unchecked, while the standard bar
    // stays checked.
    EXPECT_TRUE(main->toolBar(3)->isHidden());
    EXPECT_FALSE(main->command(QStringLiteral("SBHani"))->isChecked());
    EXPECT_TRUE(main->command(QStringLiteral("SBStnd"))->isChecked());
    // Shown captions put the text beside each button's icon.
    EXPECT_EQ(main->toolBar(1)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_TRUE(main->command(QStringLiteral("MnShowCap"))->isChecked());
    EXPECT_TRUE(main->statusBar()->isHidden());
    EXPECT_TRUE(main->command(QStringLiteral("MnAutoG"))->isChecked());
    EXPECT_EQ(main->currentToolBarLayout().bands, stored->bands);

    // A recorded order moves the tool bars between bands.
    shell::ToolBarLayout swapped = shell::MainWindow::standardToolBarLayout();
    std::swap(swapped.bands[0], swapped.bands[1]);
    main->applyToolBarLayout(swapped);
    EXPECT_EQ(main->currentToolBarLayout().bands[0].toolBarNo, 2);
    EXPECT_EQ(main->currentToolBarLayout().bands[1].toolBarNo, 1);
    // MnInit restores the standard layout, clears the caption setting and shows tool bar 3 again.
    main->command(QStringLiteral("MnInit"))->trigger();
    EXPECT_EQ(main->currentToolBarLayout().bands[0].toolBarNo, 1);
    EXPECT_FALSE(main->command(QStringLiteral("MnShowCap"))->isChecked());
    EXPECT_FALSE(main->toolBar(3)->isHidden());
}

// 開く shows Qt's own file dialog: its texts are Japanese, and so are the files' times.
TEST_F(MainWindowTest, TheOpenDialogShowsFileTimesAsJapaneseDates)
{
    // Installs Qt's Japanese translations for the length of the test.
    const ui::QtJapanese japanese; // as the program installs it
    ASSERT_TRUE(japanese.installed()) << "Qt's Japanese translations are not installed";
    rova::test::UiScript ui;
    const QString file = writeEstimate(QStringLiteral("日付.qi6"));
    {
        QFile stamped(file);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        // The file time is fixed so the listed date can be compared exactly.
        ASSERT_TRUE(stamped.setFileTime(
            QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    }
    auto main = showMain();
    QString time;
    QString header;
    ui.dialogs().on(QStringLiteral("OpenDialog"), [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // The details view is needed for the date column; the dialog is pointed at the estimates
        // folder.
        files.setViewMode(QFileDialog::Detail);
        files.setDirectory(estimatesFolder());
        const auto* list = rova::test::namedChild<QTreeView>(dialog, "treeView").model();
        const auto* view = &rova::test::namedChild<QTreeView>(dialog, "treeView");
        // The file list fills in the background, so the handler waits, up to kWaitBoundMs, until
        // the estimate's row appears and reads its column 3.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < list->rowCount(root); ++row) {
                    if (list->index(row, 0, root).data().toString() == QStringLiteral("日付.qi6"))
                        time = list->index(row, 3, root).data().toString();
                }
                return !time.isEmpty();
            },
            rova::test::kWaitBoundMs))
            << "the estimate is listed";
        // Column 3's header gives the date column's translated title.
        header = list->headerData(3, Qt::Horizontal).toString();
        // Rejecting the dialog opens nothing.
        return int(QDialog::Rejected);
    });
    main->command(QStringLiteral("Open1"))->trigger();
    // The date comes out as year/month/day hour:minute, e.g. 2026/03/05 14:07.
    EXPECT_EQ(time, QStringLiteral("2026/03/05 14:07"));
    EXPECT_EQ(header, QStringLiteral("更新日"));
}

TEST_F(MainWindowTest, WindowShowsItsMenusStatusPanelsAndEditorCommandsDisabled)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ロヴァ for Windows Ver.6"));
    // Five status panels; panel 3 shows the current labour-rate set.
    EXPECT_EQ(main->statusPanels().count(), 5);
    EXPECT_EQ(main->statusPanels().text(3), QStringLiteral("歩掛 1"));
    // With no estimate open, commands that need an editor are disabled while the ones listed below
    // are enabled.
    for (const char* needsEditor : {"MnImage", "SpSort"})
        EXPECT_FALSE(main->command(QString::fromLatin1(needsEditor))->isEnabled()) << needsEditor;
    for (const char* ready : {"New1", "Open1", "Open2", "B1", "SpHyo", "Exit1", "Cascade1",
             "SpBtn3", "Minit1", "MnHin", "MnHsy2", "KI1", "N2", "About1"})
        EXPECT_TRUE(main->command(QString::fromLatin1(ready))->isEnabled()) << ready;
    EXPECT_TRUE(main->command(QStringLiteral("SpAuto"))->isEnabled());

    // A new estimate adds its menus to the menu bar and enables the editor's own MnAuto.
    main->NewEstimate();
    QStringList menus;
    for (QAction* entry : main->menuBar()->actions())
        menus << entry->text();
    EXPECT_EQ(menus.first(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    EXPECT_TRUE(menus.contains(QStringLiteral("見積書(&M)")));
    EXPECT_TRUE(rova::test::namedChild<QAction>(*main->activeEditor(), "MnAuto").isEnabled());
    // Clearing the flag lets the window close without a prompt.
    main->activeEditor()->document().setModified(false);
}

// The menu item 工事階層 and its tool button show or hide the active estimate's tree alike.
TEST_F(MainWindowTest, TreeItemAndButtonShowTheTreeAlike)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->NewEstimate();
    EstimateEditor& window = *main->activeEditor();
    QAction& item = *main->command(QStringLiteral("MnTree"));
    QAction& button = *main->command(QStringLiteral("SpTree"));
    // The starting state is taken from the button, so the test holds whatever the default is.
    const bool before = button.isChecked();

    // The tool button flips its own state, the menu item's and the tree's visibility together.
    button.trigger();
    EXPECT_NE(button.isChecked(), before);
    EXPECT_EQ(item.isChecked(), button.isChecked());
    EXPECT_EQ(window.treeVisible(), button.isChecked());

    // The menu item brings all three back to the starting state.
    item.trigger();
    EXPECT_EQ(item.isChecked(), before);
    EXPECT_EQ(button.isChecked(), before);
    EXPECT_EQ(window.treeVisible(), before);
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
