/*
 * Turns the text typed for a jump into an item code: an all-digit text is read as the code, and
 * any other text is looked up as a part number.
 */
#include "features/masters/items/itemjump.h"

#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::masters {

namespace {

constexpr qint64 kHighestCodeText = 999990000;

std::optional<int> codeOf(const QString& text)
{
    // Any sign, space or full-width digit sends the text to the part-number look-up. For example,
    // "00123" gives code 123, while "999990001" is over the limit and is looked up as a part
    // number.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value > kHighestCodeText)
        return std::nullopt;
    return int(value);
}

} // namespace

std::optional<ItemJumpTarget> resolveItemJump(const QString& text, db::Table& partNumbers)
{
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<int> code = codeOf(text))
        return ItemJumpTarget{*code, false};
    partNumbers.findNearest({text});
    if (partNumbers.isEmpty())
        return std::nullopt;
    return ItemJumpTarget{partNumbers.field(fld::fCD).asInteger(), true};
}

} // namespace rova::masters
