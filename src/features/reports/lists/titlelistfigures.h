#pragma once

#include "model/currency.h"
#include "model/moneysum.h"
#include "model/schema/fieldnames.h"

#include <QVariantMap>

#include <array>
#include <map>

namespace rova::reports {

/// The amounts of one estimate of the title list, by its tax mode `fZSyori`: the amount A, the
/// amount without tax N, the tax T and the amount with tax G (modes other than 1 to 3: N and G
/// 0, T the header's `fZei`).
struct TitleRowFigures {
    model::Currency amount;
    model::Currency withoutTax;
    model::Currency tax;
    model::Currency withTax;
};
TitleRowFigures titleRowFiguresOf(const QVariantMap& header);

/// The list totals the page foot shows, added row by row over the whole run, exactly: a list
/// of many estimates may total past the money range.
struct TitleListTotals {
    model::MoneySum amount;
    model::MoneySum cost; ///< `fGenka`
    model::MoneySum withoutTax;
    model::MoneySum withTax;
    model::MoneySum tax;
    /// The header's class totals and `fZenSei`, `fNyukin`, by field name.
    std::map<QString, model::MoneySum> fields;

    void add(const QVariantMap& header, const TitleRowFigures& figures);
    model::MoneySum field(const char* name) const;
};

/// The header fields the list totals add up besides the amounts.
inline constexpr std::array<const char*, 14> kTitleListTotalFields{fld::fZai, fld::fZGen,
    fld::fRKin, fld::fRGen, fld::fKKin, fld::fKGen, fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin,
    fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen, fld::fZenSei, fld::fNyukin};

} // namespace rova::reports
