#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The look-up fields of the detail line: values of the masters shown beside the line's own
/// fields, never stored in the line.
/// - fHatMei 発注先名: the name of the supplier fHatCD;
/// - fFTanCD 複合単価ｺｰﾄﾞ: the compound-price code of the line's item kind fHinsyu;
/// - fFSiki1, fFSiki2 複合単価式（単価/原価）: the price and cost formulas of that compound
///   price, written out with the line's labour-factor slot.
/// The grid shows them as read-only columns; a layout that names one keeps it.
class LineLookups {
public:
    /// `lines`: the window's line table (its fields read the row being shown); the masters are
    /// read through cursors of their own.
    LineLookups(db::Table& lines, const db::Table& suppliers, const db::Table& itemKinds,
        const db::Table& compoundPrices);
    ~LineLookups();
    LineLookups(const LineLookups&) = delete;
    LineLookups& operator=(const LineLookups&) = delete;

    /// Whether `field` names a look-up field (any letter case).
    static bool isLookup(const QString& field);
    /// The column title of look-up `field`.
    static QString title(const QString& field);
    /// The text of look-up `field` for the row the line table shows; empty for another name.
    std::function<QString()> textOf(const QString& field);

private:
    QString supplierName();
    QString compoundCodeText();
    QString compoundFormula(const char* formulaField);
    int compoundCode();

    db::Table& lines_;
    std::unique_ptr<db::Table> suppliers_;
    std::unique_ptr<db::Table> itemKinds_;
    std::unique_ptr<db::Table> compoundPrices_;
};

} // namespace rova::editor
