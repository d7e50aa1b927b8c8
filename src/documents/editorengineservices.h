#pragma once

#include "model/engine/engineservices.h"

#include <functional>
#include <utility>

namespace rova::documents {

/// The engine's messages shown as the editor window shows them: warnings in message boxes
/// (the single-Yes warning with the information beep), and the labour-factor choice through
/// the dialog the window gives (without one, nothing is chosen).
class EditorEngineServices : public model::EngineServices {
public:
    using LabourFactorChooser
        = std::function<std::optional<int>(const model::LabourFactorRequest& request)>;

    void warn(const QString& text) override;
    void warnYesOnly(const QString& text) override;
    void workItemPrintFlagChanged(int kouNo, int value) override;
    std::optional<int> chooseLabourFactor(const model::LabourFactorRequest& request) override;

    /// `chooser` shows the labour-factor choice.
    void setLabourFactorChooser(LabourFactorChooser chooser) { chooser_ = std::move(chooser); }

    /// `handler` runs when a work item's breakdown print flag changed (the tree marks it).
    void setPrintFlagHandler(std::function<void(int kouNo, int value)> handler)
    {
        printFlagChanged_ = std::move(handler);
    }

private:
    std::function<void(int kouNo, int value)> printFlagChanged_;
    LabourFactorChooser chooser_;
};

} // namespace rova::documents
