#include "formats/itemtextrecords.h"

#include "platform/text/cp932.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

constexpr int kPreviewLines = 5;
constexpr int kCrLfBytes = 2;
constexpr int kLfBytes = 1;
constexpr int kInformationDivisor = 128;

QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0;
    // Only spaces are trimmed; tabs and other white space stay.
    while (start < text.size() && text[start] == u' ')
        ++start;
    return trimmedRight(text.mid(start));
}

/// Whether the last byte of `field` starts a double-byte character whose second byte lies
/// past the field's end.
bool endsInCutCharacter(QByteArrayView field)
{
    return !field.isEmpty() && text::invalidCp932At(field) == field.size() - 1
        && text::isCp932LeadByte(static_cast<unsigned char>(field.back()));
}

/// The number of the separator in line 1 when line 2 has as many; 0 otherwise.
int sharedCount(const QList<QByteArray>& preview, char separator)
{
    // One line alone cannot confirm a shared separator count, so the file is not taken as tab or
    // CSV.
    if (preview.size() < 2)
        return 0;
    const int first = int(preview[0].count(separator));
    return first > 0 && preview[1].count(separator) == first ? first : 0;
}

} // namespace

ItemTextDetection DetectItemText(QByteArrayView head, const QList<QByteArray>& lines, qint64 fileSize)
{
    ItemTextDetection found;
    // The kind stays Fixed with lineBreaks false and no preview.
    if (!head.contains('\n')) {
        found.kindText = u"固定長ﾚｺｰﾄﾞ"_s;
        return found;
    }
    const QList<QByteArray> preview = lines.mid(0, kPreviewLines);
    for (const QByteArray& line : preview)
        found.preview << text::fromCp932(line);
    // Tabs are tested first, so a tab file whose texts hold commas is still read as tab-separated.
    if (const int tabs = sharedCount(preview, '\t')) {
        found.kind = ItemTextKind::Tab;
        found.fields = tabs + 1;
        found.kindText = u"ﾃｷｽﾄ（ﾀﾌﾞ区切り)"_s;
    } else if (const int commas = sharedCount(preview, ',')) {
        found.kind = ItemTextKind::Csv;
        found.fields = commas + 1;
        found.kindText = u"CSV（ｶﾝﾏ区切り)"_s;
    }
    if (found.kind != ItemTextKind::Fixed) {
        found.information = u"項目数 "_s + QString::number(found.fields);
        return found;
    }
    // A record's length counts its own line end: CR LF, or LF as on Linux.
    const bool crLf = head.contains("\r\n");
    found.lineBreaks = true;
    // For example, a last preview line of 126 bytes in a CR LF file gives a recordLength of 128.
    found.recordLength
        = int(preview.isEmpty() ? 0 : preview.back().size()) + (crLf ? kCrLfBytes : kLfBytes);
    found.kindText = crLf ? u"固定長ﾚｺｰﾄﾞ（CR+LF）"_s : u"固定長ﾚｺｰﾄﾞ（LF）"_s;
    found.information = u"ﾚｺｰﾄﾞ長 "_s + QString::number(found.recordLength) + u"  ﾚｺｰﾄﾞ数 "_s
        + QString::number(found.recordLength > 0 ? fileSize / found.recordLength : fileSize / kInformationDivisor);
    return found;
}

QString PlainField(QByteArrayView line, char separator, int place)
{
    qsizetype start = 0;
    // For example, place 3 skips two separators; place 1 or less skips none and returns the first
    // field.
    for (int skipped = 1; skipped < place; ++skipped) {
        const qsizetype next = line.indexOf(separator, start);
        // The line has fewer than place - 1 separators.
        if (next < 0)
            return {};
        start = next + 1;
    }
    qsizetype end = line.indexOf(separator, start);
    // The last field runs to the end of the line.
    if (end < 0)
        end = line.size();
    return trimmedRight(text::fromCp932(line.sliced(start, end - start)));
}

QString QuotedField(const QStringList& items, int place)
{
    // A place outside 1 to the item count gives empty, place 0 included.
    return place >= 1 && place <= items.size() ? trimmedRight(items[place - 1]) : QString();
}

QString FixedField(QByteArrayView record, int position, int bytes)
{
    // position counts from 1, so position 1 starts at byte 0.
    QByteArrayView field = record.sliced(position - 1, bytes);
    // A zero byte ends the field and the bytes after it are ignored; the cut-character test
    // applies only when there is no zero byte.
    if (const qsizetype zero = field.indexOf('\0'); zero >= 0)
        field.truncate(zero);
    else if (endsInCutCharacter(field))
        field.chop(1);
    // The field's offset in the record is passed so that a conversion error is located in the
    // record.
    return trimmedBlanks(text::fromCp932Strict(field, position - 1));
}

} // namespace rova::formats
