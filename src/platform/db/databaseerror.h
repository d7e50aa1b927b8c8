#pragma once

#include <QString>

#include <stdexcept>

namespace rova::db {

/// An error of the data layer. Carries the user-facing message (Japanese text) that the
/// application-wide error handler shows. The small hierarchy below lets callers answer the
/// errors they can answer (a duplicate code, a value out of range, a typed number that is not
/// one) and leave the rest to that handler.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

/// A row would duplicate the key of a unique index (the engine's key violation). The
/// application shows it as "ｺｰﾄﾞ番号が重複しています".
class KeyViolation : public DatabaseError {
public:
    explicit KeyViolation(const QString& tableName);
};

/// A table file another process (or another connection of this one) holds, so that it cannot
/// be opened, replaced, emptied or deleted now; the message names the table.
class TableInUse : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// A value outside a field's minimum and maximum (or its type's range).
class FieldRangeError : public DatabaseError {
public:
    FieldRangeError(double value, const QString& fieldLabel, double minValue, double maxValue);
    /// The same naming the figure as it was typed or written (`figure`, every digit of it).
    FieldRangeError(
        const QString& figure, const QString& fieldLabel, double minValue, double maxValue);
};

/// A required field is null when the row is posted.
class RequiredFieldError : public DatabaseError {
public:
    explicit RequiredFieldError(const QString& fieldLabel);
};

/// A text that does not convert to the field's type (a typed number that is not one).
class ConversionError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace rova::db
