/*
 * Reads the rows of one table file forward through a single prepared statement whose parameters
 * are bound by position when the reader is made. `next` copies each row into the reader's own
 * vector through `Statement::value`. `nextInto` instead writes SQLite's column values straight
 * into the caller's span, reusing the text and blob storage those entries already hold. Both call
 * the store's `noticeExternalChanges` once stepping runs out.
 */
#include "platform/db/rangereader.h"

#include "platform/db/statement.h"
#include "platform/db/tablestore.h"

#include <QStringDecoder>

#include <cstring>

#include <sqlite3.h>

namespace rova::db {

namespace {

/// UTF-8 of SQLite into `target`, reusing its buffer when it is not shared.
void assignUtf8(QString& target, const char* utf8, int size)
{
    target.resize(size); // a UTF-8 text never has fewer bytes than UTF-16 code units
    QChar* out = target.data();
    int ascii = 0;
    // Copies the leading ASCII bytes one to one, since each is a single UTF-16 unit, so all-ASCII
    // text such as codes never reaches the decoder.
    while (ascii < size && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
        out[ascii] = QChar(char16_t(utf8[ascii]));
        ++ascii;
    }
    // At the first non-ASCII byte the rest is decoded into the same buffer and the string is cut
    // to the units written. For example, "Aあ" is 4 bytes, so 4 units are reserved; 'A' takes one
    // unit and the 3-byte あ one more, leaving a length of 2.
    if (ascii < size) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        out = decoder.appendToBuffer(out + ascii, QByteArrayView(utf8 + ascii, size - ascii));
        target.truncate(out - target.constData());
    }
}

void assignText(Value& target, sqlite3_value* column)
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(column));
    const int size = sqlite3_value_bytes(column);
    QString* text = std::get_if<QString>(&target);
    // A QString is emplaced only when the value holds another alternative, so a value that already
    // held text keeps its buffer.
    if (!text)
        text = &target.emplace<QString>();
    assignUtf8(*text, utf8, size);
}

void assignBlob(Value& target, sqlite3_value* column)
{
    const auto* data = static_cast<const char*>(sqlite3_value_blob(column));
    const int size = sqlite3_value_bytes(column);
    QByteArray* bytes = std::get_if<QByteArray>(&target);
    if (!bytes)
        bytes = &target.emplace<QByteArray>();
    bytes->resize(size);
    if (size > 0)
        std::memcpy(bytes->data(), data, size_t(size));
}

/// Sets `target` to a column by its stored type, reusing the storage `target` holds. Reads
/// through the column's value object: cheaper per column than the sqlite3_column_* calls.
void assignColumn(Value& target, sqlite3_value* column)
{
    switch (sqlite3_value_type(column)) {
    case SQLITE_NULL:
        target = std::monostate();
        break;
    case SQLITE_INTEGER:
        target = qint64(sqlite3_value_int64(column));
        break;
    case SQLITE_FLOAT:
        target = sqlite3_value_double(column);
        break;
    case SQLITE_BLOB:
        assignBlob(target, column);
        break;
    default:
        assignText(target, column);
        break;
    }
}

} // namespace

RangeReader::RangeReader(
    std::shared_ptr<TableStore> store, const QString& sql, const std::vector<Value>& params)
    : store_(std::move(store))
    , select_(std::make_unique<Statement>(store_->handle(), sql, store_->filePath()))
{
    // Placeholders take the values in order: params[0] goes to the first placeholder, params[1] to
    // the second, and so on.
    for (size_t i = 0; i < params.size(); ++i)
        select_->bind(int(i), params[i]);
}

RangeReader::~RangeReader() = default;
RangeReader::RangeReader(RangeReader&&) noexcept = default;
RangeReader& RangeReader::operator=(RangeReader&&) noexcept = default;

bool RangeReader::next()
{
    // At the end the previous row's values are dropped, so `values` is empty after the last row.
    if (!select_->step()) {
        values_.clear();
        store_->noticeExternalChanges();
        return false;
    }
    const int columns = sqlite3_column_count(select_->handle());
    values_.resize(size_t(columns));
    for (int i = 0; i < columns; ++i)
        values_[size_t(i)] = select_->value(i);
    return true;
}

bool RangeReader::nextInto(std::span<Value> values)
{
    if (!select_->step()) {
        store_->noticeExternalChanges();
        return false;
    }
    sqlite3_stmt* statement = select_->handle();
    // Only as many entries as both the row's columns and `values` have are set; any further
    // entries of `values` keep their old contents.
    const int columns = std::min(sqlite3_data_count(statement), int(values.size()));
    for (int i = 0; i < columns; ++i)
        assignColumn(values[size_t(i)], sqlite3_column_value(statement, i));
    return true;
}

} // namespace rova::db
