/*
 * Writes the estimate as one HTML page in CP932 with CRLF line ends. The page title is the
 * header's fKMei; a first table holds a label/value row for each chosen header item, but only with
 * the cover on and a label in the first item. Then each work item adds an optional numbered
 * heading and a table with a title row and one row per line. Fields named in the quantity, money
 * and rule lists decide each column's width and whether it is right-aligned.
 */
#include "features/export/estimatehtmlwriter.h"

#include "model/schema/fieldnames.h"
#include "platform/text/cp932.h"
#include "platform/text/numberformat.h"

namespace rova::exports {

namespace {

// These lists and the rules are matched without regard to case.
const char* const kQuantityFields[] = {fld::fMSu, fld::fGSu};
const char* const kMoneyFields[] = {fld::fMTan, fld::fMasTan, fld::fMGen, fld::fMasGen, fld::fKin,
    fld::fGen, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi, fld::fKGen, fld::fEKei,
    fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2};

struct ColumnRule {
    std::initializer_list<const char*> fields;
    HtmlColumn column;
};

// Read only for fields outside the quantity and money lists, since htmlColumnOf checks those
// first; for example fMSu gives width 60 and right alignment.
const ColumnRule kColumnRules[] = {
    {{fld::fGyoNo, fld::fRitsu1, fld::fRitsu2, fld::fHatCD, fld::fHinsyu}, {30, true}},
    {{fld::fTani}, {30, false}},
    {{fld::fGyoKu}, {10, false}},
    {{fld::fHinCD}, {50, false}},
    {{fld::fKake, fld::fMKake1, fld::fMKake2}, {50, true}},
    {{fld::fHinban}, {120, false}},
    {{fld::fMei}, {300, false}},
};

template <class Names> bool isIn(const Names& names, const QString& field)
{
    for (const char* name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isNumberColumn(const QString& field)
{
    return isIn(kQuantityFields, field) || isIn(kMoneyFields, field);
}

// Only &, <, > and " are replaced, one character at a time, so an & that was already escaped is
// escaped again.
QString escaped(const QString& text)
{
    QString out;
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

QString lineValue(const FieldTexts& line, const QString& field)
{
    // On a reference line, the fields that must read zero give "0" before any number formatting.
    if (isZeroFieldOfReference(field) && isReferenceLine(line))
        return QStringLiteral("0");
    // Quantity and money fields go through the ",0" pattern; all other fields keep their text as
    // stored.
    if (isNumberColumn(field))
        return formattedNumber(line.text(field), QStringLiteral(",0"));
    return line.text(field);
}

class Page {
public:
    // Each line ends with CRLF, and the whole text is converted to CP932 only once, in bytes().
    void add(const QString& line) { text_ += line + QStringLiteral("\r\n"); }
    QByteArray bytes() const { return text::toCp932(text_); }

private:
    QString text_;
};

const QString& tableStart()
{
    static const QString start = QStringLiteral("<table border=\"1\" width=\"100%\">");
    return start;
}

const QString& tableEnd()
{
    static const QString end = QStringLiteral("</table><br>");
    return end;
}

void addHeaderRows(Page& page, const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    // With the cover off, or no label in the first row, the header table is still written, only
    // without rows.
    if (!choices.cover || !firstRowHasLabel(choices.headerItems))
        return;
    const CoverAmounts amounts = coverAmountsOf(data.taxFigures);
    for (const ExportItem& item : choices.headerItems) {
        // Items with no field are skipped here, in titleRow and in lineRow alike, so every row has
        // the same columns.
        if (item.field.isEmpty())
            continue;
        const HeaderValue value = headerValueOf(data.header, coverTexts, amounts, item.field);
        // Amounts are shown in the ",0" pattern, and texts as they are.
        const QString text = value.amount
            ? text::FormatFloat(QStringLiteral(",0"), value.amount->toDouble())
            : value.text;
        page.add(QStringLiteral("<tr><th>%1</th><td>%2</td></tr>")
                     .arg(escaped(item.label), escaped(text)));
    }
}

QString titleRow(const QList<ExportItem>& items)
{
    QString row = QStringLiteral("<tr>");
    for (const ExportItem& item : items)
        if (!item.field.isEmpty())
            row += QStringLiteral("<th width=%1>%2</th>")
                       .arg(htmlColumnOf(item.field).width)
                       .arg(escaped(item.label));
    return row + QStringLiteral("</tr>");
}

QString lineRow(const FieldTexts& line, const QList<ExportItem>& items)
{
    QString row = QStringLiteral("<tr>");
    for (const ExportItem& item : items) {
        if (item.field.isEmpty())
            continue;
        const HtmlColumn column = htmlColumnOf(item.field);
        // For example, an fMTan cell becomes <td ALIGN=right width=80>, and an fMei cell <td
        // ALIGN=left width=300>.
        row += QStringLiteral("<td ALIGN=%1 width=%2>%3</td>")
                   .arg(column.right ? QStringLiteral("right") : QStringLiteral("left"))
                   .arg(column.width)
                   .arg(escaped(lineValue(line, item.field)));
    }
    return row + QStringLiteral("</tr>");
}

void addWorkItem(Page& page, const ExportWorkItem& workItem, const QList<ExportItem>& items)
{
    // The heading line is the work item's number, a space and the escaped heading.
    if (workItem.heading)
        page.add(QString::number(workItem.number) + u' ' + escaped(*workItem.heading)
            + QStringLiteral("<br>"));
    page.add(tableStart());
    page.add(titleRow(items));
    for (const FieldTexts& line : workItem.lines)
        page.add(lineRow(line, items));
    page.add(tableEnd());
}

} // namespace

HtmlColumn htmlColumnOf(const QString& field)
{
    if (isIn(kQuantityFields, field))
        return {60, true};
    if (isIn(kMoneyFields, field))
        return {80, true};
    for (const ColumnRule& rule : kColumnRules)
        if (isIn(rule.fields, field))
            return rule.column;
    // A field matched by no list or rule gets a default-built HtmlColumn.
    return {};
}

QByteArray estimateHtml(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts)
{
    Page page;
    page.add(QStringLiteral("<html><title>%1</title><body>")
                 .arg(escaped(data.header.text(QString::fromLatin1(fld::fKMei)))));
    page.add(tableStart());
    addHeaderRows(page, data, choices, coverTexts);
    page.add(tableEnd());
    // Every work item gets its own table, each with a title row of its own.
    for (const ExportWorkItem& workItem : data.workItems)
        addWorkItem(page, workItem, choices.detailItems);
    page.add(QStringLiteral("</body></html>"));
    return page.bytes();
}

} // namespace rova::exports
