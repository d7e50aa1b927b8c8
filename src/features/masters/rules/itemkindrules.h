#pragma once

#include <QString>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The rule of the item-kind page: the compound-price formula number (fFTanCD) of a kind is
/// empty or the number of a formula of Q6FUK; another number is refused with a warning.
/// Attached to the kinds cursor (TblHsy, open) for the rules' life.
class ItemKindRules {
public:
    /// `formulas` is an open cursor on the compound-price formulas (TblFuku).
    ItemKindRules(db::Table& kinds, db::Table& formulas);
    ~ItemKindRules();
    ItemKindRules(const ItemKindRules&) = delete;
    ItemKindRules& operator=(const ItemKindRules&) = delete;

private:
    void setFormulaText(db::Field& field, const QString& text);

    db::Table& kinds_;
    db::Table& formulas_;
};

} // namespace rova::masters
