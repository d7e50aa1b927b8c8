/*
 * Parses a file dialog's name filter into named pattern lists and answers a file's type with the
 * name of the first list that matches it. The constructor drops entries that have no name or no
 * brackets, along with patterns that match every file. It then sorts the entries stably by pattern
 * count, so nameOf's first match is the entry with the fewest patterns, and ties keep the filter's
 * order. type falls back to QFileIconProvider for directories and for files that no entry matches.
 */
#include "filtertypenames.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace rova::ui {

namespace {

bool matchesAny(const QStringList& patterns, const QString& fileName)
{
    return std::any_of(patterns.cbegin(), patterns.cend(), [&fileName](const QString& pattern) {
        // The wildcard is compiled afresh for each pattern on every call and compares
        // case-insensitively, so "*.abc" matches "X.ABC".
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        return wildcard.match(fileName).hasMatch();
    });
}

/// "*" and "*.*" match every file: they name no type.
bool namesAType(const QString& pattern)
{
    return pattern != QLatin1String("*") && pattern != QLatin1String("*.*");
}

} // namespace

FilterTypeNames::FilterTypeNames(const QString& nameFilter)
{
    // "Name (*.a *.b)" entries separated by ";;"; the name is what stands before the brackets.
    static const QRegularExpression entryPattern(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    for (const QString& part : nameFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entryPattern.match(part.trimmed());
        // An entry such as "(*.a)", with nothing before its brackets, gives no name and is
        // skipped.
        if (!match.hasMatch() || match.captured(1).isEmpty())
            continue;
        QStringList patterns = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An entry left with only "*" or "*.*" ends with no patterns and is not kept.
        patterns.removeIf([](const QString& pattern) { return !namesAType(pattern); });
        if (!patterns.isEmpty())
            entries_.push_back({match.captured(1), patterns});
    }
    std::stable_sort(entries_.begin(), entries_.end(),
        [](const Entry& a, const Entry& b) { return a.patterns.size() < b.patterns.size(); });
}

QString FilterTypeNames::nameOf(const QString& fileName) const
{
    for (const Entry& entry : entries_)
        if (matchesAny(entry.patterns, fileName))
            return entry.name;
    return {};
}

QStringList FilterTypeNames::names() const
{
    QStringList names;
    for (const Entry& entry : entries_)
        names << entry.name;
    return names;
}

QString FilterTypeNames::type(const QFileInfo& info) const
{
    if (info.isFile()) {
        const QString name = nameOf(info.fileName());
        if (!name.isEmpty())
            return name;
    }
    return QFileIconProvider::type(info);
}

} // namespace rova::ui
