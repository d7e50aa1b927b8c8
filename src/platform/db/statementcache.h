#pragma once

#include "platform/db/statement.h"

#include <map>
#include <memory>
#include <vector>

namespace rova::db {

/// The statements a table store prepared on one connection, kept for reuse while the store's
/// table is reached through that connection (internal to the table store).
struct StatementCache {
    std::map<QString, std::unique_ptr<Statement>> statements; ///< by their SQL
    std::map<std::vector<bool>, std::unique_ptr<Statement>> updates; ///< by the fields they set
    std::unique_ptr<Statement> selectRow;
    std::map<std::vector<int>, std::unique_ptr<Statement>> selectBatches; ///< by the fields read
    std::unique_ptr<Statement> insertRow;

    /// Finalises every statement.
    void clear()
    {
        statements.clear();
        updates.clear();
        selectRow.reset();
        selectBatches.clear();
        insertRow.reset();
    }
};

} // namespace rova::db
