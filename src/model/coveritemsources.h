#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace rova::model {

/// The material-totals figures that reports of kinds '2' and '5' print in their header: the
/// amount and cost texts of the totals row of the editor's material-totals grid, and the names
/// of the work items the totals cover (none: the whole estimate).
struct MaterialTotalsFigures {
    QString amountText; ///< column 金額 of the last row
    QString costText; ///< column 原価金額 of the last row
    QStringList workItemNames;
};

/// Everything the header print items show, as plain values: rows are field name -> value, a null
/// field an invalid QVariant.
struct CoverItemSources {
    QVariantMap header; ///< the estimate header row (Q8KENMEI)
    QVariantMap settings; ///< the settings record (Q8drv.DB)
    std::optional<QVariantMap> ownCompany; ///< the own-company row of the header's `fSyaCD`
    std::optional<QString> memo; ///< `fMemo` of the estimate's memo row
    MaterialTotalsFigures materialTotals;
    QDate today;
};

} // namespace rova::model
