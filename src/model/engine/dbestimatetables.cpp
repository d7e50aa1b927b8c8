/*
 * Implements the estimate tables over database cursors. A Cursors bundle opens separate cursors on
 * the header, work-item, line, clipboard, memo and grid tables, so key lookups and ranged scans of
 * one table each keep their own position and range. Reads map fields into HeaderRow, WorkItemRow
 * and LineRow through resolved layouts and totals arrays in TotalsVector order. Writes edit or
 * append a row and post it through fillAndPost, which cancels the row on any failure. The formula
 * master is opened on first use on its own session, and transactions are kept as a stack.
 */
#include "model/engine/dbestimatetables.h"
#include "model/engine/linerowfields.h"
#include "model/schema/fieldnames.h"

#include "model/currency.h"
#include "model/moneyoutofrange.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include "platform/db/databaseerror.h"

#include <algorithm>
#include <array>

namespace rova::model {

namespace {

using db::Table;
using namespace rowfields;

// These field lists bind work-item columns to WorkItemRow members; ItemLayout resolves them
// against the table definition.
const TextField<WorkItemRow> ItemTexts[] = {{fld::fMisNo, &WorkItemRow::misNo}};
const IntField<WorkItemRow> ItemInts[] = {{fld::fKouNo, &WorkItemRow::kouNo},
    {fld::fFLG, &WorkItemRow::flg}, {fld::fOKouNo, &WorkItemRow::oKouNo},
    {fld::fPrtCD, &WorkItemRow::prtCD}, {fld::fPrtFlg, &WorkItemRow::prtFlg}};
const FloatField<WorkItemRow> ItemFloats[]
    = {{fld::fRouTan, &WorkItemRow::rouTan}, {fld::fRouGen, &WorkItemRow::rouGen}};
/// Work-item totals in TotalsVector order.
const char* const ItemTotals[] = {fld::fTKin, fld::fTGen, fld::fTZai, fld::fTZGen, fld::fTRou,
    fld::fTRGen, fld::fTKei, fld::fTKGen, fld::fTEKei, fld::fTEGen, fld::fTEKei1, fld::fTEGen1,
    fld::fTEKei2, fld::fTEGen2, fld::fTZei, fld::fTKake1, fld::fTKake2, fld::fTSouKin,
    fld::fTNyukin, fld::fTKakeF1, fld::fTKakeF2, fld::fTTeiKin};
/// Header totals in TotalsVector order; the first two are Currency fields.
const char* const HeaderTotals[] = {fld::fKin, fld::fGenka, fld::fZai, fld::fZGen, fld::fRKin,
    fld::fRGen, fld::fKKin, fld::fKGen, fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin, fld::fTa1Gen,
    fld::fTa2Kin, fld::fTa2Gen, fld::fZei, fld::fBuKin, fld::fBuGen, fld::fSouKin, fld::fNyukin,
    fld::fBuKin2, fld::fBuGen2, fld::fTeiKin};

// Resolves the work-item field lists and totals names to column positions once, so each read or
// write indexes fields by number.
struct ItemLayout {
    explicit ItemLayout(const db::TableDef& def)
        : fields(layoutOf(def, ItemTexts, ItemInts, ItemFloats))
        , totals(positions(def, ItemTotals))
    {
    }
    RowLayout<WorkItemRow> fields;
    // totals[p] is the column index of ItemTotals[p].
    std::array<int, TotalsVector::Size> totals;
};

/// Key fields at the start of a line and of a work-item row.
constexpr int LineKeyFields = 3;
// Fields from index 4 on are copied from a clipboard work item; the earlier ones are left to the
// target row.
constexpr int WorkItemCopiedFrom = 4;

// Alias, table and index are set before open(). findKey and setRange later match their values
// against the fields of that index, which is why several cursors on the lines table differ only in
// index and key shape.
std::unique_ptr<Table> openTable(
    db::Session& session, const char* alias, const char* name, const QString& index = {})
{
    auto table = std::make_unique<Table>(session);
    table->setDatabaseName(QString::fromLatin1(alias));
    table->setTableName(QString::fromLatin1(name));
    table->setIndexName(index);
    table->open();
    return table;
}

// Reads the mapped fields, then the totals in TotalsVector order, from the cursor's current row.
WorkItemRow readWorkItem(const Table& t, const ItemLayout& layout)
{
    WorkItemRow row;
    readFields(t, layout.fields, row);
    for (int p = 0; p < TotalsVector::Size; ++p)
        row.totals[p] = floatOf(t.field(layout.totals[static_cast<std::size_t>(p)]));
    return row;
}

// `mode` is passed to every field: updates use Write::Changed, appends use Write::All.
void writeWorkItem(Table& t, const ItemLayout& layout, const WorkItemRow& row, Write mode)
{
    writeFields(t, layout.fields, row, mode);
    for (int p = 0; p < TotalsVector::Size; ++p)
        assignFloat(t.field(layout.totals[static_cast<std::size_t>(p)]), row.totals[p], mode);
}

// The amount and cost totals are Currency fields in the header and are written with
// assignCurrency; all other totals are written as floats.
bool isCurrencyTotal(int position)
{
    return position == TotalsVector::Amount || position == TotalsVector::Cost;
}

HeaderRow readHeader(const Table& t)
{
    HeaderRow row;
    // Field 0 holds the key misNo, while the totals and nyuKu are found by name.
    row.misNo = t.field(0).asString();
    for (int p = 0; p < TotalsVector::Size; ++p)
        row.totals[p] = floatOf(t.field(QString::fromLatin1(HeaderTotals[p])));
    row.nyuKu = intOf(t.field(fld::fNyuKu));
    return row;
}

void writeHeader(Table& t, const HeaderRow& row, Write mode)
{
    assignText(t.field(0), row.misNo, mode);
    for (int p = 0; p < TotalsVector::Size; ++p) {
        db::Field& field = t.field(QString::fromLatin1(HeaderTotals[p]));
        if (isCurrencyTotal(p))
            assignCurrency(field, row.totals[p], mode);
        else
            assignFloat(field, row.totals[p], mode);
    }
    assignInt(t.field(fld::fNyuKu), row.nyuKu, mode);
}

// nullopt for a field without a value, so an empty field stays distinct from 0.
std::optional<int> optionalInt(const Table& t, const char* name)
{
    return t.field(QString::fromLatin1(name)).asOptionalInteger();
}

// Keeps maru1, maru2 and the range bounds optional, so an empty field differs from 0; syuTai and
// keiKu become 0 when empty.
CalcFormula readFormula(const Table& t)
{
    CalcFormula formula;
    formula.siki1 = t.field(fld::fSiki1).asString();
    formula.maru1 = optionalInt(t, fld::fMaru1);
    formula.siki2 = t.field(fld::fSiki2).asString();
    formula.maru2 = optionalInt(t, fld::fMaru2);
    formula.syuTai = optionalInt(t, fld::fSyuTai).value_or(0);
    formula.hSyuS = optionalInt(t, fld::fHSyuS);
    formula.hSyuE = optionalInt(t, fld::fHSyuE);
    formula.hinS1 = optionalInt(t, fld::fHinS1);
    formula.hinE1 = optionalInt(t, fld::fHinE1);
    formula.hinS2 = optionalInt(t, fld::fHinS2);
    formula.hinE2 = optionalInt(t, fld::fHinE2);
    formula.keiKu = optionalInt(t, fld::fKeiKu).value_or(0);
    return formula;
}

/// The stored values of the current row from field `from` on.
std::vector<db::Value> valuesFrom(const Table& t, int from)
{
    std::vector<db::Value> values;
    for (int i = from; i < t.fieldCount(); ++i)
        values.push_back(t.fieldValue(i));
    return values;
}

void assignValuesFrom(Table& t, int from, const std::vector<db::Value>& values)
{
    // Sets field from+i to values[i]; with an empty vector no field is touched.
    for (std::size_t i = 0; i < values.size(); ++i)
        t.field(from + static_cast<int>(i)).setValue(values[i]);
}

/// Fills the row `t` is editing or inserting and posts it. A fill or post that throws (a value
/// beyond the money range, a row rule's refusal) cancels the row, so the cursor never keeps a
/// refused row that its next move would post.
template <typename Fill> void fillAndPost(Table& t, Fill fill)
{
    try {
        fill();
        t.post();
    } catch (...) {
        t.cancel();
        // Rethrows after the cancel, so the caller still receives the original error.
        throw;
    }
}

/// Appends a copy of `source`'s current row to `target` (same definition).
void copyCurrentRow(const Table& source, Table& target)
{
    // The whole row is copied, key fields included, so the clipboard row keeps the source key that
    // the appendFromClipboard methods later look up.
    const auto values = valuesFrom(source, 0);
    target.append();
    fillAndPost(target, [&] { assignValuesFrom(target, 0, values); });
}

/// Deletes every row whose leading key is `misNo`.
void deleteKeyRows(Table& t, const QString& misNo)
{
    // Restricts the cursor to rows whose leading index field equals misNo. Deleting the first row
    // until the range is empty does not depend on where the cursor lands after a delete.
    t.setRange({misNo}, {misNo});
    while (!t.isEmpty()) {
        t.first();
        t.deleteRecord();
    }
    // The range is lifted so that later findKey calls on this cursor, such as header(), are not
    // limited by it.
    t.cancelRange();
}

} // namespace

// Holds one cursor per access pattern, so a range set for a scan never limits a key lookup on
// another cursor. line and item are declared after lineKeys and itemKeys, so those cursors are
// already open when the layouts read their definitions.
struct DbEstimateTables::Cursors {
    Cursors(db::Session& session, db::Session& mastersSession)
        : session(session)
        , mastersSession(mastersSession)
        , header(openTable(session, schema::kWorkAlias, schema::kHeaderTable))
        , itemKeys(openTable(session, schema::kWorkAlias, schema::kWorkItemsTable))
        , itemRange(openTable(session, schema::kWorkAlias, schema::kWorkItemsTable))
        , itemsByParent(openTable(
              session, schema::kWorkAlias, schema::kWorkItemsTable, QStringLiteral("KbnIX2")))
        , lineKeys(openTable(session, schema::kWorkAlias, schema::kLinesTable))
        , lineRange(openTable(session, schema::kWorkAlias, schema::kLinesTable))
        , linesByCode(
              openTable(session, schema::kWorkAlias, schema::kLinesTable, QStringLiteral("MeiIX2")))
        , referenceRange(
              openTable(session, schema::kWorkAlias, schema::kLinesTable, QStringLiteral("MeiIX2")))
        , clipLines(openTable(session, schema::kWorkAlias, schema::kLineClipboardTable))
        , clipItems(openTable(session, schema::kWorkAlias, schema::kWorkItemClipboardTable))
        , memo(openTable(session, schema::kWorkAlias, schema::kMemoTable))
        , grid(openTable(session, schema::kWorkAlias, schema::kGridLayoutTable))
        , rangeLines(
              openTable(session, schema::kWorkAlias, schema::kLinesTable, QStringLiteral("MeiIX4")))
        , rangeSpans(
              openTable(session, schema::kWorkAlias, schema::kLinesTable, QStringLiteral("MeiIX4")))
        , line(lineKeys->definition())
        , item(itemKeys->definition())
    {
    }

    // The formula master is opened on the masters session at the first call, and later calls reuse
    // that cursor.
    Table& formulas()
    {
        if (!formulaTable)
            formulaTable
                = openTable(mastersSession, schema::kMastersAlias, schema::kCalcFormulasTable);
        return *formulaTable;
    }

    db::Session& session;
    db::Session& mastersSession;
    std::unique_ptr<Table> header;
    std::unique_ptr<Table> itemKeys;
    std::unique_ptr<Table> itemRange;
    std::unique_ptr<Table> itemsByParent;
    std::unique_ptr<Table> lineKeys;
    std::unique_ptr<Table> lineRange;
    std::unique_ptr<Table> linesByCode;
    std::unique_ptr<Table> referenceRange;
    std::unique_ptr<Table> clipLines;
    std::unique_ptr<Table> clipItems;
    std::unique_ptr<Table> memo;
    std::unique_ptr<Table> grid;
    std::unique_ptr<Table> rangeLines;
    std::unique_ptr<Table> rangeSpans;
    // Null until formulas() is first called.
    std::unique_ptr<Table> formulaTable;
    LineRowFields line;
    ItemLayout item;
};

// The work tables and the formula master then share one session.
DbEstimateTables::DbEstimateTables(db::Session& session)
    : DbEstimateTables(session, session)
{
}

DbEstimateTables::DbEstimateTables(db::Session& session, db::Session& mastersSession)
    : cursors_(std::make_unique<Cursors>(session, mastersSession))
{
}

// Defaulted here, where Cursors is complete, as unique_ptr needs the full type to delete it.
DbEstimateTables::~DbEstimateTables() = default;

std::optional<HeaderRow> DbEstimateTables::header(const QString& misNo)
{
    Table& t = *cursors_->header;
    return t.findKey({misNo}) ? std::optional(readHeader(t)) : std::nullopt;
}

// Does nothing when no header row has the key; otherwise writes only the changed fields.
void DbEstimateTables::updateHeader(const HeaderRow& row)
{
    Table& t = *cursors_->header;
    if (!t.findKey({row.misNo}))
        return;
    t.edit();
    fillAndPost(t, [&] { writeHeader(t, row, Write::Changed); });
}

// Uses Write::All, so every total and nyuKu is assigned on the new row.
void DbEstimateTables::appendHeader(const HeaderRow& row)
{
    Table& t = *cursors_->header;
    t.append();
    fillAndPost(t, [&] { writeHeader(t, row, Write::All); });
}

std::optional<WorkItemRow> DbEstimateTables::workItem(const QString& misNo, int kouNo)
{
    Table& t = *cursors_->itemKeys;
    return t.findKey({misNo, kouNo}) ? std::optional(readWorkItem(t, cursors_->item))
                                     : std::nullopt;
}

// Scans with the itemRange cursor, so the position of itemKeys is not moved. The range stays set
// after return, and each call sets it again.
std::vector<WorkItemRow> DbEstimateTables::workItems(const QString& misNo)
{
    Table& t = *cursors_->itemRange;
    t.setRange({misNo}, {misNo});
    std::vector<WorkItemRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(readWorkItem(t, cursors_->item));
    return rows;
}

// Fixes both parent index fields, then sorts by kouNo so callers get work-item number order.
std::vector<WorkItemRow> DbEstimateTables::childWorkItems(const QString& misNo, int parent)
{
    Table& t = *cursors_->itemsByParent;
    t.setRange({misNo, parent}, {misNo, parent});
    std::vector<WorkItemRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(readWorkItem(t, cursors_->item));
    std::sort(rows.begin(), rows.end(),
        [](const WorkItemRow& a, const WorkItemRow& b) { return a.kouNo < b.kouNo; });
    return rows;
}

void DbEstimateTables::updateWorkItem(const WorkItemRow& row)
{
    Table& t = *cursors_->itemKeys;
    if (!t.findKey({row.misNo, row.kouNo}))
        return;
    t.edit();
    fillAndPost(t, [&] { writeWorkItem(t, cursors_->item, row, Write::Changed); });
}

void DbEstimateTables::appendWorkItem(const WorkItemRow& row)
{
    Table& t = *cursors_->itemKeys;
    t.append();
    fillAndPost(t, [&] { writeWorkItem(t, cursors_->item, row, Write::All); });
}

// Does nothing when no row has the key.
void DbEstimateTables::deleteWorkItem(const QString& misNo, int kouNo)
{
    Table& t = *cursors_->itemKeys;
    if (t.findKey({misNo, kouNo}))
        t.deleteRecord();
}

// Returns the lines of one work item in the key cursor's order, with no sort, unlike the
// kind-based reads.
std::vector<LineRow> DbEstimateTables::lines(const QString& misNo, int kouNo)
{
    Table& t = *cursors_->lineRange;
    t.setRange({misNo, kouNo}, {misNo, kouNo});
    std::vector<LineRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(cursors_->line.read(t));
    return rows;
}

std::vector<LineRow> DbEstimateTables::rangeLines(const QString& misNo, int kouNo)
{
    // Covers every kind whose value lies from LineTax to LineSubtotal inclusive.
    return linesOfKinds(misNo, kouNo, LineTax, LineSubtotal);
}

// A cursor of its own reads the four fields alone.
std::vector<RangeSpan> DbEstimateTables::rangeSpans(const QString& misNo, int kouNo)
{
    Table& t = *cursors_->rangeSpans;
    // The bounds fix the third index field, the line kind, from LineTax to LineSubtotal.
    t.setRange({misNo, kouNo, LineTax}, {misNo, kouNo, LineSubtotal});
    std::vector<RangeSpan> spans;
    for (t.first(); !t.eof(); t.next())
        spans.push_back({intOf(t.field(fld::fGyoNo)), intOf(t.field(fld::fGyoKu)),
            decimalTextInt(t.field(fld::fMSu).asString()),
            decimalTextInt(t.field(fld::fGSu).asString())});
    // Within the range the index orders rows by kind first, so sorting by gyoNo restores line
    // order.
    std::sort(spans.begin(), spans.end(),
        [](const RangeSpan& a, const RangeSpan& b) { return a.gyoNo < b.gyoNo; });
    return spans;
}

std::vector<LineRow> DbEstimateTables::linesOfKind(const QString& misNo, int kouNo, int kind)
{
    return linesOfKinds(misNo, kouNo, kind, kind);
}

std::vector<LineRow> DbEstimateTables::linesOfKinds(
    const QString& misNo, int kouNo, int first, int last)
{
    Table& t = *cursors_->rangeLines;
    // Equal bounds with first == last, as in linesOfKind, give the lines of a single kind.
    t.setRange({misNo, kouNo, first}, {misNo, kouNo, last});
    std::vector<LineRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(cursors_->line.read(t));
    std::sort(rows.begin(), rows.end(),
        [](const LineRow& a, const LineRow& b) { return a.gyoNo < b.gyoNo; });
    return rows;
}

std::optional<LineRow> DbEstimateTables::line(const QString& misNo, int kouNo, int gyoNo)
{
    Table& t = *cursors_->lineKeys;
    return t.findKey({misNo, kouNo, gyoNo}) ? std::optional(cursors_->line.read(t))
                                            : std::nullopt;
}

// Only codes accepted by isReferenceCode are looked up. The code is matched as text because the
// second field of this index holds the line's code as a string.
std::optional<LineRow> DbEstimateTables::referenceLine(const QString& misNo, int kouNo)
{
    if (!isReferenceCode(kouNo))
        return std::nullopt;
    Table& t = *cursors_->linesByCode;
    return t.findKey({misNo, QString::number(kouNo)}) ? std::optional(cursors_->line.read(t))
                                                      : std::nullopt;
}

// Ranges over the whole estimate, so the result can span work items. It is sorted by work item,
// then line.
std::vector<LineRow> DbEstimateTables::referenceLines(const QString& misNo, int kouNo)
{
    std::vector<LineRow> rows;
    if (!isReferenceCode(kouNo))
        return rows;
    Table& t = *cursors_->referenceRange;
    const QString code = QString::number(kouNo);
    t.setRange({misNo, code}, {misNo, code});
    for (t.first(); !t.eof(); t.next())
        rows.push_back(cursors_->line.read(t));
    std::sort(rows.begin(), rows.end(), [](const LineRow& a, const LineRow& b) {
        return std::pair(a.kouNo, a.gyoNo) < std::pair(b.kouNo, b.gyoNo);
    });
    return rows;
}

// Does nothing when the line is not found; otherwise writes only the fields that differ.
void DbEstimateTables::updateLine(const LineRow& row)
{
    Table& t = *cursors_->lineKeys;
    if (!t.findKey({row.misNo, row.kouNo, row.gyoNo}))
        return;
    t.edit();
    fillAndPost(t, [&] { cursors_->line.write(t, row, Write::Changed); });
}

// writeKey sets the three key fields before line.write assigns the rest.
void DbEstimateTables::appendLine(const LineRow& row)
{
    Table& t = *cursors_->lineKeys;
    t.append();
    fillAndPost(t, [&] {
        LineRowFields::writeKey(t, row);
        cursors_->line.write(t, row, Write::All);
    });
}

void DbEstimateTables::deleteLine(const QString& misNo, int kouNo, int gyoNo)
{
    Table& t = *cursors_->lineKeys;
    if (t.findKey({misNo, kouNo, gyoNo}))
        t.deleteRecord();
}

// Moves the found row to line `to` by changing field 2, the third key field.
void DbEstimateTables::renumberLine(const QString& misNo, int kouNo, int from, int to)
{
    Table& t = *cursors_->lineKeys;
    if (!t.findKey({misNo, kouNo, from}))
        return;
    t.edit();
    fillAndPost(t, [&] { t.field(2).setAsInteger(to); });
}

void DbEstimateTables::clearClipboard()
{
    cursors_->clipLines->emptyTable();
    cursors_->clipItems->emptyTable();
}

// A missing line copies nothing.
void DbEstimateTables::copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo)
{
    Table& t = *cursors_->lineKeys;
    if (t.findKey({misNo, kouNo, gyoNo}))
        copyCurrentRow(t, *cursors_->clipLines);
}

void DbEstimateTables::copyWorkItemToClipboard(const QString& misNo, int kouNo)
{
    Table& t = *cursors_->itemKeys;
    if (t.findKey({misNo, kouNo}))
        copyCurrentRow(t, *cursors_->clipItems);
}

// Returns the clipboard lines in the clipboard table's order.
std::vector<LineRow> DbEstimateTables::clipboardLines()
{
    Table& t = *cursors_->clipLines;
    std::vector<LineRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(cursors_->line.read(t));
    return rows;
}

std::vector<WorkItemRow> DbEstimateTables::clipboardWorkItems()
{
    Table& t = *cursors_->clipItems;
    std::vector<WorkItemRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(readWorkItem(t, cursors_->item));
    return rows;
}

// The clipboard row is found by the row's own key, which the copy kept from its source.
void DbEstimateTables::updateClipboardLine(const LineRow& row)
{
    Table& t = *cursors_->clipLines;
    if (!t.findKey({row.misNo, row.kouNo, row.gyoNo}))
        return;
    t.edit();
    fillAndPost(t, [&] { cursors_->line.write(t, row, Write::Changed); });
}

// The non-key fields come from the clipboard row found by `source`'s key. If that row is missing,
// `values` stays empty, and only the target's key and fields are written.
void DbEstimateTables::appendLineFromClipboard(const LineRow& source, const LineRow& target)
{
    Table& clip = *cursors_->clipLines;
    std::vector<db::Value> values;
    if (clip.findKey({source.misNo, source.kouNo, source.gyoNo}))
        values = valuesFrom(clip, LineKeyFields);
    Table& t = *cursors_->lineKeys;
    t.append();
    fillAndPost(t, [&] {
        // The order matters: clipboard values first, then the target key over fields 0 to 2, then
        // Write::Changed writes the target's fields that differ from the copied values.
        assignValuesFrom(t, LineKeyFields, values);
        LineRowFields::writeKey(t, target);
        cursors_->line.write(t, target, Write::Changed);
    });
}

// Copies fields from index 4 on from the clipboard work item. It then sets misNo in field 0, kouNo
// in field 1, and FLG and OKouNo from `target`.
void DbEstimateTables::appendWorkItemFromClipboard(
    const WorkItemRow& source, const WorkItemRow& target)
{
    Table& clip = *cursors_->clipItems;
    std::vector<db::Value> values;
    if (clip.findKey({source.misNo, source.kouNo}))
        values = valuesFrom(clip, WorkItemCopiedFrom);
    Table& t = *cursors_->itemKeys;
    t.append();
    fillAndPost(t, [&] {
        assignValuesFrom(t, WorkItemCopiedFrom, values);
        assignText(t.field(0), target.misNo, Write::All);
        assignInt(t.field(1), target.kouNo, Write::All);
        assignInt(t.field(fld::fFLG), target.flg, Write::All);
        assignInt(t.field(fld::fOKouNo), target.oKouNo, Write::All);
    });
}

// Deletes the estimate's rows in the header, work-item, line, memo and grid tables, using the
// range cursors for the ranged tables; the clipboard tables are left as they are.
void DbEstimateTables::deleteEstimateRows(const QString& misNo)
{
    for (Table* t : {cursors_->header.get(), cursors_->itemRange.get(), cursors_->lineRange.get(),
             cursors_->memo.get(), cursors_->grid.get()})
        deleteKeyRows(*t, misNo);
}

// Looks up the formula master by the (item kind, code) key.
std::optional<CalcFormula> DbEstimateTables::calcFormula(int itemKind, int code)
{
    Table& t = cursors_->formulas();
    return t.findKey({itemKind, code}) ? std::optional(readFormula(t)) : std::nullopt;
}

// Reads the whole formula master keyed by (CD1, CD2); for a duplicate pair, emplace keeps the
// first row read.
std::map<std::pair<int, int>, CalcFormula> DbEstimateTables::calcFormulas()
{
    Table& t = cursors_->formulas();
    std::map<std::pair<int, int>, CalcFormula> formulas;
    for (t.first(); !t.eof(); t.next())
        formulas.emplace(std::pair(t.field(fld::fCD1).asInteger(), t.field(fld::fCD2).asInteger()),
            readFormula(t));
    return formulas;
}

// Transactions nest as a stack: commit and rollback act on the innermost transaction.
void DbEstimateTables::beginTransaction()
{
    transactions_.push_back(std::make_unique<db::Transaction>());
}

void DbEstimateTables::commitTransaction()
{
    // A matching beginTransaction is required, as back() on an empty stack is undefined. The
    // transaction is popped before commit, so the stack no longer holds it even if commit throws.
    auto transaction = std::move(transactions_.back());
    transactions_.pop_back();
    transaction->commit();
}

void DbEstimateTables::rollbackTransaction()
{
    // Same precondition and pop order as commitTransaction.
    auto transaction = std::move(transactions_.back());
    transactions_.pop_back();
    transaction->rollback();
}

} // namespace rova::model
