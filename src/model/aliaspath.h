#pragma once

#include <QString>
#include <QStringView>

namespace rova::db {
class Session;
}

namespace rova::model {

/// The sessions that hold the system's three folder aliases: Session0 the
/// work folder, Session1 the masters, Session2 the items master in use.
struct AliasSessions {
    const db::Session& work;
    const db::Session& masters;
    const db::Session& items;
};

/// The folder of the work, masters or items-master alias, with a trailing "/".
/// Empty for any other name (the name must match exactly, so "vaderev6" is
/// unknown) and for an alias its session does not know. An empty result is no
/// folder: a caller building a file name on it reports an error instead of
/// falling back to the current folder.
QString AliasPath(QStringView aliasName, const AliasSessions& sessions);

} // namespace rova::model
