#pragma once

#include "controls/commandregistry.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::shell {

/// What the repair and copy commands of the ﾂｰﾙ menu need of the main window.
struct MaintenanceHost {
    QWidget* owner = nullptr;
    /// An estimate window is open (the repairs are refused then).
    std::function<bool()> estimateOpen;
    std::function<documents::DataModule*()> dataModule;
    /// Closes the main window as 終了 does.
    std::function<bool()> closeProgram;
};

/// The master tables whose indexes the index repair rebuilds (data-module components).
const QStringList& masterIndexTables();

/// 作業ﾌｫﾙﾀﾞ修復 (S1) drops and creates again exactly the work tables the program knows;
/// ﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙ修復 (MnMIndex1) rebuilds the indexes of the masters, each table in one
/// transaction, says whether it failed and closes the program; 全ﾏｽﾀﾌｧｲﾙのｺﾋﾟｰ (C1) copies
/// the masters and the items master in use into a chosen folder.
void RegisterMaintenanceCommands(controls::CommandRegistry& registry, MaintenanceHost host);

} // namespace rova::shell
