#include "formats/damagedfile.h"

namespace rova::formats {

QString unreadableFileMessage(const QString& cause)
{
    return QStringLiteral("ﾌｧｲﾙを読めません: %1").arg(cause);
}

QString fileShrankMessage()
{
    return QStringLiteral("ﾌｧｲﾙが読んでいる間に短くなりました");
}

QString truncatedRecordMessage(qint64 fileSize, int recordSize)
{
    return QStringLiteral("ﾌｧｲﾙが途中で切れています: 最後のﾚｺｰﾄﾞが %1 ﾊﾞｲﾄしかありません"
                          " (ﾚｺｰﾄﾞは %2 ﾊﾞｲﾄ、ﾌｧｲﾙは %3 ﾊﾞｲﾄ)")
        .arg(fileSize % recordSize)
        .arg(recordSize)
        .arg(fileSize);
}

QString truncatedHeaderMessage(qint64 records, int headerRecords)
{
    return QStringLiteral(
        "ﾌｧｲﾙが途中で切れています: 見出しの %1 ﾚｺｰﾄﾞのうち %2 ﾚｺｰﾄﾞしかありません")
        .arg(headerRecords)
        .arg(records);
}

QString objectPastEndMessage(qint64 record, qint64 declared, qint64 carried)
{
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の埋め込みﾃﾞｰﾀは %2 ﾊﾞｲﾄとありますが、"
                          "%3 ﾊﾞｲﾄしかありません")
        .arg(record + 1)
        .arg(declared)
        .arg(carried);
}

QString fileTooLargeMessage(qint64 fileSize, qint64 maxSize)
{
    return QStringLiteral("ﾌｧｲﾙが大きすぎます: %1 ﾊﾞｲﾄあります (見積ﾌｧｲﾙは %2 ﾊﾞｲﾄまで)")
        .arg(fileSize)
        .arg(maxSize);
}

} // namespace rova::formats
