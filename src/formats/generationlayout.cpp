#include "formats/generationlayout.h"

namespace rova::formats {

bool GenerationLayout::writesReducedVariant(const QString& fileName) const
{
    auto named = [&](const char* extension) {
        return fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    };
    if (generation == 0)
        return false;
    if (generation == 3)
        return named(".rov") || named(".qia");
    return !named(extension);
}

} // namespace rova::formats
