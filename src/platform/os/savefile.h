#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace rova::os {

class SaveTemporaryFile;

/// Saves a file safely: everything goes to a temporary file in the target's folder, made
/// exclusively under a new name (never an existing file, never through a link), which is
/// flushed to disk and renamed into place only when every write and the close succeeded. Any
/// failure leaves the previous file untouched, removes the temporary file and says why in
/// errorString(). A link under the target's name is followed or replaced as the writer says
/// (LinkAtTarget). A folder, a pipe, a device or a socket in the target's place, or at the
/// end of its links, is refused, as is a file this user may not write. One class for
/// estimates, backups, exports and settings files; writers never open a target directly.
class SaveFile {
public:
    /// What a save does with a symbolic link under the target's name.
    enum class LinkAtTarget {
        /// The file at the end of its links is replaced (the temporary file is made beside
        /// it) and the link stays: a name the user chose or keeps (the INI file, a settings
        /// file, an export), which a user links on purpose.
        Followed,
        /// The link itself is replaced and what it leads to stays as it was: a name the
        /// program makes up (an estimate's work file, a temporary or backup copy, a file of
        /// the work folder), where a link was planted by someone else.
        Replaced,
    };

    explicit SaveFile(const QString& fileName, LinkAtTarget link = LinkAtTarget::Followed);
    /// Discards the temporary file unless commit() succeeded.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    /// Creates the temporary file; false when the folder cannot take it or the target cannot
    /// be replaced.
    bool open();
    /// The temporary file, for writers that stream into a QIODevice. Its first failed write
    /// sticks: every later write and commit() fail too.
    QIODevice& device();
    /// Appends bytes; false on a write error (later writes and commit() then fail too). Once a
    /// few hundred kilobytes have come, the kernel is asked to start writing them out, so the
    /// flush of a large file at commit() finds most of it on disk already.
    bool write(QByteArrayView bytes);
    /// Flushes the temporary file to disk and closes it: every step a full disk or a failing
    /// device may refuse. A commit afterwards only renames it into place.
    bool finish();
    /// Finishes the file where not yet done and renames it into place. The blocks of a large
    /// file it replaces are released after the rename on a short-lived thread instead of here.
    bool commit();
    /// Abandons the save: the temporary file is removed, the target stays as it was.
    void cancel();

    QString fileName() const { return fileName_; }
    QString errorString() const { return error_; }
    /// The errno value of the failure (EIO where the failed call told none); 0 while nothing
    /// failed.
    int systemError() const { return systemError_; }

    /// Saves `bytes` as the whole content of `fileName`; on failure `error` gets the reason.
    static bool writeFile(const QString& fileName, QByteArrayView bytes, QString* error = nullptr);
    /// Saves a copy of the finished file `source` (one a library wrote elsewhere) as
    /// `fileName`, a bounded chunk at a time; on failure `error` gets the reason, naming
    /// `fileName` only.
    static bool copyFile(const QString& source, const QString& fileName, QString* error = nullptr);

private:
    /// Records the failure of `action` with the errno value the failed call left (0: none
    /// told, said as an input/output error).
    bool fail(const QString& action, int error);
    void startWriteback();

    QString fileName_;
    LinkAtTarget link_;
    /// The file the save replaces: fileName_, or the end of its links where they are followed.
    QString target_;
    std::unique_ptr<SaveTemporaryFile> file_;
    QString error_;
    int systemError_ = 0;
    qint64 written_ = 0;
    qint64 writebackStarted_ = 0;
    bool finished_ = false;
};

} // namespace rova::os
