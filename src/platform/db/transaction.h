#pragma once

#include <memory>
#include <vector>

namespace rova::db {

class TableStore;

/// A transaction for bulk work (reading a file, a whole recalculation, an import): every table
/// file written while it is active joins it and is committed or rolled back with it. Not
/// committed when it goes out of scope (an exception) = rolled back. A transaction started
/// while another is active joins the outer one; rolling back an inner one rolls back all.
/// Each table file is its own database, so a commit is atomic per file, not across files.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

    /// The active outermost transaction, or null (used by the table stores).
    static Transaction* current();
    /// Adds a store that began writing inside this transaction.
    void enlist(std::shared_ptr<TableStore> store);

private:
    void finish(bool commit);

    Transaction* outer_;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::shared_ptr<TableStore>> stores_;
};

} // namespace rova::db
