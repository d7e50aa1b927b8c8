/*
 * Finds the item code for a typed item number. A private cursor on the items master's index that
 * ignores letter case is placed at the first number beginning with the text. At most two matches
 * are then walked to decide whether the text names exactly one item.
 */
#include "features/editor/codes/itemnumbersearch.h"
#include "model/schema/fieldnames.h"

#include "platform/db/field.h"
#include "platform/db/privatecursor.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

/// The items master's index on the item number (letter case ignored).
const QString kItemNumberIndex = QStringLiteral("ix2");

/// The search compares item numbers with their ASCII letters in upper case.
QString asciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

} // namespace

std::optional<int> FindItemByNumber(const db::Table& items, const QString& text)
{
    if (text.isEmpty() || !items.session())
        return std::nullopt;
    const std::unique_ptr<db::Table> byNumber = db::OpenPrivateCursor(items, kItemNumberIndex);
    db::Table& cursor = *byNumber;
    const QString wanted = asciiUpper(text);
    // Partial, case-insensitive locate; failing means no item number begins with the text at all.
    if (!cursor.locate(fld::fHinban, {text}, {.caseInsensitive = true, .partialKey = true}))
        return std::nullopt;
    int found = 0;
    std::optional<int> code;
    // Two matches are enough to decide: with numbers "AB" and "AB-1", the text "AB" gives found 2
    // and nullopt even though "AB" matches exactly.
    for (; !cursor.eof() && found < 2; cursor.next()) {
        const QString number = asciiUpper(cursor.field(fld::fHinban).asString());
        if (!number.startsWith(wanted))
            break;
        ++found;
        if (number == wanted)
            code = cursor.field(fld::fCD).asInteger();
    }
    // One match that only begins with the text also gives nothing: "AB" finding just "AB-1" leaves
    // code empty.
    return found == 1 ? code : std::nullopt;
}

} // namespace rova::editor
