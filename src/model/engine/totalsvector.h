#pragma once

#include <array>

namespace rova::model {

/// The 22 values that travel through the roll-up of an estimate tree. The same positions
/// exist on an ordinary line, on a reference line, on a work item and on the header.
class TotalsVector {
public:
    enum Position : int {
        Amount = 0, ///< positions 0 to 13: the fourteen amount fields, amount/cost pairs
        Cost = 1,
        Material = 2,
        MaterialCost = 3,
        Labour = 4,
        LabourCost = 5,
        Expenses = 6,
        ExpensesCost = 7,
        Other = 8,
        OtherCost = 9,
        Other1 = 10,
        Other1Cost = 11,
        Other2 = 12,
        Other2Cost = 13,
        Tax = 14,
        LabourFactorEstimate = 15, ///< fMSu x fKake of item lines other than compound lines
        LabourFactorCost = 16,
        TaxIncluded = 17,
        Payments = 18,
        LabourFactorAllEstimate = 19, ///< fMSu x fKake of all item lines
        LabourFactorAllCost = 20,
        ListPrice = 21,
    };
    static constexpr int Size = 22;
    /// The fourteen amount fields occupy positions 0 to 13.
    static constexpr int AmountFieldCount = 14;

    double& operator[](int position) { return values_[static_cast<std::size_t>(position)]; }
    double operator[](int position) const { return values_[static_cast<std::size_t>(position)]; }

    TotalsVector& operator+=(const TotalsVector& other);
    TotalsVector& operator-=(const TotalsVector& other);

    /// Amount positions (even, 0 to 12) and cost positions (odd, 1 to 13).
    static constexpr bool isAmountField(int position) { return position < AmountFieldCount; }
    static constexpr bool isCostField(int position)
    {
        return position < AmountFieldCount && position % 2 == 1;
    }

    const std::array<double, Size>& values() const { return values_; }

    /// Throws MoneyOutOfRange for the first value that does not fit the money range, so that
    /// a total too large to store is refused where it is computed (the tax-included total
    /// named 税込金額, every other 金額).
    void checkMoneyRange() const;

private:
    std::array<double, Size> values_{};
};

} // namespace rova::model
