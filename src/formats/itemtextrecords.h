#pragma once

#include "formats/itemtextformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

/// Reading the items text files of the import: what a file's first bytes say of its kind, and
/// the field texts of a record.
namespace rova::formats {

/// What the import sees of a chosen file.
struct ItemTextDetection {
    ItemTextKind kind = ItemTextKind::Fixed;
    bool lineBreaks = false; ///< fixed-length records ended by CR LF or LF
    int fields = 0; ///< tab and CSV: the fields of the first line
    int recordLength = 0; ///< fixed records with line ends: the last preview line + its end
    QStringList preview; ///< up to five first lines (not for fixed records without breaks)
    QString kindText;
    QString information;
};

/// Detects the kind of a file from its first 1024 bytes `head` and, when those hold a line end
/// (CR LF or LF), its first lines `lines` (without their line ends): tab-separated when line 1
/// has tabs and line 2 as many; else CSV the same way with commas; else fixed-length records,
/// each ended by the head's line end when it has one.
/// `fileSize` gives the information text of fixed records.
ItemTextDetection DetectItemText(QByteArrayView head, const QList<QByteArray>& lines, qint64 fileSize);

/// Field `place` (from 1) of a tab or comma separated line read plainly: the bytes after the
/// (place - 1)-th separator up to the next; empty when the line has fewer; trailing blanks
/// removed; no quotes recognised.
QString PlainField(QByteArrayView line, char separator, int place);

/// Field `place` (from 1) of the items of a quoted CSV line, trailing blanks removed.
QString QuotedField(const QStringList& items, int place);

/// The field of a fixed record: `bytes` bytes from `position` (from 1), cut at a zero byte,
/// blanks around it removed. Only the field's own bytes are read: a double-byte character its
/// end cuts in two is left out (a record cut by bytes splits one), and bytes of the field that
/// are no Shift_JIS text throw text::ConvertError naming the byte of the record. The caller
/// keeps the field inside the record.
QString FixedField(QByteArrayView record, int position, int bytes);

} // namespace rova::formats
