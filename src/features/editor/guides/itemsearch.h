#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Query;
}

namespace rova::editor {

/// The boxes of the material guide's search panel (Panel1).
struct ItemSearchBoxes {
    QString prefix; ///< Edit1 品番の頭文字
    QString contains[3]; ///< Edit2 to Edit4 含まれる文字
    QString lowerPrice; ///< Edit5 単価
    QString upperPrice; ///< Edit6 ～
    QString name; ///< EdMei 品名

    bool empty() const;
};

/// The items master's search (MatchItemSearch) as one statement over the whole master: item
/// numbers beginning with the prefix and holding each 含まれる文字 text, ASCII letters of any
/// case; names holding the 品名 text exactly; unit prices between the bounds (the lower bound
/// 0 when only the upper box is filled). The texts go in as parameters, so % and _ are plain
/// characters.
class ItemSearch {
public:
    /// The search of the boxes; a price box that holds no number is refused with the
    /// message to show.
    static ItemSearch fromBoxes(const ItemSearchBoxes& boxes);

    bool valid() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    /// Puts the statement over the items table file `items` (with its classifications in
    /// `classifications` for the kind column) into `query`, ordered by `order`.
    void applyTo(db::Query& query, const QString& items, const QString& classifications,
        const char* order) const;

private:
    ItemSearchBoxes boxes_;
    std::optional<double> lower_;
    std::optional<double> upper_;
    QString error_;
};

/// The columns the guide's item lists select from the items table `i`, the kind shown as the
/// classification's where the item has none.
QString ItemListColumns(const QString& classifications);

} // namespace rova::editor
