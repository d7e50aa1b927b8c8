#pragma once

#include "controls/commandregistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace rova::shell {

/// The name of the help file in the program's folder.
inline constexpr const char* kHelpFileName = "rova_v6help.CHM";
/// The registry value (program section) that holds the support web page's address.
inline constexpr const char* kSupportPageValue = "SupportPage";

/// What the ﾍﾙﾌﾟ menu needs of the main window.
struct HelpHost {
    QWidget* owner = nullptr;
    QString programFolder; ///< where the help file is installed
    QString registryFile; ///< the registry stand-in holding the support page's address
    /// The version window shown modally (ﾊﾞｰｼﾞｮﾝ情報); empty: the command stays disabled.
    std::function<void(QWidget* owner)> showAbout;
};

/// ﾄﾋﾟｯｸの検索 (SearchforHelpOn1) opens the help file when it is installed, else says it is
/// not; ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ (N16) opens the support page of the setting in the browser (only a
/// web address; none set is said); ﾊﾞｰｼﾞｮﾝ情報 (About1) shows the version window.
void RegisterHelpCommands(controls::CommandRegistry& registry, HelpHost host);

} // namespace rova::shell
