#include "platform/os/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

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

int openForReading(QFile& file)
{
    errno = 0;
    if (file.open(QIODevice::ReadOnly))
        return 0;
    const int error = errno; // before the look at the name below sets its own
    if (QFileInfo(file.fileName()).isDir())
        return EISDIR;
    // Qt asks the system for every other name but an empty one.
    return error != 0 ? error : ENOENT;
}

} // namespace rova::os
