#include "formats/detailcsv.h"

#include "formats/commatext.h"
#include "formats/settingslines.h"

namespace rova::formats {

namespace {

using namespace Qt::StringLiterals;

constexpr int kDetailOptions = 5;
constexpr int kMaxRows = 64;

/// A quoted field from its opening quote at `pos`: to the next quote, then the text up to the
/// next comma; `pos` ends on that comma (or the end).
QString quotedField(QStringView line, qsizetype& pos)
{
    const qsizetype close = line.indexOf(u'"', pos + 1);
    if (close < 0) {
        const QString field = line.mid(pos + 1).toString();
        pos = line.size();
        return field;
    }
    QString field = line.mid(pos + 1, close - pos - 1).toString();
    qsizetype comma = line.indexOf(u',', close + 1);
    if (comma < 0)
        comma = line.size();
    field += line.mid(close + 1, comma - close - 1);
    pos = comma;
    return field;
}

QString plainField(QStringView line, qsizetype& pos)
{
    qsizetype comma = line.indexOf(u',', pos);
    if (comma < 0)
        comma = line.size();
    const QString field = line.mid(pos, comma - pos).toString();
    pos = comma;
    return field;
}

} // namespace

QStringList SplitDetailCsv(QStringView line, bool quoted)
{
    QStringList fields;
    qsizetype pos = 0;
    while (pos < line.size()) {
        fields << (quoted && line[pos] == u'"' ? quotedField(line, pos) : plainField(line, pos));
        if (pos < line.size())
            ++pos; // the comma ending the field; one at the very end adds none
    }
    return fields;
}

void ReadDetailImportSettings(const QByteArray& bytes, DetailImportSettings& settings)
{
    const QStringList lines = SettingsLines(bytes);
    if (lines.isEmpty())
        return;
    settings.positions = SplitCommaText(lines[0]).mid(1, kMaxRows);
    for (QString& cell : settings.positions)
        cell = cell.trimmed();
    if (lines.size() > 1)
        settings.options = lines[1].split(u',').mid(0, kDetailOptions);
}

QByteArray WriteDetailImportSettings(const DetailImportSettings& settings)
{
    QStringList lines{JoinCommaText(QStringList{u"位置"_s} + settings.positions)};
    if (!settings.options.isEmpty())
        lines << settings.options.join(u',');
    return SettingsFileBytes(lines);
}

} // namespace rova::formats
