#include "platform/db/wholechange.h"

#include "platform/db/transaction.h"

namespace rova::db {

// A change that refused has ended the transaction already when it rolled back an inner one;
// leaving it uncommitted takes back whatever it still holds.
bool ChangeInOneTransaction(const std::function<bool()>& change)
{
    Transaction transaction;
    if (!change())
        return false;
    transaction.commit();
    return true;
}

} // namespace rova::db
