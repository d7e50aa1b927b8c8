// The automatic master update (ｵｰﾄﾏｽﾀ): a posted item line writes its item data back to the
// items master in use.

#include "../itemsmasterfixture.h"
#include "support/editortables.h"
#include "support/menuchoice.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/stringgrid.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::UiScript;

QLineEdit& box(QDialog& dialog, const char* name)
{
    return rova::test::namedChild<QLineEdit>(dialog, name);
}

int click(QDialog& dialog, const char* button)
{
    rova::test::namedChild<QPushButton>(dialog, button).click();
    return dialog.result();
}

void choose(EstimateEditor& window, const char* menu, const char* item)
{
    EXPECT_TRUE(rova::test::chooseMenuItem(window, menu, item)) << item;
}

/// The grid's cursor on line `gyoNo` of the shown work item, in the column of `field`.
void goTo(EstimateEditor& window, int gyoNo, const char* field)
{
    showPage(window, "Tbs2");
    window.ShowWorkItem(0);
    controls::RecordGrid& grid = detailGrid(window);
    grid.setFocus();
    ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo})) << gyoNo;
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.columns()
                .at(size_t(column))
                .fieldName.compare(QLatin1String(field), Qt::CaseInsensitive)
            == 0)
            grid.setSelectedIndex(column);
}

class AutoMasterTest : public ItemsMasterTest {
protected:
    /// An estimate with one line of item 5012 (quantity, unit and source master as given),
    /// ｵｰﾄﾏｽﾀ switched on by its tool button.
    EstimateEditor& openWithLine(const char* quantity = "10", const QString& unit = u"個"_s,
        int kind = 0, std::optional<int> master = std::nullopt)
    {
        addItem(5012, u"旧名"_s, 500);
        formats::Row line = testLine(0, 1, 5012, quantity, "100", kind);
        line.set(fld::fTani, unit);
        line.set(fld::fHikCD, qint64(master.value_or(itemsMasterInUse())));
        EstimateEditor& window = open({line});
        main->command(u"SpAuto"_s)->trigger();
        return window;
    }
    int markColour() const { return documents::CurrentSettings().integer(fld::fAColor); }

    /// The case's window goes unchanged and item 5012 leaves the items master.
    void endCase(EstimateEditor& window)
    {
        window.document().setModified(false);
        main.reset();
        db::Table& items = dbm->TblHin();
        items.open();
        ASSERT_TRUE(items.findKey({5012}));
        items.deleteRecord();
        items.close();
    }

    rova::test::UiScript ui;
};

TEST_F(AutoMasterTest, RenamedLineRenamesItsItemAndMarksIt)
{
    EstimateEditor& window = openWithLine();
    EXPECT_EQ(main->statusPanels().text(2), u"ｵｰﾄﾏｽﾀ ON"_s);
    EXPECT_TRUE(shownItem(window, "MnAuto").checked);

    ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
    EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"新名"_s);
    EXPECT_EQ(itemValue(5012, fld::fColor).toInt(), markColour());
    EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), 500) << "a price nobody typed";

    // Posted again unchanged: nothing is written, and the item table is left in browse state.
    setItemValue(5012, fld::fColor, {});
    ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
    EXPECT_FALSE(itemValue(5012, fld::fColor).isValid());
    EXPECT_FALSE(dbm->TblHin().isEditing());
}

TEST_F(AutoMasterTest, MenuItemSwitchesTheToolButton)
{
    EstimateEditor& window = openWithLine();
    auto& item = rova::test::namedChild<QAction>(window, "MnAuto");
    ASSERT_TRUE(item.isEnabled());
    item.trigger();
    EXPECT_FALSE(main->command(u"SpAuto"_s)->isChecked());
    EXPECT_FALSE(shownItem(window, "MnAuto").checked);
    EXPECT_EQ(main->statusPanels().text(2), QString());

    ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
    EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"旧名"_s) << "switched off";
}

TEST_F(AutoMasterTest, LineOfAnotherItemsMasterIsLeftAlone)
{
    EstimateEditor& window = openWithLine("10", u"個"_s, 0, itemsMasterInUse() + 1);
    ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
    EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"旧名"_s);
    EXPECT_FALSE(itemValue(5012, fld::fColor).isValid());
}

// Names are written back in every case; a typed price only at price rate 100 on a line that
// is neither a price text nor one "式".
TEST_F(AutoMasterTest, PricesStayInTheMasterWhenProtected)
{
    struct Case {
        const char* what;
        const char* quantity;
        QString unit;
        int kind;
        const char* priceRate;
        double expectedPrice;
    };
    const Case cases[] = {
        {"price rate 90", "10", u"個"_s, 0, "90", 500},
        {"one 式", "1", u" 式 "_s, 0, "100", 500},
        {"price text line", "10", u"個"_s, 7, "100", 500},
        {"two 式", "2", u"式"_s, 0, "100", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EstimateEditor& window = openWithLine(c.quantity, c.unit, c.kind);
        setItemValue(5012, fld::fTeika, 1500);
        editHeader(window, fld::fTRitsu, QString::fromLatin1(c.priceRate));
        ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
        EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"新名"_s);
        if (c.kind != 7) {
            ASSERT_TRUE(enterLine(window, 1, fld::fMTan, u"100"_s));
        }
        EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), c.expectedPrice);
        EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTeika).toDouble(), 1500)
            << "a list price nobody typed";
        endCase(window);
    }
}

// Item 5012 at unit price 1,000.25, cost 600, list price 1,500, typed into a line of an
// estimate that prices from the cost, the list price or the unit price (whole units), and
// posted: a price the item gave the line is no change, so the item keeps its unit price; a
// price the user typed over it is written back.
TEST_F(AutoMasterTest, OnlyAPriceTheUserChangedIsWrittenBack)
{
    struct Case {
        const char* what;
        const char* priceSource;
        const char* typedPrice; ///< typed after the code; nullptr: as the code filled it
        const char* linePrice;
        double itemPrice;
    };
    const Case cases[] = {
        {"priced from the cost", "2", nullptr, "600", 1000.25},
        {"priced from the list price", "3", nullptr, "1500", 1000.25},
        {"the unit price in whole units", "1", nullptr, "1000", 1000.25},
        {"a price typed over the cost", "2", "700", "700", 700},
    };
    setSetting(fld::fTanSyo, u"0"_s);
    addClassification(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addItem(5012, u"部材"_s, 1000.25);
        setItemValue(5012, fld::fGenka, 600);
        setItemValue(5012, fld::fTeika, 1500);
        EstimateEditor& window = open({testLine(0, 1, 5001, "1", "100")});
        editHeader(window, fld::fTanKu, QString::fromLatin1(c.priceSource));
        main->command(u"SpAuto"_s)->trigger();
        window.editState().codeEntryMode = 1;

        ASSERT_TRUE(enterLine(window, 1, fld::fHinCD, u"5012"_s));
        if (c.typedPrice) {
            ASSERT_TRUE(enterLine(window, 1, fld::fMTan, QString::fromLatin1(c.typedPrice)));
        }
        EXPECT_EQ(lineValue(0, 1, fld::fMTan).toString(), QString::fromLatin1(c.linePrice));
        EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), c.itemPrice);
        endCase(window);
    }
}

TEST_F(AutoMasterTest, MissingItemIsCreatedAndItsFactorFollowsTheLine)
{
    formats::Row line = testLine(0, 1, 5013, "10", "250");
    line.set(fld::fHikCD, qint64(itemsMasterInUse()));
    line.set(fld::fKake1, qint64(2));
    EstimateEditor& window = open({line});
    main->command(u"SpAuto"_s)->trigger();

    ASSERT_TRUE(enterLine(window, 1, fld::fKake, u"1.5"_s));
    EXPECT_EQ(itemValue(5013, fld::fMei).toString(), u"品名5013"_s);
    EXPECT_DOUBLE_EQ(itemValue(5013, fld::fTanka).toDouble(), 250);
    EXPECT_DOUBLE_EQ(itemValue(5013, fld::fKake2).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(itemValue(5013, fld::fKake1).toDouble(), 0);
    EXPECT_EQ(itemValue(5013, fld::fColor).toInt(), markColour());
    goToLine(window, 1);
    EXPECT_DOUBLE_EQ(window.document().lines().field(fld::fMKake2).asFloat(), 1.5);
}

// Another workstation registers the same code between the look-up and the post: the line
// stays in edit with the duplicate-code message, the item table is not left in insert.
TEST_F(AutoMasterTest, ItemRegisteredElsewhereMeanwhileKeepsTheLineInEdit)
{
    formats::Row line = testLine(0, 1, 5013, "10", "250");
    line.set(fld::fHikCD, qint64(itemsMasterInUse()));
    EstimateEditor& window = open({line});
    main->command(u"SpAuto"_s)->trigger();
    db::Table& items = dbm->TblHin();
    items.events().beforePost = [this](db::Table&) {
        db::Table other(*dbm->TblHin().session());
        other.setDatabaseName(dbm->TblHin().databaseName());
        other.setTableName(dbm->TblHin().tableName());
        other.open();
        other.append();
        other.field(fld::fCD).setAsInteger(5013);
        other.post();
    };

    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(enterLine(window, 1, fld::fMei, u"新名"_s));
    items.events().beforePost = nullptr;
    EXPECT_EQ(ui.onlyMessage(), u"\r\nｺｰﾄﾞ番号が重複しています"_s);
    EXPECT_TRUE(window.document().lines().isEditing());
    EXPECT_FALSE(items.isEditing());
    window.document().lines().cancel();
    window.document().setModified(false);
}

// ---- every path that puts a price into a line ----

/// An item's unit price, cost and list price, and whether ｵｰﾄﾏｽﾀ marked it.
struct ItemState {
    double price;
    double cost;
    double listPrice;
    bool marked;
};

class AutoMasterPricePathsTest : public AutoMasterTest {
protected:
    /// What a path does to line 1 (item 5012 entered by its code) of the open window.
    using Path = std::function<void(EstimateEditor&, UiScript&)>;
    struct PricePath {
        const char* what;
        const char* priceSource; ///< the cover's 単価区分 when the code is entered
        Path run;
        ItemState expected; ///< of item `item` after the line was posted
        int item = 5012;
    };

    AutoMasterPricePathsTest()
    {
        for (int classification : {5, 6, 7})
            addClassification(classification);
        // Item 6004 (式, 1000/600/1200) is a member ×3 of set 7000, item 5012 a member ×2 of
        // set 7001; item 5060 of kind 500, whose compound lines are priced A+100; item 5013
        // (900/600/1300) costs what 5012 costs. Their other data is what a line of them holds,
        // so that only a price can change them.
        const QString folder = dbm->ItemsMasterFolder();
        model::appendRows(folder, QString::fromLatin1(model::schema::kItemsTable),
            {completeItem({{fld::fCD, 6004}, {fld::fMei, u"据付工事"_s}, {fld::fTani, u"式"_s},
                 {fld::fTanka, 1000.0}, {fld::fGenka, 600.0}, {fld::fTeika, 1200.0},
                 {fld::fHinsyu, 0}}),
                QVariantMap{{fld::fCD, 7000}, {fld::fMei, u"セット"_s}, {fld::fTani, u"組"_s},
                    {fld::fTanka, 1.0}, {fld::fSetFlg, u"1"_s}},
                completeItem({{fld::fCD, 5060}, {fld::fMei, u"複合"_s}, {fld::fTani, u"個"_s},
                    {fld::fHinsyu, 500}, {fld::fTanka, 100.0}, {fld::fGenka, 40.0},
                    {fld::fTeika, 150.0}}),
                QVariantMap{{fld::fCD, 7001}, {fld::fMei, u"部材セット"_s}, {fld::fTani, u"組"_s},
                    {fld::fTanka, 1.0}, {fld::fSetFlg, u"1"_s}},
                completeItem({{fld::fCD, 5013}, {fld::fMei, u"部材２"_s}, {fld::fTani, u"個"_s},
                    {fld::fTanka, 900.0}, {fld::fGenka, 600.0}, {fld::fTeika, 1300.0},
                    {fld::fHinsyu, 0}})});
        model::appendRows(folder, QString::fromLatin1(model::schema::kSetRowsTable),
            {QVariantMap{{fld::fCD, 7000}, {fld::fGyo, 1}, {fld::fHinCD, 6004}, {fld::fBai, 3}},
                QVariantMap{
                    {fld::fCD, 7001}, {fld::fGyo, 1}, {fld::fHinCD, 5012}, {fld::fBai, 2}}});
        appendRow(dbm->TblHsy(), {{fld::fCD, 500}, {fld::fFTanCD, 7}});
        appendRow(dbm->TblFuk(), {{fld::fCD, 7}, {fld::fSiki1, u"A+100"_s}});
    }

    /// The item `values` with zero rates, supply rate and labour factors.
    static QVariantMap completeItem(QVariantMap values)
    {
        for (const char* field : {fld::fHokyu, fld::fRi1, fld::fRi2})
            values.insert(QString::fromLatin1(field), 0);
        for (int slot = 1; slot <= 5; ++slot)
            values.insert(fld::numbered(fld::fKake, slot), 0.0);
        return values;
    }

    /// Item 5012 (1000/600/1500) entered by its code into line 1 under `priceSource`, with
    /// ｵｰﾄﾏｽﾀ on; the item's mark is taken off again.
    EstimateEditor& enterItem(const char* priceSource)
    {
        addItem(5012, u"部材"_s, 1000);
        setItemValue(5012, fld::fGenka, 600);
        setItemValue(5012, fld::fTeika, 1500);
        EstimateEditor& window = open({testLine(0, 1, 5001, "1", "100")}, {testWorkItem(0)}, true);
        editHeader(window, fld::fTanKu, QString::fromLatin1(priceSource));
        main->command(u"SpAuto"_s)->trigger();
        window.editState().codeEntryMode = 1;
        EXPECT_TRUE(enterLine(window, 1, fld::fHinCD, u"5012"_s));
        setItemValue(5012, fld::fColor, {});
        return window;
    }

    ItemState itemState(int code) const
    {
        return {itemValue(code, fld::fTanka).toDouble(), itemValue(code, fld::fGenka).toDouble(),
            itemValue(code, fld::fTeika).toDouble(),
            itemValue(code, fld::fColor).isValid()
                && itemValue(code, fld::fColor).toInt() == markColour()};
    }

    void expectPath(const PricePath& path)
    {
        SCOPED_TRACE(path.what);
        UiScript ui;
        EstimateEditor& window = enterItem(path.priceSource);
        path.run(window, ui);
        const ItemState item = itemState(path.item);
        EXPECT_DOUBLE_EQ(item.price, path.expected.price);
        EXPECT_DOUBLE_EQ(item.cost, path.expected.cost);
        EXPECT_DOUBLE_EQ(item.listPrice, path.expected.listPrice);
        EXPECT_EQ(item.marked, path.expected.marked);
        if (window.document().lines().isEditing())
            window.document().lines().cancel();
        endCase(window);
    }

    /// A CSV file for the detail-line import holding `text`.
    QString importFile(const char* text) const
    {
        const QString file
            = QDir(dbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
                  .filePath(u"明細.csv"_s);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(text));
        return file;
    }

    /// The texts of `cells` typed one after another into line 1 as the grid's cell editor
    /// takes them, the line staying in edit between them, and the line posted as leaving it
    /// does. False when a text or the post was refused (a set's code ends the edit: its
    /// members replace the line).
    static bool typeCells(
        EstimateEditor& window, std::initializer_list<std::pair<const char*, const char*>> cells)
    {
        db::Table& lines = window.document().lines();
        EXPECT_TRUE(lines.findKey({window.key(), window.editState().shownWorkItem, 1}));
        lines.edit();
        for (const auto& [field, text] : cells)
            if (ui::guarded([&] {
                    lines.field(QString::fromLatin1(field)).setText(QString::fromLatin1(text));
                })
                != ui::Outcome::Done)
                return false;
        return ui::guarded([&] { lines.post(); }) == ui::Outcome::Done;
    }

    /// Only the quantity of line `gyoNo` is edited, which posts it.
    static void editQuantity(EstimateEditor& window, int gyoNo = 1)
    {
        EXPECT_TRUE(enterLine(window, gyoNo, fld::fMSu, u"3"_s));
    }
};

// Only a price the user typed into the line, or chose for its cell in a dialog, goes into the
// item; prices that came by a rule never do, however the line was posted afterwards.
TEST_F(AutoMasterPricePathsTest, OnlyTypedPricesAreWrittenIntoTheItem)
{
    const ItemState unchanged{1000, 600, 1500, false};
    const auto typed = [](const char* field, const char* text) -> Path {
        return [field, text](EstimateEditor& window, UiScript&) {
            EXPECT_TRUE(enterLine(window, 1, field, QString::fromLatin1(text)));
        };
    };
    const auto quantityOnly = [](EstimateEditor& window, UiScript&) { editQuantity(window); };
    const PricePath paths[] = {
        {"typed 単価", "1", typed(fld::fMTan, "700"), {700, 600, 1500, true}},
        {"typed 原価", "1", typed(fld::fMGen, "500"), {1000, 500, 1500, true}},
        {"typed 定価", "1", typed(fld::fTeiTan, "1800"), {1000, 600, 1800, true}},
        {"typed 単価, then the quantity before the post", "1",
            [](EstimateEditor& window, UiScript&) {
                EXPECT_TRUE(typeCells(window, {{fld::fMTan, "700"}, {fld::fMSu, "3"}}));
            },
            {700, 600, 1500, true}},
        {"typed 税込単価 1320 (tax 10 %)", "1", typed(fld::fSouTan, "1320"),
            {1200, 600, 1500, true}},
        {"単価×％ 110 chosen for the 単価 cell", "1",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, fld::fMTan);
                ui.dialogs().on("FrmKei3", [](QDialog& dialog) {
                    box(dialog, "Edit2").setText(u"110"_s);
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnTanP");
                editQuantity(window);
            },
            {1100, 600, 1500, true}},
        {"a typed 単価 replaced by the code entered after it", "1",
            [](EstimateEditor& window, UiScript&) {
                EXPECT_TRUE(typeCells(window, {{fld::fMTan, "700"}, {fld::fHinCD, "5012"}}));
            },
            unchanged},
        {"a typed 単価 the next item's code replaces by its cost of the same amount", "2",
            [](EstimateEditor& window, UiScript&) {
                EXPECT_TRUE(typeCells(window, {{fld::fMTan, "600"}, {fld::fHinCD, "5013"}}));
            },
            {900, 600, 1300, false}, 5013},
        {"a typed 単価 before the code of set 7001 (its member 5012 ×2, unit 個)", "2",
            [this](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on("FrmSetSu", [](QDialog& dialog) {
                    box(dialog, "eSu").setText(u"1"_s);
                    return click(dialog, "BtOK");
                });
                typeCells(window, {{fld::fMTan, "600"}, {fld::fHinCD, "7001"}});
                EXPECT_EQ(lineValue(0, 1, fld::fHinCD).toString(), u"5012"_s);
                EXPECT_EQ(lineValue(0, 1, fld::fMTan).toString(), u"600"_s);
            },
            unchanged},
        {"単価文字 on", "1",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, fld::fMTan);
                choose(window, "MnMitumori", "MnTMoji");
                editQuantity(window);
            },
            unchanged},
        {"単価文字 on and off again", "1",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, fld::fMTan);
                choose(window, "MnMitumori", "MnTMoji");
                choose(window, "MnMitumori", "MnTMoji");
                editQuantity(window);
            },
            unchanged},
        {"a line priced from the cost copied and pasted", "2",
            [this](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, fld::fHinCD);
                choose(window, "Edit1", "Copy1");
                ui.dialogs().on("FrmPst", [](QDialog&) { return QDialog::Accepted; });
                choose(window, "Edit1", "Paste1");
                EXPECT_EQ(lineValue(0, 2, fld::fMTan).toString(), u"600"_s);
                editQuantity(window, 2);
            },
            unchanged},
        {"the code under 単価区分 単価", "1", quantityOnly, unchanged},
        {"the code under 単価区分 原価", "2", quantityOnly, unchanged},
        {"the code under 単価区分 定価", "3", quantityOnly, unchanged},
        {"単価区分 switched back to 単価 after the code", "2",
            [](EstimateEditor& window, UiScript&) {
                editHeader(window, fld::fTanKu, u"1"_s);
                editQuantity(window);
            },
            unchanged},
        {"the item's cost changed meanwhile", "2",
            [this](EstimateEditor& window, UiScript&) {
                setItemValue(5012, fld::fGenka, 650);
                editQuantity(window);
            },
            {1000, 650, 1500, false}},
        {"price rate 90", "1",
            [](EstimateEditor& window, UiScript&) {
                editHeader(window, fld::fTRitsu, u"90"_s);
                EXPECT_TRUE(enterLine(window, 1, fld::fHinCD, u"5012"_s));
            },
            unchanged},
        {"単価一括変換 ×200 %", "1",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, fld::fHinCD);
                ui.dialogs().on("FrmTan1", [](QDialog& dialog) {
                    box(dialog, "Edit1").setText(u"1"_s);
                    box(dialog, "Edit2").setText(u"1"_s);
                    box(dialog, "Edit3").setText(u"200"_s);
                    return click(dialog, "Button2");
                });
                choose(window, "MnMitumori", "MnTanHen");
                editQuantity(window);
            },
            unchanged},
        {"金額設定", "1",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, fld::fHinCD);
                ui.dialogs().on("FrmKin", [](QDialog& dialog) {
                    box(dialog, "Edit2").setText(u"20000"_s);
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnKin");
                editQuantity(window);
            },
            unchanged},
        {"再計算 after the item's price changed", "1",
            [this](EstimateEditor& window, UiScript& ui) {
                setItemValue(5012, fld::fTanka, 1100);
                ui.dialogs().on(
                    u"FrSai1"_s, [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "K11");
                editQuantity(window);
            },
            {1100, 600, 1500, false}},
        {"a line of the detail import at 800", "1",
            [this](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, fld::fHinCD);
                ui.dialogs().answerFile(u"OpenDialog"_s, importFile("5012,a,1,800\r\n"));
                ui.dialogs().on("FrInpMei", [](QDialog& dialog) {
                    auto& grid = rova::test::namedChild<ui::StringGrid>(dialog, "StrGrd1");
                    for (const auto& [row, column] : {std::pair{1, "1"}, std::pair{4, "2"},
                             std::pair{5, "3"}, std::pair{9, "4"}})
                        grid.setCells(1, row, QString::fromLatin1(column));
                    box(dialog, "eHinCD").setText(u"5012"_s);
                    box(dialog, "eHinsyu").setText(u"100"_s);
                    return click(dialog, "BtOK");
                });
                choose(window, "MnFile", "MnInpMei");
                editQuantity(window, 2);
            },
            unchanged},
        {"複合単価: the compound line's price A+100", "1",
            [this](EstimateEditor& window, UiScript&) {
                main->command(u"SpFuku"_s)->trigger();
                EXPECT_TRUE(enterLine(window, 1, fld::fHinCD, u"5060"_s));
                EXPECT_EQ(lineValue(0, 1, fld::fMTan).toString(), u"200"_s);
                editQuantity(window);
                main->command(u"SpFuku"_s)->trigger();
            },
            {100, 40, 150, false}, 5060},
        {"set 7000 expanded with count 2 (its member 6004 ×3 of unit 式)", "1",
            [](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on("FrmSetSu", [](QDialog& dialog) {
                    box(dialog, "eSu").setText(u"2"_s);
                    return click(dialog, "BtOK");
                });
                enterLine(window, 1, fld::fHinCD, u"7000"_s);
            },
            {1000, 600, 1200, false}, 6004},
    };
    for (const PricePath& path : paths)
        expectPath(path);
}

} // namespace
} // namespace rova::editor::test
