/*
 * A dialog that copies an items master from a source folder to a target folder. Each side has a
 * drive combo box that steers a folder list, and the list writes its folder into a label. OK takes
 * both folders with a trailing delimiter and runs copyAllowed's checks. It then has
 * ItemsMasterFiles copy the master, rebuilding the copies' indexes through the session, and
 * accepts only once the copy has returned. The folder button creates a folder through the target
 * list and then refreshes the source list.
 */
#include "features/masters/folders/itemsmastercopydialog.h"

#include "controls/folderdialog.h"
#include "controls/formbuilder.h"
#include "features/masters/folders/itemsmasterfiles.h"
#include "model/itemsmastercreation.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/directorylistbox.h"
#include "platform/ui/drivecombobox.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Builds object names such as "Label1" or "DirectoryListBox2" from a base name and the side's
// number.
QByteArray numbered(const char* name, int number)
{
    return QByteArray(name) + QByteArray::number(number);
}

} // namespace

ItemsMasterCopyDialog::ItemsMasterCopyDialog(
    const QString& inUseFolder, db::Session& session, QWidget* owner)
    : QDialog(owner)
    , inUseFolder_(inUseFolder)
    , session_(session)
{
    const controls::FormBuilder form(this, "FrmFld2", u"品名ﾏｽﾀ ｺﾋﾟｰ"_s);
    auto* sides = new QHBoxLayout;
    // The source side is number 1 and the target side number 2, which keeps their widget names
    // apart. Both sides stretch equally, with the arrow label between them.
    sides->addWidget(makeSide("転送元", sources_, 1), 1);
    sides->addWidget(form.label("Label5", u"→"_s));
    sides->addWidget(makeSide("転送先", targets_, 2), 1);
    const controls::FormBuilder::DialogButtons buttons
        = form.okCancel("BtnOK", "BtnCancel", [this] { BtnOKClick(); });
    buttons.cancel->setText(u"ｷｬﾝｾﾙ"_s);
    QPushButton* create = form.button("BtnFld", u"ﾌｫﾙﾀﾞの作成"_s, [this] { createFolder(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(form.row({create, controls::stretch, buttons.ok, buttons.cancel}));
    resize(560, 340);
}

QWidget* ItemsMasterCopyDialog::makeSide(const char* caption, ui::DirectoryListBox*& list, int number)
{
    auto* side = new QWidget(this);
    const controls::FormBuilder form(side);
    QLabel* title = form.label(numbered("Label", number), QString::fromUtf8(caption));
    QLabel* shown = form.label(numbered("LDir", number), QString());
    // `list` refers to the member pointer (sources_ or targets_), so this line sets that member.
    list = form.make<ui::DirectoryListBox>(numbered("DirectoryListBox", number));
    auto* drives = form.make<ui::DriveComboBox>(numbered("DriveComboBox", number));
    // The list shows its folder in the label, and the drive box moves the list when a drive is
    // picked.
    list->setDirLabel(shown);
    drives->setDirList(list);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    // Widgets stack top to bottom: caption, drive box, folder label, folder list.
    for (QWidget* widget : {static_cast<QWidget*>(title), static_cast<QWidget*>(drives),
             static_cast<QWidget*>(shown), static_cast<QWidget*>(list)})
        layout->addWidget(widget);
    return side;
}

void ItemsMasterCopyDialog::setSourceFolder(const QString& folder)
{
    sources_->setDirectory(folder);
}

void ItemsMasterCopyDialog::setTargetFolder(const QString& folder)
{
    targets_->setDirectory(folder);
}

void ItemsMasterCopyDialog::BtnOKClick()
{
    // Both folders end with the delimiter before they are checked and copied.
    const QString source = os::withTrailingDelimiter(sources_->directory());
    const QString target = os::withTrailingDelimiter(targets_->directory());
    if (!copyAllowed(source, target))
        return;
    {
        // The busy cursor lasts only for the copy's scope, so it is gone before the dialog closes.
        // If the copy throws, accept is never reached.
        const ui::BusyCursor busy;
        // The copy is complete, indexes included, before it replaces anything in the target.
        ItemsMasterFiles::copy(source, target, [this](const QString& copied) {
            // Runs on the copied tables in the staging folder, before they replace the target's
            // files.
            model::RestoreItemsMasterIndexes(session_, copied);
        });
    }
    accept();
}

// Each refusal says why; nothing in the target is changed before the user agreed.
bool ItemsMasterCopyDialog::copyAllowed(const QString& source, const QString& target) const
{
    // The checks run in this order, and each returns false at its first failure. The overwrite
    // question comes last, so the user is asked only when every other check passed.
    if (!ItemsMasterFiles::holdsItemsMaster(source)) {
        ui::Messages::error(u"転送元に品名ﾏｽﾀが存在しません"_s);
        return false;
    }
    if (ItemsMasterFiles::sameFolder(source, target)) {
        ui::Messages::error(u"転送元と転送先に同じﾌｫﾙﾀﾞが指定されています"_s);
        return false;
    }
    if (const QString problem = ItemsMasterFiles::folderProblem(target); !problem.isEmpty()) {
        ui::Messages::error(problem);
        return false;
    }
    // An empty in-use folder skips this check.
    if (!inUseFolder_.isEmpty() && ItemsMasterFiles::sameFolder(target, inUseFolder_)) {
        ui::Messages::warning(
            u"指定したﾌｫﾙﾀﾞの品名ﾏｽﾀは現在使用中です。使用中の品名ﾏｽﾀは入れ替えできません。"_s);
        return false;
    }
    // With no master in the target, the copy is allowed at once. Otherwise it is allowed only when
    // the user answers OK to the overwrite question.
    return !ItemsMasterFiles::holdsItemsMaster(target)
        || ui::Messages::confirm(u"品名ﾏｽﾀが既に存在します。上書きしますか?"_s,
               ui::MsgButtons::OkCancel)
        == ui::MsgResult::Ok;
}

void ItemsMasterCopyDialog::createFolder()
{
    // CreateFolderIn reports whether a folder was made; only then is the source list refreshed, so
    // it shows the new folder too.
    if (controls::CreateFolderIn(*targets_))
        sources_->refresh();
}

} // namespace rova::masters
