#include "estimatejson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

using rova::formats::FieldValue;
using rova::formats::Row;

namespace {

QByteArray quoted(const QString& text)
{
    // A one-element array gives QJson's string escaping; strip the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray valueJson(const FieldValue& value)
{
    if (const qint64* i = std::get_if<qint64>(&value))
        return QByteArray::number(*i);
    if (const double* d = std::get_if<double>(&value))
        return std::isfinite(*d) ? QByteArray::number(*d, 'g', 17) : quoted(QString::number(*d));
    if (const QString* s = std::get_if<QString>(&value))
        return quoted(*s);
    if (const QByteArray* b = std::get_if<QByteArray>(&value))
        return "{\"base64\":\"" + b->toBase64() + "\"}";
    return "null";
}

QByteArray rowJson(const Row& row, const QByteArray& indent)
{
    QByteArray out = "{";
    for (int column = 0; column < row.size(); ++column) {
        out += column == 0 ? "\n" : ",\n";
        out += indent + "  " + quoted(row.def().fields[column].name) + ": "
            + valueJson(row.at(column));
    }
    return out + "\n" + indent + "}";
}

QByteArray rowsJson(const std::vector<Row>& rows)
{
    if (rows.empty())
        return "[]";
    QByteArray out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out += (i == 0 ? "\n    " : ",\n    ") + rowJson(rows[i], "    ");
    return out + "\n  ]";
}

} // namespace

QByteArray estimateJson(const rova::formats::EstimateContent& content, int result)
{
    QByteArray out = "{\n  \"result\": " + QByteArray::number(result) + ",\n";
    out += "  \"view\": {\"treeHidden\": " + QByteArray(content.view.treeHidden ? "true" : "false")
        + ", \"layoutNo\": " + QByteArray::number(content.view.layoutNo) + "},\n";
    out += "  \"header\": " + (content.hasHeader ? rowJson(content.header, "  ") : "null") + ",\n";
    out += "  \"workItems\": " + rowsJson(content.workItems) + ",\n";
    out += "  \"lines\": " + rowsJson(content.lines) + ",\n";
    out += "  \"memo\": " + (content.memo.isEmpty() ? QByteArray("null") : quoted(content.memo))
        + ",\n";
    out += "  \"gridLayout\": " + rowsJson(content.layoutRows) + "\n}\n";
    return out;
}
