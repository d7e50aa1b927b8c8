#pragma once

#include "platform/os/savefile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace rova::formats {

/// Writes a record file of the work folder (records back to back, no header) safely: the file
/// is replaced only by commit(), so an operation that fails half-way leaves the previous file
/// as it was. Its names are the program's own, so a link under one is replaced, never followed.
/// Every failure throws RecordFileError.
class RecordFileWriter {
public:
    /// Starts the new content of `path`.
    explicit RecordFileWriter(const QString& path);
    /// Starts the same new content for each of `paths` (a redo file and the undo file it
    /// becomes).
    explicit RecordFileWriter(const QStringList& paths);
    ~RecordFileWriter();

    void write(QByteArrayView bytes);
    /// Makes the written content whole on disk: every step a full disk may refuse, so that a
    /// commit afterwards only renames.
    void finish();
    /// Puts the written content in place of the file (of each file).
    void commit();

private:
    [[noreturn]] void fail(const os::SaveFile& file) const;

    std::vector<std::unique_ptr<os::SaveFile>> files_;
};

} // namespace rova::formats
