#pragma once

#include <QString>

namespace rova::os {

/// Why a file-system call failed, said for the user: the common causes (no space left, no
/// permission, a read-only file system, missing, a folder where a file is to be written, a
/// failing disk, no file at all, a link that cannot be followed, a name too long, too many
/// files open, no locks) in the program's words, any other in the system's. `error` is the errno
/// value the call left; 0 gives an empty text.
QString fileErrorCause(int error);

/// What the user can do about the cause, said after a refusal of a table or any other file for
/// want of room ("ディスクの空きを増やしてから、やり直してください。"); empty for other causes.
QString fileErrorAdvice(int error);

/// "<path>: <cause>" (the path alone without a cause), the path in the system's notation: every
/// file-system failure the program reports names the path and the cause this way.
QString fileErrorText(const QString& path, int error);

/// "<path>: ﾌｫﾙﾀﾞではありません": a folder's name taken by a file, a link or anything else.
QString notAFolderText(const QString& path);

/// Why a file could not be opened or read for reading, said for the user: fileErrorCause, with
/// a folder given as a file said as such ("ﾌｧｲﾙではなくﾌｫﾙﾀﾞです").
QString readErrorCause(int error);

/// "<path>: <cause>" of readErrorCause.
QString readErrorText(const QString& path, int error);

/// A file larger than any file of its kind: "ﾌｧｲﾙが大きすぎます: <size> ﾊﾞｲﾄあります (<kind>は
/// <maxSize> ﾊﾞｲﾄまで)"; `kind` names the kind of file ("見積ﾌｧｲﾙ", "設定ﾌｧｲﾙ").
QString fileTooLargeCause(qint64 size, const QString& kind, qint64 maxSize);

} // namespace rova::os
