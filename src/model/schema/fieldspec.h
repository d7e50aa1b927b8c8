#pragma once

#include "platform/db/tabledef.h"
#include "platform/text/moneyrange.h"

#include <initializer_list>

namespace rova::model::schema {

/// Compact builder for one field definition, so that a table reads as a
/// list of one-line entries: `int16("fCD").required().range(1, 99).label("ｺｰﾄﾞ")`.
class FieldSpec {
public:
    FieldSpec(const char* name, db::FieldType type, int size = 0)
    {
        def_.name = QString::fromLatin1(name);
        def_.type = type;
        def_.size = size;
    }

    FieldSpec required() const
    {
        FieldSpec copy = *this;
        copy.def_.required = true;
        return copy;
    }
    FieldSpec range(double minValue, double maxValue) const
    {
        FieldSpec copy = *this;
        copy.def_.minValue = minValue;
        copy.def_.maxValue = maxValue;
        return copy;
    }
    /// The range of whole numbers a decimal text of `width` characters holds.
    FieldSpec rangeOfNumberText(int width) const
    {
        const auto [least, most] = db::numberTextRange(width);
        return range(least, most);
    }
    /// A text field that keeps a number as decimal text: a number given to it is never cut.
    FieldSpec holdsNumber() const
    {
        FieldSpec copy = *this;
        copy.def_.holdsNumber = true;
        return copy;
    }
    FieldSpec label(const char* text) const
    {
        FieldSpec copy = *this;
        copy.def_.displayLabel = QString::fromUtf8(text);
        return copy;
    }
    FieldSpec format(const char* text) const
    {
        FieldSpec copy = *this;
        copy.def_.displayFormat = QString::fromUtf8(text);
        return copy;
    }
    /// The same field under another name (used for numbered families).
    FieldSpec renamed(const QString& name) const
    {
        FieldSpec copy = *this;
        copy.def_.name = name;
        return copy;
    }
    QString name() const { return def_.name; }

    operator db::FieldDef() const { return def_; }

private:
    db::FieldDef def_;
};

inline FieldSpec text(const char* name, int size)
{
    return {name, db::FieldType::Text, size};
}
inline FieldSpec int16(const char* name)
{
    return {name, db::FieldType::Int16};
}
inline FieldSpec int32(const char* name)
{
    return {name, db::FieldType::Int32};
}
inline FieldSpec float64(const char* name)
{
    return {name, db::FieldType::Float};
}
/// A floating-point field that keeps money (an amount, a price, a cost): a figure beyond the
/// money range is refused wherever it is assigned, typed, computed or read from a file.
inline FieldSpec money(const char* name)
{
    return float64(name).range(-text::kMaxMoneyFloat, text::kMaxMoneyFloat);
}
inline FieldSpec currency(const char* name)
{
    return {name, db::FieldType::Currency};
}
inline FieldSpec logical(const char* name)
{
    return {name, db::FieldType::Logical};
}
inline FieldSpec dateTime(const char* name)
{
    return {name, db::FieldType::DateTime};
}
inline FieldSpec memo(const char* name)
{
    return {name, db::FieldType::Memo};
}
inline FieldSpec blob(const char* name)
{
    return {name, db::FieldType::Blob};
}

using Fields = QList<db::FieldDef>;
using Indexes = QList<db::IndexDef>;

/// A numbered family of like fields: `series(text("fPPat", 32), 1, 10)` gives
/// fPPat1 .. fPPat10 in order.
inline Fields series(const FieldSpec& base, int first, int last)
{
    Fields fields;
    for (int n = first; n <= last; ++n)
        fields.append(base.renamed(base.name() + QString::number(n)));
    return fields;
}

/// A numbered family with explicit numbers (e.g. line kinds 1 to 8 and 11).
inline Fields series(const FieldSpec& base, std::initializer_list<int> numbers)
{
    Fields fields;
    for (int n : numbers)
        fields.append(base.renamed(base.name() + QString::number(n)));
    return fields;
}

enum class IndexCase { Sensitive, Insensitive };

/// The unnamed, unique primary index on the fields listed with ';'.
inline db::IndexDef primaryKey(const QString& fields)
{
    db::IndexDef index;
    index.fields = fields.split(u';');
    index.primary = true;
    index.unique = true;
    return index;
}

/// A named secondary index (not unique) on the fields listed with ';'.
inline db::IndexDef secondary(
    const QString& name, const QString& fields, IndexCase letterCase = IndexCase::Sensitive)
{
    db::IndexDef index;
    index.name = name;
    index.fields = fields.split(u';');
    index.caseInsensitive = letterCase == IndexCase::Insensitive;
    return index;
}

/// A table definition under its canonical file name.
inline db::TableDef table(const char* fileName, const Fields& fields, const Indexes& indexes)
{
    return db::TableDef{QString::fromLatin1(fileName), fields, indexes};
}

} // namespace rova::model::schema
