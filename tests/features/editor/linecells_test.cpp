/*
 * Tests the line-entry cell logic of the estimate editor. It covers the arithmetic typed into
 * number cells, which cells each line kind may edit in table input, key filtering, compound
 * formula display, the LineCells handlers that check, round and derive fields as text is typed
 * into a line, and row colours. LineCellsTest connects LineCells to EditorTables tables, a
 * LinePostingState and hooks that record what the handlers ask of the window. Message boxes are
 * answered in advance through UiScript. Refused input either keeps the old value and sets
 * state.errorColumn, or throws Abort or ConvertError.
 */
#include "features/editor/linecells.h"

#include "features/editor/cellarithmetic.h"
#include "features/editor/linecellrules.h"
#include "features/editor/linepostingstate.h"
#include "features/editor/linerowcolours.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "model/settingsrow.h"
#include "platform/abort.h"
#include "platform/db/field.h"
#include "platform/db/tablefiles.h"
#include "platform/text/converterror.h"
#include "platform/ui/griddrawcell.h"
#include "support/editortables.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;
using rova::editor::test::setField;
using ui::MsgKind;
using ui::MsgResult;

namespace {

// The estimate key that every header, work-item and line row here shares.
const QString Key = QStringLiteral("FrmMis");
// The column the currentColumn hook reports, so refused input is expected to put this number into
// errorColumn or stayColumn.
constexpr int CodeColumn = 3;

TEST(CellArithmetic, ContinuesTheCurrentValueAndRefusesWhatCannotBeComputed)
{
    using model::FormulaError;
    struct Case {
        const char16_t* typed;
        std::optional<double> current;
        double value;
        FormulaError error;
    };
    // Text that starts with an operator continues the current value (10 and +5 give 15), and a
    // missing current value counts as 0. Errors are checked for the error alone, not for the
    // value.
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
        if (c.error == FormulaError::None) {
            EXPECT_DOUBLE_EQ(result.value, c.value) << typed.toStdString();
        }
    }
    // continued puts the current value in front only when the typed text starts with an operator.
    // A plain number stays as typed.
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
    // Each case is a field, line kind and code, and whether table input lets that field be edited.
    // The tax line's quantity, the subtotal's name and a reference line's quantity are locked,
    // while an item line's amount is locked only for kind 0.
    const Case cases[] = {
        {"fMSu", 4, 91002, false},
        {"fMei", 5, 91001, false},
        {"fHatCD", 6, 91003, false},
        {"fMei", 6, 91003, true},
        {"fMGen", 7, 5001, false},
        {"fMTan", 7, 5001, true},
        {"fMTan", 2, 5001, true},
        {"fKin", 2, 5001, true},
        {"fMSu", 0, 12, false},
        {"fKin", 0, 5001, false},
        {"fMTan", 0, 5001, true},
        {"fMTan", 0, 0, true},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(LineCellRules::LineFieldEditable(field, c.kind, c.code, true), c.editable)
            << c.field << " kind " << c.kind;
        // With table input off, every case must be editable whatever the line kind.
        EXPECT_TRUE(LineCellRules::LineFieldEditable(field, c.kind, c.code, false));
    }
}

TEST(LineCellRules, NumberColumnsFilterTheirKeys)
{
    // Quantity cells take digits and the arithmetic characters. Letters, '=', ',', the full-width
    // zero and space are refused.
    for (QChar key : QStringLiteral("0123456789()*+-./"))
        EXPECT_TRUE(LineCellRules::acceptsKey(QStringLiteral("fMSu"), key));
    for (QChar key : QStringLiteral("a=,０ "))
        EXPECT_FALSE(LineCellRules::acceptsKey(QStringLiteral("fGSu"), key));
    // The kind cell takes digits only, the factor cell a decimal point but no operator, and the
    // name cell any key.
    EXPECT_TRUE(LineCellRules::acceptsKey(QStringLiteral("fHinsyu"), u'7'));
    EXPECT_FALSE(LineCellRules::acceptsKey(QStringLiteral("fHinsyu"), u'.'));
    EXPECT_TRUE(LineCellRules::acceptsKey(QStringLiteral("fKake"), u'.'));
    EXPECT_FALSE(LineCellRules::acceptsKey(QStringLiteral("fKake"), u'+'));
    EXPECT_TRUE(LineCellRules::acceptsKey(QStringLiteral("fMei"), u'x'));
}

TEST(LineCellDisplay, CompoundFormulaLettersAreWrittenOut)
{
    // Each formula letter is written out as the name of what it stands for. T becomes 歩 plus the
    // slot number when the slot is non-zero, and stays T at slot 0.
    EXPECT_EQ(LineCellDisplay::compoundFormulaText(QStringLiteral("A*T+B*J"), 2),
        QStringLiteral("単価*歩2+原価*率1"));
    EXPECT_EQ(LineCellDisplay::compoundFormulaText(QStringLiteral("V+E*U+T"), 0),
        QStringLiteral("定価+労A*補給率+T"));
}

/// The window's line, header and work-item cursors with the cell handlers installed, the
/// masters the handlers read, and a script for the message boxes.
class LineCellsTest : public ::testing::Test {
protected:
    // Members are built in declaration order. cells is declared last, so `tables`, `state` and
    // `mirrors` already exist when masters() and hooks() run for its constructor.
    LineCellsTest()
        : header(tables.table(schema::kHeaderTable))
        , lines(tables.table(schema::kLinesTable))
        , workItems(tables.table(schema::kWorkItemsTable))
        , cells(lines, header, workItems, state, masters(), mirrors, hooks())
    {
        // The header holds tax rate 10 and fZSyori and fPHyo "1". Those two values are what refuse
        // the tax and payment codes in ItemCodeEntryCases.
        tables.append(schema::kHeaderTable,
            {{"fMisNo", Key}, {"fZRitsu", 10}, {"fZHasu", "1"}, {"fZSyori", "1"}, {"fPHyo", "1"}});
        header.first();
        tables.append(schema::kWorkItemsTable, {{"fMisNo", Key}, {"fKouNo", 0}, {"fFLG", 1}});
        // The handlers are attached only after the header and work item 0 exist.
        cells.attach();
    }

    // Creates table files for four of the masters, and returns every master closed, so the
    // handlers must open a master themselves for each lookup.
    LineCellMasters masters()
    {
        for (const char* name : {schema::kUnitsTable, schema::kConstructionItemNamesTable,
                 schema::kSuppliersTable, schema::kItemsTable})
            db::tablefiles::create(tables.folder(), schema::tableDef(QString::fromLatin1(name)));
        return {tables.closedTable(schema::kUnitsTable),
            tables.closedTable(schema::kConstructionItemNamesTable),
            tables.closedTable(schema::kItemKindsTable),
            tables.closedTable(schema::kSuppliersTable),
            tables.closedTable(schema::kClassificationsTable),
            tables.closedTable(schema::kItemsTable)};
    }

    LineCellHooks hooks()
    {
        LineCellHooks h;
        // The hooks read or record fixture members through `this`, so a test can change
        // `tableInput` or `hidden` between typing steps.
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
        setField(lines, "fMisNo", Key);
        setField(lines, "fKouNo", 0);
        setField(lines, "fGyoNo", 1);
        for (const auto& [field, value] : values)
            setField(lines, field, value);
    }

    void type(const char* field, const QString& text)
    {
        // setText is what typing into a cell does, so it runs the cell handlers, unlike setField.
        lines.field(QString::fromLatin1(field)).setText(text);
    }
    QString text(const char* field) { return lines.field(QString::fromLatin1(field)).asString(); }
    double number(const char* field) { return lines.field(QString::fromLatin1(field)).asFloat(); }

    rova::test::UiScript ui;
    editor::test::EditorTables tables;
    db::Table& header;
    db::Table& lines;
    db::Table& workItems;
    LinePostingState state;
    model::SettingsMirrors mirrors;
    bool tableInput = false;
    QStringList hidden;
    int defaultCodes = 0;
    QList<int> guides;
    QList<int> guideShows;
    LineCells cells;
};

TEST_F(LineCellsTest, QuantityContinuesRoundsAndTheCostQuantityFollows)
{
    editLine({{"fHinCD", "5001"}, {"fMSu", "10"}});
    // "+5" continues 10 to 15. The empty cost quantity follows it, and the default-code hook runs
    // once.
    type("fMSu", QStringLiteral("+5"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("15"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("15")) << "an empty cost quantity follows";
    EXPECT_EQ(defaultCodes, 1);

    // Quantities keep three decimals: 1.23456 becomes 1.235.
    type("fMSu", QStringLiteral("1.23456"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1.235"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("15")) << "a given, shown cost quantity stays";

    // A hidden cost quantity follows the quantity even when it already holds a value.
    hidden << QStringLiteral("fGSu");
    type("fMSu", QStringLiteral("999999.999"));
    EXPECT_EQ(text("fGSu"), QStringLiteral("999999.999")) << "a hidden cost quantity follows";

    // Emptying the cell makes it null without marking an error column.
    type("fMSu", QString());
    EXPECT_TRUE(lines.field("fMSu").isNull());
    EXPECT_EQ(state.errorColumn, LinePostingState::NoErrorColumn);
}

TEST_F(LineCellsTest, RefusedQuantityKeepsItsValueAndMarksTheColumn)
{
    struct Case {
        const char16_t* typed;
        MsgKind kind;
        QString message;
    };
    const QString label = lines.field("fMSu").displayName();
    // Seven digits are out of range in either sign. A malformed formula is an error, while
    // division by zero is only a warning.
    const Case cases[] = {
        {u"1000000", MsgKind::Error, LineCellInput::quantityRangeText(label)},
        {u"(-1000000)", MsgKind::Error, LineCellInput::quantityRangeText(label)},
        {u"1++2", MsgKind::Error, LineCellInput::malformedText(label)},
        {u"/0", MsgKind::Warning, model::DivisionByZeroMessage.toString()},
    };
    editLine({{"fHinCD", "5001"}, {"fMSu", "10"}});
    for (const Case& c : cases) {
        // Reset on each pass, so every case must set errorColumn again itself.
        state.errorColumn = LinePostingState::NoErrorColumn;
        // One queued OK for the one message each case shows.
        ui.answer(MsgResult::Ok);
        type("fMSu", QString::fromUtf16(c.typed));
        EXPECT_EQ(text("fMSu"), QStringLiteral("10"));
        EXPECT_EQ(state.errorColumn, CodeColumn);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().kind, c.kind);
        EXPECT_EQ(ui.messages().back().text, c.message);
    }
    // The range message names the field by its display label.
    EXPECT_EQ(ui.messages().front().text,
        QStringLiteral("項目 '見積数' は6桁以内（少数点以下最大3桁）で入力してください")
            .replace(QStringLiteral("見積数"), label));
}

TEST_F(LineCellsTest, RangeLinesIgnoreQuantityAndUnitInTableInput)
{
    editLine({{"fHinCD", "91001"}, {"fGyoKu", 5}, {"fMSu", "1"}, {"fGSu", "3"}});
    tableInput = true;
    type("fMSu", QStringLiteral("7"));
    type("fTani", QStringLiteral("m"));
    EXPECT_EQ(text("fMSu"), QStringLiteral("1"));
    EXPECT_EQ(text("fTani"), QString());
}

TEST_F(LineCellsTest, PriceRangeRoundingAndTaxIncludedPrice)
{
    editLine({{"fHinCD", "5001"}, {"fMTan", "100"}});
    // Ten integer digits and one decimal still fit the price range.
    type("fMTan", QStringLiteral("9999999999.9"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("9999999999.9"));

    ui.answer(MsgResult::Ok);
    // Eleven integer digits are refused with the range message, and the old price stays.
    type("fMTan", QStringLiteral("10000000000"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("9999999999.9"));
    EXPECT_EQ(ui.onlyMessage(), LineCellInput::priceRangeText(lines.field("fMTan").displayName()));

    // Prices keep one decimal, so 1000.04 becomes 1000. The tax-included price follows at 10 %:
    // 1100.
    type("fMTan", QStringLiteral("1000.04"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("1000"));
    EXPECT_EQ(number("fSouTan"), 1100);

    // A continued formula on an empty cost starts from 0, so "*2" gives 0.
    type("fMGen", QStringLiteral("*2"));
    EXPECT_EQ(text("fMGen"), QStringLiteral("0"));

    // Clearing the price makes it null and resets the tax-included price to 0.
    type("fMTan", QString());
    EXPECT_TRUE(lines.field("fMTan").isNull());
    EXPECT_EQ(number("fSouTan"), 0);
}

TEST_F(LineCellsTest, PaymentLinePriceIsItsOwnTaxIncludedPrice)
{
    // A payment line (kind 11) adds no tax, so the price and the tax-included price copy each
    // other both ways.
    editLine({{"fHinCD", "91004"}, {"fGyoKu", 11}});
    type("fMTan", QStringLiteral("5000"));
    EXPECT_EQ(number("fSouTan"), 5000);
    type("fSouTan", QStringLiteral("3000"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("3000"));
}

TEST_F(LineCellsTest, TaxIncludedPriceGivesThePriceWithoutTax)
{
    editLine({{"fHinCD", "5001"}});
    // Typing the tax-included price works back to the price without tax: 1100 / 1.1 = 1000.
    type("fSouTan", QStringLiteral("1100"));
    EXPECT_EQ(number("fSouTan"), 1100);
    EXPECT_EQ(text("fMTan"), QStringLiteral("1000"));
    // Text that is not a number is not caught by the handler and escapes as ConvertError.
    EXPECT_THROW(type("fSouTan", QStringLiteral("x")), text::ConvertError);
}

TEST_F(LineCellsTest, PriceTextLineTakesSixDoubleByteCharacters)
{
    // Kind 7 is a price-text line: text typed into the price or amount cell is stored as text, and
    // the numbers drop to 0.
    editLine({{"fHinCD", "5001"}, {"fGyoKu", 7}, {"fMTan", "100"}, {"fMGen", "80"}});
    type("fMTan", QStringLiteral("一式御見積り"));
    EXPECT_EQ(text("fTanStr"), QStringLiteral("一式御見積り"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("0"));
    EXPECT_EQ(text("fMGen"), QStringLiteral("0"));
    type("fKin", QStringLiteral("別途"));
    EXPECT_EQ(text("fKinStr"), QStringLiteral("別途"));

    ui.answer(MsgResult::Ok);
    // Seven characters are one too many. The edit aborts with a message, and the earlier text
    // stays in fTanStr.
    EXPECT_THROW(type("fMTan", QStringLiteral("一式御見積り中")), Abort);
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n漢字６文字以内で入力してください"));
    EXPECT_EQ(text("fTanStr"), QStringLiteral("一式御見積り"));
}

TEST_F(LineCellsTest, TableInputLeavesCellsTheLineKindDoesNotTake)
{
    // Code 12 makes a reference line. In table input its price and item number ignore typing.
    editLine({{"fHinCD", "12"}, {"fMTan", "100"}});
    tableInput = true;
    type("fMTan", QStringLiteral("200"));
    type("fHinban", QStringLiteral("X-1"));
    EXPECT_EQ(text("fMTan"), QStringLiteral("100"));
    EXPECT_EQ(text("fHinban"), QString());
}

TEST_F(LineCellsTest, UnitAndNameCodesComeFromTheirMasters)
{
    tables.append(schema::kUnitsTable, {{"fCode", 3}, {"fMei", "m3"}});
    tables.append(schema::kConstructionItemNamesTable, {{"fCD", 12}, {"fMei", "仮設工事"}});
    editLine({{"fHinCD", "5001"}, {"fTani", "式"}});
    // A number in the unit cell is looked up in the units master, and an unknown number empties
    // the cell. Other text stays as typed.
    type("fTani", QStringLiteral("3"));
    EXPECT_EQ(text("fTani"), QStringLiteral("m3"));
    type("fTani", QStringLiteral("9"));
    EXPECT_EQ(text("fTani"), QString());
    type("fTani", QStringLiteral("m2"));
    EXPECT_EQ(text("fTani"), QStringLiteral("m2"));
    // The units master is closed again after the lookup.
    EXPECT_FALSE(tables.closedTable(schema::kUnitsTable).active());

    // A name of at most three digits is looked up as a construction item name, so four digits stay
    // as typed. In mode 2 no lookup happens at all.
    type("fMei", QStringLiteral("12"));
    EXPECT_EQ(text("fMei"), QStringLiteral("仮設工事"));
    type("fMei", QStringLiteral("1234"));
    EXPECT_EQ(text("fMei"), QStringLiteral("1234"));
    state.codeEntryMode = 2;
    type("fMei", QStringLiteral("12"));
    EXPECT_EQ(text("fMei"), QStringLiteral("12"));
}

TEST_F(LineCellsTest, ItemKindTakesTheRatesTheLineLacks)
{
    tables.append(schema::kItemKindsTable,
        {{"fCD", 350}, {"fMei", "材料"}, {"fRi1", 5}, {"fRi2", 7}, {"fHokyu", 1.5}});
    editLine({{"fHinCD", "5001"}, {"fRitsu2", 3}});
    // The kind fills only the rates the line lacks: fRitsu1 takes 5, while the line's own fRitsu2
    // of 3 stays. fHokyu comes from the kind.
    type("fHinsyu", QStringLiteral("350"));
    EXPECT_EQ(lines.field("fHinsyu").asInteger(), 350);
    EXPECT_EQ(lines.field("fRitsu1").asInteger(), 5);
    EXPECT_EQ(lines.field("fRitsu2").asInteger(), 3);
    EXPECT_EQ(number("fHokyu"), 1.5);

    // A kind missing from the master sets both rates to 0, the line's own rate included.
    type("fHinsyu", QStringLiteral("351"));
    EXPECT_EQ(lines.field("fRitsu1").asInteger(), 0);
    EXPECT_EQ(lines.field("fRitsu2").asInteger(), 0);

    ui.answer(MsgResult::Ok);
    // Kinds below 100 abort with a message giving the range 100 to 9999.
    EXPECT_THROW(type("fHinsyu", QStringLiteral("99")), Abort);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\n項目 '") + lines.field("fHinsyu").displayName()
            + QStringLiteral("' は 100 から 9999 の範囲が許されます"));
}

TEST_F(LineCellsTest, SupplierMustExistInItsMaster)
{
    tables.append(schema::kSuppliersTable, {{"fCD", 7}, {"fMei", "山田商店"}});
    editLine({{"fHinCD", "5001"}});
    type("fHatCD", QStringLiteral("7"));
    EXPECT_EQ(lines.field("fHatCD").asInteger(), 7);
    // Two answers are queued for the two refused supplier codes. Both abort, the first with the
    // missing-supplier message, and the code stays 7.
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    EXPECT_THROW(type("fHatCD", QStringLiteral("8")), Abort);
    EXPECT_THROW(type("fHatCD", QStringLiteral("1000")), Abort);
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("発注先コードがありません！"));
    EXPECT_EQ(lines.field("fHatCD").asInteger(), 7);
    // Emptying the supplier cell stores 0.
    type("fHatCD", QString());
    EXPECT_EQ(lines.field("fHatCD").asInteger(), 0);
}

TEST_F(LineCellsTest, LabourFactorSlotTakesTheMasterFactorOfItsSlot)
{
    editLine({{"fHinCD", "5001"}, {"fMKake3", 0.25}});
    // Slot 3 takes the line's fMKake3 value as the factor. A slot that is not a whole number
    // escapes as ConvertError.
    type("fKake1", QStringLiteral("3"));
    EXPECT_EQ(number("fKake"), 0.25);
    EXPECT_THROW(type("fKake1", QStringLiteral("1.5")), text::ConvertError);
}

/// Item-code mode: what each typed code does to the code, the mode and the message shown.
TEST_F(LineCellsTest, ItemCodeEntryCases)
{
    // Classification 5 exists, so 5002 belongs to a registered classification and is accepted.
    tables.append(schema::kClassificationsTable, {{"fCD", 5}, {"fHinsyu", 350}});
    struct Case {
        const char* typed;
        QString code; ///< the code afterwards ("5001" before)
        const char* message; ///< nullptr: none
        bool error;
        int mode;
    };
    // Each case is the typed code, the code kept afterwards, the message (if any), whether it is
    // an error or a warning, and the mode reached. Every code that is refused keeps 5001, leaves
    // the mode at 1 and is expected to mark the code column.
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
    editLine({{"fHinCD", "5001"}});
    for (const Case& c : cases) {
        // Each case starts from code 5001, mode 1 and no error column, whatever the last case
        // left.
        setField(lines, "fHinCD", "5001");
        state.codeEntryMode = 1;
        state.errorColumn = LinePostingState::NoErrorColumn;
        // An answer is queued only when a message is expected, so an unexpected box finds none.
        if (c.message)
            ui.answer(MsgResult::Ok);
        // The message count before typing, so each case checks only the messages it shows itself.
        const size_t shown = ui.messages().size();
        type("fHinCD", QString::fromLatin1(c.typed));
        EXPECT_EQ(text("fHinCD"), c.code) << c.typed;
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
    editLine({});
    state.codeEntryMode = 1;
    // A classification number opens that classification in guide 27, holds the cursor in the code
    // column and leaves the code empty.
    type("fHinCD", QStringLiteral("90"));
    EXPECT_EQ(guideShows, QList<int>{90});
    EXPECT_EQ(guides, QList<int>{27});
    EXPECT_EQ(state.stayColumn, CodeColumn);
    EXPECT_EQ(text("fHinCD"), QString());

    // Text that is not a number searches, and without a single hit it opens guide 27 again.
    type("fHinCD", QStringLiteral("ab-12"));
    EXPECT_EQ(guides, (QList<int>{27, 27})) << "a search without a unique hit waits in the guide";
}

TEST_F(LineCellsTest, SpecialLinesNeedTheirHeaderModes)
{
    // With fZSyori "2" the tax code is accepted. With fPHyo "2" but fNyuKu 1 the payment code is
    // refused, and the tax code stays.
    header.edit();
    setField(header, "fZSyori", "2");
    setField(header, "fPHyo", "2");
    setField(header, "fNyuKu", 1);
    header.post();
    editLine({});
    state.codeEntryMode = 1;
    type("fHinCD", QStringLiteral("91002"));
    EXPECT_EQ(text("fHinCD"), QStringLiteral("91002"));
    ui.answer(MsgResult::Ok);
    type("fHinCD", QStringLiteral("91004"));
    EXPECT_EQ(text("fHinCD"), QStringLiteral("91002"));
    EXPECT_TRUE(ui.onlyMessage().startsWith(QStringLiteral("\r\n入金額が入力されています。")));
}

TEST_F(LineCellsTest, ItemCodeOfAMissingClassificationAbortsTheEdit)
{
    editLine({});
    state.codeEntryMode = 1;
    ui.answer(MsgResult::Ok);
    // Code 7001 belongs to classification 7, which is not registered, so the edit aborts with a
    // message naming it.
    EXPECT_THROW(type("fHinCD", QStringLiteral("7001")), Abort);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("このコードが属する分類 '7' がありません。分類 '7' を先に登録してください"));
}

TEST_F(LineCellsTest, WorkItemNumbersInWorkItemMode)
{
    tables.append(schema::kClassificationsTable, {{"fCD", 1}, {"fHinsyu", 350}});
    // Work item 12 (fFLG 1) counts as referenced, 13 (fFLG 0 under 1000) as detached, and 14 (fFLG
    // 0 under 0) as hanging under work item 0.
    tables.append(
        schema::kWorkItemsTable, {{"fMisNo", Key}, {"fKouNo", 12}, {"fFLG", 1}, {"fOKouNo", 0}});
    tables.append(
        schema::kWorkItemsTable, {{"fMisNo", Key}, {"fKouNo", 13}, {"fFLG", 0}, {"fOKouNo", 1000}});
    tables.append(
        schema::kWorkItemsTable, {{"fMisNo", Key}, {"fKouNo", 14}, {"fFLG", 0}, {"fOKouNo", 0}});
    editLine({});
    // Each typing starts in mode 0 with an empty code, so the returned code is what that number
    // alone leaves.
    const auto typeInMode0 = [&](const char* typed) {
        state.codeEntryMode = 0;
        setField(lines, "fHinCD", "");
        type("fHinCD", QString::fromLatin1(typed));
        return text("fHinCD");
    };
    EXPECT_EQ(typeInMode0("20"), QStringLiteral("20")) << "a new number";
    EXPECT_EQ(typeInMode0("13"), QStringLiteral("13")) << "a detached work item";
    EXPECT_EQ(state.codeEntryMode, 0);

    // One answer for each of the three refused numbers: 12, 14 and 1000, the last being out of the
    // range 1 to 999.
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    EXPECT_EQ(typeInMode0("12"), QString()) << "referenced";
    EXPECT_EQ(typeInMode0("14"), QString()) << "hangs under work item 0";
    EXPECT_EQ(typeInMode0("1000"), QString());
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("項目番号がすでに使用されています"));
    EXPECT_EQ(
        ui.messages().at(2).text, QStringLiteral("\r\n項目番号は 1～999 の範囲で入力してください"));

    // Past 999 the number is read as an item code in classification 1, and the mode switches to 2.
    EXPECT_EQ(typeInMode0("1001"), QStringLiteral("1001"));
    EXPECT_EQ(state.codeEntryMode, 2) << "a typed item code switches to item-code mode";
}

TEST_F(LineCellsTest, DisplayedNumbersRangesAndPriceTexts)
{
    editLine({{"fHinCD", "5001"}, {"fMSu", "1234.5"}, {"fGSu", "0"}, {"fMTan", "12345.67"},
        {"fMGen", "0"}});
    // The shown text adds thousands separators, while the edit text keeps the plain number. A zero
    // quantity or cost shows empty, and prices show one decimal.
    EXPECT_EQ(lines.field("fMSu").displayText(), QStringLiteral("1,234.5"));
    EXPECT_EQ(lines.field("fMSu").text(), QStringLiteral("1234.5"));
    EXPECT_EQ(lines.field("fGSu").displayText(), QString());
    EXPECT_EQ(lines.field("fMTan").displayText(), QStringLiteral("12,345.7"));
    EXPECT_EQ(lines.field("fMGen").displayText(), QString());
    EXPECT_EQ(lines.field("fMasTan").displayText(), QStringLiteral("0"));

    setField(lines, "fGyoKu", 4);
    setField(lines, "fHinCD", "91002");
    setField(lines, "fMSu", "2");
    setField(lines, "fGSu", "5");
    // A tax line's quantity shows the covered line range, and neither its cost quantity nor its
    // master price shows.
    EXPECT_EQ(lines.field("fMSu").displayText(), QStringLiteral("2～5行"));
    EXPECT_EQ(lines.field("fGSu").displayText(), QString());
    EXPECT_EQ(lines.field("fMasTan").displayText(), QString()) << "none on a tax line";

    setField(lines, "fGyoKu", 7);
    setField(lines, "fTanStr", "一式");
    setField(lines, "fMTan", "0");
    // A price-text line shows its text in the price cell, and its cost shows empty.
    EXPECT_EQ(lines.field("fMTan").displayText(), QStringLiteral("一式"));
    EXPECT_EQ(lines.field("fMGen").displayText(), QString());
}

TEST_F(LineCellsTest, LineNumbersMakeRoomForTheLineBeingInserted)
{
    for (int n = 1; n <= 3; ++n)
        tables.append(schema::kLinesTable,
            {{"fMisNo", Key}, {"fKouNo", 0}, {"fGyoNo", n}, {"fHinCD", "5001"}});
    lines.first();
    EXPECT_EQ(lines.field("fGyoNo").displayText(), QStringLiteral("1"));
    state.insertLineNo = 2;
    lines.moveTo(1);
    lines.insert();
    EXPECT_EQ(lines.field("fGyoNo").displayText(), QStringLiteral("2"));
    for (const auto& [row, shown] : {std::pair{0, "1"}, std::pair{1, "3"}, std::pair{2, "4"}}) {
        // While `view` lives, the fields read through `lines` are expected to show row `row`.
        const db::DataSet::RowView view(lines, row);
        ASSERT_TRUE(view.valid());
        EXPECT_EQ(lines.field("fGyoNo").displayText(), QString::fromLatin1(shown)) << row;
    }
    lines.cancel();
}

TEST(LineRowColours, KindColoursReferenceLinesAndMarkedRows)
{
    editor::test::EditorTables tables;
    db::Table& lines = tables.table(schema::kLinesTable);
    tables.append(
        schema::kLinesTable, {{"fMisNo", Key}, {"fGyoNo", 1}, {"fHinCD", "91001"}, {"fGyoKu", 5}});
    lines.first();
    model::SettingsRow settings;
    // Colours are stored with red in the low byte: 0x0000FF draws red, 0x00FFFF yellow and
    // 0x800000 navy.
    settings.set(QStringLiteral("fMCol5"), 0x0000FF);
    settings.set(QStringLiteral("fMBold5"), true);
    settings.set(QStringLiteral("fMBCol8"), 0x00FFFF);
    settings.set(QStringLiteral("fMCol8"), 0x800000);
    const LineRowColours colours(settings);
    LinePostingState state;

    ui::GridDrawCell cell;
    cell.field = &lines.field("fMei");
    cell.background = Qt::white;
    colours.apply(cell, lines, state, false);
    EXPECT_EQ(cell.foreground, QColor(Qt::red));
    EXPECT_TRUE(cell.font.bold());
    EXPECT_EQ(cell.background, QColor(Qt::white)) << "no background set for kind 5";

    // Code 12 with kind 0 makes a reference line, which takes the colours of the fMBCol8 and
    // fMCol8 entries.
    lines.edit();
    setField(lines, "fHinCD", "12");
    setField(lines, "fGyoKu", 0);
    ui::GridDrawCell reference;
    reference.field = &lines.field("fMei");
    colours.apply(reference, lines, state, false);
    EXPECT_EQ(reference.background, QColor(Qt::yellow));
    EXPECT_EQ(reference.foreground, QColor(0x00, 0x00, 0x80));

    ui::GridDrawCell marked;
    marked.field = &lines.field("fMei");
    // A row that is both marked and selected draws on black.
    marked.marked = marked.selected = true;
    colours.apply(marked, lines, state, false);
    EXPECT_EQ(marked.background, QColor(Qt::black));

    ui::GridDrawCell focused;
    focused.field = &lines.field("fMei");
    focused.focused = true;
    // Drawing the focused cell with the last argument true records the current line number, 1, in
    // `state`.
    colours.apply(focused, lines, state, true);
    EXPECT_EQ(state.editedLineNo, 1);
    lines.cancel();
}

} // namespace
