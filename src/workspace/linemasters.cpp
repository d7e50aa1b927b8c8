/*
 * Looks up three master tables by integer key: an item kind's fFTanCD, a compound formula's fSiki1
 * and fSiki2 texts with its fMaru1 and fMaru2 values, and a classification's fHinsyu. Each lookup
 * keeps its table open only for the call, through TableOpenScope, and returns nullopt when the key
 * is not found.
 */
#include "workspace/linemasters.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "workspace/tableopenscope.h"

namespace rova::workspace {

namespace {

// Null becomes nullopt, so a blank master value stays apart from a stored 0; callers must handle
// both.
std::optional<int> optionalInt(const db::Field& field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asInteger();
}

} // namespace

LineMasters::LineMasters(
    db::Table& itemKinds, db::Table& compoundFormulas, db::Table& classifications)
    : itemKinds_(itemKinds)
    , compoundFormulas_(compoundFormulas)
    , classifications_(classifications)
{
}

std::optional<int> LineMasters::compoundCode(int itemKind)
{
    TableOpenScope opened(itemKinds_);
    if (!itemKinds_.findKey({itemKind}))
        return std::nullopt;
    return optionalInt(itemKinds_.field(QStringLiteral("fFTanCD")));
}

std::optional<CompoundFormula> LineMasters::compoundFormula(int code)
{
    TableOpenScope opened(compoundFormulas_);
    if (!compoundFormulas_.findKey({code}))
        return std::nullopt;
    return CompoundFormula{
        compoundFormulas_.field(QStringLiteral("fSiki1")).asString(),
        compoundFormulas_.field(QStringLiteral("fSiki2")).asString(),
        optionalInt(compoundFormulas_.field(QStringLiteral("fMaru1"))),
        optionalInt(compoundFormulas_.field(QStringLiteral("fMaru2"))),
    };
}

std::optional<int> LineMasters::classificationKind(int classification)
{
    TableOpenScope opened(classifications_);
    if (!classifications_.findKey({classification}))
        return std::nullopt;
    return classifications_.field(QStringLiteral("fHinsyu")).asInteger();
}

} // namespace rova::workspace
