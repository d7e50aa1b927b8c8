#pragma once

#include <QString>

class QWidget;

namespace rova::masters {

class ItemsManagerTables;
class ItemsPage;

/// The commands of the page "品名ﾏｽﾀ管理" that work on folders: the folder of a list row
/// ("ﾊﾟｽ参照..."), a new empty items master ("新規作成") and the copy of a master
/// ("品名ﾏｽﾀ ｺﾋﾟｰ"), with `EmptyCurrentMaster`. A folder is checked before anything is created
/// or deleted there, and only the items master's own files are deleted or copied.
class ItemsMasterFolders {
public:
    ItemsMasterFolders(ItemsManagerTables& tables, ItemsPage& itemsPage, QWidget* owner);

    /// Button3: the folder browser on the current row's folder; a choice puts the row into
    /// edit with the folder in fPath; a folder whose path fPath cannot hold whole is refused
    /// with a warning.
    void browseForPath();
    /// BtnCre: a new items master in a folder the user picks (not entered into the list).
    void createMaster();
    /// Button5: the copy dialog, with the manager's item tables closed meanwhile.
    void copyMaster();
    /// Removes every item and classification of the master in use (the set rows stay); refused
    /// with nothing removed while another program has the master open.
    void EmptyCurrentMaster();

private:
    QString inUseFolder() const;
    void createTablesIn(const QString& folder);

    ItemsManagerTables& tables_;
    ItemsPage& itemsPage_;
    QWidget* owner_;
};

} // namespace rova::masters
