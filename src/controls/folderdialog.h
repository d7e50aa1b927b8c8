#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace rova::ui {
class DirectoryListBox;
class DriveComboBox;
} // namespace rova::ui

namespace rova::controls {

/// Folder selection "ﾌｫﾙﾀﾞ選択": a drive box, a folder list with its folder shown above it,
/// OK, ｷｬﾝｾﾙ and ﾌｫﾙﾀﾞの作成. The caller shows it through the modal runner and, on OK,
/// reads DList1's current folder.
class FolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    ui::DirectoryListBox* DList1;
    ui::DriveComboBox* DriveComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    /// ﾌｫﾙﾀﾞの作成: asks for the new folder's path (preset with the current folder), creates
    /// it and opens it; a failure is shown and the dialog stays.
    void Button3Click();
};

} // namespace rova::controls
