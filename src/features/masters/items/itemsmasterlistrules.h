#pragma once

#include <functional>

namespace rova::masters {

class ItemsManagerTables;
class ItemsPage;

/// The rules of the list of items masters (the manager's TblHik, page "品名ﾏｽﾀ管理"): its
/// last row cannot be deleted; after a row is posted or deleted the counts are shown again
/// and, when the current row is the master in use, the items master is re-pointed at its
/// folder. Attached to the list for the rules' life.
class ItemsMasterListRules {
public:
    ItemsMasterListRules(
        ItemsManagerTables& tables, ItemsPage& itemsPage, std::function<void()> countsChanged);
    ~ItemsMasterListRules();
    ItemsMasterListRules(const ItemsMasterListRules&) = delete;
    ItemsMasterListRules& operator=(const ItemsMasterListRules&) = delete;

private:
    void beforeDelete();
    void changed();

    ItemsManagerTables& tables_;
    ItemsPage& itemsPage_;
    std::function<void()> countsChanged_;
};

} // namespace rova::masters
