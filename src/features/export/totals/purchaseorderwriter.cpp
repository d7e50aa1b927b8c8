/*
 * Writes the purchase order from the totals export data, as separated text or as a web page. Both
 * paths share the same steps. headerRows resolves each chosen header item through its source: the
 * company record, the estimate header, the cover texts, or the grid's last row taken as the total.
 * chosenDetails maps the chosen detail codes to items. forEachWrittenRow walks only the rows that
 * have a code and some figure, numbering them from 1. The `plain` flag decides whether marked
 * items go through plainNumberOf; only non-tab text sets it.
 */
#include "features/export/totals/purchaseorderwriter.h"

#include "features/export/text/exporthtmlpage.h"
#include "features/export/text/exporttextlines.h"
#include "features/export/totals/purchaseorderitems.h"
#include "model/schema/fieldnames.h"

namespace rova::exports {

namespace {

using model::TotalsGrid;

/// Rows of the totals that the purchase order writes: a code and a quantity, unit price or
/// amount.
QList<int> writtenRows(const model::TotalsGrid& grid)
{
    // A row needs a code plus at least one of quantity, unit price or amount. A row with only a
    // code and a unit is skipped, as is a blank row.
    QList<int> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (!grid.cell(row, model::TotalsCode).isEmpty()
            && !(grid.cell(row, model::TotalsQuantity).isEmpty()
                && grid.cell(row, model::TotalsUnitPrice).isEmpty()
                && grid.cell(row, model::TotalsAmount).isEmpty()))
            rows.append(row);
    return rows;
}

QString headerValue(const TotalsExportData& data, const OrderHeaderItem& item, bool plain)
{
    // The two total items read the grid's last row, which is taken as the totals row.
    const int last = data.grid.rowCount() - 1;
    const auto total = [&](int column) {
        return plain ? plainNumberOf(data.grid, last, column) : data.grid.cell(last, column);
    };
    switch (item.source) {
    case OrderHeaderSource::Company:
        // Company and Header items name a field; SubmissionDate reads the cover texts under its
        // field.
        return data.company.text(QString::fromLatin1(item.field));
    case OrderHeaderSource::Header:
        return data.header.text(QString::fromLatin1(item.field));
    case OrderHeaderSource::SubmissionDate:
        return data.coverTexts.text(QString::fromLatin1(item.field));
    case OrderHeaderSource::TotalAmount:
        return total(model::TotalsAmount);
    case OrderHeaderSource::TotalCost:
        return total(model::TotalsCostAmount);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

/// The header items to write: none unless the list's first row has a label.
QList<std::pair<QString, QString>> headerRows(
    const TotalsExportData& data, const EstimateExportChoices& choices, bool plain)
{
    QList<std::pair<QString, QString>> rows;
    if (!firstRowHasLabel(choices.headerItems))
        return rows;
    for (const ExportItem& item : choices.headerItems) {
        // Rows with an empty code are skipped. A code that names no known item still gets a line
        // with its label and an empty value.
        if (item.field.isEmpty())
            continue;
        const OrderHeaderItem* known = orderHeaderItemOf(item.field);
        rows.append({item.label, known ? headerValue(data, *known, plain) : QString()});
    }
    return rows;
}

QString kindName(const TotalsExportData& data, int row)
{
    bool isNumber = false;
    // A kind cell such as " 3 " looks up name 3. A non-number cell, or a code with no name, gives
    // an empty string.
    const int kind = data.grid.cell(row, model::TotalsItemKind).trimmed().toInt(&isNumber);
    return isNumber ? data.kindNames.value(kind) : QString();
}

/// The value of a detail item on the `count`th written row, grid row `row`.
QString detailValue(const TotalsExportData& data, const TotalsDetailItem* item, int row,
    int count, bool plain)
{
    if (!item)
        return {};
    // The number counts written rows, not grid rows: grid row 7 may be the third written row and
    // shows 3.
    if (item->column == TotalsDetailItem::kRowNumber)
        return QString::number(count);
    if (item->column == TotalsDetailItem::kKindName)
        return kindName(data, row);
    // Only with plain on and a marked item is the cell rewritten, e.g. "12,345" becomes "12345";
    // otherwise the cell goes out as shown.
    if (plain && item->reformatted)
        return plainNumberOf(data.grid, row, item->column);
    return data.grid.cell(row, item->column);
}

/// A chosen detail item: its label and its item (null for a code that names none).
struct ChosenDetail {
    QString label;
    const TotalsDetailItem* item;
};

QList<ChosenDetail> chosenDetails(const EstimateExportChoices& choices)
{
    QList<ChosenDetail> chosen;
    for (const ExportItem& item : choices.detailItems)
        if (!item.field.isEmpty())
            chosen.append({item.label, orderDetailItemOf(item.field)});
    return chosen;
}

HtmlColumn htmlColumnOf(const ChosenDetail& detail)
{
    // A code naming no item gets width 0 and left alignment.
    return detail.item ? HtmlColumn{detail.item->width, detail.item->right} : HtmlColumn{0, false};
}

/// The values of the chosen items on every written row, the row number counting written rows.
template <class AddRow>
void forEachWrittenRow(const TotalsExportData& data, const QList<ChosenDetail>& chosen,
    bool plain, AddRow addRow)
{
    // The count is incremented before use, so numbering starts at 1.
    int count = 0;
    for (const int row : writtenRows(data.grid)) {
        ++count;
        QStringList values;
        for (const ChosenDetail& detail : chosen)
            values << detailValue(data, detail.item, row, count, plain);
        addRow(values);
    }
}

} // namespace

QByteArray purchaseOrderText(
    const TotalsExportData& data, const EstimateExportChoices& choices, QChar separator)
{
    // Tab text keeps the grid's formatting; any other separator writes marked items as plain
    // numbers.
    const bool plain = separator != u'\t';
    ExportTextLines out(separator);
    // Text lines carry only the value; the label goes unused here.
    for (const auto& [label, value] : headerRows(data, choices, plain))
        out.add({value});
    forEachWrittenRow(data, chosenDetails(choices), plain,
        [&out](const QStringList& values) { out.add(values); });
    return out.bytes();
}

QByteArray purchaseOrderHtml(const TotalsExportData& data, const EstimateExportChoices& choices)
{
    ExportHtmlPage page;
    page.addStart(data.header.text(QString::fromLatin1(fld::fKMei)));
    page.addTableStart();
    // The web page always shows header values as formatted.
    for (const auto& [label, value] : headerRows(data, choices, false))
        page.addHeaderRow(label, value);
    page.addTableEnd();
    page.addTableStart();
    const QList<ChosenDetail> chosen = chosenDetails(choices);
    QList<std::pair<HtmlColumn, QString>> titles;
    for (const ChosenDetail& detail : chosen)
        titles.append({htmlColumnOf(detail), detail.label});
    // Titles and data cells come from the same chosen list in the same order, so values[i] sits
    // under the title of chosen[i].
    page.add(htmlTitleRow(titles));
    forEachWrittenRow(data, chosen, false, [&](const QStringList& values) {
        QList<std::pair<HtmlColumn, QString>> cells;
        for (int i = 0; i < chosen.size(); ++i)
            cells.append({htmlColumnOf(chosen[i]), values[i]});
        page.add(htmlDataRow(cells));
    });
    // The page is closed here after the last data row.
    page.add(QStringLiteral("</table></body></html>"));
    return page.bytes();
}

} // namespace rova::exports
