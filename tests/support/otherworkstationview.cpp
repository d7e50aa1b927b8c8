/*
 * Makes one workstation's folders look as another sees them, and undoes that when the view ends.
 * hide and reach either mount (an empty folder over a hidden path, and a bind of the shared folder
 * at its other path) or rename folders. Each pushes an undo entry: an empty second member means
 * unmount the first, and otherwise the second is renamed back to the first.
 */
#include "support/otherworkstationview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>

namespace rova::test {

namespace {

/// Moves this process into a mount namespace of its own whose mounts nobody else sees, once;
/// whether it is in one.
bool ownMountNamespace()
{
    // Tried once per process; if unsharing or making all mounts private fails, every view renames
    // folders instead.
    static const bool own = ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

/// The empty folder mounted over the folders a view hides.
QString emptyFolder()
{
    // One empty temporary folder serves every hidden path.
    static const QTemporaryDir empty;
    return empty.path();
}

bool bindMount(const QString& from, const QString& onto)
{
    return ::mount(QFile::encodeName(from).constData(), QFile::encodeName(onto).constData(),
               nullptr, MS_BIND, nullptr)
        == 0;
}

} // namespace

bool OtherWorkstationView::mounts()
{
    return ownMountNamespace();
}

OtherWorkstationView::OtherWorkstationView(const QString& own, const QString& shared, bool elsewhere)
    : sharedPath_(elsewhere ? shared + QStringLiteral("-at-another-path") : shared)
{
    hide(own);
    if (elsewhere)
        reach(shared, sharedPath_);
}

OtherWorkstationView::~OtherWorkstationView()
{
    // Newest first: with mounts and elsewhere, this undoes the empty folder over shared, then the
    // bind at the other path, then the empty folder over own.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        if (it->second.isEmpty())
            EXPECT_EQ(::umount2(QFile::encodeName(it->first).constData(), 0), 0)
                << it->first.toStdString();
        else
            EXPECT_TRUE(QDir().rename(it->second, it->first)) << it->first.toStdString();
    }
    if (mountPointMade_)
        QDir().rmdir(sharedPath_);
}

void OtherWorkstationView::hide(const QString& folder)
{
    if (mounts()) {
        ASSERT_TRUE(bindMount(emptyFolder(), folder)) << folder.toStdString();
        undo_.emplace_back(folder, QString());
        return;
    }
    const QString away = folder + QStringLiteral("-out-of-sight");
    ASSERT_TRUE(QDir().rename(folder, away)) << folder.toStdString();
    undo_.emplace_back(folder, away);
}

void OtherWorkstationView::reach(const QString& folder, const QString& path)
{
    if (mounts()) {
        mountPointMade_ = QDir().mkpath(path);
        ASSERT_TRUE(mountPointMade_ && bindMount(folder, path)) << path.toStdString();
        undo_.emplace_back(path, QString());
        // The shared folder is hidden only after it is bound elsewhere, because binding it after
        // the empty folder covers it would bind the empty folder instead.
        hide(folder);
        return;
    }
    // Without mounts, the shared folder is renamed to the other path, so nothing is left at its
    // own path.
    ASSERT_TRUE(QDir().rename(folder, path)) << path.toStdString();
    undo_.emplace_back(folder, path);
}

} // namespace rova::test
