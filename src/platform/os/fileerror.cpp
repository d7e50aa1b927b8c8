#include "platform/os/fileerror.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace rova::os {

QString fileErrorCause(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き領域が足りません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case EROFS:
        return QStringLiteral("読み取り専用のため書き込めません");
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
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString fileErrorText(const QString& path, int error)
{
    const QString cause = fileErrorCause(error);
    const QString where = QDir::toNativeSeparators(path);
    return cause.isEmpty() ? where : where + QStringLiteral(": ") + cause;
}

QString notAFolderText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ﾌｫﾙﾀﾞではありません");
}

int openForReading(QFile& file)
{
    // Only a regular file is opened: Qt refuses a folder without asking the system, and
    // opening a pipe would wait for a writer (a socket or a device is no file to read either).
    struct stat info { };
    if (::stat(QFile::encodeName(file.fileName()).constData(), &info) == 0
        && !S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
    errno = 0;
    if (file.open(QIODevice::ReadOnly))
        return 0;
    // Qt asks the system for every name but an empty one.
    return errno != 0 ? errno : ENOENT;
}

} // namespace rova::os
