/*
 * Edits an INI file as a list of text lines, so lines it does not understand stay as they were.
 * parseLine sorts each line into a header, an entry or other text. findSection and findEntry find
 * the first section of a name and the first matching key in it, the writers change the list, and
 * saveLines writes it whole. Each read, write and delete loads the file again, so only the file
 * name and the last error last between calls.
 */
#include "inifile.h"

#include "pathdelimiter.h"
#include "savefile.h"
#include "readablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace rova::os {

namespace {

/// One line of the file as the reader sees it.
struct IniLine {
    enum Kind { Other, Section, Entry } kind = Other;
    QString name; ///< section or key name, trimmed
    QString value; ///< entry value, trimmed
};

IniLine parseLine(const QString& text)
{
    // The header test comes before the comment test, so "[;x]" is a section. eq <= 0 makes a line
    // without '=' or with an empty key ("=v") Other. Example: "  Name = 'a b' " gives Entry "Name"
    // with value "'a b'".
    const QString line = text.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']'))
        return {IniLine::Section, line.mid(1, line.size() - 2).trimmed(), {}};
    const qsizetype eq = line.indexOf(u'=');
    if (line.startsWith(u';') || line.startsWith(u'#') || eq <= 0)
        return {};
    return {IniLine::Entry, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// A value in matching quotes loses them, as the usual INI readers do.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

/// The lines of one section: its header and the end (exclusive) of its body.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
    bool found() const { return header >= 0; }
};

SectionSpan findSection(const QStringList& lines, const QString& section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine line = parseLine(lines[i]);
        if (line.kind != IniLine::Section)
            continue;
        // Only the first section with the name counts: the next header of any name ends it, and a
        // later section of the same name is never searched.
        if (span.found())
            return {span.header, i};
        if (sameName(line.name, section))
            span.header = i;
    }
    // The matching section runs to the end of the file when no header follows it; with no match,
    // header and end both stay -1.
    if (span.found())
        span.end = lines.size();
    return span;
}

std::optional<qsizetype> findEntry(
    const QStringList& lines, const QString& section, const QString& key)
{
    const SectionSpan span = findSection(lines, section);
    for (qsizetype i = span.header + 1; span.found() && i < span.end; ++i) {
        const IniLine line = parseLine(lines[i]);
        if (line.kind == IniLine::Entry && sameName(line.name, key))
            return i;
    }
    return std::nullopt;
}

/// Where a new key goes: after the last non-blank line of its section.
qsizetype insertionPoint(const QStringList& lines, const SectionSpan& span)
{
    qsizetype at = span.end;
    // Steps back over blank lines so a new key joins the last entry and the blank line before the
    // next header stays. Example: header 0, entries 1 and 2, blank 3, next header 4 give span
    // {0,4}, and the key goes in at 3.
    while (at > span.header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

void appendSection(QStringList& lines, const QString& section, const QString& entry)
{
    // A blank line separates the new section from text before it; an empty file gets no leading
    // blank line.
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
        lines << QString();
    lines << u'[' + section + u']' << entry;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : fileName_(fileName)
{
}

QString IniFile::location()
{
    return resolveLocation(qEnvironmentVariable(overrideVariable),
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString IniFile::resolveLocation(
    const QString& overridePath, const QString& programFile, const QString& configFolder)
{
    if (!overridePath.isEmpty())
        return overridePath;
    const QFileInfo program(programFile);
    // Example: "/opt/rova/bin/rova6" gives "/opt/rova/bin/rova6.ini", used only when that file
    // exists.
    const QString beside = program.absolutePath() + u'/' + program.completeBaseName() + ".ini";
    if (QFileInfo(beside).isFile())
        return beside;
    return configFolder + "/rova6/rova6.ini";
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findEntry(linesToRead(), section, key).has_value();
}

QString IniFile::readString(
    const QString& section, const QString& key, const QString& fallback) const
{
    const QStringList lines = linesToRead();
    const auto at = findEntry(lines, section, key);
    // A missing section or key, or an unreadable file, gives the fallback; a key present with an
    // empty value returns empty.
    return at ? unquoted(parseLine(lines[*at]).value) : fallback;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    // The empty default of readString fails the conversion, so an absent key gives the fallback;
    // "0x10" or "1.5" also do, as toInt reads base 10.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : fallback;
}

QString IniFile::readFolder(const QString& section, const QString& key) const
{
    return withTrailingDelimiter(readString(section, key));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!checkNames(section, key))
        return false;
    if (hasLineBreak(value)) {
        error_ = QStringLiteral("a value of the INI file cannot hold a line break");
        return false;
    }
    std::optional<QStringList> read = loadLines(&error_);
    if (!read)
        return false; // never replaced by what a write would leave of it
    QStringList& lines = *read;
    // The span comes from the same lines: an existing key is rewritten, a key new to an existing
    // section joins it, and an unknown section is appended at the end.
    const SectionSpan span = findSection(lines, section);
    if (const auto at = findEntry(lines, section, key))
        lines[*at] = parseLine(lines[*at]).name + u'=' + value; // keeps the key's spelling
    else if (span.found())
        lines.insert(insertionPoint(lines, span), key + u'=' + value);
    else
        appendSection(lines, section, key + u'=' + value);
    return saveLines(lines);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeFolder(const QString& section, const QString& key, const QString& folder)
{
    return writeString(section, key, withTrailingDelimiter(folder));
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    std::optional<QStringList> lines = loadLines(&error_);
    if (!lines)
        return false;
    const auto at = findEntry(*lines, section, key);
    // A key that is not there leaves the file unsaved and still counts as success.
    if (!at)
        return true;
    lines->removeAt(*at);
    return saveLines(*lines);
}

std::optional<QStringList> IniFile::loadLines(QString* error) const
{
    ReadableFile file(fileName_, kSettingsFileLimit);
    const std::optional<QByteArray> bytes = file.readAll();
    // A missing file reads as no lines, so the first write creates it.
    if (!bytes && file.missing())
        return QStringList();
    if (!bytes) {
        if (error)
            *error = file.errorText();
        return std::nullopt;
    }
    QString text = QString::fromUtf8(*bytes);
    // Dropping every CR accepts files with CRLF endings; the next save writes LF only.
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break ends the last line
    return lines;
}

QString IniFile::readError() const
{
    QString error;
    loadLines(&error);
    return error;
}

QStringList IniFile::linesToRead() const
{
    return loadLines().value_or(QStringList());
}

bool IniFile::saveLines(const QStringList& lines)
{
    // Makes the parent folder first, so a first write into a fresh configuration folder can
    // succeed.
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    if (!SaveFile::writeFile(fileName_, lines.join(u'\n').toUtf8() + '\n', &error_))
        return false;
    error_.clear();
    return true;
}

bool IniFile::checkNames(const QString& section, const QString& key)
{
    // Each rule keeps a written name readable as the same name: parseLine trims names, splits at
    // the first '=', and takes a line starting with '[' and ending with ']' as a header and one
    // starting with ';' or '#' as a comment.
    const bool plain = !section.isEmpty() && !key.isEmpty() && section == section.trimmed()
        && key == key.trimmed() && !hasLineBreak(section) && !hasLineBreak(key)
        && !section.contains(u']') && !key.contains(u'=') && !key.startsWith(u'[')
        && !key.startsWith(u';') && !key.startsWith(u'#');
    if (!plain)
        error_ = QStringLiteral("section or key name not usable in an INI file: [%1] %2")
                     .arg(section, key);
    return plain;
}

} // namespace rova::os
