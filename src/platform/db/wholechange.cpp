#include "platform/db/trialchange.h"

#include "platform/db/transaction.h"

namespace rova::db {

namespace {

/// Runs `change` in one transaction, kept or taken back when it went through; a transaction
/// the change refused is taken back in every case.
bool runInTransaction(const std::function<bool()>& change, bool keep)
{
    Transaction transaction;
    if (!change())
        return false;
    if (keep)
        transaction.commit();
    else
        transaction.rollback();
    return true;
}

} // namespace

bool ChangeAfterTrial(const std::function<bool()>& change, const std::function<void()>& beforeKept)
{
    if (!runInTransaction(change, false))
        return false;
    if (beforeKept)
        beforeKept();
    return runInTransaction(change, true);
}

} // namespace rova::db
