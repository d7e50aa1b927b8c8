/*
 * Decides, by field name, which detail-grid cells the user may edit and which characters they
 * accept. LineFieldEditable looks at the line kind only in table input mode. acceptsKey narrows
 * the quantity, item-kind and labour-factor columns to digits plus a few symbols.
 */
#include "features/editor/grid/linecellrules.h"
#include "model/schema/fieldnames.h"

#include "model/engine/linekind.h"

#include <algorithm>

namespace rova::editor {

namespace {

bool is(const QString& field, const char* name)
{
    return fld::sameField(field, name);
}

bool isAsciiDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

bool editableOnKind(const QString& field, int lineKind, int code)
{
    // Tax and subtotal lines lock every cell. Note lines lock only the supplier, and price-text
    // lines lock only fMGen. A normal line is locked whole when its code is a reference code, and
    // otherwise only fKin. Any other kind is editable.
    switch (lineKind) {
    case model::LineTax:
    case model::LineSubtotal:
        return false;
    case model::LineNote:
        return !is(field, fld::fHatCD);
    case model::LinePriceText:
        return !is(field, fld::fMGen);
    case model::LineNormal:
        return !model::isReferenceCode(code) && !is(field, fld::fKin);
    default:
        return true;
    }
}

} // namespace

bool LineCellRules::LineFieldEditable(const QString& field, int lineKind, int code, bool tableInput)
{
    return !tableInput || editableOnKind(field, lineKind, code);
}

bool LineCellRules::acceptsKey(const QString& field, QChar key)
{
    // Quantity columns also take the operators and parentheses of an expression.
    if (is(field, fld::fMSu) || is(field, fld::fGSu))
        return isAsciiDigit(key) || QStringView(u"()*+-./").contains(key);
    if (is(field, fld::fHinsyu))
        return isAsciiDigit(key);
    if (is(field, fld::fKake))
        return isAsciiDigit(key) || key == u'.';
    return true;
}

bool LineCellRules::isDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace rova::editor
