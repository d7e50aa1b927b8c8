#pragma once

#include "controls/commandregistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

enum class ItemsManagerPage;

/// What the items-master commands need of the main window.
struct ItemsManagerHost {
    std::function<QWidget*()> owner; ///< the owner of the manager window
    std::function<documents::DataModule*()> dataModule; ///< null while there is none
    QString registryFile; ///< the program's registry store
    /// After the manager closed: the guides follow; `masterSwitched` when another items master
    /// is in use now. May be empty.
    std::function<void(bool masterSwitched)> managerClosed;
};

/// Registers the commands of the main window's menu 品名管理 that open the items manager, each
/// on its page: `MnHin` "品名編集(&H)", `MnHme` "分類登録(&B)", `MnHik` "品名ﾏｽﾀ管理(&M)", `MnHsy`
/// "品種登録(&S)".
void RegisterItemsMasterCommands(controls::CommandRegistry& registry, ItemsManagerHost host);

/// MnHinClick: shows the items manager modally on `page`. While the list of items masters is
/// empty, the items and classification pages give way to the page of the list, after a
/// message.
void ShowItemsManager(QWidget* owner, documents::DataModule& dataModule,
    const QString& registryFile, ItemsManagerPage page);

} // namespace rova::masters
