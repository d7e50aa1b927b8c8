/*
 * Sets up one estimate keyed by Key in temporary work tables and drives the editor's code-entry
 * classes against it without a window. The constructor seeds a header and work item 0, opens the
 * window, work-item and module line cursors, and builds LinePosting, SetExpansion and
 * ItemCodeEntry over one EngineScope and one LinePostingState. It then hooks field validation and
 * post events to them, so assigning a field runs the editor's handlers. Helpers append rows
 * straight into the tables; show, enterCode and insertCode move and edit the window cursor;
 * codesOf, line, text and headerTotal read the results back.
 */
#include "codeentryfixture.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codes/setcountdialog.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "support/tablefile.h"

#include <QLineEdit>
#include <QPushButton>

namespace rova::editor::test {

namespace schema = model::schema;

namespace {

// Written into fMisNo of each header, work-item and line row the helpers append, and the first
// part of every cursor key used here.
const QString Key = QStringLiteral("FrmMis");

// Unlike the other tables, the items and set-rows tables get a file written from their schema
// definition before the closed table is handed to CodeEntryMasters.
db::Table& createdTable(EditorTables& tables, const char* name)
{
    rova::test::createTableFile(tables.folder(), schema::tableDef(QString::fromLatin1(name)));
    return tables.closedTable(name);
}

} // namespace

// Members are built in header order, so tables, context and services exist before the cursors and
// LineAmounts that hold references to them. engineTables, scope and the editor classes are made in
// the body, after the aliases and seed rows are in place.
CodeEntryTest::CodeEntryTest()
    : lines(tables.closedTable(schema::kLinesTable, "window"))
    , workItems(tables.closedTable(schema::kWorkItemsTable))
    , moduleLines(tables.closedTable(schema::kLinesTable))
    , lineMasters(tables.closedTable(schema::kItemKindsTable),
          tables.closedTable(schema::kCompoundFormulasTable),
          tables.closedTable(schema::kClassificationsTable))
    , masters(createdTable(tables, schema::kItemsTable),
          tables.closedTable(schema::kItemKindsTable), createdTable(tables, schema::kSetRowsTable))
    , amounts(lines, workItems, lineMasters, context, services)
{
    tables.session().setAlias(QLatin1String(schema::kWorkAlias), tables.folder());
    tables.session().setAlias(QLatin1String(schema::kMastersAlias), tables.folder());
    context.misNo = Key;
    state.codeEntryMode = 1;
    // The header row is what headerTotal finds by Key, and work item 0 with fFLG 1 is the one
    // addLine and addSubtotal use by default.
    tables.append(schema::kHeaderTable, {{fld::fMisNo, Key}});
    tables.append(schema::kWorkItemsTable, {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fFLG, 1}});
    lines.open();
    workItems.open();
    moduleLines.open();
    engineTables = std::make_unique<model::DbEstimateTables>(tables.session());
    scope = std::make_unique<model::EngineScope>(
        model::EngineScope{*engineTables, services, context});
    // Only the third hook is given; it passes the work item and line that posting asks for to
    // show, which re-ranges the window cursor.
    posting = std::make_unique<LinePosting>(lines, workItems, moduleLines, *scope, state,
        LinePosting::Hooks{
            {}, {}, [this](int kouNo, int gyoNo) { show(kouNo, gyoNo); }, {}, {}, {}, {}});
    // Besides showing the line, the second hook records its number, so a test can see where the
    // cursor ends after a set is expanded.
    expansion = std::make_unique<SetExpansion>(lines, *scope, state,
        SetExpansion::Hooks{{},
            [this](int kouNo, int gyoNo) {
                shownAfterExpansion = gyoNo;
                show(kouNo, gyoNo);
            },
            {}, {}});
    entry = std::make_unique<ItemCodeEntry>(lines, workItems, masters, lineMasters, *expansion,
        *scope, settings, state,
        ItemCodeEntry::Hooks{[] { return SetCountDialog::askSetCount(); }, {}});
    for (const char* field : {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen})
        lines.field(QLatin1String(field)).events().onValidate
            = [this](db::Field&) { amounts.CalcLineAmounts(); };
    // Validating the code fills the rest of the line, which is how enterCode and insertCode take
    // effect.
    lines.field(fld::fHinCD).events().onValidate
        = [this](db::Field&) { entry->fillLineFromCode(); };
    lines.events().beforePost = [this](db::Table&) { posting->BeforePost(); };
    lines.events().afterPost = [this](db::Table&) { posting->AfterPost(); };
}

CodeEntryTest::~CodeEntryTest() = default;

void CodeEntryTest::addWorkItem(int kouNo, int parent)
{
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fOKouNo, parent}, {fld::fFLG, 1}});
}

// fKin is stored already worked out, e.g. quantity "3" at price "100" gives "300". fSHin takes
// code.toInt(), which is 0 for a non-numeric code. fHinban is always "OLD-1", so a test can see it
// cleared.
void CodeEntryTest::addLine(int gyoNo, const QString& code, const QString& quantity,
    const QString& price, int kind, int kouNo)
{
    tables.append(schema::kLinesTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo}, {fld::fHinCD, code},
            {fld::fSHin, code.toInt()}, {fld::fMSu, quantity}, {fld::fGSu, quantity},
            {fld::fMTan, price}, {fld::fMGen, "0"}, {fld::fGyoKu, kind}, {fld::fHinban, "OLD-1"},
            {fld::fKin, QString::number(quantity.toDouble() * price.toDouble())}});
}

// A kind 5 line under code 91001 whose range sits in fMSu and fGSu, e.g. addSubtotal(6, 1, 5)
// stores "1" and "5"; its fKin is stored as "0".
void CodeEntryTest::addSubtotal(int gyoNo, int first, int last, int kouNo)
{
    tables.append(schema::kLinesTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo}, {fld::fHinCD, "91001"},
            {fld::fSHin, 91001}, {fld::fGyoKu, 5}, {fld::fMSu, QString::number(first)},
            {fld::fGSu, QString::number(last)}, {fld::fMTan, "0"}, {fld::fMGen, "0"},
            {fld::fKin, "0"}});
}

// fHinban becomes "H-" plus the code, e.g. "H-5070"; fGenka is written only when a cost is given.
void CodeEntryTest::addItem(
    int code, const QString& name, const QString& unit, double price, std::optional<double> cost)
{
    std::vector<std::pair<const char*, QVariant>> values{{fld::fCD, code}, {fld::fMei, name},
        {fld::fTani, unit}, {fld::fTanka, price}, {fld::fHinban, QStringLiteral("H-%1").arg(code)}};
    if (cost)
        values.push_back({fld::fGenka, *cost});
    tables.append(schema::kItemsTable, values);
}

void CodeEntryTest::addSetRow(int set, int row, int member, int multiplier)
{
    tables.append(schema::kSetRowsTable,
        {{fld::fCD, set}, {fld::fGyo, row}, {fld::fHinCD, member}, {fld::fBai, multiplier}});
}

void CodeEntryTest::settle()
{
    model::WholeEstimate(*scope).RecalcWholeEstimate();
}

void CodeEntryTest::show(int kouNo, int gyoNo)
{
    state.shownWorkItem = kouNo;
    lines.setRange({Key, kouNo}, {Key, kouNo});
    lines.findKey({Key, kouNo, gyoNo});
}

// Opens an edit only if none is open, so fields a test already changed in its own edit are still
// there when the code is validated.
void CodeEntryTest::enterCode(const QString& code)
{
    if (!lines.isEditing())
        lines.edit();
    lines.field(fld::fHinCD).setAsString(code);
}

void CodeEntryTest::insertCode(int insertAt, const QString& code)
{
    state.insertLineNo = insertAt;
    lines.insert();
    lines.field(fld::fHinCD).setAsString(code);
}

// Reads stored rows through the engine tables, each as line number, colon and code, e.g. "3:6001".
std::vector<QString> CodeEntryTest::codesOf(int kouNo)
{
    std::vector<QString> codes;
    for (const model::LineRow& row : engineTables->lines(Key, kouNo))
        codes.push_back(QString::number(row.gyoNo) + u':' + row.hinCD);
    return codes;
}

std::optional<model::LineRow> CodeEntryTest::line(int gyoNo, int kouNo)
{
    return engineTables->line(Key, kouNo, gyoNo);
}

QString CodeEntryTest::text(const char* field) const
{
    return lines.field(QLatin1String(field)).asString();
}

// refresh comes before the lookup so totals written since the header was last read are seen.
// asCurrency is scaled by 10000, so a stored 22,200,000 comes back as 2220.
double CodeEntryTest::headerTotal()
{
    db::Table& header = tables.table(schema::kHeaderTable);
    header.refresh();
    header.findKey({Key});
    return double(header.field(fld::fKin).asCurrency()) / 10000.0;
}

// The handler runs while the dialog is open. It tries to post the line and records in
// postDuringDialog whether that went through or aborted. It then rejects on nullopt, or types the
// count into eSu and presses BtOK, returning the dialog's result.
void CodeEntryTest::answerSetCount(std::optional<QString> count)
{
    ui.dialogs().on<SetCountDialog>([this, count](SetCountDialog& dialog) {
        try {
            lines.post();
            postDuringDialog = true;
        } catch (const db::Abort&) {
            postDuringDialog = false;
        }
        if (!count)
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(*count);
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return dialog.result();
    });
}

} // namespace rova::editor::test
