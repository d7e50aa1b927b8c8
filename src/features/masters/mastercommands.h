#pragma once

#include "controls/commandregistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// What the commands of the master menu need of the main window.
struct MasterMenuHost {
    std::function<QWidget*()> owner; ///< the owner of the dialogs
    std::function<documents::DataModule*()> dataModule; ///< null while there is none
    QString registryFile; ///< the program's registry store
    /// Shows the code guide's list again when the guide shows list `kind` (0 customers,
    /// 1 persons, 2 remarks, 3 construction item names, 4 units, 6 own companies, 7
    /// suppliers); called after a master of that kind was edited. May be empty.
    std::function<void(int kind)> refreshCodeGuide;
};

/// Registers the commands of the master menu ﾏｽﾀ登録 that open the masters of this feature:
/// `K8` 提出先(&C), `K10` 工事項目名(&K), `K9` 備考(&B), `N18` 明細備考(&N), `K11` 単位(&T), `K12`
/// 担当者(&P), `MnHat` 発注先(&H), `MnSya` 自社名(&M), `MnTaniKB` 建設物価単位(&G), and the formula
/// masters `K15` 計算式(&D) and `K13` 複合単価式(&F).
void RegisterMasterCommands(controls::CommandRegistry& registry, MasterMenuHost host);

} // namespace rova::masters
