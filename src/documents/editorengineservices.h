#pragma once

#include "model/engine/engineservices.h"

#include <functional>
#include <utility>

namespace rova::documents {

/// The engine's messages shown as the editor window shows them: warnings in message boxes
/// (the single-Yes warning with the information beep). The labour-factor choice is not
/// offered (no dialog for it exists yet), so a formula line asking for one keeps its value.
class EditorEngineServices : public model::EngineServices {
public:
    void warn(const QString& text) override;
    void warnYesOnly(const QString& text) override;
    void workItemPrintFlagChanged(int kouNo, int value) override;

    /// `handler` runs when a work item's breakdown print flag changed (the tree marks it).
    void setPrintFlagHandler(std::function<void(int kouNo, int value)> handler)
    {
        printFlagChanged_ = std::move(handler);
    }

private:
    std::function<void(int kouNo, int value)> printFlagChanged_;
};

} // namespace rova::documents
