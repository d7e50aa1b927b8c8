/*
 * Writes the estimate as a web page through ExportHtmlPage: a title from the header, a table of
 * the chosen header items, then a heading and a table per work item. Each detail column's width
 * and alignment come from htmlColumnOf. It checks the quantity fields, then the money fields, then
 * a small rule table, and otherwise falls back to a default column. Number columns are formatted
 * with digit grouping and no decimals, and every text is escaped before it goes into the page.
 */
#include "features/export/text/estimatehtmlwriter.h"

#include "features/export/text/exporthtmlpage.h"
#include "model/schema/fieldnames.h"
#include "platform/text/numberformat.h"

namespace rova::exports {

namespace {

// Quantity columns are 60 pixels wide and right-aligned.
const char* const kQuantityFields[] = {fld::fMSu, fld::fGSu};
// Money columns are 80 pixels wide and right-aligned. Together with the quantity list, this list
// also decides which fields are formatted as numbers.
const char* const kMoneyFields[] = {fld::fMTan, fld::fMasTan, fld::fMGen, fld::fMasGen, fld::fKin,
    fld::fGen, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi, fld::fKGen, fld::fEKei,
    fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2};

struct ColumnRule {
    std::initializer_list<const char*> fields;
    HtmlColumn column;
};

// These rules are tried in order after the two lists. The first rule that names the field gives
// its width and alignment.
const ColumnRule kColumnRules[] = {
    {{fld::fGyoNo, fld::fRitsu1, fld::fRitsu2, fld::fHatCD, fld::fHinsyu}, {30, true}},
    {{fld::fTani}, {30, false}},
    {{fld::fGyoKu}, {10, false}},
    {{fld::fHinCD}, {50, false}},
    {{fld::fKake, fld::fMKake1, fld::fMKake2}, {50, true}},
    {{fld::fHinban}, {120, false}},
    {{fld::fMei}, {300, false}},
};

// Works with both the arrays above and a rule's initializer_list, and names match in any letter
// case.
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

QString lineValue(const FieldTexts& line, const QString& field)
{
    if (isZeroFieldOfReference(field) && isReferenceLine(line))
        return QStringLiteral("0");
    // A number column whose text is no number comes out empty.
    if (isNumberColumn(field))
        return formattedNumber(line.text(field), QStringLiteral(",0"));
    return line.text(field);
}

void addHeaderRows(ExportHtmlPage& page, const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    // The surrounding table tags are written even with the cover off, which gives an empty header
    // table.
    for (const ChosenHeaderValue& chosen : chosenHeaderValues(
             choices.headerItems, choices.cover, data.header, data.taxFigures, coverTexts)) {
        const HeaderValue& value = chosen.value;
        page.addHeaderRow(chosen.label,
            value.amount ? text::FormatDecimal(QStringLiteral(",0"), value.amount->toText())
                         : value.text);
    }
}

QString titleRow(const QList<ExportItem>& items)
{
    QList<std::pair<HtmlColumn, QString>> titles;
    for (const ExportItem& item : items)
        if (!item.field.isEmpty())
            titles.append({htmlColumnOf(item.field), item.label});
    return htmlTitleRow(titles);
}

QString lineRow(const FieldTexts& line, const QList<ExportItem>& items)
{
    QList<std::pair<HtmlColumn, QString>> cells;
    for (const ExportItem& item : items)
        if (!item.field.isEmpty())
            cells.append({htmlColumnOf(item.field), lineValue(line, item.field)});
    return htmlDataRow(cells);
}

void addWorkItem(
    ExportHtmlPage& page, const ExportWorkItem& workItem, const QList<ExportItem>& items)
{
    // A work item without a heading gets only its table.
    if (workItem.heading)
        page.add(QString::number(workItem.number) + u' ' + htmlEscaped(*workItem.heading)
            + QStringLiteral("<br>"));
    page.addTableStart();
    page.add(titleRow(items));
    // Unlike the text and workbook writers, this writer leaves no line out.
    for (const FieldTexts& line : workItem.lines)
        page.add(lineRow(line, items));
    page.addTableEnd();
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
    // Fields in no list take HtmlColumn's default width and alignment.
    return {};
}

QByteArray estimateHtml(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts)
{
    ExportHtmlPage page;
    page.addStart(data.header.text(QString::fromLatin1(fld::fKMei)));
    page.addTableStart();
    addHeaderRows(page, data, choices, coverTexts);
    page.addTableEnd();
    for (const ExportWorkItem& workItem : data.workItems)
        addWorkItem(page, workItem, choices.detailItems);
    page.add(QStringLiteral("</body></html>"));
    return page.bytes();
}

} // namespace rova::exports
