/*
 * Builds the Japanese messages for rejected or unsavable files from their numbers. Record
 * arguments are counted from 0 and shown from 1, so record 0 prints as 1. The repeated-line and
 * picture messages name a line in lineName's wording, so every message describes a line the same
 * way.
 */
#include "formats/damagedfile.h"

#include "platform/os/fileerror.h"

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
    // The last record's length is the remainder. A 500-byte file of 220-byte records reports 60,
    // then 220, then 500.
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
    // The size wording comes from os::fileTooLargeCause, which is given this format's file name to
    // show.
    return os::fileTooLargeCause(fileSize, QStringLiteral("見積ﾌｧｲﾙ"), maxSize);
}

QString repeatedHeaderMessage(qint64 record)
{
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目は2つ目の見出しﾚｺｰﾄﾞです").arg(record + 1);
}

QString repeatedWorkItemMessage(qint64 record, qint64 kouNo)
{
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の工事項目 %2 は前のﾚｺｰﾄﾞにもあります")
        .arg(record + 1)
        .arg(kouNo);
}

QString repeatedLineMessage(qint64 record, qint64 kouNo, qint64 gyoNo)
{
    // The line is named through lineName, so this message matches the picture messages that take
    // the same text.
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の明細 (%2) は前のﾚｺｰﾄﾞにもあります")
        .arg(record + 1)
        .arg(lineName(kouNo, gyoNo));
}

namespace {

/// " (工事項目 1 の 3 行目の明細) ", the line a picture belongs to; empty for no line.
QString pictureLine(const QString& line)
{
    // An empty line name drops the parenthesised part entirely, for a picture that follows no
    // line.
    return line.isEmpty() ? QString() : QStringLiteral(" (%1の明細) ").arg(line);
}

} // namespace

QString badPictureSizeMessage(qint64 record, const QString& line, qint64 declared)
{
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の画像%2の大きさ %3 ﾊﾞｲﾄは正しくありません")
        .arg(record + 1)
        .arg(pictureLine(line))
        .arg(declared);
}

QString pictureTooLargeMessage(qint64 record, const QString& line, qint64 declared, qint64 maxSize)
{
    return QStringLiteral("%1 ﾚｺｰﾄﾞ目の画像%2が大きすぎます: %3 ﾊﾞｲﾄあります (画像は %4 ﾊﾞｲﾄまで)")
        .arg(record + 1)
        .arg(pictureLine(line))
        .arg(declared)
        .arg(maxSize);
}

QString badValueMessage(qint64 record, const QString& cause)
{
    return QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の値が正しくありません (%2)")
        .arg(record + 1)
        .arg(cause);
}

QString unsavablePictureMessage(const QString& line, qint64 size, qint64 maxSize)
{
    // Unlike the reader messages, this one carries no record number, only the line as lineName
    // would give it.
    return QStringLiteral("%1の明細の画像が大きすぎて保存できません: %2 ﾊﾞｲﾄあります (画像は %3 ﾊﾞｲﾄまで)")
        .arg(line)
        .arg(size)
        .arg(maxSize);
}

QString lineName(qint64 kouNo, qint64 gyoNo)
{
    return QStringLiteral("工事項目 %1 の %2 行目").arg(kouNo).arg(gyoNo);
}

} // namespace rova::formats
