#pragma once

#include "controls/commandregistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

class EstimateListWindow;

/// What the estimate list's commands need of the main window.
struct EstimateListHost {
    std::function<QWidget*()> owner; ///< the owner of the window
    std::function<documents::DataModule*()> dataModule; ///< null while there is none
    std::function<void(const QString& path)> openEstimate; ///< opens one estimate file
    /// Prints the title list of the list's rows (its 印刷(&P)...); empty: no printing.
    std::function<void(EstimateListWindow& list)> printTitleList = {};
};

/// Registers the commands that show the estimate list: `Open2` 一覧表で開く(&I)... and the
/// tool button `SpHyo` 一覧で開く (the current folder; OK opens the marked files, else the
/// current one, and the list's folder becomes the current folder) and `B1`
/// ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙから復元(&B)... (the backup folder's "~=" copies; OK opens the current one).
void RegisterEstimateListCommands(controls::CommandRegistry& registry, EstimateListHost host);

} // namespace rova::masters
