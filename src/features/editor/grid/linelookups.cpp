/*
 * Computes the look-up columns of the detail line from the master tables. kLookups names the four
 * fields and their titles. textOf gives the grid one function per field; each function reads the
 * line table's current row and searches the supplier, item-kind or compound-price master. The
 * compound-price code taken from the item kind links the last two look-ups to the compound-price
 * master.
 */
#include "features/editor/grid/linelookups.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/linecelldisplay.h"
#include "platform/db/field.h"
#include "platform/db/privatecursor.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

struct Lookup {
    const char* field;
    const char16_t* title;
};

constexpr Lookup kLookups[] = {
    {fld::fHatMei, u"発注先名"},
    {fld::fFTanCD, u"複合単価ｺｰﾄﾞ"},
    {fld::fFSiki1, u"複合単価式（単価）"},
    {fld::fFSiki2, u"複合単価式（原価）"},
};

const Lookup* lookupOf(const QString& field)
{
    for (const Lookup& lookup : kLookups) {
        if (fld::sameField(field, lookup.field))
            return &lookup;
    }
    return nullptr;
}

} // namespace

// Each master is opened through a private cursor, so findKey moves only these cursors.
LineLookups::LineLookups(db::Table& lines, const db::Table& suppliers, const db::Table& itemKinds,
    const db::Table& compoundPrices)
    : lines_(lines)
    , suppliers_(db::OpenPrivateCursor(suppliers))
    , itemKinds_(db::OpenPrivateCursor(itemKinds))
    , compoundPrices_(db::OpenPrivateCursor(compoundPrices))
{
}

LineLookups::~LineLookups() = default;

bool LineLookups::isLookup(const QString& field)
{
    return lookupOf(field) != nullptr;
}

QString LineLookups::title(const QString& field)
{
    const Lookup* lookup = lookupOf(field);
    return lookup ? QString::fromUtf16(lookup->title) : QString();
}

std::function<QString()> LineLookups::textOf(const QString& field)
{
    // Each function captures this and reads the row shown at the moment it is called, so the text
    // follows the current line. This object must therefore outlive the functions it returns.
    if (fld::sameField(field, fld::fHatMei))
        return [this] { return supplierName(); };
    if (fld::sameField(field, fld::fFTanCD))
        return [this] { return compoundCodeText(); };
    if (fld::sameField(field, fld::fFSiki1))
        return [this] { return compoundFormula(fld::fSiki1); };
    if (fld::sameField(field, fld::fFSiki2))
        return [this] { return compoundFormula(fld::fSiki2); };
    return {};
}

QString LineLookups::supplierName()
{
    const int code = lines_.field(fld::fHatCD).asInteger();
    // A supplier code of 0 means no supplier and is not searched; an unknown code also gives empty
    // text.
    if (code == 0 || !suppliers_->findKey({code}))
        return {};
    return suppliers_->field(fld::fMei).asString();
}

int LineLookups::compoundCode()
{
    const int kind = lines_.field(fld::fHinsyu).asInteger();
    // 0 stands for no compound price. It results from item kind 0, from an unknown kind, or from a
    // kind whose own fFTanCD is 0.
    if (kind == 0 || !itemKinds_->findKey({kind}))
        return 0;
    return itemKinds_->field(fld::fFTanCD).asInteger();
}

// Shown "#": no code, no text.
QString LineLookups::compoundCodeText()
{
    const int code = compoundCode();
    return code == 0 ? QString() : QString::number(code);
}

QString LineLookups::compoundFormula(const char* formulaField)
{
    const int code = compoundCode();
    if (code == 0 || !compoundPrices_->findKey({code}))
        return {};
    return LineCellDisplay::compoundFormulaText(
        compoundPrices_->field(formulaField).asString(), lines_.field(fld::fKake1).asInteger());
}

} // namespace rova::editor
