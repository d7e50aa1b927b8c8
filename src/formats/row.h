#pragma once

#include "formats/fieldvalue.h"
#include "platform/db/tabledef.h"

#include <span>
#include <vector>

namespace rova::formats {

/// One row of a work table held in memory: its values in the field order of the table's
/// definition. Hot paths address fields by position; named access is for the few special
/// fields and for tests.
class Row {
public:
    explicit Row(const db::TableDef& def)
        : def_(&def)
        , values_(std::size_t(def.fields.size()))
    {
    }

    const db::TableDef& def() const { return *def_; }
    int size() const { return int(values_.size()); }

    const FieldValue& at(int column) const { return values_[std::size_t(column)]; }
    FieldValue& at(int column) { return values_[std::size_t(column)]; }
    /// Every value in field order.
    std::span<const FieldValue> values() const { return values_; }
    std::span<FieldValue> values() { return values_; }

    /// The value of a named field; throws std::invalid_argument for a field the table lacks.
    const FieldValue& value(const QString& field) const { return at(column(field)); }
    void set(const QString& field, FieldValue value) { at(column(field)) = std::move(value); }

    /// The position of a named field; throws std::invalid_argument for a field the table lacks.
    int column(const QString& field) const;

    bool operator==(const Row& other) const { return values_ == other.values_; }

private:
    const db::TableDef* def_;
    std::vector<FieldValue> values_;
};

} // namespace rova::formats
