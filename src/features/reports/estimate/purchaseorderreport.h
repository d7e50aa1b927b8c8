#pragma once

#include "features/reports/estimate/totalsgridreport.h"

#include <cstdint>

namespace rova::reports {

/// The supplier an order goes to, as the supplier master (Q6HAT) names it; an empty code: not
/// in the master.
struct OrderSupplier {
    QString code; ///< `fCD`
    QString name; ///< `fMei`
};

/// `TFrmQr6`: the purchase order (発注書) to one supplier over the material totals of that
/// supplier's lines. Only item rows print, numbered from 1, with the item kind of the heading
/// above them; heading, subtotal and total rows take no slot. The page header names the
/// supplier; every page foot carries the order's amount, cost, profit, profit ratio and labour
/// so far, under the layout's carry-forward text, and the last under its total text.
class PurchaseOrderReport : public TotalsGridReport {
public:
    PurchaseOrderReport(model::TotalsGrid grid, TotalsDecimals decimals, OrderSupplier supplier);

    /// `PrintPurchaseOrders`: runs the whole order onto the preview page file or `printer`.
    /// A grid without item rows prints no page: the run does not start.
    RunResult PrintPurchaseOrders(std::unique_ptr<print::PageSink> printer = {});

private:
    void passOverUnprinted();
    /// Whether an item row is left to print after the rows printed.
    bool itemRowFollows() const;
    void printPage();
    void fillSupplier();
    void fillOrderRow();
    void addToTotals();
    void fillFootItems();

    OrderSupplier supplier_;
    int nextRow_ = 0;
    int sequence_ = 1;
    int itemKind_ = 0;
    /// Running totals of the printed item rows, scaled by 10000.
    std::int64_t amount_ = 0;
    std::int64_t cost_ = 0;
    std::int64_t labour_ = 0;
};

} // namespace rova::reports
