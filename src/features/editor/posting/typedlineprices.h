#pragma once

#include <QString>

#include <map>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

/// The prices of the line in edit that the user typed into its cells, or chose for one cell in
/// a dialog, since the line was last posted: the unit price fMTan, the cost fMGen and the list
/// price fTeiTan. The automatic master update writes only these into the item; a price that
/// came by a rule (the price source, a formula, a set, a conversion, a recalculation) is never
/// noted, and a price a rule stored after it was typed is no longer the typed one, even when
/// the rule gave the same amount.
class TypedLinePrices {
public:
    /// Every value stored into the price fields of `lines` is taken as one a rule gave (see
    /// priceStored); the typing paths note theirs after storing them. The field handlers stay
    /// until `unwatch`.
    void watch(db::Table& lines);
    static void unwatch(db::Table& lines);
    /// The value the price field `field` holds now is the one the user gave it; a field that
    /// is no price (an amount, a quantity) is not noted.
    void noteTyped(const db::Field& field);
    /// A value was stored into `field`: whatever the user typed there before is replaced.
    void priceStored(const db::Field& field) { typed_.erase(keyOf(field)); }
    /// Whether the price field `field` still holds the value the user gave it.
    bool isTyped(const db::Field& field) const;
    /// The line was posted or its edit cancelled: nothing is typed any more.
    void forget() { typed_.clear(); }

private:
    static QString keyOf(const db::Field& field);

    std::map<QString, QString> typed_; ///< field name in capitals → the value typed, as text
};

} // namespace rova::editor
