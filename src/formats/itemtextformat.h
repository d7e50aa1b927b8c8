#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

/// The text files of the items master (export and import): fixed-length records, tab-separated
/// or comma-separated lines, CP932.
namespace rova::formats {

enum class ItemTextKind { Fixed = 0, Tab = 1, Csv = 2 };

/// One field of an items text file: the item field, its title and, for fixed-length records,
/// its byte count. A numeric field is never cut to its width.
struct ItemTextColumn {
    QString field;
    QString title;
    int bytes = 0;
    bool numeric = false;

    bool operator==(const ItemTextColumn&) const = default;
};

struct ItemTextFormat {
    ItemTextKind kind = ItemTextKind::Fixed;
    QList<ItemTextColumn> columns;
    int recordLength = 0; ///< fixed-length records: bytes per record, line break included
    bool lineBreak = true; ///< fixed-length records end with CR LF
};

/// A layout or value an items text file cannot take; its message is shown to the user.
class ItemTextError : public std::runtime_error {
public:
    explicit ItemTextError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

/// The bytes of a fixed record the fields may fill: the record length less the line break.
int usableRecordLength(const ItemTextFormat& format);
/// The sum of the byte counts of the fixed layout.
int neededRecordLength(const ItemTextFormat& format);

/// Builds the lines of an items text file from the texts of one item's fields.
class ItemTextWriter {
public:
    /// Throws ItemTextError when a fixed layout is longer than its record.
    explicit ItemTextWriter(ItemTextFormat format);

    /// One item's line, its end included: fixed records pad each text with blanks to its
    /// byte count (a text cut there, before a double-byte character it would split; a number that
    /// does not fit throws ItemTextError naming `itemCode`), the record to its length; tab lines
    /// replace TAB, CR and LF inside a text by a blank; CSV quotes a text holding a comma, a double
    /// quote, CR or LF, doubling inner quotes.
    QByteArray line(const QStringList& texts, const QString& itemCode) const;

private:
    QByteArray fixedRecord(const QStringList& texts, const QString& itemCode) const;
    QByteArray delimitedLine(const QStringList& texts) const;

    ItemTextFormat format_;
};

/// A CSV item quoted by the rule of the program's CSV files.
QString csvItem(const QString& text);

} // namespace rova::formats
