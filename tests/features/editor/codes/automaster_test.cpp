// The automatic master update (ｵｰﾄﾏｽﾀ): a posted item line writes its item data back to the
// items master in use.

#include "../itemsmasterfixture.h"

#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/statuspanels.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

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
    EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), 100);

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

// Names are written back in every case; prices only at price rate 100 on a line that is
// neither a price text nor one "式".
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
        editHeader(window, fld::fTRitsu, QString::fromLatin1(c.priceRate));
        ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"新名"_s));
        EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"新名"_s);
        EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), c.expectedPrice);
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

} // namespace
} // namespace rova::editor::test
