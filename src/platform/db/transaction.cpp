#include "platform/db/transaction.h"

#include "platform/db/keepingfirstfailure.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/tablestore.h"

#include <exception>
#include <utility>

namespace rova::db {

namespace {

// The one outermost transaction of the process (the program has one thread).
Transaction* outermost = nullptr;

/// `failure` with the note that the changes of `files` were committed all the same.
std::exception_ptr withChangesKept(const std::exception_ptr& failure, const QStringList& files)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SqlError& error) {
        return std::make_exception_ptr(
            SqlError(error.code(), error.message() + changesKeptNote(files)));
    } catch (const DatabaseError& error) {
        return std::make_exception_ptr(DatabaseError(error.message() + changesKeptNote(files)));
    } catch (...) {
        return failure;
    }
}

} // namespace

Transaction::Transaction()
    : outer_(outermost)
{
    if (!outer_)
        outermost = this;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; the rollback of SQLite itself cannot be answered.
        }
    }
    if (outermost == this)
        outermost = nullptr;
}

Transaction* Transaction::current()
{
    return outermost;
}

// Each file joins the commit group of its folder: the first file of a group carries it on its
// connection, every later one is attached to that connection, so that one commit takes them all.
void Transaction::enlist(std::shared_ptr<TableStore> store)
{
    CommitGroup& group = CommitGroup::ownFolderOf(store->filePath()) ? own_ : shared_;
    group.enlist(std::move(store));
}

void Transaction::commit()
{
    if (outer_) {
        done_ = true;
        return;
    }
    if (failed_)
        throw DatabaseError(QStringLiteral("トランザクションは取り消されました"));
    try {
        finish(true);
    } catch (...) {
        committedSteps_.clear();
        runEndedSteps();
        throw;
    }
    // The change is committed whatever a step does: every step runs, the first failure passes
    // on once all have.
    std::exception_ptr failure = runSteps(std::exchange(committedSteps_, {}));
    if (const std::exception_ptr ended = runSteps(std::exchange(endedSteps_, {})); !failure)
        failure = ended;
    if (failure)
        std::rethrow_exception(failure);
}

std::exception_ptr Transaction::runSteps(const std::vector<std::function<void()>>& steps)
{
    std::exception_ptr failure;
    for (const auto& step : steps)
        keepingFirstFailure(failure, step);
    return failure;
}

void Transaction::whenCommitted(std::function<void()> step)
{
    if (outermost)
        outermost->onCommitted(std::move(step));
    else
        step();
}

void Transaction::whenEnded(std::function<void()> step)
{
    if (outermost)
        outermost->endedSteps_.push_back(std::move(step));
    else
        step();
}

void Transaction::onCommitted(std::function<void()> step)
{
    Transaction& outermostOne = outer_ ? *outer_ : *this;
    outermostOne.committedSteps_.push_back(std::move(step));
}

void Transaction::rollback()
{
    if (outer_) {
        done_ = true;
        outer_->failed_ = true;
        outer_->finish(false);
        outer_->runEndedSteps();
        return;
    }
    finish(false);
    runEndedSteps();
}

// A failed commit ends the transaction too: the steps run before its error passes on, which a
// step's own failure does not replace.
void Transaction::runEndedSteps()
{
    runSteps(std::exchange(endedSteps_, {}));
}

// The shared folders' files commit first, then those of the workstation's own folder: a
// failure of the first leaves nothing, one of the second (or a kill between) leaves what the
// shared folders took, and the failure says so.
void Transaction::finish(bool commit)
{
    done_ = true;
    if (!commit)
        committedSteps_.clear();
    CommitGroup shared = std::exchange(shared_, {});
    CommitGroup own = std::exchange(own_, {});
    if (outermost == this)
        outermost = nullptr;
    std::exception_ptr error;
    const bool sharedCommitted = endGroup(shared, commit, error);
    const bool ownCommitted = endGroup(own, commit && !error, error);
    if (error && sharedCommitted && !shared.empty())
        error = withChangesKept(error, shared.files());
    shared.leave(sharedCommitted, error);
    own.leave(ownCommitted, error);
    shared.tell(sharedCommitted, error);
    own.tell(ownCommitted, error);
    if (error)
        std::rethrow_exception(error);
}

bool Transaction::endGroup(CommitGroup& group, bool commit, std::exception_ptr& error)
{
    try {
        return group.end(commit);
    } catch (...) {
        error = std::current_exception();
        return false;
    }
}

} // namespace rova::db
