#include "namefilter.h"

#include <QStringList>

namespace rova::ui {

namespace {

/// The patterns of a pair ("*.txt; *.csv") as Qt lists them ("*.txt *.csv"); none stands for
/// every file.
QString qtPatterns(const QString& patterns)
{
    QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : list)
        pattern = pattern.trimmed();
    list.removeAll(QString());
    return list.isEmpty() ? QStringLiteral("*") : list.join(u' ');
}

} // namespace

DialogNameFilter dialogNameFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return {filter, false};
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        entries << parts[i].trimmed() + QStringLiteral(" (") + qtPatterns(parts.value(i + 1))
                + u')';
    return {entries.join(QStringLiteral(";;")), true};
}

} // namespace rova::ui
