#pragma once

#include "datacontrol.h"

#include <QListWidget>

namespace rova::db {
class DataSource;
} // namespace rova::db

namespace rova::ui {

class LookupList;

/// The list form of DbLookupComboBox: every row of the list source as a line (its list
/// fields separated by blanks); the line whose key equals the bound field is current, and
/// choosing a line writes its key into the field at once.
class DbLookupListBox : public QListWidget, public DataControl {
    Q_OBJECT
public:
    explicit DbLookupListBox(QWidget* parent = nullptr);

    LookupList& lookup() const { return *lookup_; }
    void setListSource(db::DataSource* source);
    void setKeyField(const QString& fieldName);
    void setListField(const QString& fieldNames);

private:
    void fill();
    void show(db::Field* field);
    void chosen(int row);

    LookupList* lookup_;
};

} // namespace rova::ui
