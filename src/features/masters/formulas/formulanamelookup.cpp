/*
 * Looks up the name of the formula whose number the current kinds row holds, through a cursor of
 * its own on the formulas table.
 */
#include "features/masters/formulas/formulanamelookup.h"

#include "model/schema/fieldnames.h"
#include "platform/db/privatecursor.h"
#include "platform/db/table.h"

namespace rova::masters {

FormulaNameLookup::FormulaNameLookup(db::Table& kinds, db::Table& formulas)
    : kinds_(kinds)
    , formulas_(formulas)
{
}

// Defined here because the header only declares db::Table, and unique_ptr needs the complete type
// to delete it.
FormulaNameLookup::~FormulaNameLookup() = default;

QString FormulaNameLookup::text()
{
    if (!kinds_.active() || !formulas_.active())
        return {};
    const db::Field& number = kinds_.field(fld::fFTanCD);
    // A null number or 0 means that no formula is named.
    if (number.isNull() || number.asInteger() == 0)
        return {};
    // The cursor is opened on first use and kept for every later call.
    if (!cursor_)
        cursor_ = db::OpenPrivateCursor(formulas_);
    return cursor_->findKey({number.asInteger()}) ? cursor_->field(fld::fMei).asString()
                                                  : QString();
}

} // namespace rova::masters
