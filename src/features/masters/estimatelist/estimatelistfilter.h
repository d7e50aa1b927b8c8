#pragma once

#include "formats/estimatelistheader.h"

#include <QString>

namespace rova::masters {

/// The extensions of every estimate file generation the list shows.
inline constexpr char kAllGenerations[] = ".qi6.qi5.qi4.rov.qia.qi3";

/// The generation list of the two generation choices: ".qi6" for "ﾛｳﾞｧ 6", then
/// ".rov.qia.qi3.qi4.qi5" for "ﾛｳﾞｧ 1-5".
QString generationList(bool current, bool older);

/// Which estimate files the estimate list shows. A value of 0 (or less) means "any".
struct EstimateListFilter {
    int orderState = 0; ///< 1 未定, 2 受注, 3 失注
    int kind = 0; ///< 1 見積書, 2 請求書, 3 その他
    int dateFrom = 0; ///< yyyymmdd; 0: no date condition
    int dateTo = 0;
    int customerCode = 0;
    int personCode = 0;
    int ownCompanyCode = 0;
    QString generations = QString::fromLatin1(kAllGenerations);
    bool active = false;

    /// True when any value restricts the list (what makes a restored filter active).
    bool hasValues() const;
    bool operator==(const EstimateListFilter&) const = default;
};

/// True when the header passes every condition the filter sets (MatchesListFilter); the date
/// range includes both ends.
bool MatchesListFilter(const EstimateListFilter& filter, const formats::EstimateListHeader& header);

/// True when the lower-case extension of `fileName` (with its point) is one of the
/// four-character extensions `generations` runs together.
bool IsListedGeneration(const QString& generations, const QString& fileName);

} // namespace rova::masters
