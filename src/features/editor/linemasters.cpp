/*
 * Looks up master data for the line editor: an item kind's compound code, a compound formula by
 * code, and a classification's item kind. Each lookup opens its table for the length of the call
 * through TableOpenScope and seeks by a single integer key. When no record matches, it returns
 * nullopt.
 */
#include "features/editor/linemasters.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"

namespace rova::editor {

LineMasters::LineMasters(
    db::Table& itemKinds, db::Table& compoundFormulas, db::Table& classifications)
    : itemKinds_(itemKinds)
    , compoundFormulas_(compoundFormulas)
    , classifications_(classifications)
{
}

std::optional<int> LineMasters::compoundCode(int itemKind)
{
    db::TableOpenScope opened(itemKinds_);
    if (!itemKinds_.findKey({itemKind}))
        return std::nullopt;
    return itemKinds_.field(QStringLiteral("fFTanCD")).asOptionalInteger();
}

std::optional<CompoundFormula> LineMasters::compoundFormula(int code)
{
    db::TableOpenScope opened(compoundFormulas_);
    if (!compoundFormulas_.findKey({code}))
        return std::nullopt;
    return CompoundFormula{
        compoundFormulas_.field(QStringLiteral("fSiki1")).asString(),
        compoundFormulas_.field(QStringLiteral("fSiki2")).asString(),
        compoundFormulas_.field(QStringLiteral("fMaru1")).asOptionalInteger(),
        compoundFormulas_.field(QStringLiteral("fMaru2")).asOptionalInteger(),
    };
}

std::optional<int> LineMasters::classificationKind(int classification)
{
    db::TableOpenScope opened(classifications_);
    if (!classifications_.findKey({classification}))
        return std::nullopt;
    // Unlike the other two lookups, fHinsyu is read as a plain integer rather than an optional
    // one.
    return classifications_.field(QStringLiteral("fHinsyu")).asInteger();
}

} // namespace rova::editor
