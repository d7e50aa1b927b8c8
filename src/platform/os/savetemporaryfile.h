#pragma once

#include <QFile>
#include <QString>

namespace rova::os {

/// The temporary file of a save (SaveFile): a new file beside the target, made exclusively
/// under a free name "<target>.XXXXXX" (never an existing file, never through a link), with
/// the permissions of the file it replaces, or those of a new file. Its first failed write
/// sticks, so a writer that ignores a failure never gets a shortened file put in place.
class SaveTemporaryFile : public QFile {
public:
    SaveTemporaryFile() = default;
    /// Closes and removes the file unless it was put in place.
    ~SaveTemporaryFile() override;
    SaveTemporaryFile(const SaveTemporaryFile&) = delete;
    SaveTemporaryFile& operator=(const SaveTemporaryFile&) = delete;

    /// Makes the file beside `target`: 0, or the errno value that says why not. A target that
    /// is a folder (EISDIR), no file at all (a pipe, a device, a socket: ENODEV) or a file
    /// this user may not write is refused; a link in its place is replaced later, never
    /// followed.
    int create(const QString& target);
    /// The errno value of the first write that failed (EIO where the system named none); 0
    /// while every write succeeded.
    int writeError() const { return writeError_; }
    /// Flushes, syncs to disk and closes the file, then renames it over `target`, which only
    /// then holds the new content: 0, or the errno value of the step that failed.
    int putInPlace(const QString& target);
    /// Closes and removes the file, where it was made and not put in place.
    void discard();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool made_ = false;
    int writeError_ = 0;
};

} // namespace rova::os
