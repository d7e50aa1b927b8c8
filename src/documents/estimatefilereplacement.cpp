#include "documents/estimatefilereplacement.h"

#include "platform/os/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rova::documents {

namespace {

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
        QStringLiteral(
            "修正前ファイルのファイル名の変更に失敗しました。同じ名前のファイルが存在します。\r\n"),
        QStringLiteral("修正前ファイルのファイル名の変更に失敗しました。"),
        QStringLiteral("古いファイルを削除できませんでした。"),
        QStringLiteral("ファイル名の変更に失敗しました。"),
    };
}

ReplacementMessages ReplacementMessages::forSaveAs()
{
    return {
        QStringLiteral("ファイルの保存に失敗しました。ワークファイルを作成できませんでした。"),
        QStringLiteral(
            "上書前ファイルのファイル名の変更に失敗しました。同じ名前のファイルが存在します。\r\n"),
        QStringLiteral("上書前ファイルのファイル名の変更に失敗しました。"),
        QStringLiteral("古いファイルを削除できませんでした。"),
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

QString EstimateFileReplacement::previousFileOf(const QString& target)
{
    return besideTarget(target, QStringLiteral("~=変更前_"));
}

QString EstimateFileReplacement::workFile() const
{
    return workFileOf(target_);
}

QString EstimateFileReplacement::previousFile() const
{
    return previousFileOf(target_);
}

std::optional<QString> EstimateFileReplacement::replace() const
{
    const QFileInfo work(workFile());
    if (!work.isFile() || work.size() == 0)
        return messages_.emptyWorkFile;
    if (QFileInfo::exists(target_)) {
        if (std::optional<QString> failure = putPreviousAside())
            return failure;
    }
    if (!renameOver(workFile(), target_))
        return messages_.workFileNotRenamed;
    syncFolderOf(target_);
    return std::nullopt;
}

std::optional<QString> EstimateFileReplacement::putPreviousAside() const
{
    const QString previous = previousFile();
    if (QFileInfo::exists(previous))
        return messages_.previousNameTaken + previous;
    if (!QFileInfo(target_).isFile() || !QFile::copy(target_, previous))
        return messages_.previousNotKept;
    if (!os::allSucceeded(os::Shell::moveToTrash({previous})))
        return messages_.previousNotRemoved;
    return std::nullopt;
}

} // namespace rova::documents
