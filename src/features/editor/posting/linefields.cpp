/*
 * Copies values between the dataset fields of lines, work items and the estimate header and the
 * engine's LineRow, WorkItemRow and TotalsVector. The line fields are described once, in tables
 * that pair field names with member pointers. readLine and writeLineChanges both walk these
 * tables, so a field added to a table is read and written alike. writeLineChanges compares the
 * rows from before and after a computation and assigns only changed fields. Header totals are
 * written and compared through one template, so both visit the same fields with the same
 * conversion.
 */
#include "features/editor/posting/linefields.h"
#include "model/schema/fieldnames.h"

#include "model/engine/decimaltext.h"
#include "model/engine/rowfields.h"
#include "model/moneyoutofrange.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <array>

namespace rova::editor {

namespace {

using model::LineRow;
using model::WorkItemRow;

// Pairs a field name with the LineRow member it fills. The three structs differ only in the
// member's type, which picks asString, asInteger or asFloat.
struct TextField {
    const char* name;
    QString LineRow::*member;
};
struct IntField {
    const char* name;
    int LineRow::*member;
};
struct FloatField {
    const char* name;
    double LineRow::*member;
};

// fMSu, fGSu, fMTan and fMGen are kept as text on both sides, so they are compared and copied as
// strings.
constexpr TextField LineTexts[] = {
    {fld::fMisNo, &LineRow::misNo},
    {fld::fHinCD, &LineRow::hinCD},
    {fld::fMei, &LineRow::mei},
    {fld::fMSu, &LineRow::mSu},
    {fld::fGSu, &LineRow::gSu},
    {fld::fMTan, &LineRow::mTan},
    {fld::fMGen, &LineRow::mGen},
    {fld::fTanStr, &LineRow::tanStr},
};
constexpr IntField LineInts[] = {
    {fld::fKouNo, &LineRow::kouNo},
    {fld::fGyoNo, &LineRow::gyoNo},
    {fld::fGyoKu, &LineRow::gyoKu},
    {fld::fHinsyu, &LineRow::hinsyu},
    {fld::fSHin, &LineRow::sHin},
    {fld::fRitsu1, &LineRow::ritsu1},
    {fld::fRitsu2, &LineRow::ritsu2},
};
constexpr FloatField LineFloats[] = {
    {fld::fKake, &LineRow::kake},
    {fld::fMasTan, &LineRow::masTan},
    {fld::fMasGen, &LineRow::masGen},
    {fld::fRouTan, &LineRow::rouTan},
    {fld::fRouGen, &LineRow::rouGen},
    {fld::fSouTan, &LineRow::souTan},
    {fld::fSouKin, &LineRow::souKin},
    {fld::fHokyu, &LineRow::hokyu},
    {fld::fTeiTan, &LineRow::teiTan},
    {fld::fTeiKin, &LineRow::teiKin},
};
// Index i maps to LineRow::mKake[i] in both readLine and writeLineChanges.
constexpr std::array<const char*, 5> LineFactorFields
    = {fld::fMKake1, fld::fMKake2, fld::fMKake3, fld::fMKake4, fld::fMKake5};
/// The amount fields after fKin (a text field), in the order of LineRow::amounts.
constexpr std::array<const char*, 14> LineAmountFields
    = {fld::fKin, fld::fGen, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi,
        fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2};

/// Work-item totals in TotalsVector order.
constexpr std::array<const char*, model::TotalsVector::Size> WorkItemTotals
    = {fld::fTKin, fld::fTGen, fld::fTZai, fld::fTZGen, fld::fTRou, fld::fTRGen, fld::fTKei,
        fld::fTKGen, fld::fTEKei, fld::fTEGen, fld::fTEKei1, fld::fTEGen1, fld::fTEKei2,
        fld::fTEGen2, fld::fTZei, fld::fTKake1, fld::fTKake2, fld::fTSouKin, fld::fTNyukin,
        fld::fTKakeF1, fld::fTKakeF2, fld::fTTeiKin};

/// Header totals in TotalsVector order; the first two are currency fields.
constexpr std::array<const char*, model::TotalsVector::Size> HeaderTotals = {fld::fKin, fld::fGenka,
    fld::fZai, fld::fZGen, fld::fRKin, fld::fRGen, fld::fKKin, fld::fKGen, fld::fTa0Kin,
    fld::fTa0Gen, fld::fTa1Kin, fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen, fld::fZei, fld::fBuKin,
    fld::fBuGen, fld::fSouKin, fld::fNyukin, fld::fBuKin2, fld::fBuGen2, fld::fTeiKin};

db::Field& fieldOf(const db::DataSet& set, const char* name)
{
    return set.field(QLatin1String(name));
}

void setFloat(db::DataSet& set, const char* name, double before, double after)
{
    // The comparison is exact, so even a difference in the last binary digit leads to a write.
    if (before != after)
        fieldOf(set, name).setAsFloat(after);
}

// The header's totals with what each is stored as: fKin and fGenka as currency (a total beyond
// the money range refused), the others as floats; the payments only when `withPayments`.
template <class Currency, class Float>
void forEachHeaderTotal(const db::DataSet& header, const model::TotalsVector& totals,
    bool withPayments, Currency currency, Float asFloat)
{
    using P = model::TotalsVector;
    for (int p = 0; p < P::Size; ++p) {
        // When payments are left out, the header's stored payment value is neither written nor
        // compared.
        if (p == P::Payments && !withPayments)
            continue;
        db::Field& field = fieldOf(header, HeaderTotals[std::size_t(p)]);
        // Amount and Cost go through checkedCurrency and are passed on as scaled integers; every
        // other total is passed as a double.
        if (p == P::Amount || p == P::Cost)
            currency(field, model::checkedCurrency(totals[p]).scaled());
        else
            asFloat(field, totals[p]);
    }
}

} // namespace

// Every field named in the tables is read, so each one must exist in the dataset.
LineRow LineFields::readLine(const db::DataSet& lines)
{
    LineRow row;
    for (const TextField& f : LineTexts)
        row.*f.member = fieldOf(lines, f.name).asString();
    for (const IntField& f : LineInts)
        row.*f.member = fieldOf(lines, f.name).asInteger();
    for (const FloatField& f : LineFloats)
        row.*f.member = fieldOf(lines, f.name).asFloat();
    for (std::size_t i = 0; i < LineFactorFields.size(); ++i)
        row.mKake[i] = fieldOf(lines, LineFactorFields[i]).asFloat();
    // fKin is a text field, so its value is parsed from text, while the other amounts are read as
    // floats.
    row.amounts[0] = model::decimalTextValue(fieldOf(lines, LineAmountFields[0]).asString());
    for (std::size_t i = 1; i < LineAmountFields.size(); ++i)
        row.amounts[i] = fieldOf(lines, LineAmountFields[i]).asFloat();
    return row;
}

void LineFields::writeLineChanges(db::DataSet& lines, const LineRow& before, const LineRow& after)
{
    for (const TextField& f : LineTexts)
        if (before.*f.member != after.*f.member)
            fieldOf(lines, f.name).setAsString(after.*f.member);
    for (const IntField& f : LineInts)
        if (before.*f.member != after.*f.member)
            fieldOf(lines, f.name).setAsInteger(after.*f.member);
    for (const FloatField& f : LineFloats)
        setFloat(lines, f.name, before.*f.member, after.*f.member);
    for (std::size_t i = 0; i < LineFactorFields.size(); ++i)
        setFloat(lines, LineFactorFields[i], before.mKake[i], after.mKake[i]);
    // Written through assignAmountText because fKin holds text.
    if (before.amounts[0] != after.amounts[0])
        model::rowfields::assignAmountText(
            fieldOf(lines, LineAmountFields[0]), after.amounts[0], model::rowfields::Write::All);
    for (std::size_t i = 1; i < LineAmountFields.size(); ++i)
        setFloat(lines, LineAmountFields[i], before.amounts[i], after.amounts[i]);
}

// Also reads the key and print fields, although writeWorkItem writes back only the flag, the link,
// the totals and the labour values.
WorkItemRow LineFields::readWorkItem(const db::DataSet& workItems)
{
    WorkItemRow row;
    row.misNo = fieldOf(workItems, fld::fMisNo).asString();
    row.kouNo = fieldOf(workItems, fld::fKouNo).asInteger();
    row.flg = fieldOf(workItems, fld::fFLG).asInteger();
    row.oKouNo = fieldOf(workItems, fld::fOKouNo).asInteger();
    for (int p = 0; p < model::TotalsVector::Size; ++p)
        row.totals[p] = fieldOf(workItems, WorkItemTotals[std::size_t(p)]).asFloat();
    row.rouTan = fieldOf(workItems, fld::fRouTan).asFloat();
    row.rouGen = fieldOf(workItems, fld::fRouGen).asFloat();
    row.prtCD = fieldOf(workItems, fld::fPrtCD).asInteger();
    row.prtFlg = fieldOf(workItems, fld::fPrtFlg).asInteger();
    return row;
}

// Writes every listed field without comparing, unlike writeLineChanges. misNo, kouNo, prtCD and
// prtFlg are left as they are.
void LineFields::writeWorkItem(db::DataSet& workItems, const WorkItemRow& row)
{
    fieldOf(workItems, fld::fFLG).setAsInteger(row.flg);
    fieldOf(workItems, fld::fOKouNo).setAsInteger(row.oKouNo);
    for (int p = 0; p < model::TotalsVector::Size; ++p)
        fieldOf(workItems, WorkItemTotals[std::size_t(p)]).setAsFloat(row.totals[p]);
    fieldOf(workItems, fld::fRouTan).setAsFloat(row.rouTan);
    fieldOf(workItems, fld::fRouGen).setAsFloat(row.rouGen);
}

void LineFields::writeHeaderTotals(
    db::DataSet& header, const model::TotalsVector& totals, bool withPayments)
{
    forEachHeaderTotal(
        header, totals, withPayments,
        [](db::Field& field, qint64 scaled) { field.setAsCurrency(scaled); },
        [](db::Field& field, double value) { field.setAsFloat(value); });
}

// True only when every visited total equals its stored value exactly.
bool LineFields::headerHoldsTotals(
    const db::DataSet& header, const model::TotalsVector& totals, bool withPayments)
{
    bool holds = true;
    // &= keeps visiting the remaining fields after a mismatch; the result is the same as stopping
    // at the first one.
    forEachHeaderTotal(
        header, totals, withPayments,
        [&](const db::Field& field, qint64 scaled) { holds &= field.asCurrency() == scaled; },
        [&](const db::Field& field, double value) { holds &= field.asFloat() == value; });
    return holds;
}

} // namespace rova::editor
