#pragma once

#include <QString>

namespace rova::os {

/// The folder with a trailing '/' added when missing; an empty folder stays empty
/// (it means "no folder", never the root folder).
inline QString withTrailingDelimiter(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

} // namespace rova::os
