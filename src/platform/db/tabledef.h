#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace rova::db {

/// Field types of the system's tables. Text widths are CP932 bytes.
enum class FieldType {
    Int16, ///< signed 16-bit integer
    Int32, ///< signed 32-bit integer
    Float, ///< 8-byte IEEE floating-point number
    Currency, ///< money: exact fixed point, value x 10^4 in a 64-bit integer
    Text, ///< text of `size` CP932 bytes; longer values are cut at the width
    Memo, ///< text large object
    Blob, ///< binary large object (pictures)
    Logical, ///< Boolean
    DateTime, ///< date-time stamp (day count since 1899-12-30 in the API)
};

/// One field of a table definition. Field order is observable: code reads
/// fields by position.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Int32;
    int size = 0; ///< byte width of Text fields; 0 otherwise
    bool required = false;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    QString displayLabel;
    int displayWidth = 0;
    QString displayFormat;
    /// A text field that keeps a number as decimal text (a quantity, a price, a code): a
    /// number assigned to it is never cut to its width (`Field`).
    bool holdsNumber = false;
};

/// The least and the most whole numbers a decimal text of `width` characters holds
/// (-99,999 and 999,999 for six).
std::pair<double, double> numberTextRange(int width);

/// One index. The primary index has an empty name and is unique.
struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = false;
    bool descending = false;
};

/// A table: its canonical file name (e.g. "Q8MEISAI.DB"), fields in order and
/// indexes.
struct TableDef {
    QString fileName;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    /// Position of a field by case-insensitive name, or -1.
    int fieldIndex(const QString& name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

} // namespace rova::db
