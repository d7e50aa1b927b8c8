#pragma once

#include "datacontrol.h"

#include <QComboBox>

namespace rova::db {
class DataSource;
} // namespace rova::db

namespace rova::ui {

class LookupList;

/// A list box that picks a row of another data set (the list source) for a key field: the
/// list shows the list field(s) of every row of the list source; the bound field (the result)
/// holds the key field's value of the picked row. A pick puts the row into edit and writes
/// the key at once (validation runs); the box shows the entry whose key equals the field, or
/// nothing.
class DbLookupComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    LookupList& lookup() const { return *lookup_; }
    void setListSource(db::DataSource* source);
    void setKeyField(const QString& fieldName);
    /// The fields shown, separated by ";"; the first shows in the closed box.
    void setListField(const QString& fieldNames);

private:
    void fill();
    void show(db::Field* field);
    void picked(int index);

    LookupList* lookup_;
};

} // namespace rova::ui
