/*
 * Carries out the folder commands of the master-list page: choosing a folder for a list row,
 * creating an empty items master, copying one and emptying the one in use. Every action that
 * changes a master's files runs inside ItemsPage::withItemsClosed, so the manager's item tables
 * are closed while the files change and reopen afterwards, even when the work throws.
 * withTablesClosed does the same for the data module's own items and classifications tables.
 * Creation and the copy dialog work through data module session kCopySession.
 */
#include "features/masters/items/itemsmasterfolders.h"

#include "controls/browseforfolder.h"
#include "controls/folderdialog.h"
#include "documents/datamodule.h"
#include "features/masters/folders/itemsmastercopydialog.h"
#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/itemspage.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/tablefiles.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/toolongtext.h"

#include <vector>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Session number handed to table creation and to the copy dialog.
constexpr int kCopySession = 3;

/// Runs `work` between closing and opening `tables`; they open again also when it fails.
template <class Work> void withTablesClosed(const std::vector<db::Table*>& tables, Work work)
{
    // Only tables that were open are reopened; a table that was closed beforehand stays closed.
    std::vector<db::Table*> wereOpen;
    for (db::Table* table : tables)
        if (table->active()) {
            table->close();
            wereOpen.push_back(table);
        }
    try {
        work();
    } catch (...) {
        for (db::Table* table : wereOpen)
            table->open();
        throw;
    }
    for (db::Table* table : wereOpen)
        table->open();
}

} // namespace

ItemsMasterFolders::ItemsMasterFolders(
    ItemsManagerTables& tables, ItemsPage& itemsPage, QWidget* owner)
    : tables_(tables)
    , itemsPage_(itemsPage)
    , owner_(owner)
{
}

QString ItemsMasterFolders::inUseFolder() const
{
    return tables_.dataModule().ItemsMasterFolder();
}

void ItemsMasterFolders::browseForPath()
{
    // Nothing happens while the list is closed; an empty list starts the browser with no folder.
    db::Table& list = tables_.TblHik();
    if (!list.active())
        return;
    QString folder = list.isEmpty() ? QString() : list.field(fld::fPath).asString();
    // folder is in and out: the browser starts at it and returns the choice, and a cancel leaves
    // the row untouched.
    if (!controls::BrowseForFolder(owner_, folder, {}))
        return;
    const QString path = os::withTrailingDelimiter(folder);
    // The length is checked on the path with its trailing delimiter, which is the text that would
    // be stored.
    if (ui::refusedAsTooLong(path, list.field(fld::fPath).size(), u"ﾌｫﾙﾀﾞのﾊﾟｽ"_s))
        return;
    // The row is left in edit; when it is posted, the list rules re-point the items master if this
    // row is the master in use.
    list.edit();
    list.field(fld::fPath).setAsString(path);
}

void ItemsMasterFolders::createMaster()
{
    controls::FolderDialog dialog(owner_);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    const QString folder = os::withTrailingDelimiter(dialog.folder());
    // An empty problem text means the folder can be used.
    if (const QString problem = ItemsMasterFiles::folderProblem(folder); !problem.isEmpty()) {
        ui::Messages::error(problem);
        return;
    }
    // If the folder already holds a master, the one in use is emptied in place rather than
    // recreated, and any other master is overwritten only after confirmation.
    if (ItemsMasterFiles::holdsItemsMaster(folder)) {
        if (ItemsMasterFiles::sameFolder(folder, inUseFolder())) {
            if (ui::Messages::show(ui::MsgKind::Warning,
                    u"指定したﾌｫﾙﾀﾞの品名ﾏｽﾀは現在使用中です。使用中の品名ﾏｽﾀの内容を全て削除しますか？。"_s,
                    ui::MsgButtons::OkCancel)
                == ui::MsgResult::Ok)
                EmptyCurrentMaster();
            return;
        }
        if (ui::Messages::confirm(
                u"品名ﾏｽﾀが既に存在します。この品名ﾏｽﾀの内容を全て削除しますか？"_s,
                ui::MsgButtons::OkCancel)
            != ui::MsgResult::Ok)
            return;
    }
    // Reached when the folder holds no master, or after the user confirmed overwriting it.
    createTablesIn(folder);
}

// The new tables take the old master's places only once they exist; its column layout goes
// with it, while the price-book imports' conversion tables (the user's) stay.
void ItemsMasterFolders::createTablesIn(const QString& folder)
{
    const ui::BusyCursor busy;
    itemsPage_.withItemsClosed([&] {
        ItemsMasterFiles::replace(
            folder,
            [this](const QString& staging) {
                // Creation writes into the staging folder that replace hands over, not into folder
                // itself.
                model::CreateItemsMasterTables(
                    *tables_.dataModule().session(kCopySession), staging);
            },
            ItemsMasterFiles::priceBookSettings());
    });
}

void ItemsMasterFolders::copyMaster()
{
    itemsPage_.withItemsClosed([&] {
        ItemsMasterCopyDialog dialog(
            inUseFolder(), *tables_.dataModule().session(kCopySession), owner_);
        // The copy dialog starts with the master in use as its source.
        dialog.setSourceFolder(inUseFolder());
        ui::ModalRunner::run(dialog);
    });
}

void ItemsMasterFolders::EmptyCurrentMaster()
{
    // Both the manager's item tables and the data module's items and classifications tables close
    // while the files are emptied, and all of them reopen afterwards, also on failure.
    const ui::BusyCursor busy;
    documents::DataModule& dataModule = tables_.dataModule();
    const QString folder = inUseFolder();
    itemsPage_.withItemsClosed([&] {
        withTablesClosed({&dataModule.TblHin(), &dataModule.TblHme()}, [&] {
            // Refused as a whole while another program has either table open.
            db::tablefiles::empty(folder,
                QStringList{QString::fromLatin1(model::schema::kItemsTable),
                    QString::fromLatin1(model::schema::kClassificationsTable)});
        });
    });
}

} // namespace rova::masters
