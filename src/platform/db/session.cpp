/*
 * Keeps a session's alias table and the cursors attached to it. Alias names are stored
 * upper-cased, so every lookup upper-cases its argument too. setAlias also notes each folder with
 * SharedFolderNames, so that a journal naming that folder can find it before any of its tables is
 * opened.
 */
#include "platform/db/session.h"

#include "platform/db/dataset.h"
#include "platform/db/sharedfoldernames.h"

#include <algorithm>

namespace rova::db {

Session::Session(const QString& name)
    : name_(name)
{
}

Session::~Session()
{
    // Iterates over a copy, so a cursor that detaches itself during the call cannot invalidate the
    // loop.
    for (DataSet* dataSet : std::vector<DataSet*>(open_))
        dataSet->sessionGone();
}

void Session::setAlias(const QString& alias, const QString& folder)
{
    aliases_[alias.toUpper()] = folder;
    SharedFolderNames::note(folder);
}

void Session::removeAlias(const QString& alias)
{
    aliases_.remove(alias.toUpper());
}

bool Session::hasAlias(const QString& alias) const
{
    return aliases_.contains(alias.toUpper());
}

QString Session::aliasPath(const QString& alias) const
{
    return aliases_.value(alias.toUpper());
}

QStringList Session::aliasNames() const
{
    return aliases_.keys();
}

void Session::closeTables()
{
    for (DataSet* dataSet : std::vector<DataSet*>(open_))
        dataSet->close();
}

int Session::openTableCount() const
{
    return int(open_.size());
}

void Session::attach(DataSet* dataSet)
{
    // Duplicates are ignored, so a single detach, which removes every match, undoes any number of
    // attaches.
    if (std::find(open_.begin(), open_.end(), dataSet) == open_.end())
        open_.push_back(dataSet);
}

void Session::detach(DataSet* dataSet)
{
    open_.erase(std::remove(open_.begin(), open_.end(), dataSet), open_.end());
}

} // namespace rova::db
