#pragma once

#include "controls/commandregistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::editor {
class EstimateEditor;
class MaterialGuideWindow;
} // namespace rova::editor

namespace rova::shell {

/// What the invisible maintenance items of the ﾂｰﾙ menu reach.
struct HiddenMaintenanceHost {
    QWidget* owner = nullptr;
    std::function<documents::DataModule*()> dataModule;
    std::function<editor::EstimateEditor*()> activeEditor;
    std::function<editor::MaterialGuideWindow*()> materialGuide;
    /// The printer the program prints to and its place in the list of printers.
    std::function<std::pair<QString, int>()> currentPrinter;
};

/// The ﾂｰﾙ menu's items that are never shown, kept for looking into an installation: KEN1,
/// KBN1, MEI1, WKen1 and GRD1 show a work table in the raw table viewer; N19 hides the
/// material totals' secondary columns; N21 lays out the material guide's texts again; N22
/// writes the current printer into the estimate's memo.
void RegisterHiddenMaintenance(controls::CommandRegistry& registry, HiddenMaintenanceHost host);

} // namespace rova::shell
