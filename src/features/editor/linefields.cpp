/*
 * Maps the lines, work-item and header data sets to and from the model's row structs through
 * tables of field names. A line is read whole into a LineRow and written back only where a
 * before/after comparison shows a change. A work item is read whole and written for its flag, old
 * code, totals and labour values. Header totals are written from a TotalsVector, the first two as
 * currency. Array position binds each name to its slot, so the arrays must keep the order of
 * LineRow::amounts and TotalsVector.
 */
#include "features/editor/linefields.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <array>

namespace rova::editor {

namespace {

using model::LineRow;
using model::WorkItemRow;

// Each table pairs a field name with a pointer to the LineRow member it fills, so one loop serves
// every field of a type.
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

constexpr TextField LineTexts[] = {
    {"fMisNo", &LineRow::misNo},
    {"fHinCD", &LineRow::hinCD},
    {"fMei", &LineRow::mei},
    {"fMSu", &LineRow::mSu},
    {"fGSu", &LineRow::gSu},
    {"fMTan", &LineRow::mTan},
    {"fMGen", &LineRow::mGen},
    {"fTanStr", &LineRow::tanStr},
};
constexpr IntField LineInts[] = {
    {"fKouNo", &LineRow::kouNo},
    {"fGyoNo", &LineRow::gyoNo},
    {"fGyoKu", &LineRow::gyoKu},
    {"fHinsyu", &LineRow::hinsyu},
    {"fSHin", &LineRow::sHin},
    {"fRitsu1", &LineRow::ritsu1},
    {"fRitsu2", &LineRow::ritsu2},
};
constexpr FloatField LineFloats[] = {
    {"fKake", &LineRow::kake},
    {"fMasTan", &LineRow::masTan},
    {"fMasGen", &LineRow::masGen},
    {"fRouTan", &LineRow::rouTan},
    {"fRouGen", &LineRow::rouGen},
    {"fSouTan", &LineRow::souTan},
    {"fSouKin", &LineRow::souKin},
    {"fHokyu", &LineRow::hokyu},
    {"fTeiTan", &LineRow::teiTan},
    {"fTeiKin", &LineRow::teiKin},
};
// Name i fills LineRow::mKake[i].
constexpr std::array<const char*, 5> LineFactorFields
    = {"fMKake1", "fMKake2", "fMKake3", "fMKake4", "fMKake5"};
/// The amount fields after fKin (a text field), in the order of LineRow::amounts.
constexpr std::array<const char*, 14> LineAmountFields = {"fKin", "fGen", "fZai", "fZGen", "fRoumu",
    "fRGen", "fKeihi", "fKGen", "fEKei", "fEGen", "fEKei1", "fEGen1", "fEKei2", "fEGen2"};

/// Work-item totals in TotalsVector order.
constexpr std::array<const char*, model::TotalsVector::Size> WorkItemTotals
    = {"fTKin", "fTGen", "fTZai", "fTZGen", "fTRou", "fTRGen", "fTKei", "fTKGen", "fTEKei",
        "fTEGen", "fTEKei1", "fTEGen1", "fTEKei2", "fTEGen2", "fTZei", "fTKake1", "fTKake2",
        "fTSouKin", "fTNyukin", "fTKakeF1", "fTKakeF2", "fTTeiKin"};

/// Header totals in TotalsVector order; the first two are currency fields.
constexpr std::array<const char*, model::TotalsVector::Size> HeaderTotals
    = {"fKin", "fGenka", "fZai", "fZGen", "fRKin", "fRGen", "fKKin", "fKGen", "fTa0Kin", "fTa0Gen",
        "fTa1Kin", "fTa1Gen", "fTa2Kin", "fTa2Gen", "fZei", "fBuKin", "fBuGen", "fSouKin",
        "fNyukin", "fBuKin2", "fBuGen2", "fTeiKin"};

db::Field& fieldOf(const db::DataSet& set, const char* name)
{
    return set.field(QLatin1String(name));
}

// Writes only when the value differs, leaving unchanged fields untouched.
void setFloat(db::DataSet& set, const char* name, double before, double after)
{
    if (before != after)
        fieldOf(set, name).setAsFloat(after);
}

} // namespace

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
    // fKin is held as text, so it is parsed as a decimal value; the other amounts are read as
    // floats.
    row.amounts[0] = model::decimalTextValue(fieldOf(lines, LineAmountFields[0]).asString());
    for (std::size_t i = 1; i < LineAmountFields.size(); ++i)
        row.amounts[i] = fieldOf(lines, LineAmountFields[i]).asFloat();
    return row;
}

// before should be the row readLine gave for the same record. Writing a row identical to before
// sets nothing.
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
    // fKin goes back as decimal text, matching how it is read.
    if (before.amounts[0] != after.amounts[0])
        fieldOf(lines, LineAmountFields[0]).setAsString(model::decimalText(after.amounts[0]));
    for (std::size_t i = 1; i < LineAmountFields.size(); ++i)
        setFloat(lines, LineAmountFields[i], before.amounts[i], after.amounts[i]);
}

WorkItemRow LineFields::readWorkItem(const db::DataSet& workItems)
{
    WorkItemRow row;
    // misNo, kouNo, prtCD and prtFlg are read here but never written by writeWorkItem.
    row.misNo = fieldOf(workItems, "fMisNo").asString();
    row.kouNo = fieldOf(workItems, "fKouNo").asInteger();
    row.flg = fieldOf(workItems, "fFLG").asInteger();
    row.oKouNo = fieldOf(workItems, "fOKouNo").asInteger();
    // p runs to TotalsVector::Size, the length of WorkItemTotals, so every total slot has its
    // field.
    for (int p = 0; p < model::TotalsVector::Size; ++p)
        row.totals[p] = fieldOf(workItems, WorkItemTotals[std::size_t(p)]).asFloat();
    row.rouTan = fieldOf(workItems, "fRouTan").asFloat();
    row.rouGen = fieldOf(workItems, "fRouGen").asFloat();
    row.prtCD = fieldOf(workItems, "fPrtCD").asInteger();
    row.prtFlg = fieldOf(workItems, "fPrtFlg").asInteger();
    return row;
}

void LineFields::writeWorkItem(db::DataSet& workItems, const WorkItemRow& row)
{
    fieldOf(workItems, "fFLG").setAsInteger(row.flg);
    fieldOf(workItems, "fOKouNo").setAsInteger(row.oKouNo);
    for (int p = 0; p < model::TotalsVector::Size; ++p)
        fieldOf(workItems, WorkItemTotals[std::size_t(p)]).setAsFloat(row.totals[p]);
    fieldOf(workItems, "fRouTan").setAsFloat(row.rouTan);
    fieldOf(workItems, "fRouGen").setAsFloat(row.rouGen);
}

void LineFields::writeHeaderTotals(
    db::DataSet& header, const model::TotalsVector& totals, bool withPayments)
{
    using P = model::TotalsVector;
    for (int p = 0; p < P::Size; ++p) {
        // The payments slot (fNyukin) is skipped unless withPayments, so the header keeps its
        // stored value.
        if (p == P::Payments && !withPayments)
            continue;
        db::Field& field = fieldOf(header, HeaderTotals[std::size_t(p)]);
        if (p == P::Amount || p == P::Cost) {
            // Amount and cost go through Currency. A value fromDouble cannot represent is written
            // as 0; otherwise its scaled integer is written.
            const auto amount = model::Currency::fromDouble(totals[p]);
            field.setAsCurrency(amount ? amount->scaled() : 0);
        } else {
            field.setAsFloat(totals[p]);
        }
    }
}

} // namespace rova::editor
