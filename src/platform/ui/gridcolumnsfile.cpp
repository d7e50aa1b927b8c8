/*
 * Converts grid columns to and from a JSON array holding one object per column, and writes or
 * reads that array as a file. The field, title, alignments, width and read-only and visible flags
 * are always written; the pick list and edit button are written only when set. Reading fills
 * missing keys with the GridColumn defaults and skips objects without a field name.
 */
#include "platform/ui/gridcolumnsfile.h"

#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rova::ui {

namespace {

QJsonObject toJson(const GridColumn& column)
{
    QJsonObject o{{"field", column.fieldName}, {"title", column.title},
        {"titleAlignment", int(column.titleAlignment)}, {"alignment", int(column.alignment)},
        {"width", column.width}, {"readOnly", column.readOnly}, {"visible", column.visible}};
    if (!column.pickList.isEmpty())
        o.insert("pickList", QJsonArray::fromStringList(column.pickList));
    if (column.editButton)
        o.insert("editButton", true);
    return o;
}

GridColumn fromJson(const QJsonObject& o)
{
    GridColumn column;
    column.fieldName = o.value("field").toString();
    column.title = o.value("title").toString();
    // Alignments are stored as the integer value of their flags; a missing title alignment reads
    // as AlignLeft, and a missing cell alignment as 0, which aligns numbers right and other values
    // left.
    column.titleAlignment = Qt::Alignment(o.value("titleAlignment").toInt(Qt::AlignLeft));
    column.alignment = Qt::Alignment(o.value("alignment").toInt());
    column.width = o.value("width").toInt(64);
    column.readOnly = o.value("readOnly").toBool();
    column.visible = o.value("visible").toBool(true);
    for (const QJsonValue& text : o.value("pickList").toArray())
        column.pickList << text.toString();
    column.editButton = o.value("editButton").toBool();
    return column;
}

} // namespace

bool SaveGridColumns(const QString& fileName, const std::vector<GridColumn>& columns)
{
    QJsonArray list;
    for (const GridColumn& column : columns)
        list.append(toJson(column));
    return os::SaveFile::writeFile(fileName, QJsonDocument(list).toJson());
}

std::optional<std::vector<GridColumn>> LoadGridColumns(const QString& fileName)
{
    const std::optional<QByteArray> bytes
        = os::ReadableFile(fileName, os::kSettingsFileLimit).readAll();
    if (!bytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    // Malformed JSON, or a JSON object in place of an array, also gives nothing; an element that
    // is not an object reads as an empty object and is then dropped for lacking a field name.
    if (!document.isArray())
        return std::nullopt;
    std::vector<GridColumn> columns;
    for (const QJsonValue& value : document.array()) {
        GridColumn column = fromJson(value.toObject());
        if (!column.fieldName.isEmpty())
            columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace rova::ui
