#pragma once

#include <QString>

/// The messages of the estimate-file readers about files they refuse: damaged, cut short or
/// larger than any estimate. One place for the texts, so every reader says the same.
namespace rova::formats {

/// The file could not be read at all (`cause`: the system's reason).
QString unreadableFileMessage(const QString& cause);
/// The file became shorter while it was read.
QString fileShrankMessage();
/// The file ends in the middle of a record.
QString truncatedRecordMessage(qint64 fileSize, int recordSize);
/// The file ends before the `headerRecords` records every file starts with.
QString truncatedHeaderMessage(qint64 records, int headerRecords);
/// An embedded object claims more bytes than its records carry.
QString objectPastEndMessage(qint64 record, qint64 declared, qint64 carried);
/// The file is larger than any estimate of its format can be.
QString fileTooLargeMessage(qint64 fileSize, qint64 maxSize);

} // namespace rova::formats
