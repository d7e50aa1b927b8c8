#pragma once

#include "features/export/totals/totalsexportdata.h"

namespace rova::exports {

/// The 34 header items of the material-totals export's page 件名 in their order: label and
/// header field.
const QList<ExportItem>& totalsHeaderSourceItems();

/// The 19 detail items of its page 明細 in their order: label and print item code, one per
/// shown column of the totals grid.
const QList<ExportItem>& totalsDetailSourceItems();
/// The detail item whose code is `code`; null for any other.
const TotalsDetailItem* totalsDetailItemOf(const QString& code);

/// The choices a first start gives: every header item and every detail item, kind tab text,
/// the cover on.
EstimateExportChoices totalsStartChoices();

} // namespace rova::exports
