/*
 * Lists the computed values on which two versions of a line disagree. A table pairs each field
 * name with a reader of that value, and differences runs every entry through compare, which
 * records the line's numbers, the field and both values.
 */
#include "model/engine/linedifferences.h"
#include "model/schema/fieldnames.h"

#include "model/engine/linerow.h"

#include <array>

namespace rova::model {

namespace {

struct ComputedValue {
    const char* field;
    double (*of)(const LineRow&);
};

// Reads slot P of the amounts, so each amount can sit in the table as a plain function pointer.
template <std::size_t P> double amount(const LineRow& line)
{
    return line.amounts[P];
}

// The slot indices must follow the TotalsVector order of the amounts, fKin at 0 and fGen at 1; the
// captureless lambdas convert to the function pointer each entry holds.
constexpr std::array<ComputedValue, 21> ComputedValues = {{
    {fld::fMTan, [](const LineRow& l) { return decimalTextValue(l.mTan); }},
    {fld::fSouTan, [](const LineRow& l) { return l.souTan; }},
    {fld::fMGen, [](const LineRow& l) { return decimalTextValue(l.mGen); }},
    {fld::fTeiTan, [](const LineRow& l) { return l.teiTan; }},
    {fld::fMasTan, [](const LineRow& l) { return l.masTan; }},
    {fld::fKin, &amount<0>},
    {fld::fGen, &amount<1>},
    {fld::fZai, &amount<2>},
    {fld::fZGen, &amount<3>},
    {fld::fRoumu, &amount<4>},
    {fld::fRGen, &amount<5>},
    {fld::fKeihi, &amount<6>},
    {fld::fKGen, &amount<7>},
    {fld::fEKei, &amount<8>},
    {fld::fEGen, &amount<9>},
    {fld::fEKei1, &amount<10>},
    {fld::fEGen1, &amount<11>},
    {fld::fEKei2, &amount<12>},
    {fld::fEGen2, &amount<13>},
    {fld::fSouKin, [](const LineRow& l) { return l.souKin; }},
    {fld::fTeiKin, [](const LineRow& l) { return l.teiKin; }},
}};

void compare(const LineRow& held, const LineRow& whole, const ComputedValue& value,
    UnwholeList& found)
{
    const double heldValue = value.of(held);
    const double wholeValue = value.of(whole);
    // Values are compared exactly and written with 17 significant digits, so a difference in the
    // last bits still shows in the text.
    if (heldValue != wholeValue)
        found.push_back({held.kouNo, held.gyoNo, QString::fromLatin1(value.field),
            QString::number(heldValue, 'g', 17), QString::number(wholeValue, 'g', 17)});
}

} // namespace

UnwholeList differences(const LineRow& held, const LineRow& whole)
{
    UnwholeList found;
    for (const ComputedValue& value : ComputedValues)
        compare(held, whole, value, found);
    return found;
}

} // namespace rova::model
