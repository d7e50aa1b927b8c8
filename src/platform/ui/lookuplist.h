#pragma once

#include "platform/db/datasource.h"
#include "platform/db/value.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace rova::db {
class Field;
} // namespace rova::db

namespace rova::ui {

class FieldDataLink;

/// The choices of a lookup control, read from another data source: each row of the list data
/// set gives a key (the key field's value) and the texts of the list fields. The rows are read
/// again whenever the list data set changes, without moving its cursor.
class LookupList : public QObject {
    Q_OBJECT
public:
    struct Entry {
        db::Value key;
        QStringList texts; ///< one per list field
    };

    explicit LookupList(QObject* parent = nullptr);

    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return source_; }
    void setKeyField(const QString& fieldName);
    const QString& keyField() const { return keyField_; }
    /// The fields shown, separated by ";" ("fCD;fMei").
    void setListField(const QString& fieldNames);
    QString listField() const { return listFields_.join(QLatin1Char(';')); }

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry whose key equals the field's value; -1 when none does or the field is null.
    int indexOfValue(const db::Field& field) const;
    /// The text of an entry's first list field.
    QString text(int index) const;
    /// Writes the key of entry `index` into the link's field (row into edit, validation);
    /// false when refused or there is no such entry.
    bool writeKey(FieldDataLink& link, int index) const;

signals:
    /// The entries were read again.
    void changed();

private:
    void reload();

    QPointer<db::DataSource> source_;
    QString keyField_;
    QStringList listFields_;
    std::vector<Entry> entries_;
};

} // namespace rova::ui
