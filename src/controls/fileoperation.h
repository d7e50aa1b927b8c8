#pragma once

#include <QFlags>
#include <QObject>
#include <QStringList>

namespace rova::controls {

/// Flags of FileOperation::Options; bit i of the set is flag i.
enum TFileOpFlag : quint16 {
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
Q_DECLARE_FLAGS(TFileOpFlags, TFileOpFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileOpFlags)

/// Shell file operation on lists of paths (copy, delete, rename): the callers fill FromFiles
/// and ToFiles (paths or wildcard patterns, one a line), adjust Options and call Copy,
/// Delete or Rename; the lists and options stay as they are after the call.
///
/// The result is 0 when every file was done and non-zero when any file failed (the
/// operation runs on the desktop's own file functions, which ask nothing). Unless
/// fofNoErrorUI is set, the failures are shown in one error box.
class FileOperation : public QObject {
    Q_OBJECT
public:
    /// Operation codes of Execute.
    enum { FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

    explicit FileOperation(QObject* owner = nullptr);

    QStringList FromFiles;
    QStringList ToFiles;
    TFileOpFlags Options = fofAllowUndo | fofFilesOnly;
    /// Progress title; kept for callers, no progress is shown.
    QString Title;

    int Copy();
    int Delete();
    int Rename();

    /// Runs operation `operation` on the paths of two buffers (each path followed by a NUL,
    /// one more NUL at the end); non-zero when any file failed.
    virtual int Execute(int operation, const QString& from, const QString& to);

    /// A list as a shell buffer: every line followed by a NUL, and one more NUL.
    static QString ToBuffer(const QStringList& lines);
    /// The paths of a shell buffer.
    static QStringList FromBuffer(const QString& buffer);
    /// The shell's flag value of a set of options (fofWantMappingHandle passes nothing).
    static quint16 ShellFlags(TFileOpFlags options);
};

} // namespace rova::controls
