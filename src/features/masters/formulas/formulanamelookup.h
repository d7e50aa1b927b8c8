#pragma once

#include <QString>

#include <memory>

namespace rova::db {
class Table;
}

namespace rova::masters {

/// The look-up column fFTanMei of the item-kind page: the name (Q6FUK.fMei) of the compound
/// unit-price formula whose number the kind row being shown holds in fFTanCD. Reads the
/// formulas through a cursor of its own, so the formula list below the grid never moves.
class FormulaNameLookup {
public:
    FormulaNameLookup(db::Table& kinds, db::Table& formulas);
    ~FormulaNameLookup();
    FormulaNameLookup(const FormulaNameLookup&) = delete;
    FormulaNameLookup& operator=(const FormulaNameLookup&) = delete;

    /// Empty when the kind names no formula, an unknown one, or a table is closed.
    QString text();

private:
    db::Table& kinds_;
    db::Table& formulas_;
    std::unique_ptr<db::Table> cursor_;
};

} // namespace rova::masters
