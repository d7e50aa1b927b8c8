#pragma once

#include <QString>

#include <optional>

namespace rova::model {
class LinePricePair;
struct SettingsMirrors;
} // namespace rova::model

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

class LineCellContext;
struct LineCellMasters;

/// The input handlers (OnSetText) of the detail line's cells other than the code: each turns
/// the typed text into the field's value (an expression evaluated, a code looked up in its
/// master), checks its range and rounds it. A refused number shows its message and sends the
/// cursor back to the cell; the field keeps its value. Refusals that abort the edit raise the
/// silent abort, so the assignment is dropped and the line stays in edit.
class LineCellInput {
public:
    LineCellInput(
        LineCellContext& context, LineCellMasters& masters, const model::SettingsMirrors& mirrors);

    /// TblMeifMSuSetText: fMSu and fGSu.
    void quantity(db::Field& field, const QString& text);
    /// TblMeifMTanSetText: fMTan, fMGen, fKin and fTeiTan.
    void price(db::Field& field, const QString& text);
    /// TblMeifSouTanSetText (on fSouTan): the tax-included price, in the price's range, gives
    /// the price.
    void taxIncludedPrice(db::Field& field, const QString& text);
    /// TblMeifTaniSetText: a unit, or a unit code of the unit master.
    void unit(db::Field& field, const QString& text);
    /// TblMeifMeiSetText: a name, or a code of the construction-item names.
    void name(db::Field& field, const QString& text);
    /// TblMeifHinsyuSetText: the item kind with its rates from the item-kind master.
    void itemKind(db::Field& field, const QString& text);
    /// TblMeifHatCDSetText: a supplier of the supplier master.
    void supplier(db::Field& field, const QString& text);
    /// TblMeifKakeSetText: the labour factor (0 when empty).
    void labourFactor(db::Field& field, const QString& text);
    /// TblMeifKake1SetText: the labour-factor slot takes the master factor of its slot.
    void labourFactorSlot(db::Field& field, const QString& text);
    /// TblMeifHinbanSetText: item number and labour-factor names, stored as typed.
    void plainText(db::Field& field, const QString& text);
    /// TblMeifDateSetText.
    void date(db::Field& field, const QString& text);
    /// TblMeifMasTanSetText: master prices and factors, rates and supply rate; they feed the
    /// compound price.
    void masterValue(db::Field& field, const QString& text);

    /// The typing limit of a price cell (fMTan, fMGen, fKin, fTeiTan): a price-text line
    /// stores the typed words in fTanStr or fKinStr and takes as many bytes as that field
    /// holds; on any other line the cell takes a number or an expression of any length (0).
    int priceTextLimit(const db::Field& field) const;

    /// The message of a price beyond ten integer digits.
    static QString priceRangeText(const QString& label);
    /// The message of a text that is no arithmetic expression.
    static QString malformedText(const QString& label);

private:
    std::optional<double> typedNumber(
        db::Field& field, const QString& text, double limit, const QString& rangeText);
    std::optional<double> withinRange(double value, double limit, const QString& rangeText) const;
    void followCostQuantity();
    void priceTextLine(db::Field& field, const QString& text);
    /// The field a price-text line keeps the words typed into price cell `field` in.
    db::Field& priceTextField(const db::Field& field) const;
    /// The price pair by the header's tax rate and rounding as they stand.
    model::LinePricePair pricePair() const;
    void takeItemKindRates(int kind);
    void recalcCompound();
    void defaultCode();

    LineCellContext& context_;
    LineCellMasters& masters_;
    const model::SettingsMirrors& mirrors_;
};

} // namespace rova::editor
