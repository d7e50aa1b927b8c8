#pragma once

#include <QListWidget>

class QLabel;

namespace rova::ui {

/// A folder list in the classic style: the folders from the root down to the current folder,
/// then the current folder's subfolders (sorted, any case). Double click or Enter on an entry
/// makes it the current folder. An optional label shows the current folder.
class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    QString directory() const { return directory_; }
    /// Makes an existing folder current; false (nothing changes) when it does not exist.
    bool setDirectory(const QString& path);
    /// Reads the subfolders again.
    void refresh();
    void setDirLabel(QLabel* label);

signals:
    void directoryChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openItem(QListWidgetItem* item);

    QString directory_;
    QLabel* label_ = nullptr;
};

} // namespace rova::ui
