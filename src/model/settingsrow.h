#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace rova::model {

/// The values of the settings record (Q8drv.DB, one row) by field name, as
/// read from or written to the table `TblDrv`: text fields as QString,
/// integers as int, floating fields as double, logical fields as bool. A
/// field that is absent, null or an empty text is empty, as in the table.
class SettingsRow {
public:
    SettingsRow() = default;
    explicit SettingsRow(QVariantMap values)
        : values_(std::move(values))
    {
    }

    bool isEmpty(const QString& field) const;
    QVariant value(const QString& field) const { return values_.value(field); }
    QString text(const QString& field) const;
    /// The field as an integer (also a text such as "3"); `fallback` when the
    /// field is empty or not a whole number.
    int integer(const QString& field, int fallback = 0) const;
    double number(const QString& field, double fallback = 0) const;
    bool boolean(const QString& field) const;

    /// Stores a value; a null QVariant or an empty text empties the field.
    void set(const QString& field, const QVariant& value);
    void clear(const QString& field) { values_.remove(field); }

    /// The fields whose values differ from `before` (emptied fields as null).
    QVariantMap changesSince(const SettingsRow& before) const;
    const QVariantMap& values() const { return values_; }

private:
    QVariantMap values_;
};

} // namespace rova::model
