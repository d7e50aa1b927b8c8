#pragma once

#include <QDialog>
#include <QVariant>

namespace rova::controls {
class RecordGrid;
}

namespace rova::db {
class DataSource;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The picker `TFrmSel1` of the items grid's unit and kind columns: a list of the units
/// (`Q6TANI`, code and name; "単位選択") or of the item kinds (`Q7HINCD`, code and name;
/// "品種選択"). OK or a double click writes the chosen unit's name into the item's `fTani`,
/// or the kind's code into `fHinsyu`, leaving the item in edit; "ｷｬﾝｾﾙ" gives an item in edit
/// the value it had when the picker opened.
class ItemPickDialog : public QDialog {
    Q_OBJECT
public:
    enum class Column { Unit, Kind };

    /// `list` is an open table of the units or of the kinds.
    ItemPickDialog(db::Table& items, db::Table& list, Column column, QWidget* owner = nullptr);
    ~ItemPickDialog() override;

    /// The item field the picker fills.
    static const char* fieldOf(Column column);

protected:
    void reject() override;

private:
    void pick();
    const char* keyField() const;

    db::Table& items_;
    db::Table& list_;
    Column column_;
    db::DataSource* source_;
    controls::RecordGrid* grid_;
    QVariant saved_; ///< SavedUnitText or SavedKindCode
};

} // namespace rova::masters
