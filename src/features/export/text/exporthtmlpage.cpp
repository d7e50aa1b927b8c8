/*
 * Provides the HTML building blocks of the export: escaping, title rows and data rows. It also
 * provides a page that gathers its parts as text and turns the whole text into CP932 bytes when
 * asked.
 */
#include "features/export/text/exporthtmlpage.h"

#include "platform/text/cp932.h"

namespace rova::exports {

QString htmlEscaped(const QString& text)
{
    QString out;
    // The result is at least as long as the input, so reserving that size avoids most
    // reallocations.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString htmlTitleRow(const QList<std::pair<HtmlColumn, QString>>& titles)
{
    QString row = QStringLiteral("<tr>");
    for (const auto& [column, title] : titles)
        row += QStringLiteral("<th width=%1>%2</th>").arg(column.width).arg(htmlEscaped(title));
    return row + QStringLiteral("</tr>");
}

QString htmlDataRow(const QList<std::pair<HtmlColumn, QString>>& cells)
{
    QString row = QStringLiteral("<tr>");
    for (const auto& [column, text] : cells)
        row += QStringLiteral("<td ALIGN=%1 width=%2>%3</td>")
                   .arg(column.right ? QStringLiteral("right") : QStringLiteral("left"))
                   .arg(column.width)
                   .arg(htmlEscaped(text));
    return row + QStringLiteral("</tr>");
}

QByteArray ExportHtmlPage::bytes() const
{
    // The accumulated page is converted in one pass only when its bytes are requested.
    return text::toCp932(text_);
}

void ExportHtmlPage::addStart(const QString& title)
{
    add(QStringLiteral("<html><title>%1</title><body>").arg(htmlEscaped(title)));
}

void ExportHtmlPage::addTableStart()
{
    add(QStringLiteral("<table border=\"1\" width=\"100%\">"));
}

void ExportHtmlPage::addTableEnd()
{
    add(QStringLiteral("</table><br>"));
}

void ExportHtmlPage::addHeaderRow(const QString& label, const QString& value)
{
    // The two-argument arg fills both places in one pass, so a "%1" or "%2" inside the label is
    // left as written.
    add(QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(htmlEscaped(label), htmlEscaped(value)));
}

} // namespace rova::exports
