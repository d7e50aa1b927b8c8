/*
 * Applies, after an estimate has been read into the work tables, the fix-ups that the version word
 * passed to run() selects. Each step opens db::Table cursors of its own on the shared session and
 * finds the estimate's rows by context_.misNo, editing and posting them. Engine steps go through
 * withEngine, which builds a new DbEstimateTables and WholeEstimate for every call, so no engine
 * state carries from one step to the next. run() fixes the order: the top work item is ensured
 * before any engine step, and the creation-date copy comes after the older-header fix. The two
 * static layout methods take any session and key and are not called from run().
 */
#include "documents/openingfixups.h"
#include "model/schema/fieldnames.h"

#include "documents/estimaterows.h"
#include "documents/nullfields.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/wholeestimate.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "model/settingsrow.h"
#include "platform/db/conversions.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <vector>

namespace rova::documents {

namespace {

/// The layout generation-5 estimates kept for print title kind 3.
constexpr int kGeneration5TitleLayout = 3;

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

/// The date the parts fYY1, fMM1, fDD1 of older files form; invalid when they form none.
QDate dateFromParts(db::Table& header)
{
    // A year outside 1..9999 (0 from null parts, say) gives an invalid date without reading month
    // or day. Parts such as 2001, 13, 1 also give an invalid QDate, so fixOlderHeader then leaves
    // fCrDate as it was.
    const int year = fieldOf(header, fld::fYY1).asInteger();
    if (year < 1 || year > 9999)
        return {};
    return QDate(
        year, fieldOf(header, fld::fMM1).asInteger(), fieldOf(header, fld::fDD1).asInteger());
}

} // namespace

// fYusen is read from the settings once, here, and copied into every older header that
// fixOlderHeader handles.
OpeningFixups::OpeningFixups(db::Session& session, const model::EstimateContext& context,
    const model::SettingsRow& settings, model::EngineServices& services)
    : session_(session)
    , context_(context)
    , yusen_(settings.text(fld::fYusen))
    , services_(services)
{
}

// Runs an engine operation on the estimate (a tree that runs in a circle is left as it was,
// with the engine's message).
template <typename Step> void OpeningFixups::withEngine(Step step)
{
    model::DbEstimateTables tables(session_);
    model::WholeEstimate engine(model::EngineScope{tables, services_, context_});
    step(engine);
}

bool OpeningFixups::needsRecalculationCommand(const QString& keiKu, OpenMode mode)
{
    // Trimmed, so " 1" counts as well. In any mode other than CommandLine, every other fKeiKu
    // value gives false.
    return keiKu.trimmed() == QLatin1String("1") || mode == OpenMode::CommandLine;
}

// Worked cases: result 105 runs every step (recalculation, older header with date parts, detached
// markers, conversion). 500 runs the older-header and detached steps but no recalculation or
// conversion. 600 runs only the top item and the creation date. 0 runs everything but the
// recalculation.
void OpeningFixups::run(int result)
{
    ensureTopWorkItem();
    if (needsWholeRecalculation(result))
        recalcWholeEstimate();
    if (isOlderGeneration(result)) {
        fixOlderHeader(result);
        detachOldDetachedItems();
    }
    creationDateFromModification();
    if (lacksLabourFactorTotals(result))
        convertLabourFactorTotals();
}

// False when the estimate has no header row; the callers then skip their step entirely.
bool OpeningFixups::openHeader(db::Table& header)
{
    OpenWorkTable(header, model::schema::kHeaderTable);
    return header.findKey({context_.misNo});
}

void OpeningFixups::ensureTopWorkItem()
{
    db::Table workItems(session_);
    OpenWorkTable(workItems, model::schema::kWorkItemsTable);
    ensureTopWorkItem(workItems, context_.misNo);
}

void OpeningFixups::ensureTopWorkItem(db::Table& workItems, const QString& key)
{
    // An already open cursor is used as it is, so a caller's open table keeps its state.
    if (!workItems.active())
        workItems.open();
    // Work items are keyed by (estimate, work item number); an existing item 0 is left untouched.
    if (workItems.findKey({key, 0}))
        return;
    workItems.append();
    fieldOf(workItems, fld::fMisNo).setAsString(key);
    fieldOf(workItems, fld::fKouNo).setAsInteger(0);
    fieldOf(workItems, fld::fFLG).setAsInteger(1);
    fieldOf(workItems, fld::fOKouNo).setAsInteger(0);
    // Runs after the four explicit fields, so only the numbers still null become 0.
    setNullFieldsToZero(workItems);
    workItems.post();
}

void OpeningFixups::recalcWholeEstimate()
{
    withEngine([](model::WholeEstimate& engine) { engine.RecalcWholeEstimate(); });
}

void OpeningFixups::fixOlderHeader(int result)
{
    db::Table header(session_);
    if (!openHeader(header))
        return;
    header.edit();
    fieldOf(header, fld::fYusen).setAsString(yusen_);
    fieldOf(header, fld::fTanKu).setAsString(QStringLiteral("1"));
    // The date parts are used only below version 500, and only when they form a valid date.
    if (lacksLabourFactorTotals(result)) {
        const QDate created = dateFromParts(header);
        if (created.isValid())
            fieldOf(header, fld::fCrDate)
                .setAsDateTime(db::conversions::toDayCount(created.startOfDay()));
    }
    setNullFieldsToZero(header);
    header.post();
}

void OpeningFixups::detachOldDetachedItems()
{
    db::Table workItems(session_);
    OpenWorkTable(workItems, model::schema::kWorkItemsTable);
    // The numbers are collected over the whole range first; each row is then found again by key to
    // be edited after the scan has ended.
    workItems.setRange({context_.misNo}, {context_.misNo});
    std::vector<int> detached;
    for (workItems.first(); !workItems.eof(); workItems.next()) {
        if (fieldOf(workItems, fld::fOKouNo).asInteger() == kOldDetachedParent)
            detached.push_back(fieldOf(workItems, fld::fKouNo).asInteger());
    }
    for (const int kouNo : detached) {
        workItems.findKey({context_.misNo, kouNo});
        workItems.edit();
        fieldOf(workItems, fld::fOKouNo).setAsInteger(kDetachedParent);
        workItems.post();
        // One engine run per detached item flags the work items below it with 0.
        withEngine([kouNo](model::WholeEstimate& engine) { engine.SetSubtreeFlag(kouNo, 0); });
    }
}

void OpeningFixups::creationDateFromModification()
{
    db::Table header(session_);
    if (!openHeader(header))
        return;
    db::Field& created = fieldOf(header, fld::fCrDate);
    const double modified = fieldOf(header, fld::fEdDate).asDateTime();
    // Only a zero creation date is filled, and only from a non-zero modification date: created 0
    // with modified 36526.0 becomes 36526.0. Because run() calls this after fixOlderHeader, a date
    // taken from the parts is not overwritten.
    if (created.asDateTime() != 0 || modified == 0)
        return;
    header.edit();
    created.setAsDateTime(modified);
    header.post();
}

void OpeningFixups::convertLabourFactorTotals()
{
    withEngine([](model::WholeEstimate& engine) { engine.ConvertLabourFactorTotals(); });
}

void OpeningFixups::moveLayout3ToLayout1(db::Session& session, const QString& key)
{
    db::Table layouts(session);
    OpenWorkTable(layouts, model::schema::kGridLayoutTable);
    // Nothing happens unless position 1 of layout 3 exists.
    if (!layouts.findKey({key, kGeneration5TitleLayout, 1}))
        return;
    // The deletion of layout 1 and the relabelling of layout 3 are committed together.
    db::Transaction transaction;
    // Positions are walked from 1 and the walk stops at the first missing one, so rows after a gap
    // stay.
    for (int position = 1; layouts.findKey({key, model::glEstimate, position}); ++position)
        layouts.deleteRecord();
    for (int position = 1; layouts.findKey({key, kGeneration5TitleLayout, position}); ++position) {
        layouts.edit();
        // The next findKey looks for layout 3 at the next position, which the relabelled row no
        // longer matches.
        fieldOf(layouts, fld::fPHyo).setAsInteger(model::glEstimate);
        layouts.post();
    }
    transaction.commit();
}

void OpeningFixups::dropInvoiceLayout(db::Session& session, const QString& key)
{
    db::Table layouts(session);
    OpenWorkTable(layouts, model::schema::kGridLayoutTable);
    // Deletes consecutive positions from 1 up to the first gap, without a transaction.
    for (int position = 1; layouts.findKey({key, model::glInvoice, position}); ++position)
        layouts.deleteRecord();
}

} // namespace rova::documents
