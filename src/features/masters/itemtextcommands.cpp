/*
 * Registers four commands that each open a modal dialog over the items master: the text import,
 * the text export and the two price-book imports. Every action first asks the host for the data
 * module and does nothing while there is none. The text dialogs get the items session, the work
 * folder and the current items master's number or name, and they keep the process's current folder
 * across the dialog.
 */
#include "features/masters/itemtextcommands.h"

#include "documents/datamodule.h"
#include "features/masters/folders/itemsmasterinuse.h"
#include "features/masters/imports/itemtextexportdialog.h"
#include "features/masters/imports/itemtextimportdialog.h"
#include "features/masters/pricebooks/kbimportdialog.h"
#include "features/masters/pricebooks/skimportdialog.h"
#include "model/schema/tablenames.h"
#include "platform/ui/modalrunner.h"

#include <QDir>

namespace rova::masters {

namespace {

/// Keeps the current folder of the process across a dialog that may change it.
class CurrentFolderKept {
public:
    // Captures the current folder when built; the destructor puts it back when the enclosing scope
    // ends, however it ends.
    CurrentFolderKept()
        : folder_(QDir::currentPath())
    {
    }
    ~CurrentFolderKept() { QDir::setCurrent(folder_); }
    // Copying is deleted so that exactly one object restores the folder.
    CurrentFolderKept(const CurrentFolderKept&) = delete;
    CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

private:
    QString folder_;
};

// The path the data module gives for the work alias; both text dialogs and the price-book setup
// use it.
QString workFolder(documents::DataModule& data)
{
    return data.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

void exportItems(const ItemTextHost& host)
{
    documents::DataModule* data = host.dataModule();
    if (!data)
        return;
    // Declared before the dialog, so it is destroyed after the dialog and restores the folder only
    // once the dialog is gone.
    const CurrentFolderKept folder;
    ItemTextExportDialog dialog(
        data->itemsSession(), workFolder(*data), CurrentItemsMaster(*data).number, host.owner());
    ui::ModalRunner::run(dialog);
}

void importItems(const ItemTextHost& host)
{
    documents::DataModule* data = host.dataModule();
    if (!data)
        return;
    const CurrentFolderKept folder;
    ItemTextImportDialog dialog(
        data->itemsSession(), workFolder(*data), CurrentItemsMaster(*data).name, host.owner());
    // The import asks for its file before the dialog is shown.
    dialog.chooseFile();
    ui::ModalRunner::run(dialog);
}

// The price-book dialogs get, in this order, the items session, the work folder, the items alias's
// path and the current items master's name.
PriceBookDialogSetup priceBookSetup(documents::DataModule& data)
{
    return {data.itemsSession(), workFolder(data),
        data.AliasPath(QString::fromLatin1(model::schema::kItemsAlias)),
        CurrentItemsMaster(data).name};
}

template <class Dialog> void importPriceBook(const ItemTextHost& host)
{
    documents::DataModule* data = host.dataModule();
    if (!data)
        return;
    // Dialog is KBImportDialog or SKImportDialog, both built from the same setup; unlike the text
    // commands, no current folder is kept here.
    Dialog dialog(priceBookSetup(*data), host.owner());
    ui::ModalRunner::run(dialog);
}

} // namespace

void RegisterItemTextCommands(controls::CommandRegistry& registry, ItemTextHost host)
{
    registry.addCommand({.id = "KI1",
        .caption = "品名ﾃｷｽﾄﾌｧｲﾙ入力(&I)...",
        .action = [host] { importItems(host); }});
    registry.addCommand({.id = "K14",
        .caption = "品名ﾃｷｽﾄﾌｧｲﾙ出力(&O)...",
        .action = [host] { exportItems(host); }});
    registry.addCommand({.id = "N15",
        .caption = "建設物価ﾌｧｲﾙ入力(&K)...",
        .action = [host] { importPriceBook<KBImportDialog>(host); }});
    registry.addCommand({.id = "L1",
        .caption = "積算資材単価ﾌｧｲﾙ入力(&L)...",
        .action = [host] { importPriceBook<SKImportDialog>(host); }});
}

} // namespace rova::masters
