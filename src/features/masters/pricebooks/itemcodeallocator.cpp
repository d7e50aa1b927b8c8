/*
 * Tracks free item codes during an import. The constructor reads every item code and every
 * classification code once, freeCode then answers from memory, and take marks codes added later. A
 * code is the classification times kCodesPerClassification plus a number from 1 to 999.
 */
#include "features/masters/pricebooks/itemcodeallocator.h"

#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kLastNumber = 999;

/// The values of one integer field of a table of the items master, in one query.
std::vector<int> codesOf(db::Session& items, const char* table)
{
    db::Query query(items);
    query.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    query.setSql(u"select "_s + QLatin1String(fld::fCD) + u" from "_s + QLatin1String(table));
    query.open();
    std::vector<int> codes;
    const db::Field& code = query.field(0);
    for (query.first(); !query.eof(); query.next())
        if (!code.isNull())
            codes.push_back(code.asInteger());
    return codes;
}

} // namespace

ItemCodeAllocator::ItemCodeAllocator(db::Session& items)
    : classifications_(model::kLastClassification + 1, false)
    , lowestFree_(model::kLastClassification + 1, 1)
{
    for (const int code : codesOf(items, model::schema::kItemsTable))
        if (code >= 0 && code < kCodes)
            used_.set(size_t(code));
    for (const int code : codesOf(items, model::schema::kClassificationsTable))
        if (code >= model::kFirstClassification && code <= model::kLastClassification)
            classifications_[size_t(code)] = true;
}

bool ItemCodeAllocator::classificationExists(int classification) const
{
    return classification >= model::kFirstClassification
        && classification <= model::kLastClassification && classifications_[size_t(classification)];
}

int ItemCodeAllocator::freeCode(int classification, int from)
{
    if (!classificationExists(classification))
        return 0;
    const int base = classification * model::kCodesPerClassification;
    // This is a reference, so the raised value lasts to the next call; it only rises, because used
    // codes are never cleared.
    int& lowest = lowestFree_[size_t(classification)];
    while (lowest <= kLastNumber && used_.test(size_t(base + lowest)))
        ++lowest;
    // The search starts at from or at the lowest free number, whichever is higher; with 1 to 4
    // used and from 3, it starts at 5.
    for (int n = std::max(from, lowest); n <= kLastNumber; ++n)
        if (!used_.test(size_t(base + n)))
            return base + n;
    // The code is not marked; a caller that asks again before take gets the same code.
    return 0;
}

void ItemCodeAllocator::take(int code)
{
    if (code >= 0 && code < kCodes)
        used_.set(size_t(code));
}

} // namespace rova::masters
