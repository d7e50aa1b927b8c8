#pragma once

#include <QString>

/// The messages of the estimate-file readers about files they refuse (damaged, cut short,
/// larger than any estimate, a picture too large) and of the writers about a picture too large
/// to save. One place for the texts, so every reader and writer says the same.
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
/// Record `record` (from 0) is a header record after the first one.
QString repeatedHeaderMessage(qint64 record);
/// Record `record` holds work item `kouNo`, which an earlier record held already.
QString repeatedWorkItemMessage(qint64 record, qint64 kouNo);
/// Record `record` holds the line `gyoNo` of work item `kouNo`, which an earlier record held.
QString repeatedLineMessage(qint64 record, qint64 kouNo, qint64 gyoNo);
/// The picture starting at record `record` claims `declared` bytes, less than one; `line`
/// names the line it belongs to, empty when it follows no line.
QString badPictureSizeMessage(qint64 record, const QString& line, qint64 declared);
/// The picture starting at record `record` is larger than a picture may be; `line` names the
/// line it belongs to ("工事項目 1 の 3 行目"), empty when it follows no line.
QString pictureTooLargeMessage(qint64 record, const QString& line, qint64 declared, qint64 maxSize);
/// Record `record` holds a value the work tables cannot take (`cause`: the value and why).
QString badValueMessage(qint64 record, const QString& cause);
/// A picture of `size` bytes of `line` is larger than a file may carry: a writer refuses it.
QString unsavablePictureMessage(const QString& line, qint64 size, qint64 maxSize);
/// "工事項目 `kouNo` の `gyoNo` 行目": a line as the messages name it.
QString lineName(qint64 kouNo, qint64 gyoNo);

} // namespace rova::formats
