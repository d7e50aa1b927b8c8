/*
 * Default services that show nothing and choose nothing; warnOnce keeps every text it has passed
 * on.
 */
#include "model/engine/engineservices.h"

namespace rova::model {

void EngineServices::warn(const QString&)
{
}

void EngineServices::warnOnce(const QString& text)
{
    // The set's insert reports false for a text already given, so warn sees each text once.
    if (warnedOnce_.insert(text).second)
        warn(text);
}

void EngineServices::warnYesOnly(const QString&)
{
}

std::optional<int> EngineServices::chooseLabourFactor(const LabourFactorRequest&)
{
    return std::nullopt;
}

void EngineServices::workItemPrintFlagChanged(int, int)
{
}

} // namespace rova::model
