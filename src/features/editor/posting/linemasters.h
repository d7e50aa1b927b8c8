#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// A compound-price formula of the compound-price master (Q6FUK): the price and cost
/// formulas and their fixed rounding positions (none when empty).
struct CompoundFormula {
    QString priceFormula; ///< fSiki1
    QString costFormula; ///< fSiki2
    std::optional<int> priceRounding; ///< fMaru1
    std::optional<int> costRounding; ///< fMaru2
};

/// The master rows the line computations look up: the compound formula of an item kind
/// (through the kind's compound code fFTanCD) and the item kind of a classification. Each
/// table is opened for the look-up when it was closed, and closed again.
class LineMasters {
public:
    /// `itemKinds`: Q7HINCD; `compoundFormulas`: Q6FUK; `classifications`: Q7HIMST.
    LineMasters(db::Table& itemKinds, db::Table& compoundFormulas, db::Table& classifications);

    /// The compound code of item kind `itemKind`; nullopt when the kind or its code is missing.
    std::optional<int> compoundCode(int itemKind);
    /// The compound formula with code `code`; nullopt when the master has none.
    std::optional<CompoundFormula> compoundFormula(int code);
    /// The name of item kind `itemKind`; nullopt when the kind is missing.
    std::optional<QString> itemKindName(int itemKind);
    /// The item kind of classification `classification`; nullopt when there is none.
    std::optional<int> classificationKind(int classification);

private:
    db::Table& itemKinds_;
    db::Table& compoundFormulas_;
    db::Table& classifications_;
};

} // namespace rova::editor
