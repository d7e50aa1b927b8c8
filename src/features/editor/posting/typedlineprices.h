#pragma once

#include <QString>

#include <map>

namespace rova::db {
class Field;
}

namespace rova::editor {

/// The prices of the line in edit that the user typed into its cells, or chose for one cell in
/// a dialog, since the line was last posted: the unit price fMTan, the cost fMGen and the list
/// price fTeiTan. The automatic master update writes only these into the item; a price that
/// came by a rule (the price source, a formula, a set, a conversion, a recalculation) is never
/// noted, and a price a rule replaced after it was typed is no longer the typed one.
class TypedLinePrices {
public:
    /// The value the price field `field` holds now is the one the user gave it; a field that
    /// is no price (an amount, a quantity) is not noted.
    void noteTyped(const db::Field& field);
    /// Whether the price field `field` still holds the value the user gave it.
    bool isTyped(const db::Field& field) const;
    /// The line was posted or its edit cancelled: nothing is typed any more.
    void forget() { typed_.clear(); }

private:
    std::map<QString, QString> typed_; ///< field name in capitals → the value typed, as text
};

} // namespace rova::editor
