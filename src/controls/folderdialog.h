#pragma once

#include <QDialog>

namespace rova::ui {
class DirectoryListBox;
} // namespace rova::ui

namespace rova::controls {

/// ﾌｫﾙﾀﾞの作成 of the folder dialogs: asks for the new folder's path (preset with the list's
/// folder), creates it and opens it in `folders`; false, after the message when it failed,
/// when nothing was created.
bool CreateFolderIn(ui::DirectoryListBox& folders);

/// Folder selection "ﾌｫﾙﾀﾞ選択": a drive box, a folder list with its folder shown above it,
/// OK, ｷｬﾝｾﾙ and ﾌｫﾙﾀﾞの作成. The caller shows it through the modal runner and, on OK,
/// reads folder().
class FolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderDialog(QWidget* parent = nullptr);

    /// The folder the list shows.
    QString folder() const;
    /// Opens an existing folder; false (nothing changes) when it does not exist.
    bool setFolder(const QString& path);

private:
    ui::DirectoryListBox* folders_;
};

} // namespace rova::controls
