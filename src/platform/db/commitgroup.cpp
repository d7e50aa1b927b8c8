/*
 * Runs the table stores of one commit group through a transaction. enlist makes the first store
 * the carrier and joins each later one to it. end commits or takes back through the carrier alone.
 * leave and tell then walk every store, and keepingFirstFailure keeps only the first failure, so a
 * failing store does not stop the ones after it.
 */
#include "platform/db/commitgroup.h"

#include "platform/db/commitfailure.h"
#include "platform/db/statement.h"
#include "platform/db/tablefilelock.h"
#include "platform/db/tablestore.h"
#include "platform/db/keepingfirstfailure.h"

#include <QFileInfo>

namespace rova::db {

bool CommitGroup::ownFolderOf(const QString& path)
{
    return TableFileLock::isHeldAloneHere(QFileInfo(path).absolutePath());
}

void CommitGroup::enlist(std::shared_ptr<TableStore> store)
{
    if (stores_.empty())
        store->carryTransaction();
    else
        store->joinTransaction(stores_.front());
    stores_.push_back(std::move(store));
}

bool CommitGroup::end(bool commit)
{
    if (stores_.empty())
        return commit;
    try {
        stores_.front()->endCarriedTransaction(commit);
    } catch (const SqlError& failure) {
        // files() lists the stores in enlisting order, carrier first, which is the order
        // commitFailureNamingItsFile expects.
        throw commitFailureNamingItsFile(failure, files());
    }
    return commit;
}

void CommitGroup::leave(bool committed, std::exception_ptr& error)
{
    if (stores_.empty())
        return;
    for (const auto& store : stores_)
        keepingFirstFailure(error, [&] { store->leaveTransaction(committed); });
    // This comes after the loop, so the joined files are let go only once every store has left the
    // transaction.
    stores_.front()->detachJoinedFiles();
}

void CommitGroup::tell(bool committed, std::exception_ptr& error)
{
    for (const auto& store : stores_)
        keepingFirstFailure(error, [&] {
            if (committed)
                store->tellCommittedChanges();
            else
                store->tellTakenBack();
        });
}

QStringList CommitGroup::files() const
{
    QStringList files;
    for (const auto& store : stores_)
        files << store->filePath();
    return files;
}

} // namespace rova::db
