#pragma once

#include "features/editor/guides/customersearchdialog.h"

#include <optional>

namespace rova::db {
class Query;
}

namespace rova::editor {

/// What the code guide's customer list shows: its order (ｺｰﾄﾞ順, 提出先上順, 提出先下順),
/// the group filter, a search.
struct CustomerListQuery {
    enum class Order { Code, FirstName, SecondName };

    Order order = Order::Code;
    std::optional<int> group; ///< fCD2 of the group list's current group
    std::optional<CustomerSearch> search;

    /// Puts the statement and its parameters into `query` (closed); `tableFile`: the
    /// customers' table file. Every text and the group go in as parameters.
    void applyTo(db::Query& query, const QString& tableFile) const;
};

} // namespace rova::editor
