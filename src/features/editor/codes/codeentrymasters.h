#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// An item of the items master in use (Q8HINMEI) as the code entry reads it; empty fields
/// stay empty.
struct ItemMasterRow {
    int code = 0; ///< fCD
    std::optional<int> hinsyu;
    QString hinban;
    QString mei;
    QString tani;
    std::optional<double> tanka; ///< unit price
    std::optional<double> genka; ///< cost
    std::optional<double> teika; ///< list price
    std::array<std::optional<double>, 5> kake; ///< labour factors fKake1 to fKake5
    std::optional<int> ri1;
    std::optional<int> ri2;
    std::optional<double> hokyu;
    QString setFlg; ///< "1" set item
    QString url;
    QString tiiki;
    QByteArray image;

    bool isSet() const { return setFlg == QLatin1String("1"); }
};

/// An item kind of the item-kind master (Q7HINCD) as the code entry reads it.
struct ItemKindRow {
    std::optional<int> ri1;
    std::optional<int> ri2;
    std::optional<double> hokyu;
    std::array<QString, 5> kakeMei; ///< names of the labour-factor slots 1 to 5
};

/// One row of a set (Q6HINSET): the member and its multiplier (an empty one counts as 1).
struct SetRowEntry {
    int member = 0;
    int multiplier = 1;
};

/// The master rows the item-code entry reads: items, item kinds and the rows of set items.
/// Each table is opened for the look-up when it was closed, and closed again.
class CodeEntryMasters {
public:
    /// `items`: Q8HINMEI; `itemKinds`: Q7HINCD; `setRows`: Q6HINSET.
    CodeEntryMasters(db::Table& items, db::Table& itemKinds, db::Table& setRows);

    std::optional<ItemMasterRow> item(int code);
    std::optional<ItemKindRow> itemKind(int kind);
    /// The rows of set `setCode` in row order.
    std::vector<SetRowEntry> setRows(int setCode);

private:
    db::Table& items_;
    db::Table& itemKinds_;
    db::Table& setRows_;
};

} // namespace rova::editor
