#pragma once

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// The items master in use as the import and export dialogs show it: the settings record's
/// `fHikCD` and that row of the list of items masters (Q6hink).
struct ItemsMasterInUse {
    int number = 0; ///< 0 when the settings record names none
    QString name;
    QString folder;
};

ItemsMasterInUse CurrentItemsMaster(documents::DataModule& data);

} // namespace rova::masters
