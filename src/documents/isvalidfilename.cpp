/*
 * Checks a proposed name one character at a time against the forbidden set; an empty name passes.
 */
#include "documents/isvalidfilename.h"

namespace rova::documents {

bool IsValidFileName(const QString& name)
{
    const QString forbidden = QString::fromUtf16(kForbiddenFileNameChars);
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

} // namespace rova::documents
