#pragma once

#include <QFlags>
#include <QObject>
#include <QStringList>

namespace rova::controls {

/// Flags of FileOperation::options(); bit i of the set is flag i.
enum FileOperationFlag : quint16 {
    fofMultiDestFiles = 0x1,
    fofConfirmMouse = 0x2,
    fofSilent = 0x4,
    fofRenameOnCollision = 0x8,
    fofNoConfirmation = 0x10,
    fofWantMappingHandle = 0x20, ///< passes nothing to the shell
    fofAllowUndo = 0x40, ///< deleting moves the files to the trash
    fofFilesOnly = 0x80,
    fofSimpleProgress = 0x100,
    fofNoConfirmMkdir = 0x200,
    fofNoErrorUI = 0x400, ///< failures are not shown, only returned
};
Q_DECLARE_FLAGS(FileOperationFlags, FileOperationFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileOperationFlags)

/// Shell file operation on lists of paths (copy, delete, rename): the callers set the sources
/// and targets (paths or wildcard patterns, one an entry), adjust the options and call Copy,
/// Delete or Rename; the lists and options stay as they are after the call.
///
/// The result is 0 when every file was done and non-zero when any file failed (the
/// operation runs on the desktop's own file functions, which ask nothing). Unless
/// fofNoErrorUI is set, the failures are shown in one error box.
class FileOperation : public QObject {
    Q_OBJECT
public:
    /// The operations of Execute, numbered as the shell numbers them.
    enum class Operation { Copy = 2, Delete = 3, Rename = 4 };

    explicit FileOperation(QObject* owner = nullptr);

    /// The paths or patterns worked on (FromFiles).
    const QStringList& sources() const { return sources_; }
    void setSources(const QStringList& paths) { sources_ = paths; }
    /// The target folder of a copy, or the new names of a rename (ToFiles).
    const QStringList& targets() const { return targets_; }
    void setTargets(const QStringList& paths) { targets_ = paths; }
    FileOperationFlags options() const { return options_; }
    void setOptions(FileOperationFlags options) { options_ = options; }
    /// Progress title; kept for callers, no progress is shown.
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    int Copy();
    int Delete();
    int Rename();

    /// Runs operation `operation` on the paths of two buffers (each path followed by a NUL,
    /// one more NUL at the end); non-zero when any file failed.
    virtual int Execute(Operation operation, const QString& from, const QString& to);

    /// A list as a shell buffer: every line followed by a NUL, and one more NUL.
    static QString ToBuffer(const QStringList& lines);
    /// The paths of a shell buffer.
    static QStringList FromBuffer(const QString& buffer);
    /// The shell's flag value of a set of options (fofWantMappingHandle passes nothing).
    static quint16 ShellFlags(FileOperationFlags options);

private:
    QStringList sources_;
    QStringList targets_;
    FileOperationFlags options_ = fofAllowUndo | fofFilesOnly;
    QString title_;
};

} // namespace rova::controls
