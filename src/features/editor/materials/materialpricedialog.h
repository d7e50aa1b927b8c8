#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;

namespace rova::controls {
class NumberEdit;
}

namespace rova::editor {

/// The new unit price and cost the price change asks for; only a value the user edited is
/// given (a box left as it was shown writes nothing back).
struct NewItemPrices {
    std::optional<double> price;
    std::optional<double> cost;
};

/// TFrZaiTan1 (材料集計 単価変更): the item of a material totals row with its unit price and
/// cost, and the new price and cost to give every line the row gathered.
class MaterialPriceDialog : public QDialog {
    Q_OBJECT
public:
    /// `row`: the cells of the totals row (code, name, unit price in column 5, cost in 7).
    MaterialPriceDialog(const QStringList& row, QWidget* owner);

    /// Shows the dialog modally; the new prices on OK, nullopt on Cancel.
    static std::optional<NewItemPrices> askNewPrices(const QStringList& row, QWidget* owner);

    NewItemPrices newPrices() const;

private:
    QLineEdit* shownBox(const char* name, const QString& text);
    controls::NumberEdit* priceBox(const char* name, const QString& shown);
};

} // namespace rova::editor
