#pragma once

#include <QString>

class QObject;

namespace rova::db {
class DataSource;
} // namespace rova::db

namespace rova::ui {

class LookupList;

/// The list side of the lookup controls: the list source, its key field and the fields
/// shown, kept by a LookupList owned by the control.
class LookupControl {
public:
    LookupList& lookup() const { return *lookup_; }
    void setListSource(db::DataSource* source);
    void setKeyField(const QString& fieldName);
    /// The fields shown, separated by ";" ("fCD;fMei").
    void setListField(const QString& fieldNames);

protected:
    explicit LookupControl(QObject& owner);
    ~LookupControl() = default;
    LookupControl(const LookupControl&) = delete;
    LookupControl& operator=(const LookupControl&) = delete;

private:
    LookupList* lookup_;
};

} // namespace rova::ui
