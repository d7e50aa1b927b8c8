#pragma once

#include "model/engine/engineservices.h"

#include <functional>

namespace rova::documents {

/// The engine's messages shown as the editor window shows them: warnings in message boxes
/// (the single-Yes warning with the information beep). The labour-factor choice is not
/// offered (no dialog for it exists yet), so a formula line asking for one keeps its value.
class EditorEngineServices : public model::EngineServices {
public:
    void warn(const QString& text) override;
    void warnYesOnly(const QString& text) override;
    void workItemPrintFlagChanged(int kouNo, int value) override;

    /// Runs when a work item's breakdown print flag changed (the tree marks it).
    std::function<void(int kouNo, int value)> onPrintFlagChanged;
};

} // namespace rova::documents
