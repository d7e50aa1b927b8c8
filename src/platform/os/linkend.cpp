#include "platform/os/linkend.h"

#include <QFileInfo>

#include <cerrno>

namespace rova::os {

namespace {

/// Links followed before a chain is taken for one that never ends, as the system counts.
constexpr int kMostLinks = 40;

} // namespace

int followLinks(QString& path)
{
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        const QFileInfo name(path);
        if (!name.isSymLink())
            return 0;
        path = name.symLinkTarget();
    }
    return ELOOP;
}

} // namespace rova::os
