/*
 * Puts a newly written work file in place of a target file without the target name ever going
 * missing. replace refuses a work file that is not a non-empty plain file. It then copies the
 * current target to the first free backup name and hands that copy to the trash. Only after that
 * does it rename the work file over the target and sync the folder. Every failure goes through
 * failed, which removes the work file. ReplacementMessages supplies each command's wording, and
 * previousKeptMessage words the case where the backup stays beside the target.
 */
#include "documents/estimatefilereplacement.h"

#include "platform/os/fileerror.h"
#include "platform/os/newfilecopy.h"
#include "platform/os/numberedname.h"
#include "platform/os/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rova::documents {

namespace {

/// Backup names tried for one target before the save gives up.
constexpr int kMostBackupNames = 10000;

// Only the file name is prefixed, not the path: for "/d/a.qi6" and prefix "~=" the result is
// "/d/~=a.qi6".
QString besideTarget(const QString& target, const QString& prefix)
{
    const QFileInfo info(target);
    return info.dir().filePath(prefix + info.fileName());
}

/// Makes a finished rename durable: syncs the folder that holds the file.
void syncFolderOf(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // O_DIRECTORY makes open fail on anything but a folder; a folder that cannot be opened just
    // skips the sync, since the rename has already happened.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

/// Replaces `to` by `from` in one step (rename over an existing file).
bool renameOver(const QString& from, const QString& to)
{
    // A POSIX rename replaces an existing destination in one step, so the target name never goes
    // missing; both names lie in the same folder.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

ReplacementMessages ReplacementMessages::forSave()
{
    return {
        QStringLiteral("ファイルの上書きに失敗しました。ワークファイルを作成できませんでした。"),
        QStringLiteral("修正前ファイルのコピーに失敗しました。"),
        QStringLiteral("ファイル名の変更に失敗しました。"),
    };
}

ReplacementMessages ReplacementMessages::forSaveAs()
{
    return {
        QStringLiteral("ファイルの保存に失敗しました。ワークファイルを作成できませんでした。"),
        QStringLiteral("上書前ファイルのコピーに失敗しました。"),
        QStringLiteral("ファイル名の変更に失敗しました。"),
    };
}

QString ReplacementMessages::withCause(const QString& message, const QString& cause)
{
    // An empty cause returns the message unchanged; otherwise the cause follows after CRLF on a
    // line of its own.
    return cause.isEmpty() ? message : message + QStringLiteral("\r\n") + cause;
}

EstimateFileReplacement::EstimateFileReplacement(
    const QString& target, ReplacementMessages messages)
    : target_(target)
    , messages_(std::move(messages))
{
}

QString EstimateFileReplacement::workFileOf(const QString& target)
{
    return besideTarget(target, QStringLiteral("~="));
}

QString EstimateFileReplacement::previousFileOf(const QString& target, int n)
{
    const QFileInfo info(target);
    // The numbered name is built first and then prefixed, so the number stays inside "~=変更前_" +
    // name rather than before the prefix.
    return besideTarget(
        info.dir().filePath(os::numberedFileName(info.fileName(), n)), QStringLiteral("~=変更前_"));
}

QString EstimateFileReplacement::workFile() const
{
    return workFileOf(target_);
}

ReplacementResult EstimateFileReplacement::replace() const
{
    const QFileInfo work(workFile());
    // A link, a folder, a missing or a zero-length work file is refused before the target is
    // touched.
    if (work.isSymLink() || !work.isFile() || work.size() == 0)
        return failed(messages_.emptyWorkFile);
    ReplacementResult result{ReplacementResult::Replaced, {}};
    QString keptBeside;
    // A target that does not exist yet needs no backup, and the result stays Replaced.
    if (QFileInfo::exists(target_)) {
        result = putPreviousAside(keptBeside);
        if (!result.replaced())
            return failed(result.message);
    }
    if (!renameOver(workFile(), target_)) {
        // errno is read at once, before QFile::remove can overwrite it.
        const int cause = errno;
        // The target is untouched: a copy of it kept beside it goes again.
        if (!keptBeside.isEmpty())
            QFile::remove(keptBeside);
        return failed(ReplacementMessages::withCause(
            messages_.workFileNotRenamed, os::fileErrorText(target_, cause)));
    }
    // The result returned here still carries PreviousKept and its message when the backup stayed
    // beside the target.
    syncFolderOf(target_);
    return result;
}

ReplacementResult EstimateFileReplacement::failed(const QString& message) const
{
    QFile::remove(workFile()); // a link goes itself, never the file it names
    return {ReplacementResult::Failed, message};
}

QString EstimateFileReplacement::previousKeptMessage(
    const QString& target, const QString& previous, const QString& why)
{
    const QString previousPath = QDir::toNativeSeparators(previous);
    QString cause = why;
    // The trash's reason may begin with the backup's path and ": "; that is cut, because the
    // message names the path on a line of its own. "/d/~=変更前_a.qi6: x" becomes "x".
    if (cause.startsWith(previousPath + QStringLiteral(": ")))
        cause.remove(0, previousPath.size() + 2);
    return QStringLiteral("ﾌｧｲﾙ %1 を保存しました。\r\n"
                          "古いﾌｧｲﾙをごみ箱に移せませんでした%2。\r\n"
                          "変更前の内容は次のﾌｧｲﾙに残してあります。\r\n%3")
        .arg(QDir::toNativeSeparators(target),
            cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause), previousPath);
}

// The previous content is copied to its backup name, and the copy goes to the trash; where no
// trash takes it, it stays there.
ReplacementResult EstimateFileReplacement::putPreviousAside(QString& keptBeside) const
{
    QString why;
    const QString previous = copyUnderFreeBackupName(why);
    if (previous.isEmpty())
        return {ReplacementResult::Failed,
            ReplacementMessages::withCause(messages_.previousNotKept, why)};
    // Anything short of every entry succeeding keeps the backup beside the target; the first
    // entry's error becomes the cause, and an empty result gives none.
    const os::FileResults trashed = os::Shell::moveToTrash({previous});
    if (os::allSucceeded(trashed))
        return {ReplacementResult::Replaced, {}};
    keptBeside = previous;
    return {ReplacementResult::PreviousKept,
        previousKeptMessage(
            target_, previous, trashed.isEmpty() ? QString() : trashed.front().error)};
}

QString EstimateFileReplacement::copyUnderFreeBackupName(QString& why) const
{
    // Names are tried from n = 1 upward, and the first copy that succeeds ends the search.
    for (int n = 1; n <= kMostBackupNames; ++n) {
        const QString previous = previousFileOf(target_, n);
        const os::NewFileCopy copy = os::copyToNewFile(target_, previous);
        if (copy.copied())
            return previous;
        // Only EEXIST on the backup name itself means that name is taken; any other error, or one
        // on another file such as the target, ends the search with that cause.
        if (copy.error != EEXIST || copy.failedFile != previous) {
            why = copy.errorText();
            return {};
        }
    }
    // Once all 10000 names are taken, the failure is reported as EEXIST on the last name tried.
    why = os::fileErrorText(previousFileOf(target_, kMostBackupNames), EEXIST);
    return {};
}

} // namespace rova::documents
