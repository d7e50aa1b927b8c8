#pragma once

#include <QComboBox>

namespace rova::ui {

class DirectoryListBox;

/// The drive choice of a folder dialog: the roots of the mounted file systems. Bound to a
/// folder list, choosing a drive opens its root there and the list's folder selects the drive
/// that holds it.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    void setDirList(DirectoryListBox* list);
    /// Selects the drive holding `path` (the longest matching root).
    void selectDriveOf(const QString& path);

private:
    DirectoryListBox* list_ = nullptr;
};

} // namespace rova::ui
