/*
 * Resolves a folder alias name to its folder: sessionOf picks one of the three sessions by exact
 * name, and AliasPath asks that session for the alias and adds the platform's trailing delimiter.
 */
#include "model/aliaspath.h"

#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/os/pathdelimiter.h"

namespace rova::model {

namespace {

// The session that holds the alias, compared case-sensitively; none for any
// other name.
const db::Session* sessionOf(QStringView aliasName, const AliasSessions& sessions)
{
    if (aliasName == QLatin1String(schema::kMastersAlias))
        return &sessions.masters;
    if (aliasName == QLatin1String(schema::kItemsAlias))
        return &sessions.items;
    if (aliasName == QLatin1String(schema::kWorkAlias))
        return &sessions.work;
    return nullptr;
}

} // namespace

QString AliasPath(QStringView aliasName, const AliasSessions& sessions)
{
    const db::Session* session = sessionOf(aliasName, sessions);
    // Unknown names end here with an empty result, before any session is asked.
    if (!session)
        return {};
    return os::withTrailingDelimiter(session->aliasPath(aliasName.toString()));
}

} // namespace rova::model
