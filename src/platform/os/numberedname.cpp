/*
 * Builds the n-th candidate name: n=1 keeps the name, "a.tar.gz" with 2 gives "a.tar.2.gz", and
 * ".rc", which has no stem, gives ".rc.2".
 */
#include "platform/os/numberedname.h"

#include <QFileInfo>

namespace rova::os {

QString numberedFileName(const QString& fileName, int n)
{
    if (n == 1)
        return fileName;
    const QFileInfo file(fileName);
    const QString suffix = file.suffix();
    return suffix.isEmpty() || file.completeBaseName().isEmpty()
        ? fileName + QLatin1Char('.') + QString::number(n)
        : file.completeBaseName() + QLatin1Char('.') + QString::number(n) + QLatin1Char('.')
            + suffix;
}

} // namespace rova::os
