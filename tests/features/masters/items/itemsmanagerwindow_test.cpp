// The items manager window driven as a user does: pages, selectors, jump, editing rules and the
// item clipboard in row-selection mode.

#include "itemsmanagerfixture.h"

#include "controls/recordgrid.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/itemspage.h"
#include "formats/itemrecordfile.h"
#include "formats/itemworkfiles.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/tablefiles.h"
#include "platform/text/moneyrange.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/statuspanels.h"
#include "support/otherconnection.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Each test starts from the fixture's three sample items of classification 5, so the window opens
// on 5001, 5002 and 5003, and its counts read 3／3 until a test adds or removes items.
class ItemsManagerTest : public ItemsManagerWindowTest {
protected:
    // The items are added before the test body runs, so every window a test opens shows them.
    ItemsManagerTest() { addSampleItems(); }

    /// A second items master in `folder` holding the items `codes`, listed as number 2 "第二".
    void addSecondMaster(
        const QString& folder, bool withTables = true, const QList<int>& codes = {9001})
    {
        // The folder is made even when `withTables` is false, so the list can register a folder
        // that exists but holds no items table.
        QDir().mkpath(folder);
        if (withTables) {
            // A session of its own creates and fills the new master's tables in `folder`.
            db::Session maker;
            model::CreateItemsMasterTables(maker, folder);
            db::Table items(maker);
            items.setDatabaseName(folder);
            items.setTableName(QString::fromLatin1(model::schema::kItemsTable));
            items.open();
            // Each code becomes an item named 別ﾏｽﾀの品; with the default {9001}, a switch to this
            // master shows 登録件数 1／1 件.
            for (const int code : codes) {
                items.append();
                items.field(fld::fCD).setAsInteger(code);
                items.field(fld::fMei).setAsString(u"別ﾏｽﾀの品"_s);
                items.post();
            }
        }
        // The folder is registered in the list as number 2 named 第二, and its path gets a trailing
        // slash. A switch test expects that path back from ItemsMasterFolder as "second/".
        db::Table& list = dbm->TblHik();
        list.open();
        list.append();
        list.field(fld::fCD).setAsInteger(2);
        list.field(fld::fMei).setAsString(u"第二"_s);
        list.field(fld::fPath).setAsString(folder + u'/');
        list.post();
        list.close();
    }

    /// The items manager opened from the main window's menu as the user does: Alt+K and the
    /// command's letter; `drive` works in it while it is open, then 閉じる closes it.
    static void openFromKeyboard(shell::MainWindow& main, Qt::Key letter,
        const std::function<void(ItemsManagerWindow&)>& drive)
    {
        // The handler runs when the menu command shows the manager. It shows and activates the
        // window, lets `drive` work in it, then clicks BtnClose and hands back Rejected as the
        // dialog's result.
        rova::test::UiScript ui;
        ui.dialogs().on<ItemsManagerWindow>([&drive](ItemsManagerWindow& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            drive(window);
            QTest::mouseClick(&child<QPushButton>(window, "BtnClose"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        // The main window must be active for Alt+K to open its menu. The popup that opens then
        // takes the command's letter.
        QApplication::setActiveWindow(&main);
        QTest::keyClick(&main, Qt::Key_K, Qt::AltModifier);
        // An ASSERT in a void helper only leaves the helper. Without the popup, the letter and the
        // shown-dialog check are skipped.
        ASSERT_TRUE(QApplication::activePopupWidget()) << "品名管理 opened";
        QTest::keyClick(QApplication::activePopupWidget(), letter);
        // Exactly one FrmHin is expected to have been shown for the one key press.
        EXPECT_EQ(ui.dialogs().shown(), QStringList{u"FrmHin"_s});
    }
};

TEST_F(ItemsManagerTest, OpensOnThePageOfItsCommandWithTheCounts)
{
    auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), u"品名管理"_s);
    EXPECT_EQ(child<QTabWidget>(*window, "PgcHin").currentIndex(), 0);
    // Status panel 1 shows shown／total. Both numbers are 3 here, the three sample items.
    EXPECT_EQ(window->status().text(1), u"登録件数 3／3 件"_s);
    // After 全分類: 1 一般 of a fresh installation, then the fixture's 5.
    EXPECT_EQ(child<QComboBox>(*window, "Combo1").itemText(1).left(3), u"1  "_s);
    // The classification entries pad the code to three characters, as SelectorEntries does: "5"
    // becomes "5  ".
    EXPECT_EQ(child<QComboBox>(*window, "Combo1").itemText(2).left(3), u"5  "_s);
    EXPECT_EQ(child<QComboBox>(*window, "Combo2").currentText(), u"1    ﾃﾞﾌｫﾙﾄ"_s);
    rova::test::screenshotIfAsked(*window, u"FrmHin"_s);

    // On the masters page the status shows a plain total: the one master a fresh installation
    // registers.
    window->showPage(ItemsManagerPage::ItemsMasters);
    EXPECT_EQ(child<QLabel>(*window, "LHik").text(), u"1 ﾃﾞﾌｫﾙﾄ"_s);
    EXPECT_EQ(window->status().text(1), u"登録件数 1 件"_s);
    rova::test::screenshotIfAsked(*window, u"FrmHin-masters"_s);
}

TEST_F(ItemsManagerTest, TheMenuOpensTheManagerAndAnEmptyListLeadsToItsPage)
{
    auto main = showMain();
    rova::test::UiScript ui;
    int page = -1;
    // The handler only records which tab the manager opened on, then rejects it.
    ui.dialogs().on("FrmHin", [&](QDialog& d) {
        page = child<QTabWidget>(d, "PgcHin").currentIndex();
        return int(QDialog::Rejected);
    });
    // MnHme opens the manager on page 1.
    main->command(u"MnHme"_s)->trigger();
    EXPECT_EQ(page, 1);

    // Emptying the list leaves no items master registered. MnHin then reports this in a message,
    // answered with Ok beforehand because it appears during the trigger, and opens page 3 instead
    // of the items page.
    dbm->TblHik().open();
    dbm->TblHik().emptyTable();
    dbm->TblHik().close();
    ui.answer(ui::MsgResult::Ok);
    main->command(u"MnHin"_s)->trigger();
    EXPECT_EQ(page, 3);
    EXPECT_EQ(ui.onlyMessage(),
        u"品名ﾏｽﾀが品名管理ﾌｧｲﾙに登録されていません。使用する品名ﾏｽﾀを品名管理ﾌｧｲﾙ に登録してください。"_s);
}

TEST_F(ItemsManagerTest, SwitchingTheMasterShowsItsItemsAndRemembersIt)
{
    addSecondMaster(temp.file(u"second"_s));
    auto window = openWindow();
    auto& masters = child<QComboBox>(*window, "Combo2");
    // The two entries are 1 ﾃﾞﾌｫﾙﾄ and the 第二 that addSecondMaster registered.
    ASSERT_EQ(masters.count(), 2);
    masters.setFocus();
    // Down in the focused combo selects the next entry, and that selection switches the master.
    QTest::keyClick(&masters, Qt::Key_Down);

    EXPECT_EQ(masters.currentText(), u"2    第二"_s);
    EXPECT_EQ(window->status().text(1), u"登録件数 1／1 件"_s);
    EXPECT_EQ(currentCode(*window), 9001);
    // The switch is remembered: TblDrv's fHikCD now holds 2, and ItemsMasterFolder resolves to the
    // registered path with its slash.
    dbm->TblDrv().first();
    EXPECT_EQ(dbm->TblDrv().field(fld::fHikCD).asInteger(), 2);
    EXPECT_EQ(dbm->ItemsMasterFolder(), temp.file(u"second/"_s));
}

// The data layer enforces the rules stored in each table file: an items master an earlier
// build made takes the schema's field rules when it is switched to.
TEST_F(ItemsManagerTest, AMasterAnEarlierBuildMadeTakesTheSchemasFieldRulesOnASwitch)
{
    const QString second = temp.file(u"second"_s);
    addSecondMaster(second);
    const QString itemsTable = QString::fromLatin1(model::schema::kItemsTable);
    // The schema's own definition is copied, and the price field fTanka loses its maxValue and
    // displayLabel, so the second folder's items table is stored without those rules.
    db::TableDef older = model::schema::tableDef(itemsTable);
    db::FieldDef& price = older.fields[older.fieldIndex(u"fTanka"_s)];
    price.maxValue.reset();
    price.displayLabel.clear();
    // The second folder's items table is created from the reduced definition, and item 9001 is
    // written into it, so there is an item to land on after the switch.
    db::tablefiles::create(second, older);
    model::appendRows(second, itemsTable, {{{fld::fCD, 9001}, {fld::fMei, u"別ﾏｽﾀの品"_s}}});
    auto window = openWindow();
    auto& masters = child<QComboBox>(*window, "Combo2");
    masters.setFocus();
    QTest::keyClick(&masters, Qt::Key_Down);

    ASSERT_EQ(currentCode(*window), 9001);
    // The items table is open now: its stored definition is read beside it.
    const db::TableDef stored = db::tablefiles::definition(second, itemsTable);
    const db::FieldDef& storedPrice = stored.fields[stored.fieldIndex(u"fTanka"_s)];
    EXPECT_EQ(storedPrice.maxValue, text::kMaxMoneyFloat);
    EXPECT_EQ(storedPrice.displayLabel, u"単価"_s);
}

// Items marked in one master are none of another's: after a switch nothing is marked, and
// Ctrl+Del (はい) takes the current item of the master shown, not the items under the marked
// items' row ids.
TEST_F(ItemsManagerTest, MarksDoNotFollowASwitchToAnotherMaster)
{
    addSecondMaster(temp.file(u"second"_s), true, {9001, 9002, 9003});
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    // SpGyoSel turns on row-selection mode. Ctrl+click on rows 1 and 2 marks 5002 and 5003, since
    // the rows run in code order.
    child<QToolButton>(*window, "SpGyoSel").click();
    for (const int row : {1, 2}) {
        const QRect cell = grid.visualRect(grid.gridModel().index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    }
    ASSERT_EQ(window->itemsPage().selectedCodes(), (QList<int>{5002, 5003}));
    auto& masters = child<QComboBox>(*window, "Combo2");
    masters.setFocus();
    QTest::keyClick(&masters, Qt::Key_Down);
    ASSERT_EQ(currentCode(*window), 9001);
    // None of the new master's rows is marked. selectedCodes then falls back to the current item,
    // 9001.
    EXPECT_EQ(grid.selectedRows().countIn(gridItems(*window)), 0);
    EXPECT_EQ(window->itemsPage().selectedCodes(), QList<int>{9001});

    grid.setFocus();
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Yes);
    // Ctrl+Del answered はい deletes only 9001. codes() reads the master in use, now the second one,
    // so 9002 and 9003 remain.
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(codes(), (QList<int>{9002, 9003}));
}

// Another installation sharing the items folder deletes item 5003 and registers a new 5003,
// which takes the old item's row id: the mark made on the old 5003 marks nothing, and Ctrl+Del
// (はい) on 5001 takes 5001 alone, leaving the other installation's new item.
TEST_F(ItemsManagerTest, AMarkOfAnItemAnotherInstallationReplacedMarksNothing)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    child<QToolButton>(*window, "SpGyoSel").click();
    // Row 2 is 5003, the item the other connection replaces.
    const QRect cell = grid.visualRect(grid.gridModel().index(2, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    ASSERT_EQ(window->itemsPage().selectedCodes(), QList<int>{5003});
    // The SQL runs on a connection of its own against the items table file in use, so the window's
    // tables learn of it only when they read again.
    rova::test::runThroughAConnectionOfItsOwn(
        QDir(dbm->ItemsMasterFolder()).filePath(QString::fromLatin1(model::schema::kItemsTable)),
        "DELETE FROM DB WHERE fCD = 5003; INSERT INTO DB (fCD, fMei) VALUES (5003, 'B')");

    // Ctrl+Home goes to the first row, 5001, so that the delete has a current item other than the
    // marked one.
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(currentCode(*window), 5001);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Yes);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // 5001 alone is gone, and the new 5003 written by the other connection stays: the old mark
    // matched no row.
    EXPECT_EQ(codes(), (QList<int>{5002, 5003}));
}

TEST_F(ItemsManagerTest, AMasterWithoutItemsLeavesTheItemTablesClosed)
{
    // Without tables, the second master's folder exists but holds no items table.
    addSecondMaster(temp.file(u"empty"_s), false);
    auto window = openWindow();
    rova::test::UiScript ui;
    // Ok answers the not-found message that the switch shows.
    ui.answer(ui::MsgResult::Ok);
    auto& masters = child<QComboBox>(*window, "Combo2");
    masters.setFocus();
    QTest::keyClick(&masters, Qt::Key_Down);

    // The message names the items table file it looked for in the folder.
    EXPECT_EQ(
        ui.onlyMessage(), u"品名ﾏｽﾀが見つかりません。'"_s + temp.file(u"empty/Q8HINMEI.DB'"_s));
    // The item tables stay closed, and the status shows that the files are closed instead of a
    // count.
    EXPECT_FALSE(gridItems(*window).active());
    EXPECT_EQ(window->status().text(1), u"ﾌｧｲﾙは閉じています"_s);
}

TEST_F(ItemsManagerTest, JumpsToACodeOrAPartNumber)
{
    auto window = openWindow();
    auto& classifications = child<QComboBox>(*window, "Combo1");
    rova::test::UiScript ui;
    // Each case pairs the text typed into the jump dialog with the item it lands on. Part numbers
    // compare without case, and digits sort before letters. So "t" lies between "SGP-20A" and
    // "XYZ" and lands on 5003. "5002x" and the ten digits come before "abc-1" and land on 5002.
    const std::pair<QString, int> cases[] = {
        {u"5003"_s, 5003}, {u"ABC"_s, 5002}, // part numbers compare without case: "abc-1"
        {u"t"_s, 5003}, // the nearest part number at or after it: "XYZ"
        {u"5002x"_s, 5002}, // not digits only: a part number, before "abc-1"
        {u"1234567890"_s, 5002}, // ten digits are read as a part number too
    };
    for (const auto& [text, code] : cases) {
        // Classification 1 holds none of the sample items. Each jump must set the selector back to
        // 0, all classifications, for the found item to be shown.
        classifications.setCurrentIndex(1);
        // answerText supplies the text for the input dialog that Button4, the jump, opens.
        ui.dialogs().answerText(text);
        child<QPushButton>(*window, "Button4").click();
        EXPECT_EQ(currentCode(*window), code) << text.toStdString();
        EXPECT_EQ(classifications.currentIndex(), 0);
    }
    const auto& grid = window->itemsPage().grid();
    // The last case is a part-number search, and it leaves the part-number column selected.
    EXPECT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fHinban));
}

TEST_F(ItemsManagerTest, AnItemOfAMissingClassificationIsRefused)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    grid.setFocus();
    gridItems(*window).last();
    // Down on the last row starts a new row, so the table goes into Insert.
    QTest::keyClick(&grid, Qt::Key_Down); // a new row after the last
    ASSERT_EQ(gridItems(*window).state(), db::DataSet::State::Insert);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    // The typed code is checked when Tab leaves the cell. Classification 7 does not exist, so the
    // message appears and fCD stays null.
    QTest::keyClicks(QApplication::focusWidget(), u"7001"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ui.messages().back().text,
        u"このコードが属する分類 '7' がありません。分類 '7' を先に登録してください"_s);
    EXPECT_TRUE(gridItems(*window).field(fld::fCD).isNull());

    ui.answer(ui::MsgResult::Ok);
    // Ctrl+A selects the editor's text so that the next keys replace it. For 5000 the lower three
    // digits are 000, outside 1 to 999.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"5000"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ui.messages().back().text, u"品ｺｰﾄﾞの下3桁は 1 ～ 999 の値が許されます。"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"7001"_s);

    // Classification 7 is added while the row is still being edited. The next Tab accepts 7001, so
    // the classification is looked up when the cell is left.
    addClassification(7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(gridItems(*window).field(fld::fCD).asInteger(), 7001);
    gridItems(*window).post();
    EXPECT_TRUE(codes().contains(7001));
}

TEST_F(ItemsManagerTest, APostStoresZerosAndClearsTheAutomaticColour)
{
    // The item is added with colour 0x0000FF and no price.
    addItem(5004, u"自動登録"_s, {}, 0x0000FF);
    auto window = openWindow();
    db::Table& items = gridItems(*window);
    ASSERT_TRUE(items.findKey({5004}));
    items.edit();
    items.field(fld::fMei).setAsString(u"確認済"_s);
    // After any post the colour is cleared, and the empty price is stored as 0.0 rather than left
    // null.
    items.post();
    EXPECT_TRUE(items.field(fld::fColor).isNull());
    EXPECT_EQ(items.field(fld::fTanka).asFloat(), 0.0);
    EXPECT_FALSE(items.field(fld::fTanka).isNull());
}

TEST_F(ItemsManagerTest, ReleasingAMemberAsksFirstAndTakesItOutOfItsSets)
{
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        items->findKey({5002});
        items->edit();
        items->field(fld::fSetFlg).setAsString(u"2"_s);
        items->post();
        const auto rows = itemsTable(model::schema::kSetRowsTable);
        rows->append();
        rows->field(fld::fCD).setAsInteger(5001);
        rows->field(fld::fGyo).setAsInteger(1);
        rows->field(fld::fHinCD).setAsInteger(5002);
        rows->post();
    }
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    ASSERT_TRUE(gridItems(*window).findKey({5002}));
    // Row 1 is 5002, and column 12 is the set column, which shows the flag as 子品番.
    EXPECT_EQ(grid.gridModel().displayText(1, 12), u"子品番"_s);
    grid.setFocus();
    grid.setSelectedIndex(12); // the set column
    rova::test::UiScript ui;
    // The set column's key filter refuses "x" with a beep and changes nothing.
    QTest::keyClicks(&grid, u"x"_s); // refused by the column's key filter
    EXPECT_EQ(ui.beeps().size(), 1u);
    // Space and Return try to clear the flag. Cancel on the question keeps "2".
    ui.answer(ui::MsgResult::Cancel);
    QTest::keyClicks(&grid, u" "_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ui.messages().back().text,
        u"この品ｺｰﾄﾞは子品番として使用されています。子品番を解除しますか？"_s);
    EXPECT_EQ(gridItems(*window).field(fld::fSetFlg).asString(), u"2"_s);

    // With Ok the flag is cleared, and after the post no set row refers to 5002.
    ui.answer(ui::MsgResult::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    gridItems(*window).post();
    EXPECT_EQ(gridItems(*window).field(fld::fSetFlg).asString(), QString());
    EXPECT_TRUE(itemsTable(model::schema::kSetRowsTable)->isEmpty());
}

TEST_F(ItemsManagerTest, TheClassificationSelectorLimitsTheRowsAndTheCodes)
{
    addClassification(6);
    addItem(6001, u"六"_s, {});
    auto window = openWindow();
    auto& classifications = child<QComboBox>(*window, "Combo1");
    classifications.setFocus();
    // The two Downs pass 一般 and reach classification 5. The status then reads 3 shown of 4 in all,
    // because 6001 is hidden.
    QTest::keyClick(&classifications, Qt::Key_Down); // "1  一般"
    QTest::keyClick(&classifications, Qt::Key_Down); // "5  …"
    EXPECT_EQ(window->status().text(1), u"登録件数 3／4 件"_s);
    db::Field& code = gridItems(*window).field(fld::fCD);
    gridItems(*window).edit();
    rova::test::UiScript ui;
    // While the grid is limited to classification 5, a code of classification 6 is refused by a
    // DatabaseError. cancel then ends the edit.
    EXPECT_THROW(code.setAsInteger(6002), db::DatabaseError);
    gridItems(*window).cancel();
}

TEST_F(ItemsManagerTest, RowsCutInRowSelectionModeComeBackWithUndo)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    child<QToolButton>(*window, "SpGyoSel").click();
    ASSERT_TRUE(window->itemsPage().rowSelectMode());
    rova::test::UiScript ui;
    // The range dialog that SpHani opens is answered with 5002 to 5003, which marks both items.
    answerRange(ui, u"5002"_s, u"5003"_s);
    child<QToolButton>(*window, "SpHani").click();
    EXPECT_EQ(window->itemsPage().selectedCodes(), (QList<int>{5002, 5003}));
    rova::test::screenshotIfAsked(*window, u"FrmHin-rows"_s);

    grid.setFocus();
    ui.answer(ui::MsgResult::Yes);
    // Ctrl+Del asks one question. Answered Yes, it cuts both marked rows and writes them to the
    // item clipboard file in the work folder, two records.
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.onlyMessage(), u"明細を削除しますか？"_s);
    EXPECT_EQ(codes(), (QList<int>{5001}));
    EXPECT_EQ(window->status().text(1), u"登録件数 1／1 件"_s);
    const formats::ItemWorkFiles files(dbm->AliasPath(u"RUDUZOD6"));
    EXPECT_EQ(formats::ItemRecordReader(files.clipboard()).countRemaining(), 2);

    // The first Ctrl+Z brings both items back, and the second cuts them again.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(codes(), (QList<int>{5001, 5002, 5003}));
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier); // a second undo redoes the cut
    EXPECT_EQ(codes(), (QList<int>{5001}));

    // Destroying the window removes the clipboard file.
    window.reset();
    EXPECT_FALSE(QFile::exists(files.clipboard())); // closing removes the clipboard
}

// Items marked while every classification showed are not rows of the classification shown
// now: the commands take its current item, and an item of another stays untouched.
TEST_F(ItemsManagerTest, MarksLeftOnItemsAnotherClassificationHoldsAreNotTaken)
{
    addClassification(6);
    addItem(6001, u"六"_s, {});
    auto window = openWindow();
    child<QToolButton>(*window, "SpGyoSel").click();
    rova::test::UiScript ui;
    // 6001 is marked while every classification is shown.
    answerRange(ui, u"6001"_s, u"6001"_s);
    child<QToolButton>(*window, "SpHani").click();
    ASSERT_EQ(window->itemsPage().selectedCodes(), QList<int>{6001});
    auto& classifications = child<QComboBox>(*window, "Combo1");
    classifications.setFocus();
    QTest::keyClick(&classifications, Qt::Key_Down); // "1  一般"
    QTest::keyClick(&classifications, Qt::Key_Down); // "5  …"
    // Narrowed to classification 5, the marked 6001 is not among the rows. selectedCodes falls
    // back to the current item, 5001.
    ASSERT_EQ(currentCode(*window), 5001);
    EXPECT_EQ(window->itemsPage().selectedCodes(), QList<int>{5001});

    auto& grid = window->itemsPage().grid();
    grid.setFocus();
    ui.answer(ui::MsgResult::Yes);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // The delete takes 5001 only. 6001, still marked, stays.
    EXPECT_EQ(codes(), (QList<int>{5002, 5003, 6001}));
}

TEST_F(ItemsManagerTest, APasteGoesToTheCodeAfterTheCurrentItem)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    child<QToolButton>(*window, "SpGyoSel").click();
    grid.setFocus();
    // In row mode Ctrl+C copies the current row, 5001, into the item clipboard.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier); // the current row, 5001
    // Moving to 5003 makes the paste aim after it.
    gridItems(*window).findKey({5003});
    rova::test::UiScript ui;
    QString preset;
    // The paste dialog is read for its preset code, then accepted with BtOK. The handler returns
    // the result that click set.
    ui.dialogs().on("FrmHpt", [&](QDialog& d) {
        preset = child<QLineEdit>(d, "eStrHin").text();
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    // The preset is the code after the current item: 5003 + 1 = 5004.
    EXPECT_EQ(preset, u"5004"_s);
    EXPECT_EQ(codes(), (QList<int>{5001, 5002, 5003, 5004}));
    EXPECT_EQ(currentCode(*window), 5004);
    // The paste leaves one undo step, and the count grows to 4／4.
    EXPECT_EQ(window->itemsPage().undoAvailable(), 1);
    EXPECT_EQ(window->status().text(1), u"登録件数 4／4 件"_s);
}

TEST_F(ItemsManagerTest, WithNothingToUndoCtrlZChangesNothing)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    child<QToolButton>(*window, "SpGyoSel").click();
    grid.setFocus();
    // With nothing cut or pasted yet, Ctrl+Z leaves the items as they were and still offers no
    // undo.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(codes(), (QList<int>{5001, 5002, 5003}));
    EXPECT_EQ(window->itemsPage().undoAvailable(), 0);
}

TEST_F(ItemsManagerTest, InCellModeTheClipboardKeysWorkOnTheCellEditor)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    grid.setFocus();
    grid.setSelectedIndex(2); // the name
    // In cell mode a typed key opens the in-place editor with that key as its text.
    QTest::keyClicks(&grid, u"X"_s);
    QLineEdit* editor = grid.inplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Ctrl+C in the editor goes to the system clipboard, not to the item clipboard file.
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"X"_s);
    // The first Escape closes the editor, and the second cancels the row. No item is stored, and
    // no clipboard file is made.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(codes(), (QList<int>{5001, 5002, 5003}));
    const formats::ItemWorkFiles files(dbm->AliasPath(u"RUDUZOD6"));
    EXPECT_FALSE(QFile::exists(files.clipboard()));
}

/// Types `text` into whatever has the focus (the grid's cell editor once a key opened it).
void typeHere(const QString& text)
{
    // The text goes to whatever widget holds the focus at the moment of the call.
    rova::test::typeText(*QApplication::focusWidget(), text);
}

void keyHere(Qt::Key key)
{
    // One key press, sent to the widget focused at that moment: the grid or its open cell editor.
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The grids of 分類登録 and 品種登録 take a whole row from the keyboard: Ins starts it, Tab moves
// from cell to cell; the count follows the page's table.
TEST_F(ItemsManagerTest, TheClassificationAndKindGridsAreFilledFromTheKeyboard)
{
    // Each case holds a page, its grid's object name, the cell texts typed in order, the table
    // accessor of that page, and the index in `cells` of the name.
    struct Case {
        ItemsManagerPage page;
        const char* grid;
        QStringList cells;
        db::Table& (ItemsManagerTables::*table)();
        int nameCell;
    };
    // For classifications, code 12 and name 配管類 at index 2; for kinds, code 9876 and name 鋼材 at
    // index 1.
    const Case cases[] = {
        {ItemsManagerPage::Classifications, "DBGrd3", {u"12"_s, u"350"_s, u"配管類"_s},
            &ItemsManagerTables::TblHme, 2},
        {ItemsManagerPage::ItemKinds, "DBGrd1", {u"9876"_s, u"鋼材"_s, u"5"_s},
            &ItemsManagerTables::TblHsy, 1},
    };
    auto window = openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        window->showPage(c.page);
        // The member pointer picks that page's table from the window's tables.
        db::Table& table = (window->tables().*c.table)();
        // The count is read before the insert. The status must show it, then the count plus one
        // after the post.
        const int rows = table.recordCount();
        EXPECT_EQ(window->status().text(1), u"登録件数 %1 件"_s.arg(rows));
        auto& grid = child<controls::RecordGrid>(*window, c.grid);
        grid.setFocus();
        // Selecting column 0 before Ins makes the first typed text go into the code cell.
        grid.setSelectedIndex(0);
        QTest::keyClick(&grid, Qt::Key_Insert);
        ASSERT_EQ(table.state(), db::DataSet::State::Insert);
        for (const QString& text : c.cells) {
            typeHere(text);
            keyHere(Qt::Key_Tab);
        }
        QWidget* focus = QApplication::focusWidget();
        // After the last Tab the focus must still be on the grid or inside it, so Tab never leaves
        // the grid.
        ASSERT_TRUE(focus == &grid || grid.isAncestorOf(focus)) << "Tab stays in the grid";
        child<QToolButton>(*window, "nbPost").click();
        // The first cell is the key. Its text is read as an integer to find the posted row.
        ASSERT_TRUE(table.findKey({c.cells[0].toInt()}));
        EXPECT_EQ(table.field(fld::fMei).asString(), c.cells[c.nameCell]);
        EXPECT_EQ(window->status().text(1), u"登録件数 %1 件"_s.arg(rows + 1));
    }
}

// On the items page a new item is typed in cell by cell: the part number's editor stays open
// and Right at the end of its text goes on to the name. The counts follow the posted item.
TEST_F(ItemsManagerTest, AnItemIsTypedInWithTabAndTheArrows)
{
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    grid.setFocus();
    grid.setSelectedIndex(0);
    QTest::keyClick(&grid, Qt::Key_Insert);
    ASSERT_EQ(gridItems(*window).state(), db::DataSet::State::Insert);
    typeHere(u"5004"_s);
    keyHere(Qt::Key_Tab);
    typeHere(u"P-4"_s);
    // Right at the end of the part number's text moves on to the name column.
    keyHere(Qt::Key_Right);
    EXPECT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fMei));
    typeHere(u"ﾊﾞﾙﾌﾞ"_s);
    keyHere(Qt::Key_Tab);
    // Before the post the count still reads 3／3. The post makes it 4／4.
    EXPECT_EQ(window->status().text(1), u"登録件数 3／3 件"_s);
    child<QToolButton>(*window, "nbPost").click();
    ASSERT_TRUE(codes().contains(5004));
    EXPECT_EQ(window->status().text(1), u"登録件数 4／4 件"_s);
    const auto items = itemsTable(model::schema::kItemsTable);
    ASSERT_TRUE(items->findKey({5004}));
    EXPECT_EQ(items->field(fld::fHinban).asString(), u"P-4"_s);
    EXPECT_EQ(items->field(fld::fMei).asString(), u"ﾊﾞﾙﾌﾞ"_s);
}

// At the window's own size the items page's button strip and the picture panel's buttons show
// every caption whole: what does not fit in a row goes on in the next.
TEST_F(ItemsManagerTest, TheButtonStripsShowEveryCaptionWholeAtTheWindowsSize)
{
    auto window = openWindow();
    // SpPic opens the picture panel, so its buttons are laid out too.
    child<QToolButton>(*window, "SpPic").click();
    window->resize(1000, 640);
    // Processing events lets the layouts apply the new size before the buttons are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->width(), 1000);
    QStringList cut;
    for (const char* strip : {"ToolBar1", "PnImage"})
        for (const QToolButton* button :
            child<QWidget>(*window, strip).findChildren<QToolButton*>()) {
            // A button counts as cut when it is narrower than its size hint or when its rectangle,
            // mapped into the window, reaches past the window's edges.
            const QRect shown(button->mapTo(window.get(), QPoint()), button->size());
            if (button->width() < button->sizeHint().width() || !window->rect().contains(shown))
                cut << button->text();
        }
    // Comparing the joined captions with "" makes a failure list every cut button.
    EXPECT_EQ(cut.join(u", ").toStdString(), "");
    rova::test::screenshotIfAsked(*window, u"FrmHin-strips"_s);
}

// Pictures change only through the picture panel: typing in the picture column changes nothing.
TEST_F(ItemsManagerTest, TypingInThePictureColumnKeepsThePicture)
{
    // 13 bytes are stored as 5001's picture before the window opens.
    const QByteArray jpeg("\xff\xd8\xff\xe0 picture", 13);
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        ASSERT_TRUE(items->findKey({5001}));
        items->edit();
        items->field(fld::fImage).setAsBytes(jpeg);
        items->post();
    }
    auto window = openWindow();
    auto& grid = window->itemsPage().grid();
    const auto& columns = grid.columns();
    // The picture column is found by its field, and its position becomes the selected index.
    const auto picture = std::find_if(columns.cbegin(), columns.cend(),
        [](const ui::GridColumn& c) { return fld::sameField(c.fieldName, fld::fImage); });
    grid.setFocus();
    grid.setSelectedIndex(int(picture - columns.cbegin()));
    // "x", Return and Down would edit an ordinary cell and leave the row. A fresh cursor then
    // shows the same bytes.
    QTest::keyClicks(&grid, u"x"_s);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Down);
    const auto items = itemsTable(model::schema::kItemsTable);
    ASSERT_TRUE(items->findKey({5001}));
    EXPECT_EQ(items->field(fld::fImage).asBytes(), jpeg);
}

// Each page the window opens on has its grid take the keys at its current cell.
TEST_F(ItemsManagerTest, EveryPageOpensWithTheKeysInItsGrid)
{
    // Each Alt+K menu letter pairs with the grid that must hold the focus on the page it opens.
    const std::pair<Qt::Key, const char*> pages[] = {
        {Qt::Key_H, "DBGrd5"}, {Qt::Key_B, "DBGrd3"}, {Qt::Key_S, "DBGrd1"}, {Qt::Key_M, "DBGrd6"}};
    const auto main = showMain();
    for (const auto& [letter, gridName] : pages) {
        SCOPED_TRACE(gridName);
        // The name is copied into the lambda by an init-capture.
        openFromKeyboard(*main, letter, [gridName = gridName](ItemsManagerWindow& window) {
            auto& grid = child<controls::RecordGrid>(window, gridName);
            // The grid must have the focus and a valid current cell as soon as the window is
            // shown.
            EXPECT_EQ(QApplication::focusWidget(), &grid);
            EXPECT_TRUE(grid.currentIndex().isValid());
        });
    }
}

// 品種登録 opened from the keyboard takes a new kind straight away: Down on the last kind
// starts a new row and the typed cells go into it; the kind that was there stays as it was.
TEST_F(ItemsManagerTest, ANewKindIsTypedStraightAfterOpeningTheKindsPage)
{
    const auto main = showMain();
    openFromKeyboard(*main, Qt::Key_S, [](ItemsManagerWindow& window) {
        ASSERT_EQ(window.currentPage(), ItemsManagerPage::ItemKinds);
        // Down on the last kind starts a new row in TblHsy.
        keyHere(Qt::Key_Down);
        EXPECT_EQ(window.tables().TblHsy().state(), db::DataSet::State::Insert);
        typeHere(u"200"_s);
        keyHere(Qt::Key_Tab);
        typeHere(u"鋼材"_s);
        keyHere(Qt::Key_Tab);
        typeHere(u"1"_s); // 雑材率 １
        // Up leaves the new row, which posts it before the window closes.
        keyHere(Qt::Key_Up);
    });
    // A cursor of its own on the masters session reads the kinds after the window has closed.
    const auto kinds = std::make_unique<db::Table>(dbm->mastersSession());
    kinds->setDatabaseName(QString::fromLatin1(model::schema::kMastersAlias));
    kinds->setTableName(QString::fromLatin1(model::schema::kItemKindsTable));
    kinds->open();
    ASSERT_TRUE(kinds->findKey({200}));
    EXPECT_EQ(kinds->field(fld::fMei).asString(), u"鋼材"_s);
    EXPECT_EQ(kinds->field(fld::fRi1).asInteger(), 1);
    // Kind 100 一般 keeps fRi1 0. Only the new row received the typed cells.
    ASSERT_TRUE(kinds->findKey({100}));
    EXPECT_EQ(kinds->field(fld::fMei).asString(), u"一般"_s);
    EXPECT_EQ(kinds->field(fld::fRi1).asInteger(), 0) << "the existing kind is not touched";
}

} // namespace
} // namespace rova::masters::test
