/*
 * Registers three commands that open the estimate list window: two list a folder of estimates, one
 * lists the backup folder. showEstimateList picks the folder, builds the window's setup from the
 * data module and the host, and fills the list. It then runs the window modally and, on OK, passes
 * each chosen file to the host's openEstimate. The setup's filter callback reads the filter
 * masters afresh each time the filter dialog is opened.
 */
#include "features/masters/estimatelistcommands.h"

#include "documents/datamodule.h"
#include "features/masters/estimatelist/estimatelistfilterdialog.h"
#include "features/masters/estimatelist/estimatelistwindow.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "platform/os/inifile.h"
#include "platform/ui/modalrunner.h"

#include <QDir>

namespace rova::masters {

namespace {

// Reads the estimates folder from the options' ini file, under the path section. It serves as the
// start folder when the current directory gives none.
QString estimatesFolder(const documents::DataModule& data)
{
    namespace keys = model::inikeys;
    return os::IniFile(data.Options().iniFile)
        .readFolder(QString::fromLatin1(keys::kPathSection), QString::fromLatin1(keys::kEstimatesFolder));
}

EstimateListSetup setupOf(documents::DataModule& data, const QString& folder, bool backups,
    const EstimateListHost& host)
{
    // The filter lambda holds the data module by reference, so it stays usable only while that
    // module lives.
    return {data.workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias)), folder,
        backups, estimatesFolder(data), MasterNamesOf(data),
        [&data](EstimateListFilter& filter, QWidget* owner) {
            return EstimateListFilterDialog::edit(filter, ReadFilterMasters(data), owner);
        },
        host.printTitleList};
}

void showEstimateList(const EstimateListHost& host, bool backups)
{
    documents::DataModule* data = host.dataModule();
    // Without a data module the command does nothing.
    if (!data)
        return;
    // Backups list the module's backup folder; the ordinary list starts in the process's current
    // directory.
    QString folder = backups ? data->BackupDir() : QDir::currentPath();
    if (folder.isEmpty()) {
        // An empty backup folder ends the command, since there is nothing to restore from; an
        // empty current directory falls back to the ini's folder.
        if (backups)
            return;
        folder = estimatesFolder(*data);
    }
    EstimateListWindow window(setupOf(*data, folder, backups, host), host.owner());
    // The list is filled before the window is shown.
    window.RefreshEstimateList();
    if (ui::ModalRunner::run(window) != QDialog::Accepted)
        return;
    const QStringList files = window.chosenFiles();
    for (const QString& file : files)
        host.openEstimate(file);
    // Only the ordinary list makes its last folder the current directory, so the next run starts
    // there; a restore leaves it unchanged.
    if (!backups)
        QDir::setCurrent(window.folder());
}

} // namespace

void RegisterEstimateListCommands(controls::CommandRegistry& registry, EstimateListHost host)
{
    // Open2 and SpHyo run the same action; each lambda holds its own copy of the host.
    registry.addCommand({.id = "Open2",
        .caption = "一覧表で開く(&I)...",
        .action = [host] { showEstimateList(host, false); }});
    registry.addCommand(
        {.id = "SpHyo", .caption = "一覧で開く", .action = [host] { showEstimateList(host, false); }});
    registry.addCommand({.id = "B1",
        .caption = "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙから復元(&B)...",
        .action = [host] { showEstimateList(host, true); }});
}

} // namespace rova::masters
