/*
 * Turns table definitions into SQLite CREATE statements, and into compact JSON and back. Names
 * must be plain ASCII identifiers because the SQL builders only wrap them in double quotes, and
 * every index must list fields the table has. `decode` runs `checkTableDef` on what it read, so a
 * definition from JSON is either usable or rejected with a DatabaseError.
 */
#include "platform/db/schemasql.h"

#include "platform/db/cp932collation.h"
#include "platform/db/databaseerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace rova::db::schemasql {

namespace {

struct TypeName {
    FieldType type;
    const char* name;
    const char* sqlType;
};

// Maps each field type to its JSON name and SQLite column type; currency and logical are stored as
// INTEGER, and datetime as REAL.
constexpr TypeName typeNames[] = {
    {FieldType::Int16, "int16", "INTEGER"},
    {FieldType::Int32, "int32", "INTEGER"},
    {FieldType::Float, "float", "REAL"},
    {FieldType::Currency, "currency", "INTEGER"},
    {FieldType::Text, "text", "TEXT"},
    {FieldType::Memo, "memo", "TEXT"},
    {FieldType::Blob, "blob", "BLOB"},
    {FieldType::Logical, "logical", "INTEGER"},
    {FieldType::DateTime, "datetime", "REAL"},
};

const TypeName& typeName(FieldType type)
{
    for (const auto& t : typeNames)
        if (t.type == type)
            return t;
    // A type absent from the table falls back to the first entry, int16 stored as INTEGER.
    return typeNames[0];
}

FieldType typeFromName(const QString& name)
{
    for (const auto& t : typeNames)
        if (name == QLatin1String(t.name))
            return t.type;
    throw DatabaseError(QStringLiteral("未知の項目型です: %1").arg(name));
}

bool isIdentifier(const QString& name)
{
    // Allows ASCII letters, digits and underscore, not starting with a digit; such a name holds no
    // double quote, so `quoted` needs no escaping for it.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

void requireIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        throw DatabaseError(QStringLiteral("名前が正しくありません: '%1'").arg(name));
}

QJsonValue optionalNumber(const std::optional<double>& v)
{
    // An unset bound is written as JSON null. `numberOrNothing` reads null, a missing key or any
    // non-number back as no bound.
    return v ? QJsonValue(*v) : QJsonValue();
}

std::optional<double> numberOrNothing(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

QJsonObject encodeField(const FieldDef& f)
{
    return QJsonObject{{"name", f.name}, {"type", QLatin1String(typeName(f.type).name)},
        {"size", f.size}, {"required", f.required}, {"min", optionalNumber(f.minValue)},
        {"max", optionalNumber(f.maxValue)}, {"label", f.displayLabel}, {"width", f.displayWidth},
        {"format", f.displayFormat}, {"number", f.holdsNumber}};
}

FieldDef decodeField(const QJsonObject& o)
{
    FieldDef f;
    // Missing keys decode to Qt's defaults of empty strings, 0 and false; only a missing or
    // unknown type throws, through `typeFromName`.
    f.name = o.value("name").toString();
    f.type = typeFromName(o.value("type").toString());
    f.size = o.value("size").toInt();
    f.required = o.value("required").toBool();
    f.minValue = numberOrNothing(o.value("min"));
    f.maxValue = numberOrNothing(o.value("max"));
    f.displayLabel = o.value("label").toString();
    f.displayWidth = o.value("width").toInt();
    f.displayFormat = o.value("format").toString();
    f.holdsNumber = o.value("number").toBool();
    return f;
}

QJsonObject encodeIndex(const IndexDef& i)
{
    return QJsonObject{{"name", i.name}, {"fields", QJsonArray::fromStringList(i.fields)},
        {"primary", i.primary}, {"unique", i.unique}, {"caseInsensitive", i.caseInsensitive},
        {"descending", i.descending}};
}

IndexDef decodeIndex(const QJsonObject& o)
{
    IndexDef i;
    i.name = o.value("name").toString();
    for (const auto& f : o.value("fields").toArray())
        i.fields << f.toString();
    i.primary = o.value("primary").toBool();
    i.unique = o.value("unique").toBool();
    i.caseInsensitive = o.value("caseInsensitive").toBool();
    i.descending = o.value("descending").toBool();
    return i;
}

} // namespace

void checkTableDef(const TableDef& def)
{
    if (def.fields.isEmpty())
        throw DatabaseError(
            QStringLiteral("項目のないテーブルは作成できません: %1").arg(def.fileName));
    for (const auto& f : def.fields)
        requireIdentifier(f.name);
    for (const auto& index : def.indexes) {
        // The primary index's name is not checked, because its SQL name is always ix_primary.
        if (!index.primary)
            requireIdentifier(index.name);
        if (index.fields.isEmpty())
            throw DatabaseError(QStringLiteral("索引に項目がありません: %1").arg(index.name));
        for (const auto& field : index.fields)
            if (def.fieldIndex(field) < 0)
                throw DatabaseError(QStringLiteral("索引の項目 '%1' がありません").arg(field));
    }
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString createTableSql(const TableDef& def)
{
    QStringList columns;
    for (const auto& f : def.fields)
        columns << quoted(f.name) + QLatin1Char(' ') + QLatin1String(typeName(f.type).sqlType);
    // For example, fields fCD of type text and fKin of type currency give columns "fCD" TEXT and
    // "fKin" INTEGER under the fixed name `tableName`.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(tableName), columns.join(QStringLiteral(", ")));
}

QString indexSqlName(const IndexDef& index)
{
    return index.primary ? QStringLiteral("ix_primary") : QStringLiteral("ix_") + index.name;
}

QString keyTerm(const QString& field, const IndexDef& index)
{
    // A case-insensitive index compares its fields through the collation named by
    // `cp932collation::name`.
    return index.caseInsensitive
        ? quoted(field) + QStringLiteral(" COLLATE ") + QLatin1String(cp932collation::name)
        : quoted(field);
}

QString createIndexSql(const TableDef& def, const IndexDef& index)
{
    QStringList terms;
    for (const auto& field : index.fields) {
        const QString name = def.fields[def.fieldIndex(field)].name;
        terms << keyTerm(name, index) + (index.descending ? QStringLiteral(" DESC") : QString());
    }
    // A primary index is always unique. For example, a unique, case-insensitive, descending index
    // Mei on fMei gives CREATE UNIQUE INDEX "ix_Mei" ON the table ("fMei" COLLATE, then the
    // collation name, then DESC).
    const bool unique = index.primary || index.unique;
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(indexSqlName(index)),
            QLatin1String(tableName), terms.join(QStringLiteral(", ")));
}

QByteArray encode(const TableDef& def)
{
    QJsonArray fields;
    for (const auto& f : def.fields)
        fields.append(encodeField(f));
    QJsonArray indexes;
    for (const auto& i : def.indexes)
        indexes.append(encodeIndex(i));
    const QJsonObject root{{"fileName", def.fileName}, {"fields", fields}, {"indexes", indexes}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TableDef decode(const QByteArray& json)
{
    // Malformed JSON yields an empty object, so the definition has no fields and `checkTableDef`
    // throws.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    TableDef def;
    def.fileName = root.value("fileName").toString();
    for (const auto& f : root.value("fields").toArray())
        def.fields << decodeField(f.toObject());
    for (const auto& i : root.value("indexes").toArray())
        def.indexes << decodeIndex(i.toObject());
    checkTableDef(def);
    return def;
}

} // namespace rova::db::schemasql
