#include "platform/db/transaction.h"

#include "platform/db/commitfailure.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/tablestore.h"

#include <exception>
#include <utility>

namespace rova::db {

namespace {

// The one outermost transaction of the process (the program has one thread).
Transaction* outermost = nullptr;

/// Runs `step`; what it throws is kept in `first` unless a failure is kept there already.
template <typename Step> void keepingFirstFailure(std::exception_ptr& first, const Step& step)
{
    try {
        step();
    } catch (...) {
        if (!first)
            first = std::current_exception();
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

// The first file written carries the transaction on its connection; every later one is
// attached to that connection, so that one commit takes them all.
void Transaction::enlist(std::shared_ptr<TableStore> store)
{
    if (stores_.empty())
        store->carryTransaction();
    else
        store->joinTransaction(stores_.front());
    stores_.push_back(std::move(store));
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

void Transaction::finish(bool commit)
{
    done_ = true;
    if (!commit)
        committedSteps_.clear();
    auto stores = std::move(stores_);
    stores_.clear();
    if (outermost == this)
        outermost = nullptr;
    if (stores.empty())
        return;
    std::exception_ptr error;
    try {
        stores.front()->endCarriedTransaction(commit);
    } catch (const SqlError& failure) {
        error = std::make_exception_ptr(commitFailureNamingItsFile(failure, filesOf(stores)));
    } catch (...) {
        error = std::current_exception();
    }
    endTakingPart(stores, commit && !error, error);
    if (error)
        std::rethrow_exception(error);
}

QStringList Transaction::filesOf(const std::vector<std::shared_ptr<TableStore>>& stores)
{
    QStringList files;
    for (const auto& store : stores)
        files << store->filePath();
    return files;
}

// Every file goes back to its own connection before the carrier lets the others go; those
// watching rows hear of the files that committed once all have ended, the cursors of files
// taken back show what the files hold again.
void Transaction::endTakingPart(const std::vector<std::shared_ptr<TableStore>>& stores,
    bool committed, std::exception_ptr& error)
{
    for (const auto& store : stores)
        keepingFirstFailure(error, [&] { store->leaveTransaction(committed); });
    stores.front()->detachJoinedFiles();
    for (const auto& store : stores)
        keepingFirstFailure(error, [&] {
            if (committed)
                store->tellCommittedChanges();
            else
                store->tellTakenBack();
        });
}

} // namespace rova::db
