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

void write(std::FILE* out, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
}

void writeRows(std::FILE* out, rova::formats::RowSource& rows)
{
    const Row* row = rows.next();
    if (!row) {
        write(out, "[]");
        return;
    }
    write(out, "[");
    for (bool first = true; row; row = rows.next(), first = false)
        write(out, (first ? "\n    " : ",\n    ") + rowJson(*row, "    "));
    write(out, "\n  ]");
}

} // namespace

void writeEstimateJson(std::FILE* out, const rova::formats::EstimateContent& parts,
    const EstimateJsonRows& rows, int result)
{
    write(out, "{\n  \"result\": " + QByteArray::number(result) + ",\n");
    write(out,
        "  \"view\": {\"treeHidden\": " + QByteArray(parts.view.treeHidden ? "true" : "false")
            + ", \"layoutNo\": " + QByteArray::number(parts.view.layoutNo) + "},\n");
    write(out, "  \"header\": " + (parts.hasHeader ? rowJson(parts.header, "  ") : "null") + ",\n");
    write(out, "  \"workItems\": ");
    writeRows(out, rows.workItems);
    write(out, ",\n  \"lines\": ");
    writeRows(out, rows.lines);
    write(out,
        ",\n  \"memo\": " + (parts.memo.isEmpty() ? QByteArray("null") : quoted(parts.memo))
            + ",\n");
    write(out, "  \"gridLayout\": ");
    writeRows(out, rows.layoutRows);
    write(out, "\n}\n");
}
