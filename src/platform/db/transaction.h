#pragma once

#include "platform/db/commitgroup.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace rova::db {

class TableStore;

/// A transaction for a command or bulk work (a post with what its handlers write, reading a
/// file, a whole recalculation, an import): every table file written while it is active joins
/// it, and its commit takes all of them or none, on a full disk, a file that cannot be
/// written, a lock not had, or a process killed at any moment (the next opening of a file
/// puts it back), with one exception: the files of the folder this workstation keeps for itself
/// (its work folder) commit after those of the folders it shares (CommitGroup), so a failure or
/// a kill between the two leaves what the shared folders took, and the failure says so. Not committed when it goes out of scope (an exception) = rolled back. A
/// transaction started while another is active joins the outer one; rolling back an inner one
/// rolls back all. At most eleven files take part in one transaction.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    /// Runs `step` once the outermost transaction has committed every file it wrote (at once
    /// when this is the outermost and it commits); never when it is taken back. An exception
    /// `step` throws passes on from that commit once every other step has run, the files
    /// staying committed.
    void onCommitted(std::function<void()> step);

    /// The active outermost transaction, or null (used by the table stores).
    static Transaction* current();
    /// Runs `step` once the active transaction has committed every file it wrote, or at once
    /// when none is active; never when the transaction is taken back. For what shows or hands
    /// on a change (a window's figures, a backup copy) only once the change is there to stay.
    static void whenCommitted(std::function<void()> step);
    /// Runs `step` once the active transaction has ended, committed or taken back, or at once
    /// when none is active: for a window that shows what the tables hold after a change, made
    /// or refused.
    static void whenEnded(std::function<void()> step);
    /// Adds a store that began writing inside this transaction.
    void enlist(std::shared_ptr<TableStore> store);

private:
    void finish(bool commit);
    /// Ends `group` (committed when `commit`); a failure is kept in `error`. Whether committed.
    static bool endGroup(CommitGroup& group, bool commit, std::exception_ptr& error);
    void runEndedSteps();
    static std::exception_ptr runSteps(const std::vector<std::function<void()>>& steps);

    Transaction* outer_;
    bool done_ = false;
    bool failed_ = false;
    CommitGroup shared_; ///< the files of the folders shared with other workstations
    CommitGroup own_; ///< the files of the folder this workstation keeps for itself
    std::vector<std::function<void()>> committedSteps_;
    std::vector<std::function<void()>> endedSteps_;
};

} // namespace rova::db
