#pragma once

#include <QFile>
#include <QString>

#include <optional>

namespace rova::os {

/// The largest file a reader takes of its kind, and the name its refusal gives the kind.
struct ReadLimit {
    const char* kind = nullptr; ///< UTF-8, "設定ﾌｧｲﾙ"; null with no bound
    qint64 maxBytes = -1; ///< -1: no bound (a reader that checks the size itself)
};

/// The settings files (the INI file, the registry's file, the *.dat files of the dialogs and
/// exports, the estimate tool's --options and --settings): 16 MiB, where real ones hold a few
/// kilobytes (a price book's conversion table some hundred rows).
inline constexpr ReadLimit kSettingsFileLimit{"設定ﾌｧｲﾙ", 16 * 1024 * 1024};

/// Why `path` is no file to read, without opening it: 0 for a regular file (a link is
/// followed); else the errno value: EISDIR for a folder, ENODEV for a pipe, a socket or a
/// device, ENOENT, ELOOP, ENAMETOOLONG, EACCES as the system says them.
int regularFileError(const QString& path);

/// A file opened for reading only when it is a regular file (a link followed) no larger than
/// its kind's limit: a pipe would wait for a writer for ever, a device such as /dev/zero never
/// ends and a folder is no file, so neither is opened. Every reader of a file the user names
/// or a folder holds opens it this way.
class ReadableFile {
public:
    explicit ReadableFile(const QString& path, ReadLimit limit = {});

    /// Opens the file for reading (`extra`: Unbuffered, Text); false with cause() set when it
    /// cannot be or is refused.
    bool open(QIODevice::OpenMode extra = {});
    /// The open failed because nothing has the file's name.
    bool missing() const;
    /// The open refused the name as no file of its kind: no regular file (a pipe, a device, a
    /// folder) or larger than its kind's limit. A reader that lists files passes over it.
    bool noFileOfItsKind() const;
    QFile& file() { return file_; }
    const QString& path() const { return path_; }

    /// The whole file, opened first when it is not open yet; nothing, with cause() set, when
    /// it cannot be opened or read or grew past its limit while it was read.
    std::optional<QByteArray> readAll();

    /// Takes note that a read of file() failed, so that cause() and errorText() say why: the
    /// errno value the read left (clear errno before the read), an input/output error when it
    /// left none.
    void noteReadFailure();

    /// Why the open or the last read failed, in the program's words.
    QString cause() const;
    /// "<path>: <cause>", the path in the system's notation.
    QString errorText() const;

private:
    bool refuse(int error);

    QString path_;
    QFile file_;
    ReadLimit limit_;
    int error_ = 0;
    qint64 tooLargeSize_ = 0;
};

/// The whole of the file `path` when one has that name: nothing when none has; throws
/// std::runtime_error with "<path>: <cause>" when it is no regular file, is larger than
/// `limit` or cannot be read.
std::optional<QByteArray> readFileIfExists(const QString& path, ReadLimit limit);

} // namespace rova::os
