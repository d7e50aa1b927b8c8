#pragma once

#include "features/export/totals/totalsexportdata.h"

namespace rova::exports {

/// Where a header item of the purchase-order export takes its value from: a field of the own
/// company's record, a field of the estimate's header, the submission date as the cover shows
/// it, or the amount or the cost of the material totals' last row (the total).
enum class OrderHeaderSource { Company, Header, SubmissionDate, TotalAmount, TotalCost };

struct OrderHeaderItem {
    const char* label;
    int code;
    OrderHeaderSource source;
    const char* field; ///< the field of Company and Header items
};

/// The 35 header items of the page 件名 in their order: label and print item code.
const QList<ExportItem>& orderHeaderSourceItems();
/// The header item whose code is `code`; null for any other.
const OrderHeaderItem* orderHeaderItemOf(const QString& code);

/// The 20 detail items of the page 明細 in their order: label and print item code.
const QList<ExportItem>& orderDetailSourceItems();
/// The detail item whose code is `code`; null for any other.
const TotalsDetailItem* orderDetailItemOf(const QString& code);

} // namespace rova::exports
