/*
 * Builds the folder-selection dialog and the shared ﾌｫﾙﾀﾞの作成 action. The drive box drives the
 * folder list, and the list writes its folder into the label above it, so the three stay in step
 * without code of their own. CreateFolderIn presets the query with the list's folder, resolves the
 * answer against it, creates the folder and opens it in the list.
 */
#include "controls/folderdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/directorylistbox.h"
#include "platform/ui/drivecombobox.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::controls {

FolderDialog::FolderDialog(QWidget* parent)
    : QDialog(parent)
{
    const FormBuilder form(this, "FrmFld", QStringLiteral("ﾌｫﾙﾀﾞ選択"));
    auto* shownFolder = form.make<QLabel>("Label1");
    folders_ = form.make<ui::DirectoryListBox>("DList1");
    auto* drives = form.make<ui::DriveComboBox>("DriveComboBox1");
    folders_->setDirLabel(shownFolder);
    drives->setDirList(folders_);
    const FormBuilder::DialogButtons buttons = form.okCancel("Button1", "Button2");
    // The handler reads folders_ only when clicked, so it uses the list assigned above.
    QPushButton* create
        = form.button("Button3", QStringLiteral("ﾌｫﾙﾀﾞの作成"), [this] { CreateFolderIn(*folders_); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shownFolder);
    layout->addWidget(folders_);
    layout->addWidget(drives);
    layout->addLayout(form.row({create, stretch, buttons.ok, buttons.cancel}));
    resize(320, 300);
}

QString FolderDialog::folder() const
{
    return folders_->directory();
}

bool FolderDialog::setFolder(const QString& path)
{
    return folders_->setDirectory(path);
}

bool CreateFolderIn(ui::DirectoryListBox& folders)
{
    QString path = folders.directory();
    // The preset ends in a separator so a new name can be typed straight after the current folder.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // A false result from the query returns before anything is created.
    if (!ui::CommonDialogs::inputQuery(
            QStringLiteral("新規ﾌｫﾙﾀﾞ作成"), QStringLiteral("ﾌｫﾙﾀﾞ名を入力して下さい"), path))
        return false;
    // A bare name is made inside the current folder, not in the program's working folder.
    const QString target = QDir(folders.directory()).absoluteFilePath(path.trimmed());
    if (QFileInfo::exists(target)) {
        ui::Messages::error(QStringLiteral("ﾌｫﾙﾀﾞが既に存在します"));
        return false;
    }
    // QDir::mkdir makes only the last level, so a path whose parent is missing ends here with the
    // error.
    if (path.trimmed().isEmpty() || !QDir().mkdir(target)) {
        ui::Messages::error(QStringLiteral("ﾌｫﾙﾀﾞを作成できません"));
        return false;
    }
    // The list then shows the new folder, which is what the dialog's folder() returns.
    folders.setDirectory(target);
    return true;
}

} // namespace rova::controls
