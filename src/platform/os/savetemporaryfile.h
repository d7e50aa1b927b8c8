#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace rova::os {

/// The temporary file of a save (SaveFile): a new file beside the target, with the permissions
/// of the file it replaces, or those of a new file. Where the file system makes one, it is a
/// file without a name (O_TMPFILE), which takes a free name "<target>.XXXXXX" only once it is
/// complete and synced, a moment before it is renamed over the target: a save killed before
/// leaves nothing behind. Elsewhere it is made exclusively under such a name at once. Either
/// way the name is never an existing file and never followed through a link. Its first failed
/// write sticks, so a writer that ignores a failure never gets a shortened file put in place.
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
    /// Flushes, syncs to disk and closes the file, given a free name beside `target` if it
    /// had none (all a full disk or a failing device may refuse): 0, or the errno value of the
    /// step that failed. Done once; putting the file in place afterwards only renames it.
    int finish(const QString& target);
    /// Finishes the file where not yet done, then renames it over `target`, which only then
    /// holds the new content: 0, or the errno value of the step that failed.
    int putInPlace(const QString& target);
    /// The same, except that `target` must be a free name: the file takes it in one step only
    /// where nothing has it, never replacing a file or a link (EEXIST).
    int putInPlaceAsNew(const QString& target);
    /// Closes and removes the file, where it was made and not put in place.
    void discard();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    /// A descriptor of a new file without a name in the folder of `target`; -1 where the file
    /// system makes none.
    static int openUnnamed(const QString& target, mode_t mode);
    /// Makes a new file under a free name beside `target`, its descriptor `fd`: 0, or the
    /// errno value.
    int openNamed(const QString& target, mode_t mode, int& fd);
    /// Calls `make` with free names "<target>.XXXXXX" until one is taken (true): 0, with
    /// name_ that name, or the errno value of the failure (EEXIST after every name tried).
    int takeFreeName(
        const QString& target, const std::function<bool(const QByteArray& name)>& make);
    /// Gives the file without a name a free name beside `target`: 0, or the errno value.
    int giveName(const QString& target);

    /// The file's name on disk; empty while it has none, and once it was put in place.
    QString name_;
    int writeError_ = 0;
    bool finished_ = false;
};

} // namespace rova::os
