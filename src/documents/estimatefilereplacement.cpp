#include "documents/estimatefilereplacement.h"

#include "platform/os/numberedname.h"
#include "platform/os/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rova::documents {

namespace {

/// Backup names tried for one target before the save gives up.
constexpr int kMostBackupNames = 10000;

QString besideTarget(const QString& target, const QString& prefix)
{
    const QFileInfo info(target);
    return info.dir().filePath(prefix + info.fileName());
}

/// Makes a finished rename durable: syncs the folder that holds the file.
void syncFolderOf(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

/// Replaces `to` by `from` in one step (rename over an existing file).
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

ReplacementMessages ReplacementMessages::forSave()
{
    return {
        QStringLiteral("ファイルの上書きに失敗しました。ワークファイルを作成できませんでした。"),
        QStringLiteral("修正前ファイルのファイル名の変更に失敗しました。"),
        QStringLiteral("ファイル名の変更に失敗しました。"),
    };
}

ReplacementMessages ReplacementMessages::forSaveAs()
{
    return {
        QStringLiteral("ファイルの保存に失敗しました。ワークファイルを作成できませんでした。"),
        QStringLiteral("上書前ファイルのファイル名の変更に失敗しました。"),
        QStringLiteral("ファイル名の変更に失敗しました。"),
    };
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
    if (!work.isFile() || work.size() == 0)
        return {ReplacementResult::Failed, messages_.emptyWorkFile};
    ReplacementResult result{ReplacementResult::Replaced, {}};
    QString keptBeside;
    if (QFileInfo::exists(target_)) {
        result = putPreviousAside(keptBeside);
        if (!result.replaced())
            return result;
    }
    if (!renameOver(workFile(), target_)) {
        // The target is untouched: a copy of it kept beside it goes again.
        if (!keptBeside.isEmpty())
            QFile::remove(keptBeside);
        return {ReplacementResult::Failed, messages_.workFileNotRenamed};
    }
    syncFolderOf(target_);
    return result;
}

QString EstimateFileReplacement::previousKeptMessage(const QString& previous, const QString& why)
{
    return QStringLiteral(
               "古いﾌｧｲﾙをごみ箱に移せませんでした。変更前の内容は次のﾌｧｲﾙに残してあります。\r\n")
        + previous + QStringLiteral("\r\n(") + why + QStringLiteral(")");
}

// The previous content is copied to its backup name, and the copy goes to the trash; where no
// trash takes it, it stays there.
ReplacementResult EstimateFileReplacement::putPreviousAside(QString& keptBeside) const
{
    const QString previous = copyUnderFreeBackupName();
    if (previous.isEmpty())
        return {ReplacementResult::Failed, messages_.previousNotKept};
    const os::FileResults trashed = os::Shell::moveToTrash({previous});
    if (os::allSucceeded(trashed))
        return {ReplacementResult::Replaced, {}};
    keptBeside = previous;
    return {ReplacementResult::PreviousKept,
        previousKeptMessage(previous, trashed.isEmpty() ? QString() : trashed.front().error)};
}

QString EstimateFileReplacement::copyUnderFreeBackupName() const
{
    if (!QFileInfo(target_).isFile())
        return {};
    for (int n = 1; n <= kMostBackupNames; ++n) {
        const QString previous = previousFileOf(target_, n);
        const QFileInfo taken(previous);
        if (taken.exists() || taken.isSymLink()) // a link could lead the copy anywhere
            continue;
        return QFile::copy(target_, previous) ? previous : QString();
    }
    return {};
}

} // namespace rova::documents
