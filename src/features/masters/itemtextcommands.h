#pragma once

#include "controls/commandregistry.h"

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// What the items master's import and export commands need of the main window.
struct ItemTextHost {
    std::function<QWidget*()> owner;
    std::function<documents::DataModule*()> dataModule; ///< null while there is none
};

/// Registers the commands of the items master's text files and price books: `KI1`
/// 品名ﾃｷｽﾄﾌｧｲﾙ入力(&I)... (the text import, its file chosen first), `K14`
/// 品名ﾃｷｽﾄﾌｧｲﾙ出力(&O)... (the export dialog; the current folder is restored afterwards) and
/// `N15` 建設物価ﾌｧｲﾙ入力(&K)... and `L1` 積算資材単価ﾌｧｲﾙ入力(&L)... (the price-book imports).
void RegisterItemTextCommands(controls::CommandRegistry& registry, ItemTextHost host);

} // namespace rova::masters
