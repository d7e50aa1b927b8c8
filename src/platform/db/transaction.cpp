#include "platform/db/transaction.h"

#include "platform/db/databaseerror.h"
#include "platform/db/tablestore.h"

#include <exception>

namespace rova::db {

namespace {

// The one outermost transaction of the process (the program has one thread).
Transaction* outermost = nullptr;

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

void Transaction::enlist(std::shared_ptr<TableStore> store)
{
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
    finish(true);
}

void Transaction::rollback()
{
    if (outer_) {
        done_ = true;
        outer_->failed_ = true;
        outer_->finish(false);
        return;
    }
    finish(false);
}

void Transaction::finish(bool commit)
{
    done_ = true;
    auto stores = std::move(stores_);
    stores_.clear();
    if (outermost == this)
        outermost = nullptr;
    // Every joined file is ended even when one fails; after a failed commit the rest roll back.
    std::exception_ptr firstError;
    for (const auto& store : stores) {
        try {
            store->endTransaction(commit && !firstError);
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    // Those watching rows hear of the files that committed once all have ended.
    for (const auto& store : stores) {
        try {
            store->tellCommittedChanges();
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace rova::db
