#pragma once

#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace rova::model::rowfields {

/// Where a field of a row struct lives.
template <typename Row> struct TextField {
    const char* name;
    QString Row::*member;
};
template <typename Row> struct IntField {
    const char* name;
    int Row::*member;
};
template <typename Row> struct FloatField {
    const char* name;
    double Row::*member;
};

/// Positions of the fields of a row struct, resolved once per table definition.
template <typename Row> struct RowLayout {
    std::vector<std::pair<int, QString Row::*>> texts;
    std::vector<std::pair<int, int Row::*>> ints;
    std::vector<std::pair<int, double Row::*>> floats;
};

/// Whether a write stores every value (a new row: zeros become 0, not null) or only the
/// values that differ from the row's.
enum class Write { Changed, All };

/// The position of field `name`; throws DatabaseError when the table has none.
int fieldPosition(const db::TableDef& def, const char* name);

template <std::size_t N>
std::array<int, N> positions(const db::TableDef& def, const char* const (&names)[N])
{
    std::array<int, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = fieldPosition(def, names[i]);
    return result;
}

template <typename Row, std::size_t T, std::size_t I, std::size_t F>
RowLayout<Row> layoutOf(const db::TableDef& def, const TextField<Row> (&texts)[T],
    const IntField<Row> (&ints)[I], const FloatField<Row> (&floats)[F])
{
    RowLayout<Row> layout;
    for (const auto& f : texts)
        layout.texts.emplace_back(fieldPosition(def, f.name), f.member);
    for (const auto& f : ints)
        layout.ints.emplace_back(fieldPosition(def, f.name), f.member);
    for (const auto& f : floats)
        layout.floats.emplace_back(fieldPosition(def, f.name), f.member);
    return layout;
}

/// Numbers as the engine reads them: null is 0.
double floatOf(const db::Field& field);
int intOf(const db::Field& field);

void assignText(db::Field& field, const QString& value, Write mode);
void assignInt(db::Field& field, int value, Write mode);
void assignFloat(db::Field& field, double value, Write mode);
void assignCurrency(db::Field& field, double value, Write mode);
/// A decimal text field written from a number (the amount fKin); a number whose text the
/// field cannot hold whole throws MoneyOutOfRange.
void assignAmountText(db::Field& field, double value, Write mode);

template <typename Row>
void readFields(const db::Table& t, const RowLayout<Row>& layout, Row& row)
{
    for (const auto& [position, member] : layout.texts)
        row.*member = t.field(position).asString();
    for (const auto& [position, member] : layout.ints)
        row.*member = intOf(t.field(position));
    for (const auto& [position, member] : layout.floats)
        row.*member = floatOf(t.field(position));
}

template <typename Row>
void writeFields(db::Table& t, const RowLayout<Row>& layout, const Row& row, Write mode)
{
    for (const auto& [position, member] : layout.texts)
        assignText(t.field(position), row.*member, mode);
    for (const auto& [position, member] : layout.ints)
        assignInt(t.field(position), row.*member, mode);
    for (const auto& [position, member] : layout.floats)
        assignFloat(t.field(position), row.*member, mode);
}

} // namespace rova::model::rowfields
