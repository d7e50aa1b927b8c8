/*
 * Looks up rows of three master tables by a one-column key for the line computations. Each look-up
 * holds a TableOpenScope on its table for the call and returns nullopt when findKey finds no row,
 * so callers can tell a missing row from a stored value.
 */
#include "features/editor/posting/linemasters.h"
#include "model/schema/fieldnames.h"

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
    return itemKinds_.field(fld::fFTanCD).asOptionalInteger();
}

std::optional<CompoundFormula> LineMasters::compoundFormula(int code)
{
    db::TableOpenScope opened(compoundFormulas_);
    if (!compoundFormulas_.findKey({code}))
        return std::nullopt;
    // The four fields come from the row findKey left current; an empty rounding field gives
    // nullopt, which the struct treats as no fixed rounding.
    return CompoundFormula{
        compoundFormulas_.field(fld::fSiki1).asString(),
        compoundFormulas_.field(fld::fSiki2).asString(),
        compoundFormulas_.field(fld::fMaru1).asOptionalInteger(),
        compoundFormulas_.field(fld::fMaru2).asOptionalInteger(),
    };
}

std::optional<QString> LineMasters::itemKindName(int itemKind)
{
    db::TableOpenScope opened(itemKinds_);
    if (!itemKinds_.findKey({itemKind}))
        return std::nullopt;
    return itemKinds_.field(fld::fMei).asString();
}

std::optional<int> LineMasters::classificationKind(int classification)
{
    db::TableOpenScope opened(classifications_);
    if (!classifications_.findKey({classification}))
        return std::nullopt;
    // Read with asInteger, unlike compoundCode, so nullopt here means only that the classification
    // row is missing, never an empty kind field.
    return classifications_.field(fld::fHinsyu).asInteger();
}

} // namespace rova::editor
