#pragma once

#include "formats/itemworkfiles.h"
#include "model/exactdecimal.h"
#include "model/rounding.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// What a batch change dialog offers.
struct BatchChangeForm {
    const char* name; ///< the design's form name
    QString caption;
    QString targetLabel; ///< before the target box, or alone when there is none
    QStringList targets; ///< the target box's entries (empty: no target box)
    QStringList sources;
    QStringList digits; ///< the "有効桁" entries
};

/// The batch change dialogs of the items manager (`TFrmTan5` and `TFrmKake1`): in every item
/// of the selection, the target field := the percentage (an integer of at most three
/// characters, digits and "-") of the source field, an empty source counting as 0, rounded
/// by the "有効桁" entry and the "端数処理" mode (`rGrp1`: 四捨五入, 切り捨て, 切り上げ); an
/// empty percentage sets the target to 0. The percentage is checked once before anything
/// changes; every item is recorded for undo (`ItemBulkEdit`).
class BatchChangeDialog : public QDialog {
    Q_OBJECT
protected:
    BatchChangeDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
        QList<int> codes, const BatchChangeForm& form, QWidget* owner);

    virtual const char* targetField() const = 0;
    virtual const char* sourceField() const = 0;
    /// The new value rounded.
    virtual double rounded(const model::ExactDecimal& value) const = 0;

    int targetIndex() const;
    int sourceIndex() const;
    int digitsIndex() const;
    model::RoundingMode roundingMode() const;

private:
    void confirm();
    double newValue(const db::Table& items, std::optional<int> percent) const;

    db::Session& session_;
    formats::ItemWorkFiles files_;
    QList<int> codes_;
    QComboBox* target_ = nullptr;
    QComboBox* source_;
    QLineEdit* percent_;
    QComboBox* digits_;
    QButtonGroup* rounding_;
};

/// Which field the batch price dialog changes: the manager's "単価変更", "原価変更" and
/// "定価変更".
enum class PriceField { UnitPrice, Cost, ListPrice };

/// The batch price dialog `TFrmTan5` ("単価一括変更", "原価一括変更", "定価一括変更"): unit
/// price, cost or list price from the unit price, cost or list price, rounded by
/// RoundChangedPrice.
class BatchPriceDialog : public BatchChangeDialog {
    Q_OBJECT
public:
    BatchPriceDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
        QList<int> codes, PriceField target, QWidget* owner = nullptr);

private:
    const char* targetField() const override;
    const char* sourceField() const override;
    double rounded(const model::ExactDecimal& value) const override;

    PriceField target_;
};

/// The batch labour-factor dialog `TFrmKake1` ("歩掛１一括変更"): one of the labour factors
/// from one of them, rounded to 4, 3, 2, 1 or 0 decimals.
class BatchLabourFactorDialog : public BatchChangeDialog {
    Q_OBJECT
public:
    BatchLabourFactorDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
        QList<int> codes, QWidget* owner = nullptr);

private:
    const char* targetField() const override;
    const char* sourceField() const override;
    double rounded(const model::ExactDecimal& value) const override;
};

} // namespace rova::masters
