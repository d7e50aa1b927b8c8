/*
 * Fills the combo from the ready mounted volumes (without duplicates, with / added if it is
 * missing, sorted) and couples it to a DirectoryListBox both ways: choosing a drive sets the
 * list's folder, and the list's directoryChanged selects the root that holds it.
 */
#include "drivecombobox.h"

#include "directorylistbox.h"
#include "guarded.h"

#include <QSignalBlocker>
#include <QStorageInfo>

namespace rova::ui {

DriveComboBox::DriveComboBox(QWidget* parent)
    : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    if (!roots.contains(QStringLiteral("/")))
        roots.prepend(QStringLiteral("/"));
    roots.sort();
    addItems(roots);
    connect(this, &QComboBox::activated, this, guard([this](int index) {
        if (list_)
            list_->setDirectory(itemText(index));
    }));
}

void DriveComboBox::setDirList(DirectoryListBox* list)
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    if (!list)
        return;
    connect(list, &DirectoryListBox::directoryChanged, this, &DriveComboBox::selectDriveOf);
    selectDriveOf(list->directory());
}

void DriveComboBox::selectDriveOf(const QString& path)
{
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        // Example: with roots / and /mnt/data, /mnt/data/x matches both and the longer /mnt/data
        // wins, while /mnt/database matches only / because a slash is added after roots that lack
        // one.
        const bool holds = path == root
            || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && (best < 0 || root.size() > itemText(best).size()))
            best = i;
    }
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

} // namespace rova::ui
