/*
 * Writes and reads the comma lists of the export settings files. Joining quotes only the items
 * that need it. Splitting walks the line with a single index that readQuoted, readPlain and
 * skipBlanks each advance by reference, so each reader starts where the previous one stopped.
 */
#include "features/export/text/commalist.h"

namespace rova::exports {

namespace {

bool needsQuotes(const QString& item)
{
    // Every control character counts here as well as the space, so a b is written as "a b", and an
    // item holding a tab is quoted too.
    for (const QChar c : item)
        if (c.unicode() <= u' ' || c == u'"' || c == u',')
            return true;
    return false;
}

QString quoted(QString item)
{
    item.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + item + u'"';
}

/// Reads the quoted item starting at `at` (on its opening quote); `at` ends after it.
QString readQuoted(const QString& line, qsizetype& at)
{
    QString item;
    // The loop starts just past the opening quote. Two quotes in a row give one quote; a single
    // quote closes the item and `at` moves past it. With no closing quote, the item takes the rest
    // of the line.
    for (++at; at < line.size(); ++at) {
        if (line[at] != u'"') {
            item += line[at];
            continue;
        }
        if (at + 1 < line.size() && line[at + 1] == u'"') {
            item += u'"';
            ++at;
            continue;
        }
        ++at;
        break;
    }
    return item;
}

QString readPlain(const QString& line, qsizetype& at)
{
    const qsizetype start = at;
    // An unquoted item stops at the first blank, so a b reads back as two items, a and b.
    while (at < line.size() && line[at] != u',' && line[at].unicode() > u' ')
        ++at;
    return line.mid(start, at - start);
}

void skipBlanks(const QString& line, qsizetype& at)
{
    while (at < line.size() && line[at].unicode() <= u' ')
        ++at;
}

} // namespace

QString joinCommaList(const QStringList& items)
{
    QStringList written;
    for (const QString& item : items)
        written << (needsQuotes(item) ? quoted(item) : item);
    return written.join(u',');
}

QStringList splitCommaList(const QString& line)
{
    QStringList items;
    qsizetype at = 0;
    skipBlanks(line, at);
    while (at < line.size()) {
        items << (line[at] == u'"' ? readQuoted(line, at) : readPlain(line, at));
        skipBlanks(line, at);
        // A comma at the very end adds an empty item: "a," gives a and an empty item, and ",,"
        // gives three empty items. "a, " gives only a, because after the comma `at` is not yet at
        // the end. An empty line gives an empty list.
        if (at < line.size() && line[at] == u',') {
            ++at;
            if (at == line.size())
                items << QString();
            skipBlanks(line, at);
        }
    }
    return items;
}

} // namespace rova::exports
