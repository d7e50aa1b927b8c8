#pragma once

#include "platform/os/savefile.h"

#include <QByteArrayView>
#include <QString>

namespace rova::formats {

/// Writes a record file of the work folder (records back to back, no header) safely: the file
/// is replaced only by commit(), so an operation that fails half-way leaves the previous file
/// as it was. Its names are the program's own, so a link under one is replaced, never followed.
/// Every failure throws RecordFileError.
class RecordFileWriter {
public:
    /// Starts the new content of `path`.
    explicit RecordFileWriter(const QString& path);

    void write(QByteArrayView bytes);
    /// Puts the written content in place of the file.
    void commit();

    /// Replaces `target` by a copy of `source` (safely, in pieces).
    static void copyFile(const QString& source, const QString& target);

private:
    [[noreturn]] void fail() const;

    os::SaveFile file_;
};

} // namespace rova::formats
