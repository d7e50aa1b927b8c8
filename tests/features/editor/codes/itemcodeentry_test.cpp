/*
 * Checks what ItemCodeEntry puts into a new or edited line for each kind of code, using the
 * CodeEntryTest fixture with pricing context and masters set up in the constructor. Each test
 * shows work item 0 and enters or inserts a code so the fHinCD validation runs. It then reads the
 * current record's fields with text, sometimes posting and checking the stored line or the header
 * total. Covered are master items with labour factors, codes missing from the master, subtotal and
 * tax codes, other special codes, sub-item references, formula and compound prices, and lump-sum
 * quantities.
 */
#include "codeentryfixture.h"
#include "model/schema/fieldnames.h"

#include "model/schema/tablenames.h"
#include "platform/db/field.h"

using namespace rova;
using namespace rova::editor;
using rova::editor::test::CodeEntryTest;
namespace schema = rova::model::schema;

namespace {

class ItemCodeEntryTest : public CodeEntryTest {
protected:
    ItemCodeEntryTest()
    {
        context.unitPriceRounding = model::RoundingMode::TowardZero;
        context.priceRate = 90;
        context.unitPriceDecimals = 0;
        context.taxRate = 10;
        context.taxRounding = model::RoundingMode::HalfAwayFromZero;
        // The expected fHikCD of "3" comes from this setting.
        settings.itemsMasterCode = 3;
        // Classification 5 carries kind 150, which a code missing from the master is expected to
        // take.
        tables.append(schema::kClassificationsTable, {{fld::fCD, 5}, {fld::fHinsyu, 150}});
        // Kind 120's fRi1 of 7 is what an item of this kind without its own fRi1 is expected to
        // show, and fKakeMei1 to fKakeMei5 supply the factor names.
        tables.append(schema::kItemKindsTable,
            {{fld::fCD, 120}, {fld::fRi1, 7}, {fld::fRi2, 9}, {fld::fKakeMei1, "歩A"},
                {fld::fKakeMei2, "歩B"}, {fld::fKakeMei3, "歩C"}, {fld::fKakeMei4, "歩D"},
                {fld::fKakeMei5, "歩E"}});
    }

    // An item of kind 120 with its own fRi2 of 3 and no fRi1; the labour factors passed in are
    // appended after these fields.
    void addFactorItem(int code, std::vector<std::pair<const char*, QVariant>> factors)
    {
        std::vector<std::pair<const char*, QVariant>> values{{fld::fCD, code},
            {fld::fMei, "ケーブル"}, {fld::fTani, "m"}, {fld::fTanka, 1234.0}, {fld::fGenka, 800.0},
            {fld::fHinsyu, 120}, {fld::fRi2, 3}, {fld::fHinban, "CV-2"}, {fld::fTeika, 1500.0},
            {fld::fTiiki, "東京"}};
        values.insert(values.end(), factors.begin(), factors.end());
        tables.append(schema::kItemsTable, values);
    }
};

TEST_F(ItemCodeEntryTest, ItemFromTheMasterFillsNamePricesRatesAndItsOnlyFactor)
{
    // With fKake3 the only factor, slot 3 is taken without asking, so fKake1 shows 3, fKake 0.5,
    // fKaMei0 the third name, and no request reaches services.
    addFactorItem(5001, {{fld::fKake3, 0.5}});
    show(0);

    insertCode(1, QStringLiteral("5001"));

    EXPECT_EQ(text(fld::fMei), QStringLiteral("ケーブル"));
    EXPECT_EQ(text(fld::fTani), QStringLiteral("m"));
    EXPECT_EQ(text(fld::fHinban), QStringLiteral("CV-2"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("1110")); // 1234 at 90 %, truncated
    EXPECT_EQ(text(fld::fMasTan), QStringLiteral("1234"));
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("800"));
    // 1110 plus 10 % tax is exactly 1221, so the half-away rounding changes nothing here.
    EXPECT_EQ(text(fld::fSouTan), QStringLiteral("1221"));
    EXPECT_EQ(text(fld::fTeiTan), QStringLiteral("1500"));
    EXPECT_EQ(text(fld::fHinsyu), QStringLiteral("120"));
    EXPECT_EQ(text(fld::fRitsu1), QStringLiteral("7")); // the kind's, the item has none
    EXPECT_EQ(text(fld::fRitsu2), QStringLiteral("3")); // the item's own
    EXPECT_EQ(text(fld::fKake1), QStringLiteral("3"));
    EXPECT_EQ(text(fld::fKake), QStringLiteral("0.5"));
    EXPECT_EQ(text(fld::fKaMei0), QStringLiteral("歩C"));
    EXPECT_EQ(text(fld::fKaMei5), QStringLiteral("歩E"));
    EXPECT_EQ(text(fld::fHikCD), QStringLiteral("3"));
    EXPECT_EQ(text(fld::fTiiki), QStringLiteral("東京"));
    EXPECT_EQ(codeEntryMode, 2);
    EXPECT_TRUE(services.requests.empty());

    // Quantity 2 at 1110 gives 2220, which posting carries into the header.
    lines.field(fld::fMSu).setText(QStringLiteral("2"));
    lines.post();
    EXPECT_EQ(line(1)->amounts[0], 2220);
    EXPECT_EQ(headerTotal(), 2220);
}

TEST_F(ItemCodeEntryTest, SeveralFactorsAskForTheSlotUnlessADefaultSlotIsSet)
{
    // Two factors make the entry ask services for a slot; the answer 4 picks fKake4's 0.4.
    addFactorItem(5002, {{fld::fKake2, 0.2}, {fld::fKake4, 0.4}});
    show(0);
    services.answer = 4;
    insertCode(1, QStringLiteral("5002"));
    ASSERT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(text(fld::fKake1), QStringLiteral("4"));
    EXPECT_EQ(text(fld::fKake), QStringLiteral("0.4"));
    lines.cancel();

    // With a default slot set, no further request is made and slot 2's 0.2 is taken.
    settings.labourFactorSlot = 2;
    insertCode(1, QStringLiteral("5002"));
    EXPECT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(text(fld::fKake1), QStringLiteral("2"));
    EXPECT_EQ(text(fld::fKake), QStringLiteral("0.2"));
}

TEST_F(ItemCodeEntryTest, CodeMissingFromTheMasterKeepsTheTypedNameWithZeroPrices)
{
    show(0);
    state.insertLineNo = 1;
    lines.insert();
    lines.field(fld::fMei).setAsString(QStringLiteral("手入力品"));
    lines.field(fld::fMTan).setAsString(QStringLiteral("500"));
    // The code is set last, after the typed name and price, to show which of them the missing code
    // keeps.
    lines.field(fld::fHinCD).setAsString(QStringLiteral("5999"));

    EXPECT_EQ(text(fld::fMei), QStringLiteral("手入力品"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("0"));
    EXPECT_EQ(text(fld::fHinsyu), QStringLiteral("150")); // the classification's kind
    EXPECT_EQ(text(fld::fKake1), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fRitsu1), QStringLiteral("0"));
}

TEST_F(ItemCodeEntryTest, NewSubtotalAndTaxLinesCoverTheLinesAboveAtOnce)
{
    // Five lines at 100, settled so the totals exist before the subtotal is entered.
    for (int n = 1; n <= 5; ++n)
        addLine(n, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("100"));
    settle();
    show(0, 5);

    insertCode(6, QStringLiteral("91001"));
    EXPECT_EQ(text(fld::fGyoKu), QStringLiteral("5"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("小      計"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("5"));
    EXPECT_EQ(text(fld::fKin), QStringLiteral("500"));
    lines.post();

    settings.subtotalText = QStringLiteral("合計");
    insertCode(7, QStringLiteral("91002"));
    EXPECT_EQ(text(fld::fGyoKu), QStringLiteral("4"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("消 費 税"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("6"));
    EXPECT_EQ(text(fld::fMasTan), QStringLiteral("500")); // the subtotal is no taxable line
    EXPECT_EQ(text(fld::fKin), QStringLiteral("50"));
    lines.cancel();

    insertCode(7, QStringLiteral("91001"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("合計"));
}

TEST_F(ItemCodeEntryTest, SpecialCodeOnAnItemLineEmptiesItsItemPart)
{
    struct Case {
        const char* code;
        int kind;
        const char* name;
        const char* quantity;
    };
    for (const Case& c : {Case{"91000", 8, "", ""}, Case{"91003", 6, "", ""},
             Case{"91004", 11, "当月入金額", "1"}}) {
        addLine(2, QStringLiteral("5001"), QStringLiteral("3"), QStringLiteral("100"));
        show(0, 2);
        // Mode is reset to 1 each time because entering a code leaves it at 2.
        codeEntryMode = 1;

        enterCode(QString::fromLatin1(c.code));

        EXPECT_EQ(text(fld::fGyoKu), QString::number(c.kind)) << c.code;
        EXPECT_EQ(text(fld::fMei), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(text(fld::fMSu), QString::fromLatin1(c.quantity)) << c.code;
        EXPECT_EQ(text(fld::fGSu), QString::fromLatin1(c.quantity)) << c.code;
        EXPECT_TRUE(lines.field(fld::fHinban).isNull()) << c.code;
        EXPECT_TRUE(lines.field(fld::fMTan).isNull()) << c.code;
        EXPECT_EQ(text(fld::fHinsyu), QStringLiteral("0")) << c.code;
        EXPECT_EQ(codeEntryMode, 2) << c.code;
        lines.post();
        EXPECT_EQ(line(2)->hinCD, QString::fromLatin1(c.code));
        lines.deleteRecord();
    }
}

TEST_F(ItemCodeEntryTest, SubItemReferenceCarriesTheSubItemsTotals)
{
    // Work item 12 carries the totals a reference to it is expected to copy, e.g. fTKin 5000 into
    // fMTan.
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, "FrmMis"}, {fld::fKouNo, 12}, {fld::fOKouNo, 1000}, {fld::fFLG, 0},
            {fld::fTKin, 5000.0}, {fld::fTGen, 3000.0}, {fld::fTZai, 1000.0},
            {fld::fTSouKin, 5500.0}, {fld::fTTeiKin, 6000.0}, {fld::fTNyukin, 0.0}});
    addLine(1, QStringLiteral("5001"), QStringLiteral("2"), QStringLiteral("100"));
    show(0, 1);
    // The name is changed in an open edit first, so enterCode keeps that edit and the test can
    // check the typed name survives.
    lines.edit();
    lines.field(fld::fMei).setAsString(QStringLiteral("電気設備"));
    codeEntryMode = 0;

    enterCode(QStringLiteral("12"));

    EXPECT_EQ(text(fld::fMei), QStringLiteral("電気設備"));
    EXPECT_EQ(text(fld::fTani), QStringLiteral("式"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("5000"));
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("3000"));
    EXPECT_EQ(text(fld::fZai), QStringLiteral("1000"));
    EXPECT_EQ(text(fld::fSouTan), QStringLiteral("5500"));
    EXPECT_EQ(text(fld::fTeiTan), QStringLiteral("6000"));
    EXPECT_TRUE(lines.field(fld::fHinban).isNull());
    // Quantity 1 at 5000 gives fKin 5000, which is also the header total after posting.
    EXPECT_EQ(text(fld::fKin), QStringLiteral("5000"));

    lines.post();
    EXPECT_EQ(headerTotal(), 5000);
}

TEST_F(ItemCodeEntryTest, NewSubItemNumberMakesAnEmptyReferenceLine)
{
    show(0);
    codeEntryMode = 0;
    // No work item 20 exists, so the reference line gets fTani and quantity 1 but no price, and
    // mode stays 0.
    insertCode(1, QStringLiteral("20"));
    EXPECT_EQ(text(fld::fTani), QStringLiteral("式"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1"));
    EXPECT_TRUE(lines.field(fld::fMTan).isNull());
    EXPECT_EQ(codeEntryMode, 0);
}

TEST_F(ItemCodeEntryTest, FormulaAndCompoundCodesMakeFormulaAndCompoundLines)
{
    for (int n = 1; n <= 2; ++n)
        tables.append(schema::kLinesTable,
            {{fld::fMisNo, "FrmMis"}, {fld::fKouNo, 0}, {fld::fGyoNo, n}, {fld::fHinCD, "5001"},
                {fld::fHinsyu, 120}, {fld::fMSu, "1"}, {fld::fGSu, "1"}, {fld::fMTan, "1000"},
                {fld::fMGen, "0"}, {fld::fKin, "1000"}});
    // The expected 100 is 0.05 of the 2000 on the two lines above, and the expected line kind 3
    // matches fKeiKu.
    tables.append(schema::kCalcFormulasTable,
        {{fld::fCD1, 120}, {fld::fCD2, 5050}, {fld::fSyuTai, 1}, {fld::fHSyuS, 100},
            {fld::fHSyuE, 9999}, {fld::fHinS1, 1001}, {fld::fHinE1, 90999}, {fld::fSiki1, "K*0.05"},
            {fld::fKeiKu, 3}});
    tables.append(schema::kItemsTable, {{fld::fCD, 5050}, {fld::fHinsyu, 120}, {fld::fTanka, 1.0}});
    tables.append(schema::kItemKindsTable, {{fld::fCD, 500}, {fld::fFTanCD, 7}});
    // Item 5060's kind 500 points through fFTanCD 7 to formula "B*2". With compound prices on, the
    // expected 80 is twice its fGenka of 40, not its fTanka of 100.
    tables.append(schema::kCompoundFormulasTable, {{fld::fCD, 7}, {fld::fSiki1, "B*2"}});
    tables.append(schema::kItemsTable,
        {{fld::fCD, 5060}, {fld::fHinsyu, 500}, {fld::fTanka, 100.0}, {fld::fGenka, 40.0}});
    settings.compoundPrices = true;
    show(0, 2);

    insertCode(3, QStringLiteral("5050"));
    EXPECT_EQ(text(fld::fGyoKu), QStringLiteral("3"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("100"));
    lines.cancel();

    insertCode(3, QStringLiteral("5060"));
    EXPECT_EQ(text(fld::fGyoKu), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("80"));
}

TEST_F(ItemCodeEntryTest, LumpSumItemGetsQuantityOneWhenTheSettingsSaySo)
{
    // The unit has a space before 式, and with unitMode "2" the item is still expected to get
    // quantity 1 in both fMSu and fGSu.
    addItem(5070, QStringLiteral("諸経費"), QStringLiteral(" 式"), 10000);
    show(0);
    settings.unitMode = QStringLiteral("2");
    insertCode(1, QStringLiteral("5070"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("1"));
}

} // namespace
