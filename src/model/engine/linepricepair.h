#pragma once

#include "model/rounding.h"
#include "model/taxmode.h"

#include <QString>

#include <optional>

namespace rova::model {

struct EstimateContext;
struct LineRow;

/// A line's unit price fMTan and its tax-included unit price fSouTan are a pair: whatever sets
/// one sets the other here, so neither stands beside a stale partner. The tax-included price of
/// a unit price is the price raised by the estimate's tax rate (RoundWithPercent by the tax
/// rounding fZHasu at the unit-price decimals); the unit price of a typed tax-included price is
/// that price taken back by the rate, rounded the same way. A payment line's two prices are
/// one amount.
///
/// The settled-pair rule (`settled`): a pair that already agrees (either price is what this
/// rule derives from the other) is never changed; a line holding only one of its prices (the
/// other empty or 0) is completed from it in every tax mode; only two prices that disagree are
/// settled, from the price the tax mode leads with (`leadingPriceOf`). A price-text line's
/// tax-included price always follows its unit price (0 for the text alone).
class LinePricePair {
public:
    /// Which of a disagreeing pair stays: the unit price in tax modes 1 and 2, the
    /// tax-included price in tax mode 3.
    enum class Lead { Price, TaxIncluded };

    /// Two prices as a line holds them; `price` empty when fMTan is empty or holds no number.
    struct Prices {
        std::optional<double> price;
        double taxIncluded = 0;

        bool operator==(const Prices&) const = default;
    };

    LinePricePair(RoundingMode taxRounding, int unitPriceDecimals, int taxRate);
    /// The pair by the estimate's tax rate and rounding (fZRitsu, fZHasu).
    explicit LinePricePair(const EstimateContext& context);

    static Lead leadingPriceOf(TaxMode taxMode);
    /// Whether the prices of a line of kind `lineKind` are a pair the rule settles: normal,
    /// compound and price-text lines.
    static bool isPairKind(int lineKind);
    /// The lead a line of kind `lineKind` settles by in an estimate of tax mode `taxMode`:
    /// normal and compound lines by the mode's, price-text lines by the unit price (no
    /// tax-included price is typed on them); nothing for the kinds whose prices are no pair.
    static std::optional<Lead> leadOnLine(int lineKind, TaxMode taxMode);

    /// The tax-included price of unit price `price` on a line of kind `lineKind`.
    double taxIncludedOf(double price, int lineKind) const;
    /// The unit price whose tax-included price is `taxIncluded`, on a line of kind `lineKind`:
    /// the exact quotient by the tax rate, rounded as the tax is.
    double priceOf(double taxIncluded, int lineKind) const;
    /// Whether one of the two prices is what this rule derives from the other.
    bool agree(double price, double taxIncluded, int lineKind) const;

    /// The prices of a line whose fMTan is `priceText` and fSouTan `taxIncluded`; nothing when
    /// the text is no number (such a line is left as it is).
    static std::optional<Prices> heldPrices(const QString& priceText, double taxIncluded);
    /// The pair a line holding `held` settles to, or nothing when it stays as it is (an
    /// agreeing pair, or no price at all).
    std::optional<Prices> settled(const Prices& held, int lineKind, Lead lead) const;
    /// Settles `line`'s pair in place by `settled`; true when a price changed.
    bool settle(LineRow& line, Lead lead) const;
    /// Settles `line`'s pair by the lead of its kind in tax mode `taxMode` (leadOnLine); true
    /// when a price changed. A line entering an estimate passes here.
    bool settle(LineRow& line, TaxMode taxMode) const;

    /// The line's unit price becomes `price`, its tax-included price follows.
    void setPrice(LineRow& line, double price) const;
    /// The line's tax-included price becomes `taxIncluded`, its unit price follows.
    void setTaxIncludedPrice(LineRow& line, double taxIncluded) const;

private:
    RoundingMode taxRounding_;
    int unitPriceDecimals_;
    int taxRate_;
};

} // namespace rova::model
