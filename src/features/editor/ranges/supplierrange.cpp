/*
 * Writes a supplier code into the item lines of one work item's line range and, on request, into
 * every sub-item those lines refer to. linesInRange copies the lines of the range into a vector
 * and cancels the range. setInRange then goes through that copy, writing each qualifying line by
 * key lookup through setSupplier, or recursing into a referenced sub-item over its whole line
 * range. The visited set, seeded by SetOrderToInRange with the starting work item, lets each
 * sub-item be walked only once.
 */
#include "features/editor/ranges/supplierrange.h"
#include "model/schema/fieldnames.h"

#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <set>
#include <vector>

namespace rova::editor {

namespace {

constexpr int kLastLineNo = 32767;
// A code of 1000 or more marks an item line that gets the supplier; a lower code can only lead on
// to a sub-item.
constexpr int kFirstItemCode = 1000;

struct RangeLine {
    int gyoNo;
    int code;
    int kind;
};

bool takesSupplier(int kind)
{
    return (kind >= model::LineNormal && kind <= model::LineAutoFormula)
        || kind == model::LinePriceText;
}

// Takes a copy of the range before anything is edited, so setInRange loops over this vector, not
// the live cursor; cancelRange lifts the range so setSupplier's key lookups can reach any line.
std::vector<RangeLine> linesInRange(
    db::Table& lines, const QString& key, int kouNo, int first, int last)
{
    std::vector<RangeLine> found;
    lines.setRange({key, kouNo, first}, {key, kouNo, last});
    for (lines.first(); !lines.eof(); lines.next())
        found.push_back({lines.field(fld::fGyoNo).asInteger(),
            model::decimalTextInt(lines.field(fld::fHinCD).asString()),
            lines.field(fld::fGyoKu).asInteger()});
    lines.cancelRange();
    return found;
}

void setSupplier(db::Table& lines, const QString& key, int kouNo, int gyoNo, const QString& code)
{
    // A line the key lookup does not find is skipped without writing.
    if (!lines.findKey({key, kouNo, gyoNo}))
        return;
    lines.edit();
    // A blank or whitespace-only code clears the field instead of storing empty text; any other
    // code is stored trimmed.
    if (code.trimmed().isEmpty())
        lines.field(fld::fHatCD).clear();
    else
        lines.field(fld::fHatCD).setAsString(code.trimmed());
    lines.post();
}

void setInRange(db::Table& lines, const QString& key, int kouNo, int first, int last,
    const SupplierChange& change, std::set<int>& visited)
{
    for (const RangeLine& line : linesInRange(lines, key, kouNo, first, last)) {
        if (!takesSupplier(line.kind))
            continue;
        // The set insert reports false for a sub-item already walked, which ends circles: work
        // item 5 refers to 7, 7 refers back to 5; 5 is seeded, 7 is inserted and walked, 5 is
        // refused.
        if (line.code >= kFirstItemCode)
            setSupplier(lines, key, kouNo, line.gyoNo, change.supplierCode);
        else if (change.insideSubItems && model::isReferenceCode(line.code)
            && visited.insert(line.code).second)
            setInRange(lines, key, line.code, 1, kLastLineNo, change, visited);
    }
}

} // namespace

void SetOrderToInRange(db::Table& lines, const QString& key, int kouNo, int first, int last,
    const SupplierChange& change)
{
    // Seeding with the starting work item keeps a sub-item that refers back to it from walking it
    // a second time.
    std::set<int> visited{kouNo};
    setInRange(lines, key, kouNo, first, last, change, visited);
}

} // namespace rova::editor
