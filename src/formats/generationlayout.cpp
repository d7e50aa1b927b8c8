#include "formats/generationlayout.h"

namespace rova::formats {

bool GenerationLayout::writesReducedVariant(const QString& fileName) const
{
    auto named = [&](const char* extension, Qt::CaseSensitivity sensitivity) {
        return fileName.endsWith(QLatin1String(extension), sensitivity);
    };
    if (generation == 0)
        return false;
    // The older programs' own names are written in lower case; ".ROV" is generation 3's.
    if (generation == 3)
        return named(".rov", Qt::CaseSensitive) || named(".qia", Qt::CaseSensitive);
    return !named(extension, Qt::CaseInsensitive);
}

} // namespace rova::formats
