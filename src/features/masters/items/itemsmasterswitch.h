#pragma once

#include <QString>

namespace rova::masters {

class ItemsManagerTables;

/// Switching the items master in use from the items page (the master selector): the chosen
/// row of the items-master list must name a folder holding the items and the classifications;
/// the items-master alias (RIZIVAD6) of Session2 is then pointed at it, the manager's item
/// tables open there, and the settings record remembers the master (fHikCD).
class ItemsMasterSwitch {
public:
    explicit ItemsMasterSwitch(ItemsManagerTables& tables);

    /// Switches to the master `number` of the list; false when the item tables stay closed
    /// (missing tables are reported; a number not in the list or without folder switches
    /// nothing).
    bool switchTo(int number);

    /// SwitchItemsMasterPath: closes the data module's tables of Session2, points `alias`
    /// there at `folder` and opens the manager's item tables; a guide data set (DsrGid) of
    /// Session2 that was open opens again on the new master. False, after the message
    /// "品名ﾏｽﾀが見つかりません。…", when the item tables cannot be opened.
    bool SwitchItemsMasterPath(const QString& alias, const QString& folder);

private:
    bool tablesPresent(const QString& folder) const;
    void rememberInSettings(int number);

    ItemsManagerTables& tables_;
};

} // namespace rova::masters
