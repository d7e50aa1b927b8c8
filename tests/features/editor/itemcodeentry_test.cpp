/*
 * Tests how typing a code into an estimate line fills that line. It covers items from the items
 * master with their prices, rates and labour factors, codes the master lacks, subtotal and tax
 * range lines, special codes, sub-item references, formula and compound lines, and lump-sum items.
 * Each test builds master rows through `tables` and shows a work item with `show`. It then types a
 * code with `insertCode` (new line) or `enterCode` (current line) and reads the line back with
 * `text`. Posting afterwards checks the stored amounts and the header total.
 */
#include "codeentryfixture.h"

#include "model/schema/tablenames.h"
#include "platform/db/field.h"

using namespace rova;
using namespace rova::editor;
using rova::editor::test::CodeEntryTest;
namespace schema = rova::model::schema;

namespace {

// Gives every test the same pricing context, one classification and one item kind, so the expected
// prices and rates below can be traced by hand.
class ItemCodeEntryTest : public CodeEntryTest {
protected:
    ItemCodeEntryTest()
    {
        // The test's own note on fMTan reads "1234 at 90 %, truncated", so these values fix that
        // rounding: 1234 × 0.9 = 1110.6 becomes 1110. The 10 % tax rate then gives 1221.
        context.unitPriceRounding = 2;
        context.priceRate = 90;
        context.unitPriceDecimals = 0;
        context.taxRate = 10;
        context.taxRounding = 1;
        // Every line filled from the master is expected to carry this value as fHikCD.
        settings.itemsMasterCode = 3;
        // Classification 5 is the one that codes such as 5001 and 5999 fall into. Its kind 150 is
        // what a line gets when its code is missing from the master.
        tables.append(schema::kClassificationsTable, {{"fCD", 5}, {"fHinsyu", 150}});
        // Kind 120 supplies rate 7 for fRi1 (items here never set it) and the five labour factor
        // names that fKaMei0…fKaMei5 copy.
        tables.append(schema::kItemKindsTable,
            {{"fCD", 120}, {"fRi1", 7}, {"fRi2", 9}, {"fKakeMei1", "歩A"}, {"fKakeMei2", "歩B"},
                {"fKakeMei3", "歩C"}, {"fKakeMei4", "歩D"}, {"fKakeMei5", "歩E"}});
    }

    // Adds item `code` of kind 120 with a fixed name, unit, prices and own rate fRi2 3, plus
    // whichever fKake slots `factors` gives. How many slots hold a factor decides whether the
    // editor asks which one to use.
    void addFactorItem(int code, std::vector<std::pair<const char*, QVariant>> factors)
    {
        std::vector<std::pair<const char*, QVariant>> values{{"fCD", code}, {"fMei", "ケーブル"},
            {"fTani", "m"}, {"fTanka", 1234.0}, {"fGenka", 800.0}, {"fHinsyu", 120}, {"fRi2", 3},
            {"fHinban", "CV-2"}, {"fTeika", 1500.0}, {"fTiiki", "東京"}};
        // The factors go after the fixed fields, so they add to the row's values rather than
        // replace them.
        values.insert(values.end(), factors.begin(), factors.end());
        tables.append(schema::kItemsTable, values);
    }
};

TEST_F(ItemCodeEntryTest, ItemFromTheMasterFillsNamePricesRatesAndItsOnlyFactor)
{
    // Only slot 3 holds a factor, so no slot question is expected, and `services.requests` stays
    // empty.
    addFactorItem(5001, {{"fKake3", 0.5}});
    show(0);

    insertCode(1, QStringLiteral("5001"));

    EXPECT_EQ(text("fMei"), QStringLiteral("ケーブル"));
    EXPECT_EQ(text("fTani"), QStringLiteral("m"));
    EXPECT_EQ(text("fHinban"), QStringLiteral("CV-2"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("1110")); // 1234 at 90 %, truncated
    EXPECT_EQ(text("fMasTan"), QStringLiteral("1234"));
    EXPECT_EQ(text("fMGen"), QStringLiteral("800"));
    // The tax-included price: 1110 plus 10 % tax is 1221.
    EXPECT_EQ(text("fSouTan"), QStringLiteral("1221"));
    EXPECT_EQ(text("fTeiTan"), QStringLiteral("1500"));
    EXPECT_EQ(text("fHinsyu"), QStringLiteral("120"));
    EXPECT_EQ(text("fRitsu1"), QStringLiteral("7")); // the kind's, the item has none
    EXPECT_EQ(text("fRitsu2"), QStringLiteral("3")); // the item's own
    // fKake1 holds the chosen slot number (3) and fKake that slot's factor (0.5).
    EXPECT_EQ(text("fKake1"), QStringLiteral("3"));
    EXPECT_EQ(text("fKake"), QStringLiteral("0.5"));
    // fKaMei0 is the name of the chosen slot (3, so the kind's third name), while fKaMei1…5 copy
    // the kind's names in order.
    EXPECT_EQ(text("fKaMei0"), QStringLiteral("歩C"));
    EXPECT_EQ(text("fKaMei5"), QStringLiteral("歩E"));
    EXPECT_EQ(text("fHikCD"), QStringLiteral("3"));
    EXPECT_EQ(text("fTiiki"), QStringLiteral("東京"));
    // A code accepted from the master leaves the editor in code entry mode 2.
    EXPECT_EQ(codeEntryMode, 2);
    EXPECT_TRUE(services.requests.empty());

    // Two at the line price 1110 give an amount of 2220, which is also the only amount in the
    // header total.
    lines.field(QStringLiteral("fMSu")).setText(QStringLiteral("2"));
    lines.post();
    EXPECT_EQ(line(1)->amounts[0], 2220);
    EXPECT_EQ(headerTotal(), 2220);
}

TEST_F(ItemCodeEntryTest, SeveralFactorsAskForTheSlotUnlessADefaultSlotIsSet)
{
    // Slots 2 and 4 both hold a factor, so the editor asks once, and the scripted answer 4 picks
    // slot 4.
    addFactorItem(5002, {{"fKake2", 0.2}, {"fKake4", 0.4}});
    show(0);
    services.answer = 4;
    insertCode(1, QStringLiteral("5002"));
    ASSERT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(text("fKake1"), QStringLiteral("4"));
    EXPECT_EQ(text("fKake"), QStringLiteral("0.4"));
    lines.cancel();

    // With a default slot set, the same code fills slot 2 without asking, so the request count
    // stays at 1.
    settings.labourFactorSlot = 2;
    insertCode(1, QStringLiteral("5002"));
    EXPECT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(text("fKake1"), QStringLiteral("2"));
    EXPECT_EQ(text("fKake"), QStringLiteral("0.2"));
}

TEST_F(ItemCodeEntryTest, CodeMissingFromTheMasterKeepsTheTypedNameWithZeroPrices)
{
    show(0);
    state.insertLineNo = 1;
    // The name and price are typed before the code, so the test can show which of them a missing
    // code keeps.
    lines.insert();
    lines.field(QStringLiteral("fMei")).setAsString(QStringLiteral("手入力品"));
    lines.field(QStringLiteral("fMTan")).setAsString(QStringLiteral("500"));
    // Code 5999 is not in the master. The typed name stays, the price drops to 0, the kind comes
    // from classification 5, and slot 1 and rate 0 are the defaults.
    lines.field(QStringLiteral("fHinCD")).setAsString(QStringLiteral("5999"));

    EXPECT_EQ(text("fMei"), QStringLiteral("手入力品"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("0"));
    EXPECT_EQ(text("fHinsyu"), QStringLiteral("150")); // the classification's kind
    EXPECT_EQ(text("fKake1"), QStringLiteral("1"));
    EXPECT_EQ(text("fRitsu1"), QStringLiteral("0"));
}

TEST_F(ItemCodeEntryTest, NewSubtotalAndTaxLinesCoverTheLinesAboveAtOnce)
{
    // Five item lines of 1 × 100, so any range over them adds up to 500.
    for (int n = 1; n <= 5; ++n)
        addLine(n, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("100"));
    settle();
    show(0, 5);

    // Code 91001 makes a subtotal line (kind 5). fMSu and fGSu hold the first and last line it
    // covers (1 to 5), and fKin holds their sum.
    insertCode(6, QStringLiteral("91001"));
    EXPECT_EQ(text("fGyoKu"), QStringLiteral("5"));
    EXPECT_EQ(text("fMei"), QStringLiteral("小      計"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("5"));
    EXPECT_EQ(text("fKin"), QStringLiteral("500"));
    lines.post();

    // subtotalText only names subtotal lines created later. The tax line below keeps its own name.
    settings.subtotalText = QStringLiteral("合計");
    insertCode(7, QStringLiteral("91002"));
    EXPECT_EQ(text("fGyoKu"), QStringLiteral("4"));
    EXPECT_EQ(text("fMei"), QStringLiteral("消 費 税"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("6"));
    EXPECT_EQ(text("fMasTan"), QStringLiteral("500")); // the subtotal is no taxable line
    EXPECT_EQ(text("fKin"), QStringLiteral("50"));
    lines.cancel();

    insertCode(7, QStringLiteral("91001"));
    EXPECT_EQ(text("fMei"), QStringLiteral("合計"));
}

TEST_F(ItemCodeEntryTest, SpecialCodeOnAnItemLineEmptiesItsItemPart)
{
    struct Case {
        const char* code;
        int kind;
        const char* name;
        const char* quantity;
    };
    // Each case is a special code, the line kind it turns an item line into, and the name and
    // quantity it gives. Only the payment code 91004 sets them, to 当月入金額 and 1.
    for (const Case& c : {Case{"91000", 8, "", ""}, Case{"91003", 6, "", ""},
             Case{"91004", 11, "当月入金額", "1"}}) {
        addLine(2, QStringLiteral("5001"), QStringLiteral("3"), QStringLiteral("100"));
        show(0, 2);
        // Mode 1 is item-code entry. Every case is expected to leave the mode at 2.
        codeEntryMode = 1;

        enterCode(QString::fromLatin1(c.code));

        EXPECT_EQ(text("fGyoKu"), QString::number(c.kind)) << c.code;
        EXPECT_EQ(text("fMei"), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(text("fMSu"), QString::fromLatin1(c.quantity)) << c.code;
        EXPECT_EQ(text("fGSu"), QString::fromLatin1(c.quantity)) << c.code;
        // The item part (item number, price, kind) is emptied rather than kept from the 5001 item.
        EXPECT_TRUE(lines.field(QStringLiteral("fHinban")).isNull()) << c.code;
        EXPECT_TRUE(lines.field(QStringLiteral("fMTan")).isNull()) << c.code;
        EXPECT_EQ(text("fHinsyu"), QStringLiteral("0")) << c.code;
        EXPECT_EQ(codeEntryMode, 2) << c.code;
        lines.post();
        // The posted line keeps the special code itself as its item code.
        EXPECT_EQ(line(2)->hinCD, QString::fromLatin1(c.code));
        lines.deleteRecord();
    }
}

TEST_F(ItemCodeEntryTest, SubItemReferenceCarriesTheSubItemsTotals)
{
    // Work item 12 with fFLG 0 under 1000, carrying the totals a reference line copies: amount
    // 5000, cost 3000, materials 1000, tax-included 5500 and list 6000.
    tables.append(schema::kWorkItemsTable,
        {{"fMisNo", "FrmMis"}, {"fKouNo", 12}, {"fOKouNo", 1000}, {"fFLG", 0}, {"fTKin", 5000.0},
            {"fTGen", 3000.0}, {"fTZai", 1000.0}, {"fTSouKin", 5500.0}, {"fTTeiKin", 6000.0},
            {"fTNyukin", 0.0}});
    addLine(1, QStringLiteral("5001"), QStringLiteral("2"), QStringLiteral("100"));
    show(0, 1);
    // The name is typed before the code, so the test can check that a reference keeps the typed
    // name.
    lines.edit();
    lines.field(QStringLiteral("fMei")).setAsString(QStringLiteral("電気設備"));
    // Mode 0 is work-item number entry, so code 12 is read as a reference to work item 12.
    codeEntryMode = 0;

    enterCode(QStringLiteral("12"));

    EXPECT_EQ(text("fMei"), QStringLiteral("電気設備"));
    EXPECT_EQ(text("fTani"), QStringLiteral("式"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("5000"));
    EXPECT_EQ(text("fMGen"), QStringLiteral("3000"));
    EXPECT_EQ(text("fZai"), QStringLiteral("1000"));
    EXPECT_EQ(text("fSouTan"), QStringLiteral("5500"));
    EXPECT_EQ(text("fTeiTan"), QStringLiteral("6000"));
    EXPECT_TRUE(lines.field(QStringLiteral("fHinban")).isNull());
    // One at 5000 gives the amount 5000. After posting, it replaces this line's earlier 2 × 100 in
    // the header total.
    EXPECT_EQ(text("fKin"), QStringLiteral("5000"));

    lines.post();
    EXPECT_EQ(headerTotal(), 5000);
}

TEST_F(ItemCodeEntryTest, NewSubItemNumberMakesAnEmptyReferenceLine)
{
    show(0);
    codeEntryMode = 0;
    // Number 20 has no work item, so the line becomes a reference to a new one. It gets unit 式 and
    // quantity 1 but no price, and the mode stays 0.
    insertCode(1, QStringLiteral("20"));
    EXPECT_EQ(text("fTani"), QStringLiteral("式"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1"));
    EXPECT_TRUE(lines.field(QStringLiteral("fMTan")).isNull());
    EXPECT_EQ(codeEntryMode, 0);
}

TEST_F(ItemCodeEntryTest, FormulaAndCompoundCodesMakeFormulaAndCompoundLines)
{
    // Two lines of 1000 each, the amounts a formula line adds up.
    for (int n = 1; n <= 2; ++n)
        tables.append(schema::kLinesTable,
            {{"fMisNo", "FrmMis"}, {"fKouNo", 0}, {"fGyoNo", n}, {"fHinCD", "5001"},
                {"fHinsyu", 120}, {"fMSu", "1"}, {"fGSu", "1"}, {"fMTan", "1000"}, {"fMGen", "0"},
                {"fKin", "1000"}});
    // Formula for item 5050 of kind 120 over items 1001…90999, with line kind 3. Its price 100 is
    // 0.05 of the 2000 the two lines above add up to.
    tables.append(schema::kCalcFormulasTable,
        {{"fCD1", 120}, {"fCD2", 5050}, {"fSyuTai", 1}, {"fHSyuS", 100}, {"fHSyuE", 9999},
            {"fHinS1", 1001}, {"fHinE1", 90999}, {"fSiki1", "K*0.05"}, {"fKeiKu", 3}});
    tables.append(schema::kItemsTable, {{"fCD", 5050}, {"fHinsyu", 120}, {"fTanka", 1.0}});
    // Kind 500 points to compound formula 7, "B*2". B is the item's cost, so item 5060 is priced 2
    // × 40 = 80 when compoundPrices is on.
    tables.append(schema::kItemKindsTable, {{"fCD", 500}, {"fFTanCD", 7}});
    tables.append(schema::kCompoundFormulasTable, {{"fCD", 7}, {"fSiki1", "B*2"}});
    tables.append(schema::kItemsTable,
        {{"fCD", 5060}, {"fHinsyu", 500}, {"fTanka", 100.0}, {"fGenka", 40.0}});
    settings.compoundPrices = true;
    show(0, 2);

    insertCode(3, QStringLiteral("5050"));
    EXPECT_EQ(text("fGyoKu"), QStringLiteral("3"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("100"));
    lines.cancel();

    insertCode(3, QStringLiteral("5060"));
    EXPECT_EQ(text("fGyoKu"), QStringLiteral("1"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("80"));
}

TEST_F(ItemCodeEntryTest, LumpSumItemGetsQuantityOneWhenTheSettingsSaySo)
{
    // The unit has a leading space. With unitMode "2" the item still counts as a lump sum and gets
    // quantity 1 for both quantities.
    addItem(5070, QStringLiteral("諸経費"), QStringLiteral(" 式"), 10000);
    show(0);
    settings.unitMode = QStringLiteral("2");
    insertCode(1, QStringLiteral("5070"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("1"));
}

} // namespace
