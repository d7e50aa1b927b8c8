#pragma once

#include <QString>

class QWidget;

namespace rova::db {
class DataSource;
class Field;
} // namespace rova::db

namespace rova::ui {

class FieldDataLink;

/// The binding every data-aware control offers: a data source and a field name, kept by the
/// control's FieldDataLink. Controls derive from their Qt widget and from this.
class DataControl {
public:
    FieldDataLink& link() const { return *link_; }
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    const QString& dataField() const;
    /// The bound field while its data set is open, else null.
    db::Field* field() const;

protected:
    explicit DataControl(QWidget& control);
    ~DataControl() = default;
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

private:
    FieldDataLink* link_;
};

} // namespace rova::ui
