/*
 * Collects an export's lines in one QString, with each value fitted to the separator, and turns it
 * into CP932 only in bytes(). mailBodyLines undoes the line split.
 */
#include "features/export/text/exporttextlines.h"

#include "platform/text/cp932.h"

namespace rova::exports {

namespace {

// Tab text has no quoting, so TAB, CR and LF become blanks.
QString tabValue(QString value)
{
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return value;
}

QString csvValue(QString value, QChar separator)
{
    // Only values that need it are quoted: a,b gives "a,b" and say "hi" gives "say ""hi""".
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\r')
        && !value.contains(u'\n'))
        return value;
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

} // namespace

QString ExportTextLines::value(const QString& text) const
{
    return separator_ == u'\t' ? tabValue(text) : csvValue(text, separator_);
}

void ExportTextLines::add(const QStringList& values)
{
    QStringList written;
    for (const QString& v : values)
        written << value(v);
    text_ += written.join(separator_) + QStringLiteral("\r\n");
}

QByteArray ExportTextLines::bytes() const
{
    return text::toCp932(text_);
}

QStringList mailBodyLines(const QByteArray& bytes)
{
    QStringList lines = text::fromCp932(bytes).split(QStringLiteral("\r\n"));
    // The final CR LF leaves an empty last piece: "a\r\nb\r\n" splits into a, b and an empty
    // piece, and only a and b remain.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace rova::exports
