/*
 * Lists the folder chain from the root down to the current folder, indented two spaces per level,
 * followed by the current folder's subfolders one level deeper. Each item keeps its absolute path
 * under Qt::UserRole, so opening an item only needs that data. setDirectory checks and cleans the
 * path, rebuilds the list, updates the label and emits directoryChanged.
 */
#include "directorylistbox.h"

#include "guarded.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>

namespace rova::ui {

namespace {

QStringList ancestorsOf(const QString& path)
{
    // Example: /usr/lib gives /, /usr, /usr/lib; each parent is prepended, so the root comes
    // first.
    QStringList chain;
    QDir dir(path);
    chain.prepend(dir.absolutePath());
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this,
        guard([this](QListWidgetItem* item) { openItem(item); }));
    setDirectory(QDir::homePath());
}

bool DirectoryListBox::setDirectory(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    directory_ = QDir::cleanPath(info.absoluteFilePath());
    refresh();
    if (label_)
        label_->setText(directory_);
    emit directoryChanged(directory_);
    return true;
}

void DirectoryListBox::refresh()
{
    clear();
    const QStringList chain = ancestorsOf(directory_);
    for (int i = 0; i < chain.size(); ++i) {
        // Only the root item shows its full path; the others show their last path segment.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        auto* item = new QListWidgetItem(QString(i * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, chain[i]);
    }
    // The current folder is the last chain item, and it is selected before the subfolders are
    // appended.
    setCurrentRow(count() - 1);
    const QDir dir(directory_);
    const QStringList subfolders = dir.entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    const QString indent(chain.size() * 2, QLatin1Char(' '));
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(indent + name, this);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
}

void DirectoryListBox::setDirLabel(QLabel* label)
{
    label_ = label;
    if (label_)
        label_->setText(directory_);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        guarded([&] { openItem(currentItem()); });
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryListBox::openItem(QListWidgetItem* item)
{
    if (item)
        setDirectory(item->data(Qt::UserRole).toString());
}

} // namespace rova::ui
