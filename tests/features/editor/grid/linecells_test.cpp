/*
 * Tests the editor's line-grid cell handling: formula arithmetic in number cells, which line kinds
 * may edit which cells during table input, key filtering, the text shown in cells, and the
 * LineCells handlers that check typed values, look codes up in masters, raise message boxes and
 * update LinePostingState. The LineCellsTest fixture builds header, line and work-item tables,
 * creates master table files, points LineCellHooks at fixture fields that the tests set or read,
 * and attaches the handlers. Each test puts a line in edit with editLine, then types into fields.
 * UiScript must hold one queued answer for each box the typing raises. Refusals show up as Abort
 * or ConvertError thrown out of the typing, or as a column recorded in the state. The last test
 * checks how LineRowColours paints cells from settings colours.
 */
#include "features/editor/grid/linecells.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/cellarithmetic.h"
#include "features/editor/grid/linecellrules.h"
#include "features/editor/grid/linerowcolours.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/typedquantityrange.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "model/settingsrow.h"
#include "platform/abort.h"
#include "platform/db/field.h"
#include "platform/text/converterror.h"
#include "platform/ui/griddrawcell.h"
#include "support/editortables.h"
#include "support/tablefile.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;
using rova::editor::test::setField;
using ui::MsgKind;
using ui::MsgResult;

namespace {

// Estimate number shared by the header, line and work-item rows, so the line being edited belongs
// to the one header.
const QString Key = QStringLiteral("FrmMis");
// Column the currentColumn hook reports. Tests expect errorColumn and stayColumn to hold this
// value whichever field was typed into, so the handlers record the current column rather than the
// field's own.
constexpr int CodeColumn = 3;

// Shows how CellArithmetic handles typed text. Text that starts with an operator continues the
// current value: "+5" with 10 gives 15, and with -10 gives -5. With no current value, "*2" gives 0
// and no error. A full expression such as "(2+1)*3" ignores the current 100 and gives 9. Dividing
// by zero, directly or inside parentheses, reports DivisionByZero, and "5++" or "abc" report
// Malformed.
TEST(CellArithmetic, ContinuesTheCurrentValueAndRefusesWhatCannotBeComputed)
{
    using model::FormulaError;
    struct Case {
        const char16_t* typed;
        std::optional<double> current;
        double value;
        FormulaError error;
    };
    const Case cases[] = {
        {u"+5", 10, 15, FormulaError::None},
        {u"*2", std::nullopt, 0, FormulaError::None},
        {u"-2.5", 10, 7.5, FormulaError::None},
        {u"/4", 10, 2.5, FormulaError::None},
        {u"(2+1)*3", 100, 9, FormulaError::None},
        {u"+5", -10, -5, FormulaError::None},
        {u"/0", 10, 0, FormulaError::DivisionByZero},
        {u"4/(2-2)", 10, 0, FormulaError::DivisionByZero},
        {u"5++", 10, 0, FormulaError::Malformed},
        {u"abc", 10, 0, FormulaError::Malformed},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const model::FormulaResult result = CellArithmetic::evaluate(typed, c.current);
        EXPECT_EQ(result.error, c.error) << typed.toStdString();
        // The value is compared only for successful cases, so a failed result's value is not
        // pinned down.
        if (c.error == FormulaError::None) {
            EXPECT_DOUBLE_EQ(result.value, c.value) << typed.toStdString();
        }
    }
    // continued gives the text the value is built from. An operator-led entry is prefixed with the
    // current value; a plain number stays as typed.
    EXPECT_EQ(CellArithmetic::continued(QStringLiteral("+5"), 10), QStringLiteral("10+5"));
    EXPECT_EQ(CellArithmetic::continued(QStringLiteral("7"), 10), QStringLiteral("7"));
}

TEST(LineCellRules, TableInputLetsEachLineKindEditItsOwnCells)
{
    struct Case {
        const char* field;
        int kind;
        int code;
        bool editable;
    };
    // Kind 6 with 91003 may edit the name but not the supplier. Kind 7 may edit the price but not
    // the cost. Kind 0 with code 12 refuses the quantity, and with 5001 it refuses the amount. The
    // price stays editable for kind 0 even with code 0.
    const Case cases[] = {
        {fld::fMSu, 4, 91002, false},
        {fld::fMei, 5, 91001, false},
        {fld::fHatCD, 6, 91003, false},
        {fld::fMei, 6, 91003, true},
        {fld::fMGen, 7, 5001, false},
        {fld::fMTan, 7, 5001, true},
        {fld::fMTan, 2, 5001, true},
        {fld::fKin, 2, 5001, true},
        {fld::fMSu, 0, 12, false},
        {fld::fKin, 0, 5001, false},
        {fld::fMTan, 0, 5001, true},
        {fld::fMTan, 0, 0, true},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(LineCellRules::LineFieldEditable(field, c.kind, c.code, true), c.editable)
            << c.field << " kind " << c.kind;
        EXPECT_TRUE(LineCellRules::LineFieldEditable(field, c.kind, c.code, false));
    }
}

// Quantity columns take digits, parentheses, the four operators and the decimal point, so formulas
// can be typed. They refuse letters, '=', the comma, a full-width digit and the space. fHinsyu
// takes digits without a point, fKake takes a point but no operator, and the text field fMei takes
// letters.
TEST(LineCellRules, NumberColumnsFilterTheirKeys)
{
    for (QChar key : QStringLiteral("0123456789()*+-./"))
        EXPECT_TRUE(LineCellRules::acceptsKey(fld::fMSu, key));
    for (QChar key : QStringLiteral("a=,０ "))
        EXPECT_FALSE(LineCellRules::acceptsKey(fld::fGSu, key));
    EXPECT_TRUE(LineCellRules::acceptsKey(fld::fHinsyu, u'7'));
    EXPECT_FALSE(LineCellRules::acceptsKey(fld::fHinsyu, u'.'));
    EXPECT_TRUE(LineCellRules::acceptsKey(fld::fKake, u'.'));
    EXPECT_FALSE(LineCellRules::acceptsKey(fld::fKake, u'+'));
    EXPECT_TRUE(LineCellRules::acceptsKey(fld::fMei, u'x'));
}

// Letters of a compound formula are replaced by label words. The second argument changes some of
// them: T becomes a numbered word with 2 but stays the bare letter with 0.
TEST(LineCellDisplay, CompoundFormulaLettersAreWrittenOut)
{
    EXPECT_EQ(LineCellDisplay::compoundFormulaText(QStringLiteral("A*T+B*J"), 2),
        QStringLiteral("単価*歩2+原価*率1"));
    EXPECT_EQ(LineCellDisplay::compoundFormulaText(QStringLiteral("V+E*U+T"), 0),
        QStringLiteral("定価+労A*補給率+T"));
}

/// The window's line, header and work-item cursors with the cell handlers installed, the
/// masters the handlers read, and a script for the message boxes.
class LineCellsTest : public ::testing::Test {
protected:
    // cells is declared last, so the tables, state, mirrors and hook targets it is built from are
    // constructed before it. masters() and hooks() run during its construction, so the master
    // files exist by then.
    LineCellsTest()
        : header(tables.table(schema::kHeaderTable))
        , lines(tables.table(schema::kLinesTable))
        , workItems(tables.table(schema::kWorkItemsTable))
        , cells(lines, header, workItems, state, masters(), mirrors, hooks())
    {
        // Header row with rate 10 in fZRitsu, which the tax-included price tests depend on: a
        // price of 1000 gives 1100. SpecialLinesNeedTheirHeaderModes changes fZSyori and fPHyo to
        // change which special lines are allowed.
        tables.append(schema::kHeaderTable,
            {{fld::fMisNo, Key}, {fld::fZRitsu, 10}, {fld::fZHasu, "1"}, {fld::fZSyori, "1"},
                {fld::fPHyo, "1"}});
        // Positions the header on its row so the handlers read these values.
        header.first();
        // Work item 0 flagged 1. WorkItemNumbersInWorkItemMode refuses a number whose item hangs
        // under it.
        tables.append(
            schema::kWorkItemsTable, {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fFLG, 1}});
        // attach installs the handlers on the cursors. Every test types only after this.
        cells.attach();
    }

    // Creates empty table files for units, construction-item names, suppliers and items, then
    // passes LineCells six closed master tables. The item-kind and classification masters get no
    // file here; tests fill masters with tables.append. UnitAndNameCodesComeFromTheirMasters
    // checks that a master is closed again after a lookup.
    LineCellMasters masters()
    {
        for (const char* name : {schema::kUnitsTable, schema::kConstructionItemNamesTable,
                 schema::kSuppliersTable, schema::kItemsTable})
            rova::test::createTableFile(
                tables.folder(), schema::tableDef(QString::fromLatin1(name)));
        return {tables.closedTable(schema::kUnitsTable),
            tables.closedTable(schema::kConstructionItemNamesTable),
            tables.closedTable(schema::kItemKindsTable),
            tables.closedTable(schema::kSuppliersTable),
            tables.closedTable(schema::kClassificationsTable),
            tables.closedTable(schema::kItemsTable)};
    }

    // Each hook reads or records a fixture field, so a test can switch table input on and hide
    // columns, and can count default-code calls and guide requests. Both guide-show hooks append
    // to the same list.
    LineCellHooks hooks()
    {
        LineCellHooks h;
        h.tableInput = [this] { return tableInput; };
        h.currentColumn = [] { return CodeColumn; };
        h.columnShown = [this](const QString& name) { return !hidden.contains(name); };
        h.defaultCodeForLine = [this] { ++defaultCodes; };
        h.showInputGuide = [this](int guide) { guides.append(guide); };
        h.showClassificationInGuide = [this](int code) { guideShows.append(code); };
        h.showItemInGuide = [this](int code) { guideShows.append(code); };
        return h;
    }

    /// A line in edit with these fields.
    void editLine(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        lines.append();
        setField(lines, fld::fMisNo, Key);
        setField(lines, fld::fKouNo, 0);
        setField(lines, fld::fGyoNo, 1);
        for (const auto& [field, value] : values)
            setField(lines, field, value);
    }

    void type(const char* field, const QString& text)
    {
        // Sets the field's text the way a user's entry does, running the installed cell handlers.
        // Abort or ConvertError thrown by a handler leaves through this call.
        lines.field(QString::fromLatin1(field)).setText(text);
    }
    QString text(const char* field) { return lines.field(QString::fromLatin1(field)).asString(); }
    double number(const char* field) { return lines.field(QString::fromLatin1(field)).asFloat(); }

    // Queues answers for message boxes and records every box shown, with its kind and text.
    rova::test::UiScript ui;
    editor::test::EditorTables tables;
    db::Table& header;
    db::Table& lines;
    db::Table& workItems;
    LinePostingState state;
    model::SettingsMirrors mirrors;
    // Returned by the tableInput hook. Tests set it to true to check the table-input limits.
    bool tableInput = false;
    // Column names the columnShown hook reports as hidden.
    QStringList hidden;
    // Counts calls of the defaultCodeForLine hook.
    int defaultCodes = 0;
    // Guide numbers passed to showInputGuide, in call order.
    QList<int> guides;
    // Codes passed to either guide-show hook, classification or item.
    QList<int> guideShows;
    LineCells cells;
};

TEST_F(LineCellsTest, QuantityContinuesRoundsAndTheCostQuantityFollows)
{
    editLine({{fld::fHinCD, "5001"}, {fld::fMSu, "10"}});
    // "+5" continues 10 to 15. The empty cost quantity copies it, and the default-code hook runs
    // once.
    type(fld::fMSu, QStringLiteral("+5"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("15"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("15")) << "an empty cost quantity follows";
    EXPECT_EQ(defaultCodes, 1);

    // Quantities keep three decimals: 1.23456 becomes 1.235. The cost quantity, now set and shown,
    // keeps 15.
    type(fld::fMSu, QStringLiteral("1.23456"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1.235"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("15")) << "a given, shown cost quantity stays";
    // 0.00049 rounded once to three decimals is 0. Rounding in steps would give 0.0005 and then
    // 0.001.
    type(fld::fMSu, QStringLiteral("0.00049"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("0")) << "rounded once, never 0.0005, then 0.001";
    type(fld::fMSu, QStringLiteral("1.0005"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1.001"));

    // Once the cost-quantity column is hidden, it follows the quantity even though it holds a
    // value.
    hidden << fld::fGSu;
    type(fld::fMSu, QStringLiteral("999999.999"));
    EXPECT_EQ(text(fld::fGSu), QStringLiteral("999999.999")) << "a hidden cost quantity follows";

    // Empty text clears the quantity to null, and no error column is recorded.
    type(fld::fMSu, QString());
    EXPECT_TRUE(lines.field(fld::fMSu).isNull());
    EXPECT_EQ(state.errorColumn, LinePostingState::NoErrorColumn);
}

// The result of arithmetic is a binary number: it is taken to the four decimals of money first,
// then rounded, so that it keeps what the same figure typed as it stands keeps.
TEST_F(LineCellsTest, ArithmeticIsTakenToFourDecimalsBeforeItIsRounded)
{
    // Trace: 1000 - 1000.05 evaluates to -0.0499999…. Taken to four decimals it is -0.05, which
    // rounds to the price's one decimal as -0.1. Rounding the raw value directly would give -0.0.
    editLine({{fld::fHinCD, "5001"}, {fld::fMSu, "10"}, {fld::fMTan, "1000"}});
    type(fld::fMTan, QStringLiteral("-1000.05")); // 1000 - 1000.05 is -0.0499999…
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("-0.1"));
    type(fld::fMGen, QStringLiteral("(0.35-0.3)*1")); // 0.0499999…
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("0.1"));
    // 0.0024999… becomes 0.0025 at four decimals, then 0.003 at three, the same as typing 0.0025
    // directly.
    type(fld::fMSu, QStringLiteral("10.0025-10")); // 0.0024999…
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("0.003"));
    type(fld::fMSu, QStringLiteral("0.0025"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("0.003"));
    // "+1.0000" continues the current 0.003 to 1.003.
    type(fld::fMSu, QStringLiteral("+1.0000"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1.003"));
}

// Each refused entry leaves the quantity at 10, records the current column and raises one box.
// Range and malformed entries are errors, and division by zero is a warning. The range applies to
// the result, so both 1000000 and -1000000 exceed six digits.
TEST_F(LineCellsTest, RefusedQuantityKeepsItsValueAndMarksTheColumn)
{
    struct Case {
        const char16_t* typed;
        MsgKind kind;
        QString message;
    };
    const QString label = lines.field(fld::fMSu).displayName();
    const Case cases[] = {
        {u"1000000", MsgKind::Error, quantityRangeText(label)},
        {u"(-1000000)", MsgKind::Error, quantityRangeText(label)},
        {u"1++2", MsgKind::Error, LineCellInput::malformedText(label)},
        {u"/0", MsgKind::Warning, model::DivisionByZeroMessage.toString()},
    };
    editLine({{fld::fHinCD, "5001"}, {fld::fMSu, "10"}});
    for (const Case& c : cases) {
        // Cleared before each case, so the check proves this entry set the column.
        state.errorColumn = LinePostingState::NoErrorColumn;
        // One answer for the one box each case raises.
        ui.answer(MsgResult::Ok);
        type(fld::fMSu, QString::fromUtf16(c.typed));
        EXPECT_EQ(text(fld::fMSu), QStringLiteral("10"));
        EXPECT_EQ(state.errorColumn, CodeColumn);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().kind, c.kind);
        EXPECT_EQ(ui.messages().back().text, c.message);
    }
    // Pins the wording of quantityRangeText: the field's display name replaces the label in the
    // fixed sentence.
    EXPECT_EQ(ui.messages().front().text,
        QStringLiteral("項目 '見積数' は6桁以内（少数点以下最大3桁）で入力してください")
            .replace(QStringLiteral("見積数"), label));
}

TEST_F(LineCellsTest, RangeLinesIgnoreQuantityAndUnitInTableInput)
{
    // A range line, item 91001 of kind 5, in table input: the typed quantity and unit are ignored,
    // so the quantity stays 1 and the unit stays empty.
    editLine({{fld::fHinCD, "91001"}, {fld::fGyoKu, 5}, {fld::fMSu, "1"}, {fld::fGSu, "3"}});
    tableInput = true;
    type(fld::fMSu, QStringLiteral("7"));
    type(fld::fTani, QStringLiteral("m"));
    EXPECT_EQ(text(fld::fMSu), QStringLiteral("1"));
    EXPECT_EQ(text(fld::fTani), QString());
}

TEST_F(LineCellsTest, PriceRangeRoundingAndTaxIncludedPrice)
{
    editLine({{fld::fHinCD, "5001"}, {fld::fMTan, "100"}});
    // 9999999999.9 is the largest accepted price. 10000000000 is refused, keeps the old value and
    // shows priceRangeText.
    type(fld::fMTan, QStringLiteral("9999999999.9"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("9999999999.9"));

    ui.answer(MsgResult::Ok);
    type(fld::fMTan, QStringLiteral("10000000000"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("9999999999.9"));
    EXPECT_EQ(
        ui.onlyMessage(), LineCellInput::priceRangeText(lines.field(fld::fMTan).displayName()));

    // 1000.04 rounds to 1000, and the tax-included price follows at the header rate 10, giving
    // 1100.
    type(fld::fMTan, QStringLiteral("1000.04"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("1000"));
    EXPECT_EQ(number(fld::fSouTan), 1100);
    // Rounded once to the decimal kept, never to money's four first (1000.05, then 1000.1).
    type(fld::fMTan, QStringLiteral("1000.04999"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("1000"));
    // Typing the tax-included price is also rounded once: 1100.04999 stays 1100.
    type(fld::fSouTan, QStringLiteral("1100.04999"));
    EXPECT_EQ(number(fld::fSouTan), 1100);

    // The cost is empty, so "*2" has no current value and gives 0, as in the CellArithmetic cases.
    type(fld::fMGen, QStringLiteral("*2"));
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("0"));

    // Clearing the price nulls it and zeroes the tax-included price.
    type(fld::fMTan, QString());
    EXPECT_TRUE(lines.field(fld::fMTan).isNull());
    EXPECT_EQ(number(fld::fSouTan), 0);
}

TEST_F(LineCellsTest, PaymentLinePriceIsItsOwnTaxIncludedPrice)
{
    // On a payment line, item 91004 of kind 11, price and tax-included price are equal in both
    // directions, with no tax added.
    editLine({{fld::fHinCD, "91004"}, {fld::fGyoKu, 11}});
    type(fld::fMTan, QStringLiteral("5000"));
    EXPECT_EQ(number(fld::fSouTan), 5000);
    type(fld::fSouTan, QStringLiteral("3000"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("3000"));
}

TEST_F(LineCellsTest, TaxIncludedPriceGivesThePriceWithoutTax)
{
    editLine({{fld::fHinCD, "5001"}});
    // Typing a tax-included 1100 divides the header rate back out, giving a price of 1000. A
    // non-number throws ConvertError from the field instead of raising a box.
    type(fld::fSouTan, QStringLiteral("1100"));
    EXPECT_EQ(number(fld::fSouTan), 1100);
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("1000"));
    EXPECT_THROW(type(fld::fSouTan, QStringLiteral("x")), text::ConvertError);
}

TEST_F(LineCellsTest, PriceTextLineTakesSixDoubleByteCharacters)
{
    // Kind 7 line: text typed into the price cell is stored in fTanStr, and price and cost are set
    // to 0. Text typed into the amount goes to fKinStr.
    editLine({{fld::fHinCD, "5001"}, {fld::fGyoKu, 7}, {fld::fMTan, "100"}, {fld::fMGen, "80"}});
    type(fld::fMTan, QStringLiteral("一式御見積り"));
    EXPECT_EQ(text(fld::fTanStr), QStringLiteral("一式御見積り"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("0"));
    EXPECT_EQ(text(fld::fMGen), QStringLiteral("0"));
    type(fld::fKin, QStringLiteral("別途"));
    EXPECT_EQ(text(fld::fKinStr), QStringLiteral("別途"));

    ui.answer(MsgResult::Ok);
    // Seven characters exceed the six allowed, so one box is shown, the edit aborts and the stored
    // text is kept.
    EXPECT_THROW(type(fld::fMTan, QStringLiteral("一式御見積り中")), Abort);
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n漢字６文字以内で入力してください"));
    EXPECT_EQ(text(fld::fTanStr), QStringLiteral("一式御見積り"));
}

TEST_F(LineCellsTest, TableInputLeavesCellsTheLineKindDoesNotTake)
{
    // Kind 0 line with item 12 in table input: the typed price and part number are ignored, as the
    // LineCellRules case for this kind and code gives.
    editLine({{fld::fHinCD, "12"}, {fld::fMTan, "100"}});
    tableInput = true;
    type(fld::fMTan, QStringLiteral("200"));
    type(fld::fHinban, QStringLiteral("X-1"));
    EXPECT_EQ(text(fld::fMTan), QStringLiteral("100"));
    EXPECT_EQ(text(fld::fHinban), QString());
}

TEST_F(LineCellsTest, UnitAndNameCodesComeFromTheirMasters)
{
    // Unit code 3 is replaced by its master name and code 9, which the master lacks, empties the
    // unit. Text that is not a number is kept as typed. The units master is closed again
    // afterwards.
    tables.append(schema::kUnitsTable, {{fld::fCode, 3}, {fld::fMei, "m3"}});
    tables.append(schema::kConstructionItemNamesTable, {{fld::fCD, 12}, {fld::fMei, "仮設工事"}});
    editLine({{fld::fHinCD, "5001"}, {fld::fTani, "式"}});
    type(fld::fTani, QStringLiteral("3"));
    EXPECT_EQ(text(fld::fTani), QStringLiteral("m3"));
    type(fld::fTani, QStringLiteral("9"));
    EXPECT_EQ(text(fld::fTani), QString());
    type(fld::fTani, QStringLiteral("m2"));
    EXPECT_EQ(text(fld::fTani), QStringLiteral("m2"));
    EXPECT_FALSE(tables.closedTable(schema::kUnitsTable).active());

    // Name code 12 takes its construction-item name. 1234, which the master lacks, stays as typed.
    // In codeEntryMode 2 no lookup is made.
    type(fld::fMei, QStringLiteral("12"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("仮設工事"));
    type(fld::fMei, QStringLiteral("1234"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("1234"));
    state.codeEntryMode = 2;
    type(fld::fMei, QStringLiteral("12"));
    EXPECT_EQ(text(fld::fMei), QStringLiteral("12"));
}

TEST_F(LineCellsTest, ItemKindTakesTheRatesTheLineLacks)
{
    // Item kind 350 has rates 5 and 7. The line had only rate 2 (3), so rate 1 takes 5 from the
    // master, rate 2 keeps 3, and fHokyu takes 1.5.
    tables.append(schema::kItemKindsTable,
        {{fld::fCD, 350}, {fld::fMei, "材料"}, {fld::fRi1, 5}, {fld::fRi2, 7}, {fld::fHokyu, 1.5}});
    editLine({{fld::fHinCD, "5001"}, {fld::fRitsu2, 3}});
    type(fld::fHinsyu, QStringLiteral("350"));
    EXPECT_EQ(lines.field(fld::fHinsyu).asInteger(), 350);
    EXPECT_EQ(lines.field(fld::fRitsu1).asInteger(), 5);
    EXPECT_EQ(lines.field(fld::fRitsu2).asInteger(), 3);
    EXPECT_EQ(number(fld::fHokyu), 1.5);

    // Kind 351, which the master lacks, zeroes both rates.
    type(fld::fHinsyu, QStringLiteral("351"));
    EXPECT_EQ(lines.field(fld::fRitsu1).asInteger(), 0);
    EXPECT_EQ(lines.field(fld::fRitsu2).asInteger(), 0);

    ui.answer(MsgResult::Ok);
    // 99 is below the range of 100 to 9999, so a box is shown and the edit aborts.
    EXPECT_THROW(type(fld::fHinsyu, QStringLiteral("99")), Abort);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\n項目 '") + lines.field(fld::fHinsyu).displayName()
            + QStringLiteral("' は 100 から 9999 の範囲が許されます"));
}

TEST_F(LineCellsTest, SupplierMustExistInItsMaster)
{
    // Supplier 7 exists and is accepted. 8 is not in the master and 1000 is also refused; each
    // aborts after one box, and the first box says the supplier code is missing. The stored code
    // stays 7, and empty text clears it to 0.
    tables.append(schema::kSuppliersTable, {{fld::fCD, 7}, {fld::fMei, "山田商店"}});
    editLine({{fld::fHinCD, "5001"}});
    type(fld::fHatCD, QStringLiteral("7"));
    EXPECT_EQ(lines.field(fld::fHatCD).asInteger(), 7);
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    EXPECT_THROW(type(fld::fHatCD, QStringLiteral("8")), Abort);
    EXPECT_THROW(type(fld::fHatCD, QStringLiteral("1000")), Abort);
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("発注先コードがありません！"));
    EXPECT_EQ(lines.field(fld::fHatCD).asInteger(), 7);
    type(fld::fHatCD, QString());
    EXPECT_EQ(lines.field(fld::fHatCD).asInteger(), 0);
}

TEST_F(LineCellsTest, LabourFactorSlotTakesTheMasterFactorOfItsSlot)
{
    // Slot 3 copies the line's fMKake3 (0.25) into fKake. A slot that is not a whole number throws
    // ConvertError.
    editLine({{fld::fHinCD, "5001"}, {fld::fMKake3, 0.25}});
    type(fld::fKake1, QStringLiteral("3"));
    EXPECT_EQ(number(fld::fKake), 0.25);
    EXPECT_THROW(type(fld::fKake1, QStringLiteral("1.5")), text::ConvertError);
}

/// Item-code mode: what each typed code does to the code, the mode and the message shown.
TEST_F(LineCellsTest, ItemCodeEntryCases)
{
    // Classifications 5 and 90 exist. Each case resets the code to 5001, the mode to 1 and the
    // error column. An accepted entry ends in mode 2, and a refused one stays in mode 1. 91 and
    // 1000 are outside classification range 1–90, and 0 asks for a code. Under the fixture's
    // header flags 91002 and 91004 are refused, 91005 is outside the item-code range and 123456 is
    // too long. The error flag chooses an Error box over a Warning.
    tables.append(schema::kClassificationsTable, {{fld::fCD, 5}, {fld::fHinsyu, 350}});
    tables.append(schema::kClassificationsTable, {{fld::fCD, 90}, {fld::fHinsyu, 350}});
    struct Case {
        const char* typed;
        QString code; ///< the code afterwards ("5001" before)
        const char* message; ///< nullptr: none
        bool error;
        int mode;
    };
    const Case cases[] = {
        {"90", "5001", nullptr, false, 2},
        {"91", "5001", "\r\n品種分類は1～90の範囲で入力してください", true, 1},
        {"1000", "5001", "\r\n品種分類は1～90の範囲で入力してください", true, 1},
        {"0", "5001", "\r\n品名ｺｰﾄﾞ又は品種分類を入力してください", true, 1},
        {"91003", "91003", nullptr, false, 2},
        {"91001", "91001", nullptr, false, 2},
        {"91002", "5001",
            "\r\n消費税行は消費税区分で”自動計算しない”を選択した場合のみ、入力できます。", false,
            1},
        {"91004", "5001", "\r\n入金行は表紙の”印刷表題”が請求書の場合のみ、入力できます。", false,
            1},
        {"91005", "5001", "\r\n品名ｺｰﾄﾞは 1001 ～ 90999 の範囲で入力してください", true, 1},
        {"123456", "5001", "\r\n5桁以内で入力してください", false, 1},
        {"5002", "5002", nullptr, false, 2},
    };
    editLine({{fld::fHinCD, "5001"}});
    for (const Case& c : cases) {
        setField(lines, fld::fHinCD, "5001");
        state.codeEntryMode = 1;
        state.errorColumn = LinePostingState::NoErrorColumn;
        // An answer is queued only for a case that expects a box.
        if (c.message)
            ui.answer(MsgResult::Ok);
        // The count before typing, so each case checks for exactly one new box or none.
        const size_t shown = ui.messages().size();
        type(fld::fHinCD, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(fld::fHinCD), c.code) << c.typed;
        EXPECT_EQ(state.codeEntryMode, c.mode) << c.typed;
        if (!c.message) {
            EXPECT_EQ(ui.messages().size(), shown) << c.typed;
            continue;
        }
        ASSERT_EQ(ui.messages().size(), shown + 1) << c.typed;
        EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(ui.messages().back().kind, c.error ? MsgKind::Error : MsgKind::Warning);
        EXPECT_EQ(state.errorColumn, CodeColumn) << c.typed;
    }
}

TEST_F(LineCellsTest, ClassificationOpensInTheGuideAndHoldsTheColumn)
{
    // Classification 90 typed in mode 1 is shown in the guide, guide 27 is requested, the column
    // is held in stayColumn and the code cell is emptied.
    tables.append(schema::kClassificationsTable, {{fld::fCD, 90}, {fld::fHinsyu, 350}});
    editLine({});
    state.codeEntryMode = 1;
    type(fld::fHinCD, QStringLiteral("90"));
    EXPECT_EQ(guideShows, QList<int>{90});
    EXPECT_EQ(guides, QList<int>{27});
    EXPECT_EQ(state.stayColumn, CodeColumn);
    EXPECT_EQ(text(fld::fHinCD), QString());

    // Text that is not a code opens guide 27 again.
    type(fld::fHinCD, QStringLiteral("ab-12"));
    EXPECT_EQ(guides, (QList<int>{27, 27})) << "a search without a unique hit waits in the guide";
}

// A work-item number typed in item-code mode is a classification the master lacks: the guide
// would show nothing.
TEST_F(LineCellsTest, AClassificationTheMasterLacksIsRefusedWithTheWayToAWorkItem)
{
    // Classification 12 is not in the master: a warning, the error column recorded, mode 1 kept,
    // nothing shown in the guide and the cell emptied.
    editLine({});
    state.codeEntryMode = 1;
    ui.answer(MsgResult::Ok);
    type(fld::fHinCD, QStringLiteral("12"));
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\n分類 '12' がありません。項目番号は HOMEキー又はＦ８ で切り替えてから"
                       "入力してください"));
    EXPECT_EQ(ui.messages().back().kind, MsgKind::Warning);
    EXPECT_EQ(state.errorColumn, CodeColumn);
    EXPECT_EQ(state.codeEntryMode, 1) << "one Home switches to work items";
    EXPECT_TRUE(guideShows.isEmpty());
    EXPECT_EQ(text(fld::fHinCD), QString());
}

TEST_F(LineCellsTest, SpecialLinesNeedTheirHeaderModes)
{
    header.edit();
    setField(header, fld::fZSyori, "2");
    setField(header, fld::fPHyo, "2");
    setField(header, fld::fNyuKu, 1);
    header.post();
    editLine({});
    state.codeEntryMode = 1;
    type(fld::fHinCD, QStringLiteral("91002"));
    EXPECT_EQ(text(fld::fHinCD), QStringLiteral("91002"));
    ui.answer(MsgResult::Ok);
    type(fld::fHinCD, QStringLiteral("91004"));
    EXPECT_EQ(text(fld::fHinCD), QStringLiteral("91002"));
    EXPECT_TRUE(ui.onlyMessage().startsWith(QStringLiteral("\r\n入金額が入力されています。")));
}

TEST_F(LineCellsTest, ItemCodeOfAMissingClassificationAbortsTheEdit)
{
    editLine({});
    state.codeEntryMode = 1;
    ui.answer(MsgResult::Ok);
    // No classifications exist, so 7001 is refused with a box naming classification 7, and the
    // edit aborts.
    EXPECT_THROW(type(fld::fHinCD, QStringLiteral("7001")), Abort);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("このコードが属する分類 '7' がありません。分類 '7' を先に登録してください"));
}

TEST_F(LineCellsTest, WorkItemNumbersInWorkItemMode)
{
    // Classification 1 lets 1001 pass as an item code. Work item 12 is flagged 1, 13 is unflagged
    // under 1000 and 14 is unflagged under 0.
    tables.append(schema::kClassificationsTable, {{fld::fCD, 1}, {fld::fHinsyu, 350}});
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 12}, {fld::fFLG, 1}, {fld::fOKouNo, 0}});
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 13}, {fld::fFLG, 0}, {fld::fOKouNo, 1000}});
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 14}, {fld::fFLG, 0}, {fld::fOKouNo, 0}});
    editLine({});
    // Resets the mode and empties the code before each entry, then returns what the cell holds.
    const auto typeInMode0 = [&](const char* typed) {
        state.codeEntryMode = 0;
        setField(lines, fld::fHinCD, "");
        type(fld::fHinCD, QString::fromLatin1(typed));
        return text(fld::fHinCD);
    };
    // 20 is unused and 13 is detached, so both are kept and the mode stays 0.
    EXPECT_EQ(typeInMode0("20"), QStringLiteral("20")) << "a new number";
    EXPECT_EQ(typeInMode0("13"), QStringLiteral("13")) << "a detached work item";
    EXPECT_EQ(state.codeEntryMode, 0);

    // Three answers for the three refusals below: referenced 12, 14 under item 0, and 1000 outside
    // 1–999.
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    EXPECT_EQ(typeInMode0("12"), QString()) << "referenced";
    EXPECT_EQ(typeInMode0("14"), QString()) << "hangs under work item 0";
    EXPECT_EQ(typeInMode0("1000"), QString());
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("項目番号がすでに使用されています"));
    EXPECT_EQ(
        ui.messages().at(2).text, QStringLiteral("\r\n項目番号は 1～999 の範囲で入力してください"));

    // 1001 is beyond the work-item range and is taken as an item code, which switches to mode 2.
    EXPECT_EQ(typeInMode0("1001"), QStringLiteral("1001"));
    EXPECT_EQ(state.codeEntryMode, 2) << "a typed item code switches to item-code mode";
}

TEST_F(LineCellsTest, DisplayedNumbersRangesAndPriceTexts)
{
    // Shown text uses thousands separators while text() keeps the raw value. Zero cost quantity
    // and zero cost show empty. The price shows one decimal, so 12345.67 shows as 12,345.7, and
    // the master price shows 0.
    editLine({{fld::fHinCD, "5001"}, {fld::fMSu, "1234.5"}, {fld::fGSu, "0"},
        {fld::fMTan, "12345.67"}, {fld::fMGen, "0"}});
    EXPECT_EQ(lines.field(fld::fMSu).displayText(), QStringLiteral("1,234.5"));
    EXPECT_EQ(lines.field(fld::fMSu).text(), QStringLiteral("1234.5"));
    EXPECT_EQ(lines.field(fld::fGSu).displayText(), QString());
    EXPECT_EQ(lines.field(fld::fMTan).displayText(), QStringLiteral("12,345.7"));
    EXPECT_EQ(lines.field(fld::fMGen).displayText(), QString());
    EXPECT_EQ(lines.field(fld::fMasTan).displayText(), QStringLiteral("0"));

    // On a kind 4 tax line, the quantity shows the range built from fMSu to fGSu, "2～5行". The cost
    // quantity and master price show empty.
    setField(lines, fld::fGyoKu, 4);
    setField(lines, fld::fHinCD, "91002");
    setField(lines, fld::fMSu, "2");
    setField(lines, fld::fGSu, "5");
    EXPECT_EQ(lines.field(fld::fMSu).displayText(), QStringLiteral("2～5行"));
    EXPECT_EQ(lines.field(fld::fGSu).displayText(), QString());
    EXPECT_EQ(lines.field(fld::fMasTan).displayText(), QString()) << "none on a tax line";

    // A kind 7 line with a price text shows that text in place of its zero price, and the cost
    // shows empty.
    setField(lines, fld::fGyoKu, 7);
    setField(lines, fld::fTanStr, "一式");
    setField(lines, fld::fMTan, "0");
    EXPECT_EQ(lines.field(fld::fMTan).displayText(), QStringLiteral("一式"));
    EXPECT_EQ(lines.field(fld::fMGen).displayText(), QString());
}

TEST_F(LineCellsTest, LineNumbersMakeRoomForTheLineBeingInserted)
{
    for (int n = 1; n <= 3; ++n)
        tables.append(schema::kLinesTable,
            {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fGyoNo, n}, {fld::fHinCD, "5001"}});
    lines.first();
    EXPECT_EQ(lines.field(fld::fGyoNo).displayText(), QStringLiteral("1"));
    state.insertLineNo = 2;
    lines.moveTo(1);
    lines.insert();
    EXPECT_EQ(lines.field(fld::fGyoNo).displayText(), QStringLiteral("2"));
    for (const auto& [row, shown] : {std::pair{0, "1"}, std::pair{1, "3"}, std::pair{2, "4"}}) {
        // Makes the field read from the given row while the inserted row stays in edit.
        const db::DataSet::RowView view(lines, row);
        ASSERT_TRUE(view.valid());
        EXPECT_EQ(lines.field(fld::fGyoNo).displayText(), QString::fromLatin1(shown)) << row;
    }
    // Discards the inserted row.
    lines.cancel();
}

TEST(LineRowColours, KindColoursReferenceLinesAndMarkedRows)
{
    editor::test::EditorTables tables;
    db::Table& lines = tables.table(schema::kLinesTable);
    tables.append(schema::kLinesTable,
        {{fld::fMisNo, Key}, {fld::fGyoNo, 1}, {fld::fHinCD, "91001"}, {fld::fGyoKu, 5}});
    lines.first();
    model::SettingsRow settings;
    // Settings colours keep red in the low byte, as the expected values show: 0x0000FF gives red,
    // 0x00FFFF gives yellow and 0x800000 gives (0, 0, 0x80).
    settings.set(fld::fMCol5, 0x0000FF);
    settings.set(fld::fMBold5, true);
    settings.set(fld::fMBCol8, 0x00FFFF);
    settings.set(fld::fMCol8, 0x800000);
    const LineRowColours colours(settings);
    LinePostingState state;

    ui::GridDrawCell cell;
    cell.field = &lines.field(fld::fMei);
    cell.background = Qt::white;
    // Kind 5 uses its slot-5 foreground and bold, and keeps the white background because slot 5
    // has no background.
    colours.apply(cell, lines, state, false);
    EXPECT_EQ(cell.foreground, QColor(Qt::red));
    EXPECT_TRUE(cell.font.bold());
    EXPECT_EQ(cell.background, QColor(Qt::white)) << "no background set for kind 5";

    lines.edit();
    // A kind 0 line with item 12 is painted with the slot-8 background and foreground.
    setField(lines, fld::fHinCD, "12");
    setField(lines, fld::fGyoKu, 0);
    ui::GridDrawCell reference;
    reference.field = &lines.field(fld::fMei);
    colours.apply(reference, lines, state, false);
    EXPECT_EQ(reference.background, QColor(Qt::yellow));
    EXPECT_EQ(reference.foreground, QColor(0x00, 0x00, 0x80));

    ui::GridDrawCell marked;
    marked.field = &lines.field(fld::fMei);
    // A marked, selected cell gets a black background over the line's colours.
    marked.marked = marked.selected = true;
    colours.apply(marked, lines, state, false);
    EXPECT_EQ(marked.background, QColor(Qt::black));

    ui::GridDrawCell focused;
    focused.field = &lines.field(fld::fMei);
    focused.focused = true;
    // Painting a focused cell with the last argument true records the line number, 1, in
    // state.editedLineNo.
    colours.apply(focused, lines, state, true);
    EXPECT_EQ(state.editedLineNo, 1);
    lines.cancel();
}

} // namespace
