#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace rova::exports {

/// `text` with "&", "<", ">" and '"' written as character references.
QString htmlEscaped(const QString& text);

/// Width in pixels and alignment of a detail column of an export's web page.
struct HtmlColumn {
    int width = 200;
    bool right = false;
};
/// A row of column titles: "<tr>", "<th width=W>label</th>" per column, "</tr>".
QString htmlTitleRow(const QList<std::pair<HtmlColumn, QString>>& titles);
/// A row of values: "<tr>", "<td ALIGN=left|right width=W>value</td>" per column, "</tr>".
QString htmlDataRow(const QList<std::pair<HtmlColumn, QString>>& cells);

/// The lines of an export's web page, CP932 with CR LF after every line, no byte-order mark
/// or character-set declaration.
class ExportHtmlPage {
public:
    void add(const QString& line) { text_ += line + QStringLiteral("\r\n"); }
    QByteArray bytes() const;

    /// "<html><title>" + the escaped `title` + "</title><body>".
    void addStart(const QString& title);
    void addTableStart();
    /// "</table><br>".
    void addTableEnd();
    /// A row of the header table: the label as its heading cell, the value as its data cell,
    /// both escaped.
    void addHeaderRow(const QString& label, const QString& value);

private:
    QString text_;
};

} // namespace rova::exports
