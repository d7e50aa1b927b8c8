/*
 * Builds the byte lines of the items text export in CP932. ItemTextWriter checks a fixed layout
 * once, at construction, so line() can rely on the columns fitting the record. line() then picks
 * fixed-length records or tab- or comma-separated lines by the format's kind. Fixed records pad
 * every column and the record itself with blanks and add CR LF only when lineBreak is set.
 * Delimited lines always end with CR LF.
 */
#include "formats/itemtextformat.h"

#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

// CR LF takes two bytes, and those bytes count within recordLength.
constexpr int kLineBreakBytes = 2;

QString tabItem(QString text)
{
    // Each character is replaced rather than removed, so a tab inside a text cannot open an extra
    // column and a line break cannot split the line.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

int usableRecordLength(const ItemTextFormat& format)
{
    // For example, recordLength 128 with lineBreak leaves 126 bytes for the columns.
    return format.lineBreak ? format.recordLength - kLineBreakBytes : format.recordLength;
}

int neededRecordLength(const ItemTextFormat& format)
{
    int sum = 0;
    for (const ItemTextColumn& column : format.columns)
        sum += column.bytes;
    return sum;
}

QString csvItem(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r')
        && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled: a"b becomes "a""b".
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

ItemTextWriter::ItemTextWriter(ItemTextFormat format)
    : format_(std::move(format))
{
    // Only fixed layouts have byte widths to check.
    if (format_.kind != ItemTextKind::Fixed)
        return;
    const int needed = neededRecordLength(format_);
    const int usable = usableRecordLength(format_);
    // Checked here so that fixedRecord never meets a layout wider than its record.
    if (needed > usable)
        throw ItemTextError(u"項目のﾊﾞｲﾄ数の合計 "_s + QString::number(needed) + u" がﾚｺｰﾄﾞ長 "_s
            + QString::number(usable) + u" ﾊﾞｲﾄを超えています"_s);
}

QByteArray ItemTextWriter::line(const QStringList& texts, const QString& itemCode) const
{
    return format_.kind == ItemTextKind::Fixed ? fixedRecord(texts, itemCode)
                                               : delimitedLine(texts);
}

QByteArray ItemTextWriter::fixedRecord(const QStringList& texts, const QString& itemCode) const
{
    QByteArray record;
    record.reserve(format_.recordLength);
    for (qsizetype i = 0; i < format_.columns.size(); ++i) {
        const ItemTextColumn& column = format_.columns[i];
        // Columns with no text given are written as blanks.
        const QString text = i < texts.size() ? texts[i] : QString();
        QByteArray bytes = text::toCp932(text);
        // Compares CP932 bytes, not characters: a double-byte character counts as 2.
        if (bytes.size() > column.bytes) {
            if (column.numeric)
                throw ItemTextError(u"ｺｰﾄﾞ "_s + itemCode + u" の"_s + column.title + u" "_s + text
                    + u" は "_s + QString::number(column.bytes) + u" ﾊﾞｲﾄに入りません"_s);
            // Cut between characters: half a double-byte character would make the record
            // unreadable, to the import among others; the blank pads the field.
            bytes = text::toCp932(text::cutAtCharBoundary(text, column.bytes));
        }
        record += bytes;
        // Pads to the column width; for example, a 3-byte text in a 10-byte column gets 7 blanks.
        record.append(column.bytes - bytes.size(), ' ');
    }
    // Every column took exactly its width, and the constructor ensured the widths fit the usable
    // length, so these blanks fill the rest of the record.
    record.append(usableRecordLength(format_) - record.size(), ' ');
    if (format_.lineBreak)
        record += "\r\n";
    return record;
}

QByteArray ItemTextWriter::delimitedLine(const QStringList& texts) const
{
    QStringList items;
    items.reserve(texts.size());
    for (const QString& text : texts)
        items << (format_.kind == ItemTextKind::Tab ? tabItem(text) : csvItem(text));
    // The line is joined first and then converted; the line break here is independent of
    // lineBreak, which applies only to fixed records.
    return text::toCp932(items.join(format_.kind == ItemTextKind::Tab ? u'\t' : u',')) + "\r\n";
}

} // namespace rova::formats
