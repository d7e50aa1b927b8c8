/*
 * Fills the header print items of a layout report. FillCoverItems builds a CoverTexts over the
 * sources and options. patternCodes then collects (item code, text) pairs in a fixed order: the
 * header texts, then the material totals for kinds 2 and 5 or the cost-class figures for kind 3,
 * then the own company, then the memo. FillCoverItems writes the whole list into each of the seven
 * patterns of one band. CoverTexts keeps references to the sources and options, so both must
 * outlive it.
 */
#include "features/reports/form/coveritems.h"

#include "features/reports/form/taxfigures.h"
#include "features/reports/layout/reportcontrols.h"
#include "model/currency.h"
#include "model/moneysum.h"
#include "model/parsescalednumber.h"
#include "model/rounding.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "model/taxmode.h"
#include "platform/text/datetimeformat.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"

#include <utility>
#include <vector>

namespace rova::reports {

using model::moneyOf;
using model::textOf;

namespace {

using model::Currency;
using model::MoneySum;
using Codes = std::vector<std::pair<int, QString>>;

using model::TaxMode;

// Kind 4 drops codes 12, 13 and the own company, and takes fKin as the amount without tax with
// zero tax.
constexpr int kItemsMasterKind = 4;
// Only this kind adds the cost-class figures of costDetails.
constexpr int kCostDetailsKind = 3;

/// Texts of the fill: amounts by the layout's zero suppression.
class CoverTexts {
public:
    // The amount pattern is chosen once here, and every amount(...) call uses it.
    CoverTexts(const model::CoverItemSources& sources, const CoverItemOptions& options)
        : s_(sources)
        , o_(options)
        , amountPattern_(options.zeroSuppression ? QStringLiteral("#") : QStringLiteral("#0"))
    {
    }

    Codes header(const TaxFigures& tax) const;
    Codes materialTotals() const;
    Codes costDetails() const;
    Codes ownCompany() const;

private:
    // Formats the value's decimal text, so single values and sums print by the same pattern.
    QString amount(Currency value) const
    {
        return text::FormatDecimal(amountPattern_, value.toText());
    }
    QString amount(const MoneySum& sum) const
    {
        return text::FormatDecimal(amountPattern_, sum.toText());
    }
    QString amountOf(const char* field) const { return amount(moneyOf(s_.header, field)); }
    QString field(const char* name) const { return textOf(s_.header, name); }
    Codes submissionDate() const;
    Codes printDate() const;
    Codes conditions() const;

    const model::CoverItemSources& s_;
    const CoverItemOptions& o_;
    QString amountPattern_;
};

// Code 3 is always set. When the submission date is not printed, no caption for 36, 37 or 38 is
// set at all.
Codes CoverTexts::submissionDate() const
{
    Codes codes{{3, field(fld::fNengo2)}};
    if (!o_.printSubmissionDate)
        return codes;
    const int year = s_.header.value(QString::fromLatin1(fld::fYY2)).toInt();
    const QVariant era = s_.header.value(QString::fromLatin1(fld::fWa2));
    // When fWa2 holds a value it is subtracted from the year, so a year of 2024 with fWa2 2018
    // shows "6". Without a value the year shows as it is.
    const int shown = era.isValid() && !era.isNull() ? year - era.toInt() : year;
    // A year of 0 gives an empty text, whatever fWa2 holds.
    codes.push_back({36, year == 0 ? QString() : QString::number(shown)});
    for (const auto& [code, name] : {std::pair{37, fld::fMM2}, std::pair{38, fld::fDD2}})
        codes.push_back({code,
            text::FormatFloat(
                QStringLiteral("##"), s_.header.value(QString::fromLatin1(name)).toInt())});
    return codes;
}

Codes CoverTexts::printDate() const
{
    // The print date is s_.today at midnight. Codes 39 and 40 come from the date-time patterns,
    // and 41 and 42 are the unpadded month and day, so 5 March gives "3" and "5".
    const QDateTime today(s_.today, QTime(0, 0));
    return {{39, text::FormatDateTime(QStringLiteral("ggg"), today)},
        {40, text::FormatDateTime(QStringLiteral("e"), today)},
        {41, QString::number(s_.today.month())}, {42, QString::number(s_.today.day())}};
}

Codes CoverTexts::conditions() const
{
    Codes codes{{15, field(fld::fKMei)}, {16, field(fld::fKBasyo)}, {17, field(fld::fKigen)},
        {18, field(fld::fBikou)}, {184, field(fld::fGaiyo)}, {185, field(fld::fHarai)}};
    // The six numbered fJyo fields go to these codes in order, so n = 5 takes captionCodes[4],
    // which is 182.
    const int captionCodes[] = {19, 20, 21, 22, 182, 183};
    for (int n = 1; n <= 6; ++n)
        codes.push_back(
            {captionCodes[n - 1], s_.header.value(fld::numbered(fld::fJyo, n)).toString()});
    return codes;
}

// Code 11 is always the amount without tax. Codes 296, 297, 298 and 307 are written with toText
// rather than amount(), so zero suppression never blanks them.
Codes CoverTexts::header(const TaxFigures& tax) const
{
    Codes codes{{1, field(fld::fMisNo2)}};
    for (auto list : {submissionDate(), printDate()})
        codes.insert(codes.end(), list.begin(), list.end());
    codes.insert(codes.end(),
        {{100, field(fld::fTeiCD)}, {4, field(fld::fTei1)}, {5, field(fld::fTei2)},
            {283, field(fld::fTAdd1)}, {284, field(fld::fTAdd2)}, {285, field(fld::fTTel1)},
            {286, field(fld::fTTel2)}, {287, field(fld::fTYubin)}, {319, field(fld::fGrpMei)},
            {6, field(fld::fKeisyo)}, {66, field(fld::fTanCD)}, {10, field(fld::fTMei)},
            {11, amount(tax.withoutTax)}});
    if (o_.reportKind != kItemsMasterKind)
        codes.insert(codes.end(), {{12, amount(tax.tax)}, {13, amount(tax.withTax)}});
    // Code 14 takes fSouKin for the Included tax mode and fKin for every other mode.
    const bool included = taxModeOf(s_.header) == TaxMode::Included;
    // The previous invoice, the payment and the amount with tax each lie within the money
    // range; what is carried and what is due may pass it and print whole all the same.
    const MoneySum carried
        = MoneySum(moneyOf(s_.header, fld::fZenSei)) - moneyOf(s_.header, fld::fNyukin);
    codes.insert(codes.end(),
        {{14, amountOf(included ? fld::fSouKin : fld::fKin)}, {327, amountOf(fld::fTeiKin)},
            {296, moneyOf(s_.header, fld::fZenSei).toText()},
            {297, moneyOf(s_.header, fld::fNyukin).toText()},
            {298, (carried + tax.withTax).toText()}, {307, carried.toText()}});
    const Codes conditionCodes = conditions();
    codes.insert(codes.end(), conditionCodes.begin(), conditionCodes.end());
    // Codes 101 and 102 come from the settings row, not from the header.
    codes.insert(codes.end(),
        {{23, field(fld::fMemo)}, {43, field(fld::fTRitsu)},
            {101, textOf(s_.settings, fld::fBunMei1)}, {102, textOf(s_.settings, fld::fBunMei2)}});
    return codes;
}

Codes CoverTexts::materialTotals() const
{
    const model::MaterialTotalsFigures& totals = s_.materialTotals;
    // An empty list of work item names prints the fixed text instead of an empty caption.
    const QString covered = totals.workItemNames.isEmpty()
        ? QStringLiteral("全工事")
        : totals.workItemNames.join(QStringLiteral(" , "));
    // Both figures arrive as text, are parsed by ParseScaledNumber and then formatted by the
    // amount pattern.
    return {{14, amount(model::ParseScaledNumber(totals.amountText))},
        {44, amount(model::ParseScaledNumber(totals.costText))}, {169, covered}};
}

Codes CoverTexts::costDetails() const
{
    // With fKin 1100, fZei 100 and fGenka 700, codes 14, 44 and 53 get 1000, 700 and 300.
    const MoneySum net = MoneySum(moneyOf(s_.header, fld::fKin)) - moneyOf(s_.header, fld::fZei);
    const Currency cost = moneyOf(s_.header, fld::fGenka);
    Codes codes{{14, amount(net)}, {44, amount(cost)}, {53, amount(net - cost)}};
    // Each code appears once, so the order of these twelve pairs does not change what is printed.
    const std::pair<int, const char*> classes[]
        = {{54, fld::fZai}, {55, fld::fZGen}, {56, fld::fRKin}, {57, fld::fRGen}, {58, fld::fKKin},
            {59, fld::fKGen}, {64, fld::fTa0Kin}, {65, fld::fTa0Gen}, {60, fld::fTa1Kin},
            {61, fld::fTa1Gen}, {62, fld::fTa2Kin}, {63, fld::fTa2Gen}};
    for (const auto& [code, name] : classes)
        codes.push_back({code, amountOf(name)});
    return codes;
}

Codes CoverTexts::ownCompany() const
{
    // Returns no codes for kind 4 or when the sources hold no own-company row.
    if (o_.reportKind == kItemsMasterKind || !s_.ownCompany)
        return {};
    const QVariantMap& row = *s_.ownCompany;
    const std::pair<int, const char*> fields[] = {{145, fld::fMei1}, {146, fld::fMei2},
        {147, fld::fMei3}, {148, fld::fAdd1}, {149, fld::fAdd2}, {152, fld::fTel1},
        {153, fld::fTel2}, {151, fld::fYubin}, {320, fld::fMail}, {321, fld::fURL}};
    Codes codes;
    for (const auto& [code, name] : fields)
        codes.push_back({code, textOf(row, name)});
    return codes;
}

Codes patternCodes(const CoverTexts& texts, const model::CoverItemSources& sources, int kind)
{
    // Kind 4 skips taxFiguresOf: the tax and the amount with tax are default Currency values.
    const TaxFigures tax = kind == kItemsMasterKind
        ? TaxFigures{moneyOf(sources.header, fld::fKin), Currency(), Currency()}
        : taxFiguresOf(sources.header);
    Codes codes = texts.header(tax);
    Codes extra;
    if (kind == 2 || kind == 5)
        extra = texts.materialTotals();
    else if (kind == kCostDetailsKind)
        extra = texts.costDetails();
    const Codes company = texts.ownCompany();
    // The extra codes follow the header's codes, and FillCoverItems sets captions in list order.
    // So for kinds 2, 3 and 5 the extra code 14 replaces the header's code 14.
    codes.insert(codes.end(), extra.begin(), extra.end());
    codes.insert(codes.end(), company.begin(), company.end());
    // Code 144 is set only when a memo is given; otherwise its labels are left as they are.
    if (sources.memo)
        codes.push_back({144, *sources.memo});
    return codes;
}

} // namespace

void FillCoverItems(
    ReportControls& form, const model::CoverItemSources& sources, const CoverItemOptions& options)
{
    const CoverTexts texts(sources, options);
    const Codes codes = patternCodes(texts, sources, options.reportKind);
    // Band and pattern share one number: band 1 and pattern 3 give 13, so code 14 goes to
    // itemLabelName(13, 14).
    const int band = options.band * 10;
    // Code 0 of patterns 1 and 2 takes the title and the fixed heading; the other patterns get no
    // code 0 caption.
    form.setCaption(itemLabelName(band + 1, 0), textOf(sources.header, fld::fHyodai));
    form.setCaption(itemLabelName(band + 2, 0), QStringLiteral("内 訳 明 細 書"));
    // Every pattern gets the same list, so a layout may hold the items in any of patterns 1 to 7.
    for (int pattern = 1; pattern <= 7; ++pattern) {
        for (const auto& [code, text] : codes)
            form.setCaption(itemLabelName(band + pattern, code), text);
    }
}

} // namespace rova::reports
