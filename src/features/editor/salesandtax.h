#pragma once

#include <optional>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The sales (before tax) and the tax of an estimate by its tax mode fZSyori: 1 the tax is
/// computed on fKin, 2 the tax lines give it (fZei), 3 the prices include it (fSouKin). Any
/// other mode gives sales 0, no tax and no tax-included amount.
struct SalesAndTax {
    double sales = 0;
    double tax = 0;
    std::optional<double> taxIncluded;
};

/// The header figures the sales and tax are computed from.
struct TaxFigures {
    int taxMode = 0; ///< fZSyori
    double amount = 0; ///< fKin
    double taxOfLines = 0; ///< fZei
    double taxIncluded = 0; ///< fSouKin
    int taxRate = 0; ///< fZRitsu, per cent
    int taxRounding = 1; ///< fZHasu (0 acts as 1)
};

SalesAndTax salesAndTaxOf(const TaxFigures& figures);

/// The figures of the row the estimate header table stands on.
TaxFigures taxFiguresOfHeader(db::Table& header);

} // namespace rova::editor
