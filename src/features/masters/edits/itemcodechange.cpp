/*
 * Checks and carries out a move of an item range to new codes. check() runs the refusals in the
 * enum's order, trims request.last to the highest existing code, then checkTargets() tests each
 * planned new code. run() builds the old-to-new map with newCodes() and, in one transaction, has
 * moveItems() delete every item into a scratch file and re-insert it under its new code.
 * recodeSetRows() then records the set rows and rewrites them. One cursor, items_, is shared by
 * all the steps; each step sets its range or focus before using it.
 */
#include "features/masters/edits/itemcodechange.h"

#include "features/masters/rules/itemtablecursor.h"
#include "features/masters/rules/setrowsforundo.h"
#include "formats/itemrecordfile.h"
#include "formats/itemrecordmapping.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "formats/setrowrecordfile.h"
#include "model/engine/setitemmaintenance.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/transaction.h"

namespace rova::masters {

namespace {

using formats::ItemRecordFlag;

// Codes missing from the map are returned unchanged, so in recodeSetRows() the code of a set or
// member that did not move stays as it is.
int mapped(const std::map<int, int>& codes, int code)
{
    const auto found = codes.find(code);
    return found == codes.end() ? code : found->second;
}

} // namespace

ItemCodeChange::ItemCodeChange(db::Session& itemsSession, const formats::ItemWorkFiles& files)
    : session_(itemsSession)
    , files_(files)
    , items_(itemsMasterCursor(itemsSession, model::schema::kItemsTable))
{
    items_->open();
}

ItemCodeChange::~ItemCodeChange() = default;

CodeChangeRefusal ItemCodeChange::check(CodeChangeRequest& request)
{
    using model::classificationOf;
    if (classificationOf(request.first) != classificationOf(request.last))
        return CodeChangeRefusal::DifferentClassifications;
    // itemCodeRange(0) spans every item code, so any valid code passes this check whatever its
    // classification.
    if (!model::itemCodeRange(0).contains(request.newFirst))
        return CodeChangeRefusal::NewCodeOutside;
    if (!focusOnItem(*items_, request.first))
        return CodeChangeRefusal::NoFirstItem;
    if (!classificationExists(session_, classificationOf(request.newFirst)))
        return CodeChangeRefusal::NoNewClassification;
    // request.last is trimmed: for the range 100..199 holding items 100, 120 and 150, the cursor
    // ends on 150 and last becomes 150. The range is never empty here, since the first code was
    // just found.
    items_->setRange({request.first}, {request.last});
    items_->last();
    request.last = items_->field(fld::fCD).asInteger();
    return checkTargets(request);
}

// Targets inside the range need no check: those codes are vacated first.
CodeChangeRefusal ItemCodeChange::checkTargets(const CodeChangeRequest& request)
{
    const int classification = model::classificationOf(request.newFirst);
    for (const auto& [code, target] : newCodes(request)) {
        // Targets within the old range need no check, because those codes are vacated before any
        // item takes its new one.
        if (target >= request.first && target <= request.last)
            continue;
        // A target whose number within the classification is 0 is refused as well as one in
        // another classification.
        if (model::classificationOf(target) != classification
            || model::numberInClassification(target) == 0)
            return CodeChangeRefusal::TargetOutsideClassification;
        // Finding an item at the target means its code is taken by an item outside the range.
        if (focusOnItem(*items_, target))
            return CodeChangeRefusal::TargetTaken;
    }
    return CodeChangeRefusal::None;
}

/// The new code of every item of the range.
std::map<int, int> ItemCodeChange::newCodes(const CodeChangeRequest& request)
{
    std::map<int, int> codes;
    items_->setRange({request.first}, {request.last});
    int next = request.newFirst;
    for (items_->first(); !items_->eof(); items_->next()) {
        const int code = items_->field(fld::fCD).asInteger();
        // Example: items 100, 120 and 150 with newFirst 300 become 300, 301, 302 when renumbering;
        // otherwise the offset of 200 gives 300, 320, 350.
        codes.emplace(code, request.renumber ? next++ : code + request.newFirst - request.first);
    }
    return codes;
}

int ItemCodeChange::run(const CodeChangeRequest& request)
{
    const std::map<int, int> codes = newCodes(request);
    // A range without items changes nothing and returns 0 without opening a transaction.
    if (codes.empty())
        return 0;
    db::Transaction transaction;
    moveItems(codes);
    recodeSetRows(codes);
    transaction.commit();
    // The map is ordered by old code, and both modes keep new codes in old-code order, so the last
    // entry holds the highest new code.
    return codes.rbegin()->second;
}

// Every item leaves its code (kept in the scratch file with its picture) before any takes its
// new one. The scratch file is read back at once; the undo file takes its place only once the
// change has committed.
void ItemCodeChange::moveItems(const std::map<int, int>& codes)
{
    // The scratch file is committed directly rather than kept on commit, because it is read back
    // before the transaction ends.
    formats::RecordFileWriter scratch(files_.codeChangeScratch());
    const auto itemUndo = std::make_shared<formats::RecordFileWriter>(files_.itemUndo());
    for (const auto& [code, target] : codes) {
        if (!focusOnItem(*items_, code))
            continue;
        formats::writeItemOf(scratch, *items_, ItemRecordFlag::Deleted);
        formats::writeItemOf(*itemUndo, *items_, ItemRecordFlag::Deleted);
        items_->deleteRecord();
    }
    scratch.commit();
    formats::ItemRecordReader moved(files_.codeChangeScratch());
    while (const auto record = moved.next()) {
        const int target = mapped(codes, record->code);
        focusOnItem(*items_, target);
        items_->append();
        if (formats::RecordToItem(*record, *items_, false) > 0)
            items_->field(fld::fImage).setAsBytes(moved.picture());
        // The code is set after the record is copied in, so the target replaces the old code the
        // record carries.
        items_->field(fld::fCD).setAsInteger(target);
        items_->post();
        // The Inserted record is written after the post, so it holds the item under its new code.
        formats::writeItemOf(*itemUndo, *items_, ItemRecordFlag::Inserted);
    }
    formats::keepWhenCommitted({itemUndo});
}

// Each touched row is recorded with its new codes in place of the set and member codes and its
// old ones as foCD/foHinCD, as the undo turns it back.
void ItemCodeChange::recodeSetRows(const std::map<int, int>& codes)
{
    model::SetItemMaintenance sets(session_);
    // Rows are keyed by set code and row number, so a row that both belongs to a moved set and
    // names a moved member is recorded only once.
    std::map<std::pair<int, int>, model::SetRow> touched;
    for (const auto& [code, target] : codes) {
        for (const model::SetRow& row : sets.rowsOfSet(code))
            touched.emplace(std::pair{row.cd, int(row.gyo)}, row);
        for (const model::SetRow& row : sets.rowsUsingMember(code))
            touched.emplace(std::pair{row.cd, int(row.gyo)}, row);
    }
    const auto setRowUndo = std::make_shared<formats::RecordFileWriter>(files_.setRowUndo());
    for (const auto& [key, row] : touched) {
        model::SetRowRecord record;
        model::SetRowToRecord(row, record);
        record.operation = std::uint8_t(SetRowUndoKind::Recoded);
        record.cd = mapped(codes, row.cd);
        record.hinCD = mapped(codes, row.hinCD);
        record.oCD = row.cd;
        record.oHinCD = row.hinCD;
        formats::writeSetRowRecord(*setRowUndo, record);
    }
    // The rows are rewritten only after every undo record has captured their old codes.
    sets.RecodeItems(codes);
    formats::keepWhenCommitted({setRowUndo});
}

} // namespace rova::masters
