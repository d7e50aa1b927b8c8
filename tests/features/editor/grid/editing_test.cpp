// The estimate editor window with its editing wiring: lines changed through their fields and
// posted, the work-item tree, the header panel and the automatic backup copy.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/grid/linefieldsettings.h"
#include "features/editor/posting/lineposting.h"
#include "formats/autobackup.h"
#include "formats/estimatecontent.h"
#include "formats/generationdecoder.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "platform/db/abort.h"
#include "platform/db/transaction.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/statuspanels.h"
#include "support/daysran.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace rova::editor::test {
namespace {

/// Work item 0: four item lines and a reference (line 4, quantity 2) to sub-item 12, whose
/// title line is followed by four item lines. Totals: sub-item 4,469, estimate 10,838.
formats::EstimateContent editorEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fKMei, QStringLiteral("市民会館改修工事"));
    content.header.set(fld::fWa2, qint64(2018));
    content.lines = {testLine(0, 1, 5001, "1", "300"), testLine(0, 2, 5002, "2", "150"),
        testLine(0, 3, 5003, "1", "1000"), testLine(0, 4, 12, "2", "0"),
        testLine(0, 5, 5004, "3", "100"), testLine(12, 1, 91000, "0", "0", 8),
        testLine(12, 2, 6001, "2", "1234.5"), testLine(12, 3, 6002, "1", "500"),
        testLine(12, 4, 6003, "1", "700"), testLine(12, 5, 6004, "1", "800")};
    content.lines[3].set(fld::fMei, QStringLiteral("設備工事"));
    content.lines[5].set(fld::fMei, QStringLiteral("設備工事"));
    content.view = {false, 1};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

ui::GridColumn column(const char* field, int width = 64)
{
    ui::GridColumn column;
    column.fieldName = QString::fromLatin1(field);
    column.width = width;
    column.titleAlignment = Qt::AlignHCenter;
    return column;
}

class EditingTest : public MainWindowTest {
protected:
    /// Opens the editor estimate in a shown main window, its totals settled by the window's
    /// recalculation of the whole estimate.
    EstimateEditor& open()
    {
        main = showMain();
        return openSettled(*main, writeEstimate(QStringLiteral("edit.qi6"), editorEstimate()));
    }

    /// Changes a field of line `gyoNo` of the shown work item as the grid's cell editor does,
    /// and posts the line.
    static void enter(EstimateEditor& window, int gyoNo, const char* field, const QString& text)
    {
        // The key is (estimate, work item, line number). A failed ASSERT here returns from this
        // helper only, so no edit is made on a line that was not found.
        ASSERT_TRUE(window.document().lines().findKey(
            {window.key(), window.editState().shownWorkItem, gyoNo}));
        // edit() must come before setText so the field can take the text. post() then runs the
        // window's posting, which rounds the amount and carries the totals up to the work item and
        // the header.
        window.document().lines().edit();
        window.document().lines().field(field).setText(text);
        window.document().lines().post();
    }

    /// A field of a stored line, read through a cursor of its own.
    QString lineValue(EstimateEditor& window, int kouNo, int gyoNo, const char* field)
    {
        // A table of its own reads the stored row without moving the window's cursor or disturbing
        // a line the window is editing.
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        // EXPECT rather than ASSERT, so a missing line is reported as "kouNo:gyoNo" and the test
        // goes on.
        EXPECT_TRUE(lines.findKey({window.key(), kouNo, gyoNo})) << kouNo << ":" << gyoNo;
        return lines.field(field).asString();
    }

    double workItemTotal(EstimateEditor& window, int kouNo)
    {
        // Posting a line changes the work-item rows through the document, so the cursor is
        // refreshed before the total is read.
        window.document().workItems().refresh();
        EXPECT_TRUE(window.document().workItems().findKey({window.key(), kouNo}));
        return window.document().workItems().field(fld::fTKin).asFloat();
    }

    double headerTotal(EstimateEditor& window)
    {
        return headerValue(window.key(), fld::fKin).toDouble();
    }

    QString backupPath(EstimateEditor& window) const
    {
        // The path comes from the backup folder and the document's autosave name. Tests remove
        // this file first, so any file found afterwards was written by the post under test.
        return formats::autoBackupPath(dbm->BackupDir(), window.document().autosaveName());
    }

    /// The estimate in the backup copy, once the backup worker has written what was asked for.
    formats::EstimateContent backupContent(EstimateEditor& window) const
    {
        // Backups are written by a worker. Reading before the wait could find no file, or the
        // state from before the last post.
        window.document().waitForBackups();
        return readBackup(backupPath(window));
    }

    static formats::EstimateContent readBackup(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        formats::EstimateContent content;
        // The copy is decoded with the generation-6 record layout, the same layout the estimate
        // files are written in.
        formats::GenerationDecoder(formats::v6::generation6()).decode(file.readAll(), content);
        return content;
    }

    /// A field of a line in an estimate read from a file; "missing" when there is no such line.
    static QString lineOf(
        const formats::EstimateContent& content, int kouNo, int gyoNo, const char* field)
    {
        using formats::integerOf;
        // A linear scan compares work-item and line numbers as integers; the first row that
        // matches both gives the field.
        for (const formats::Row& line : content.lines)
            if (integerOf(line.value(fld::fKouNo)) == kouNo
                && integerOf(line.value(fld::fGyoNo)) == gyoNo)
                return formats::textOf(line.value(QString::fromLatin1(field)));
        // "missing" cannot be confused with a line whose field is empty.
        return QStringLiteral("missing");
    }

    void closeUnchanged(EstimateEditor& window)
    {
        // Clearing the modified flag lets close() go through without a save question. EXPECT_TRUE
        // checks that the window really closed.
        window.document().setModified(false);
        EXPECT_TRUE(window.parentWidget()->close());
    }

    // Held for the whole test, while tests set shell::theSettingsMirrors.AmountRounding and
    // CostCalcMode.
    MirrorsRestored mirrors;
    // Owns the main window, so the editor window and its document live until the fixture is torn
    // down.
    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(EditingTest, OpeningFillsTheTreeAndShowsTheTopLevel)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // The estimate has one root, work item 0; it is named after the header's fKMei.
    ASSERT_EQ(workItemTree(window).topLevelItemCount(), 1);
    QTreeWidgetItem* top = workItemTree(window).topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("市民会館改修工事"));
    ASSERT_EQ(top->childCount(), 1);
    // A sub-item node shows its number, two spaces, and the name its reference line and title line
    // carry.
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral("12  設備工事"));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("0"));
    EXPECT_EQ(textOf(window, "LTitle1"), QStringLiteral("合  計"));
    // 300 + 300 + 1000 + 2 × 4,469 + 300 = 10,838, shown with a thousands separator and a trailing
    // space.
    EXPECT_EQ(textOf(window, "LKin"), QStringLiteral("10,838 "));
    EXPECT_EQ(textOf(window, "LGyo"), QStringLiteral("5"));
    EXPECT_EQ(window.document().lines().recordCount(), 5);
    closeUnchanged(window);
}

TEST_F(EditingTest, ATreeNodeShowsItsWorkItemAndIsRefusedWhileALineIsEdited)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    QTreeWidgetItem* top = workItemTree(window).topLevelItem(0);
    workItemTree(window).setCurrentItem(top->child(0));
    EXPECT_EQ(currentPage(window), QStringLiteral("Tbs2"));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("12"));
    EXPECT_EQ(textOf(window, "LKouName"), QStringLiteral("設備工事"));
    EXPECT_EQ(textOf(window, "LTitle1"), QStringLiteral("項目計"));
    EXPECT_EQ(textOf(window, "LKin"), QStringLiteral("4,469 "));
    EXPECT_EQ(textOf(window, "LMHead"), QStringLiteral("明細ﾍｯﾀﾞ："));
    EXPECT_EQ(textOf(window, "LPNo"), QStringLiteral("自動"));
    EXPECT_EQ(window.document().lines().recordCount(), 5);
    EXPECT_EQ(window.document().lines().field(fld::fKouNo).asInteger(), 12);

    // While a line is edited a click on another node, and a move by key, are refused: the
    // tree keeps showing the work item the grid shows.
    window.document().lines().edit();
    QTreeWidget& tree = workItemTree(window);
    // Each attempt gets its own UiScript answering Ok, so onlyMessage() sees just that attempt's
    // refusal. The current item, the selection and the panel must all still be on sub-item 12.
    const auto refused = [&](const std::function<void()>& choose) {
        rova::test::UiScript refusal;
        refusal.answer(ui::MsgResult::Ok);
        choose();
        EXPECT_EQ(refusal.onlyMessage(), QStringLiteral("\r\n明細編集中は工事項目の移動はできません"));
        EXPECT_EQ(tree.currentItem(), top->child(0));
        EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{top->child(0)});
        EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("12"));
    };
    // A click on the root node, which would show work item 0 if it were taken.
    refused([&] {
        QTest::mouseClick(
            tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(top).center());
    });
    // From the only child, Up would move to the root.
    refused([&] { QTest::keyClick(&tree, Qt::Key_Up); });
    EXPECT_TRUE(window.document().lines().isEditing());
    // Cancel ends the edit, so closing does not find a pending line.
    window.document().lines().cancel();
    closeUnchanged(window);
}

TEST_F(EditingTest, AQuantityEnteredInItsFieldIsRoundedAndItsTotalsRiseToTheHeader)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // Removed so that the backup read at the end can only be one written by these posts.
    const QString backup = backupPath(window);
    QFile::remove(backup);
    // 2.5 x 1234.5 = 3086.25 under each amount rounding mode.
    const std::pair<int, double> cases[] = {{1, 3086}, {2, 3086}, {3, 3087}};
    window.ShowWorkItem(12);
    for (const auto& [mode, amount] : cases) {
        shell::theSettingsMirrors.AmountRounding = model::RoundingMode(mode);
        window.refreshContext();
        // Entering 1 first makes 2.5 a real change in every round, so the amount is computed again
        // under each new rounding mode.
        enter(window, 2, fld::fMSu, QStringLiteral("1"));
        enter(window, 2, fld::fMSu, QStringLiteral("2.5"));
        EXPECT_EQ(lineValue(window, 12, 2, fld::fKin).toDouble(), amount) << mode;
        const double item = amount + 500 + 700 + 800;
        EXPECT_EQ(workItemTotal(window, 12), item) << mode;
        EXPECT_EQ(lineValue(window, 0, 4, fld::fKin).toDouble(), 2 * item) << mode;
        // The reference line carries quantity 2 of the sub-item. In mode 3: 300 + 300 + 1000 + 300
        // + 2 × 5,087 = 12,074.
        EXPECT_EQ(headerTotal(window), 300 + 300 + 1000 + 300 + 2 * item) << mode;
    }
    // The panel follows the posted line, the backup copy holds the estimate.
    EXPECT_EQ(textOf(window, "LKin"), QStringLiteral("5,087 "));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("12"));
    EXPECT_EQ(lineOf(backupContent(window), 12, 2, fld::fMSu), QStringLiteral("2.5"));
    EXPECT_TRUE(window.document().isModified());
    window.ShowWorkItem(0);
    EXPECT_EQ(textOf(window, "LKin"), QStringLiteral("12,074 "));
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(EditingTest, CostsFollowTheCostModeAndTaxIncludedPricesGiveTheNetPrice)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // A cost quantity of its own needs its column; a hidden one follows the estimate quantity.
    detailGrid(window).setColumns({column(fld::fMSu), column(fld::fGSu), column(fld::fMGen)});
    // GSu is set to 2 and MSu to 3 first. With a base of 100, mode 1 gives 100 × 2 = 200 (the cost
    // quantity) and mode 2 gives 100 × 3 = 300 (the estimate quantity).
    window.ShowWorkItem(12);
    enter(window, 3, fld::fGSu, QStringLiteral("2"));
    enter(window, 3, fld::fMSu, QStringLiteral("3"));
    for (const auto& [mode, cost] : {std::pair{1, 200.0}, std::pair{2, 300.0}}) {
        shell::theSettingsMirrors.CostCalcMode = model::CostBasis(mode);
        window.refreshContext();
        enter(window, 3, fld::fMGen, QStringLiteral("100"));
        EXPECT_EQ(lineValue(window, 12, 3, fld::fGen).toDouble(), cost) << mode;
        // Resetting to 0 makes the next round's 100 a change again.
        enter(window, 3, fld::fMGen, QStringLiteral("0"));
    }

    // Tax mode 3: the net price comes from the tax-included price at the header's 10 %.
    enter(window, 4, fld::fSouTan, QStringLiteral("1100"));
    ASSERT_TRUE(window.RecalcWorkItem(0, model::TaxMode::Included, 0));
    EXPECT_EQ(lineValue(window, 12, 4, fld::fMTan).toDouble(), 1000);
    EXPECT_EQ(lineValue(window, 12, 4, fld::fKin).toDouble(), 1000);
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("12"));
    EXPECT_EQ(window.document().lines().recordCount(), 5);
    closeUnchanged(window);
}

TEST_F(EditingTest, ANewLineAtThreeOfFiveTakesItsPlaceAndTheLinesBehindMove)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    detailGrid(window).setColumns({column(fld::fGyoNo), column(fld::fMei), column(fld::fHinCD)});
    addClassification(7);
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 3}));
    window.editState().insertLineNo = 3;
    window.document().lines().insert();
    // Index 2 is the fHinCD column among the three columns set above.
    EXPECT_EQ(detailGrid(window).selectedIndex(), 2); // a new line starts at its code
    window.document().lines().field(fld::fHinCD).setText(QStringLiteral("7001"));
    window.document().lines().field(fld::fMSu).setText(QStringLiteral("2"));
    window.document().lines().field(fld::fMTan).setText(QStringLiteral("50"));
    window.document().lines().post();

    QStringList codes;
    for (int gyoNo = 1; gyoNo <= 6; ++gyoNo)
        codes << lineValue(window, 0, gyoNo, fld::fHinCD);
    EXPECT_EQ(codes.join(u','), QStringLiteral("5001,5002,7001,5003,12,5004"));
    // 2 × 50 = 100, added once to the 10,838 of the header below.
    EXPECT_EQ(lineValue(window, 0, 3, fld::fKin), QStringLiteral("100"));
    EXPECT_EQ(textOf(window, "LGyo"), QStringLiteral("6"));
    EXPECT_EQ(headerTotal(window), 10838 + 100);
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 3);
    closeUnchanged(window);
}

TEST_F(EditingTest, ARefusedEntryKeepsTheLineInEditUntilItIsCancelled)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 2}));
    window.document().lines().edit();
    window.document().lines().field(fld::fMSu).setText(QStringLiteral("4"));
    // With an error column set, the post is refused with db::Abort and the line stays in edit.
    window.editState().errorColumn = 3;
    window.editState().stayColumn = 2;
    EXPECT_THROW(window.document().lines().post(), db::Abort);
    EXPECT_TRUE(window.document().lines().isEditing());

    window.editState().cellEditActive = true;
    // Cancel resets the posting state as the next four checks expect, and the grid is back in row
    // selection.
    window.document().lines().cancel();
    EXPECT_EQ(window.editState().errorColumn, 999);
    EXPECT_EQ(window.editState().stayColumn, 0);
    EXPECT_FALSE(window.editState().cellEditActive);
    EXPECT_TRUE(detailGrid(window).options().testFlag(ui::DataGridOption::RowSelect));
    // The refused 4 never reached the stored line, and the header keeps its total.
    EXPECT_EQ(lineValue(window, 0, 2, fld::fMSu), QStringLiteral("2"));
    EXPECT_EQ(headerTotal(window), 10838);
    closeUnchanged(window);
}

TEST_F(EditingTest, ShowingAnotherWorkItemPostsTheEditedLineWhereItBelongs)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    window.ShowWorkItem(12);
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 12, 3}));
    window.document().lines().edit();
    window.document().lines().field(fld::fMSu).setText(QStringLiteral("3"));
    // Changing the shown work item posts the pending line under work item 12, not under the work
    // item now shown.
    window.ShowWorkItem(0);
    EXPECT_EQ(lineValue(window, 12, 3, fld::fKin), QStringLiteral("1500"));
    EXPECT_EQ(window.document().lines().recordCount(), 5);
    // 3 × 500 replaces 1 × 500, so the sub-item rises by 1,000.
    EXPECT_EQ(workItemTotal(window, 12), 4469 + 1000);
    closeUnchanged(window);
}

TEST_F(EditingTest, AFailedBackupIsReportedAndThePostKept)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString backup = backupPath(window);
    QFile::remove(backup);
    // A folder at the file's path makes the backup write fail, while the post itself is
    // unaffected.
    ASSERT_TRUE(QDir().mkpath(backup)); // a folder where the copy should go
    window.ShowWorkItem(12);
    enter(window, 3, fld::fMSu, QStringLiteral("2"));
    EXPECT_EQ(lineValue(window, 12, 3, fld::fKin), QStringLiteral("1000"));
    // The post went through: the cursor is back in Browse, and the amount is 2 × 500.
    EXPECT_EQ(window.document().lines().state(), db::DataSet::State::Browse);
    window.document().waitForBackups();
    // The failure appears in status panel 0, prefixed by backupFailedText with no details.
    EXPECT_TRUE(
        main->statusPanels().text(0).startsWith(documents::EstimateDocument::backupFailedText({})))
        << main->statusPanels().text(0).toStdString();
    // The sub-item rises by 500, taken twice by the reference line.
    EXPECT_EQ(headerTotal(window), 10838 + 2 * 500);
    closeUnchanged(window);
}

TEST_F(EditingTest, QuickPostsLeaveTheLastStateInTheBackup)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    window.ShowWorkItem(12);
    // Three posts in a row, with no wait between them.
    for (const char* quantity : {"3", "4", "5"})
        enter(window, 3, fld::fMSu, QString::fromLatin1(quantity));
    const formats::EstimateContent backup = backupContent(window);
    EXPECT_EQ(lineOf(backup, 12, 3, fld::fMSu), QStringLiteral("5"));
    EXPECT_EQ(lineOf(backup, 12, 3, fld::fKin), QStringLiteral("2500"));
    // Quantity 5 at 500 raises the sub-item by 2,000 over its stored 500; the reference line
    // doubles that.
    EXPECT_EQ(formats::integerOf(backup.header.value(fld::fKin)),
        (10838 + 2 * 2000) * 10000LL); // currency in ten-thousandths
    closeUnchanged(window);
}

TEST_F(EditingTest, ABackupAskedForInsideATransactionWaitsForItsEnd)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString backup = backupPath(window);
    // Waiting first keeps a backup asked for while opening from writing the file after it is
    // removed.
    window.document().waitForBackups();
    QFile::remove(backup);
    {
        db::Transaction transaction;
        editHeader(window, fld::fKMei, QStringLiteral("改修工事"));
        // While the transaction is open, the header post asks for no backup, so there is nothing
        // to wait for.
        window.document().waitForBackups(); // nothing asked for yet: the rows are not committed
        EXPECT_FALSE(QFileInfo::exists(backup));
        // The commit is what asks for the backup, with the new name in it.
        transaction.commit();
    }
    EXPECT_EQ(formats::textOf(backupContent(window).header.value(fld::fKMei)),
        QStringLiteral("改修工事"));
    closeUnchanged(window);
}

TEST_F(EditingTest, ClosingTheWindowWaitsForItsBackupBeforeItsRowsGo)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString backup = backupPath(window);
    // Kept before closing, because the window is deleted afterwards.
    const QString key = window.key();
    window.document().waitForBackups();
    QFile::remove(backup);
    window.ShowWorkItem(12);
    enter(window, 3, fld::fMSu, QStringLiteral("7"));
    closeUnchanged(window);
    // Runs the deferred deletion, so the window is destroyed and its rows are removed before the
    // checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main->editorWindows().isEmpty());
    // The estimate's rows are gone from the work tables.
    EXPECT_EQ(headerValue(key, fld::fKin), QStringLiteral("<none>"));
    // The backup was written before the rows were removed, so it still holds the posted 7.
    EXPECT_EQ(lineOf(readBackup(backup), 12, 3, fld::fMSu), QStringLiteral("7"));
}

TEST_F(EditingTest, HeaderPostsStampTheRegistrationDate)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // daysRan records each day the edit ran on, so a run across midnight still passes.
    const rova::test::DaysRan days
        = rova::test::daysRan([&] { editHeader(window, fld::fKMei, QStringLiteral("新工事")); });
    const db::Table& header = window.document().header();
    // The registration date is stored as three integer fields: year, month and day.
    const QDate stamped(header.field(fld::fYY1).asInteger(), header.field(fld::fMM1).asInteger(),
        header.field(fld::fDD1).asInteger());
    EXPECT_TRUE(days.contains(stamped)) << stamped.toString().toStdString();
    EXPECT_EQ(window.document().header().field(fld::fYY2).displayText(), QStringLiteral("6"));
    closeUnchanged(window);
}

TEST_F(EditingTest, ANewSubItemNumberCreatesTheSubItemAndThePageMovesIntoIt)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    window.editState().insertLineNo = 6;
    window.document().lines().append();
    window.document().lines().field(fld::fHinCD).setText(QStringLiteral("20"));
    window.document().lines().field(fld::fMei).setText(QStringLiteral("電気工事"));
    window.document().lines().field(fld::fMSu).setText(QStringLiteral("1"));
    // Code 20 names no existing work item. The post stores the reference line, creates sub-item 20
    // with a 91000 title line named like the reference, and shows it.
    window.document().lines().post();

    EXPECT_EQ(lineValue(window, 0, 6, fld::fHinCD), QStringLiteral("20"));
    EXPECT_EQ(lineValue(window, 20, 1, fld::fHinCD), QStringLiteral("91000"));
    EXPECT_EQ(lineValue(window, 20, 1, fld::fMei), QStringLiteral("電気工事"));
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("20"));
    EXPECT_EQ(textOf(window, "LGyo"), QStringLiteral("1"));
    ASSERT_NE(workItemTree(window).currentItem(), nullptr);
    EXPECT_EQ(workItemTree(window).currentItem()->text(0), QStringLiteral("20  電気工事"));
    // Sub-item 12 and the new sub-item 20.
    EXPECT_EQ(workItemTree(window).topLevelItem(0)->childCount(), 2);
    EXPECT_FALSE(window.editState().cellEditActive);
    EXPECT_TRUE(ui.messages().empty());
    closeUnchanged(window);
}

TEST_F(EditingTest, AReferenceChangedToAnItemDetachesTheSubItemFromTheTree)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    addClassification(5);
    enter(window, 4, fld::fHinCD, QStringLiteral("5005"));
    window.document().workItems().refresh();
    ASSERT_TRUE(window.document().workItems().findKey({window.key(), 12}));
    // Work item 12 stays stored, with fFLG and fOKouNo holding the values checked here, but the
    // tree no longer shows it under the root.
    EXPECT_EQ(window.document().workItems().field(fld::fFLG).asInteger(), 0);
    EXPECT_EQ(window.document().workItems().field(fld::fOKouNo).asInteger(), 1000);
    EXPECT_EQ(workItemTree(window).topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(window.editState().subItemDetached);
    EXPECT_EQ(textOf(window, "LKouNo"), QStringLiteral("0"));
    // The window stays on work item 0, with the cursor on the changed line.
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 4);
    closeUnchanged(window);
}

TEST_F(EditingTest, Screenshot)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    std::vector<ui::GridColumn> columns;
    // Each pair is a field and its column width in pixels.
    const std::pair<const char*, int> shown[]
        = {{fld::fGyoNo, 32}, {fld::fHinCD, 56}, {fld::fMei, 220}, {fld::fMSu, 64},
            {fld::fTani, 40}, {fld::fMTan, 84}, {fld::fKin, 92}, {fld::fBikou, 120}};
    for (const auto& [field, width] : shown) {
        columns.push_back(column(field, width));
        // Fields that LineFieldSettings reports as right-aligned get right-aligned cells,
        // vertically centred.
        if (LineFieldSettings::rightAligned(columns.back().fieldName))
            columns.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    detailGrid(window).setColumns(columns);
    // Selecting sub-item 12's node shows its five lines in the grid.
    workItemTree(window).setCurrentItem(workItemTree(window).topLevelItem(0)->child(0));
    main->setWindowState(Qt::WindowNoState);
    main->resize(1180, 720);
    // Fixed window sizes make every screenshot the same size.
    window.parentWidget()->setGeometry(0, 0, 1060, 500);
    rova::test::screenshotIfAsked(*main, QStringLiteral("editor-sub-item"));
    // Sub-item 12's title line and its four item lines.
    EXPECT_EQ(detailGrid(window).model()->rowCount(), 5);
    closeUnchanged(window);
}

} // namespace
} // namespace rova::editor::test
