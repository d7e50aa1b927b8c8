#pragma once

#include "model/currency.h"
#include "model/rounding.h"
#include "model/taxmode.h"

#include <QVariantMap>

#include <optional>

namespace rova::db {
class Table;
}

namespace rova::model {

/// The header fields an estimate's sales and tax are computed from.
struct HeaderTaxFields {
    TaxMode taxMode{}; ///< fZSyori
    Currency amount; ///< fKin
    Currency taxOfLines; ///< fZei
    Currency taxIncluded; ///< fSouKin
    int taxRate = 0; ///< fZRitsu, per cent
    RoundingMode taxRounding = RoundingMode::HalfAwayFromZero; ///< fZHasu (0 acts as 1)
};

/// An estimate's amount without tax, its tax and the amount with tax.
struct TaxFigures {
    Currency withoutTax;
    Currency tax;
    Currency withTax;
};

/// The figures by the tax mode: computed (1) from fKin without the tax of tax lines fZei (a
/// file may hold one from another mode) and the rate, the tax rounded to whole units; entered
/// as tax lines (2) from fKin and fZei; prices including the tax (3) from
/// fSouKin, the net amount rounded to whole units. Empty for any other mode, which each
/// reader answers in its own way. Sums outside the money range read as 0.
std::optional<TaxFigures> taxFiguresOf(const HeaderTaxFields& fields);

/// Throws MoneyOutOfRange naming 税込金額 and its exact figure when, in tax mode 1, the amount
/// with the tax computed on it leaves the money range (taxFiguresOf would read it as 0): the
/// roll-up refuses such a total where it is made. Nothing in the other modes, whose 税込金額 is
/// a sum of the lines.
void checkComputedTaxFits(const HeaderTaxFields& fields);

/// The tax mode fZSyori of a header row given as field name -> value (report sources,
/// exports); empty or no number reads as 0.
TaxMode taxModeOf(const QVariantMap& header);
/// The fields of a header row given as field name -> value: an empty fZHasu reads as 0, one
/// that is no number raises text::ConvertError; a money value outside the range reads as 0.
HeaderTaxFields headerTaxFieldsOf(const QVariantMap& header);
/// The fields of the row a header table stands on.
HeaderTaxFields headerTaxFieldsOf(const db::Table& header);

} // namespace rova::model
