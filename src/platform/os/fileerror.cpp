/*
 * Turns an errno value into the text the user sees: fileErrorCause gives fixed texts for common
 * causes and the system's own message for any other, and the other functions build path-and-cause
 * messages on top of it.
 */
#include "platform/os/fileerror.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace rova::os {

QString fileErrorCause(int error)
{
    switch (error) {
    // No recorded error gives an empty cause, so fileErrorText then shows the path alone.
    case 0:
        return {};
    case ENOSPC:
    // A quota that has run out reads to the user the same as a full disk.
    case EDQUOT:
        return QStringLiteral("ディスクの空き領域が足りません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case EROFS:
        return QStringLiteral("読み取り専用のﾄﾞﾗｲﾌﾞにあります");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません");
    case EISDIR:
        return QStringLiteral("同じ名前のﾌｫﾙﾀﾞがあります");
    case EFBIG:
        return QStringLiteral("ﾌｧｲﾙが大きすぎます");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("ﾌｧｲﾙではありません");
    case ELOOP:
        return QStringLiteral("ﾘﾝｸがたどれません");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているﾌｧｲﾙが多すぎます");
    case ENOLCK:
        return QStringLiteral("ﾌｧｲﾙをﾛｯｸできません");
    default:
        // Any value not listed falls back to the C library's message, decoded from the local 8-bit
        // encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString fileErrorAdvice(int error)
{
    // Only the two no-room causes get advice, matching the first case of fileErrorCause.
    return error == ENOSPC || error == EDQUOT
        ? QStringLiteral("ディスクの空きを増やしてから、やり直してください。")
        : QString();
}

QString fileErrorText(const QString& path, int error)
{
    const QString cause = fileErrorCause(error);
    const QString where = QDir::toNativeSeparators(path);
    // With error 0 the cause is empty and the result is just the native path, with no colon.
    return cause.isEmpty() ? where : where + QStringLiteral(": ") + cause;
}

QString notAFolderText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ﾌｫﾙﾀﾞではありません");
}

QString readErrorCause(int error)
{
    // fileErrorCause says EISDIR as a write meets it: a folder where a file is to be made.
    if (error == EISDIR)
        return QStringLiteral("ﾌｧｲﾙではなくﾌｫﾙﾀﾞです");
    return fileErrorCause(error);
}

QString readErrorText(const QString& path, int error)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + readErrorCause(error);
}

QString fileTooLargeCause(qint64 size, const QString& kind, qint64 maxSize)
{
    return QStringLiteral("ﾌｧｲﾙが大きすぎます: %1 ﾊﾞｲﾄあります (%2は %3 ﾊﾞｲﾄまで)")
        .arg(size)
        .arg(kind)
        .arg(maxSize);
}

} // namespace rova::os
