#include "platform/os/fileerror.h"

#include <QDir>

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

} // namespace rova::os
