#pragma once

#include "controls/commandregistry.h"

#include <functional>

class QWidget;

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// Registers the commands of the report feature that work so far: 条件名(&J) (`K2`) and
/// 明細印刷ﾍｯﾀﾞ(&A) (`KM1`) of the master menu, each opening its master dialog in maintenance
/// mode over the masters of the data module `dataModule` gives (nothing while it gives none),
/// owned by `owner`; the report menu's master lists (`MnList5` … `MnList19`, the master list
/// dialog of each) and 品名ﾏｽﾀ(&H) (`K3`, the items master list dialog), which print on
/// `printer`.
void RegisterReportCommands(controls::CommandRegistry& registry,
    std::function<documents::DataModule*()> dataModule, controls::ProgramPrinter& printer,
    QWidget* owner);

} // namespace rova::reports
