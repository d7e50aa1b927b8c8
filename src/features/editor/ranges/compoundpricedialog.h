#pragma once

#include <QDialog>

#include <optional>

class QRadioButton;

namespace rova::editor {

class LineAmounts;

/// The compound-price dialog 複合単価に変更 (TFrChgFuku): computes the compound unit price (or
/// cost) of the current line from the compound price of its item kind, from the master values
/// or from the line's own values. When the kind has no compound price it says so and gives
/// no value, so the caller leaves the field as it is.
class CompoundPriceDialog : public QDialog {
    Q_OBJECT
public:
    /// `amounts`: the editor's line computations on the current line; `priceColumn`: the
    /// grid's selected field is the unit price fMTan (else the cost formula is used).
    CompoundPriceDialog(LineAmounts& amounts, bool priceColumn, QWidget* owner = nullptr);

    /// Shows the dialog modally; CompoundValue after OK, or nullopt (cancelled, or no compound
    /// price for the line's kind).
    static std::optional<double> askCompoundValue(
        LineAmounts& amounts, bool priceColumn, QWidget* owner = nullptr);

    double CompoundValue() const { return value_; }

private:
    /// OK: the value by the chosen values.
    void compute();

    LineAmounts& amounts_;
    const bool priceColumn_;
    QRadioButton* fromInput_ = nullptr;
    double value_ = 0;
};

} // namespace rova::editor
