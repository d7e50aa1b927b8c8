#include "features/export/totals/materialtotalswriter.h"

#include "features/export/text/estimatefieldsworkbook.h"
#include "features/export/text/exporthtmlpage.h"
#include "features/export/text/exporttextlines.h"
#include "features/export/totals/materialtotalsitems.h"
#include "model/schema/fieldnames.h"
#include "model/taxmode.h"
#include "model/totalscolumnfigures.h"
#include "platform/sheet/pagefit.h"
#include "platform/text/numberformat.h"

#include <algorithm>

namespace rova::exports {

namespace {

/// The header amounts of the export: 税抜金額 is the sum of the lines' own net amounts, `fKin`
/// − `fZei` in every tax mode (in tax mode 1 a tax line is no sale either), also where prices
/// include the tax (the estimate's own outputs take that mode's net amount from the
/// tax-included total, which the roundings may set apart from it); totals over every line show
/// the same on their 合計 row.
CoverAmounts linesAmountsOf(HeaderTaxFigures figures)
{
    if (figures.taxMode != model::TaxMode::Computed)
        figures.taxMode = model::TaxMode::NotComputed;
    return coverAmountsOf(figures);
}

QList<ChosenHeaderValue> chosenHeader(
    const TotalsExportData& data, const EstimateExportChoices& choices)
{
    return chosenHeaderValues(choices.headerItems, choices.cover, data.header,
        linesAmountsOf(data.taxFigures), data.coverTexts);
}

/// A chosen detail item with the place of its row in the output list (from 0).
struct ChosenDetail {
    QString label;
    const TotalsDetailItem* item;
    int place;
};

QList<ChosenDetail> chosenDetails(const EstimateExportChoices& choices)
{
    QList<ChosenDetail> chosen;
    for (int place = 0; place < choices.detailItems.size(); ++place) {
        const ExportItem& item = choices.detailItems[place];
        if (!item.field.isEmpty())
            chosen.append({item.label, totalsDetailItemOf(item.field), place});
    }
    return chosen;
}

QString cellOf(const TotalsExportData& data, const TotalsDetailItem* item, int row)
{
    return item ? data.grid.cell(row, item->column) : QString();
}

QString textValue(const TotalsExportData& data, const TotalsDetailItem* item, int row)
{
    const QString cell = cellOf(data, item, row);
    if (cell.isEmpty() || !item->reformatted)
        return cell;
    return plainNumberOf(data.grid, row, item->column);
}

int gridWidthOf(const TotalsExportData& data, const TotalsDetailItem* item)
{
    return item ? data.columnWidths.value(item->column) : 0;
}

HtmlColumn htmlColumnOf(const TotalsExportData& data, const ChosenDetail& detail)
{
    return {gridWidthOf(data, detail.item), !detail.item || detail.item->right};
}

QString htmlHeaderValue(const ChosenHeaderValue& chosen)
{
    const QString grouped = QStringLiteral(",0");
    if (chosen.value.amount)
        return text::FormatDecimal(grouped, chosen.value.amount->toText());
    if (chosen.field.compare(QLatin1String(fld::fTeiKin), Qt::CaseInsensitive) == 0)
        return formattedNumber(chosen.value.text, grouped);
    return chosen.value.text;
}

void addHtmlTable(
    ExportHtmlPage& page, const TotalsExportData& data, const QList<ChosenDetail>& chosen)
{
    page.addTableStart();
    QList<std::pair<HtmlColumn, QString>> titles;
    for (const ChosenDetail& detail : chosen)
        titles.append({htmlColumnOf(data, detail), detail.label});
    page.add(htmlTitleRow(titles));
    for (int row = 0; row < data.grid.rowCount(); ++row) {
        QList<std::pair<HtmlColumn, QString>> cells;
        for (const ChosenDetail& detail : chosen) {
            const QString cell = cellOf(data, detail.item, row);
            cells.append({htmlColumnOf(data, detail), cell.isEmpty() ? QStringLiteral(" ") : cell});
        }
        page.add(htmlDataRow(cells));
    }
    page.addTableEnd();
}

/// The digit widths of the widest figure in a detail item's column: its largest figure in an
/// estimate of ¥10 billion, or a wider one the column holds (a total of ¥100 billion); 0 for a
/// column of no figures.
double widestFigureDigits(const TotalsExportData& data, const TotalsDetailItem* item)
{
    const QString largest
        = item ? model::largestFigure(model::totalsColumnFigure(item->column)) : QString();
    if (largest.isEmpty())
        return 0;
    double digits = sheet::digitWidthsOf(largest);
    for (int row = 0; row < data.grid.rowCount(); ++row)
        digits = std::max(digits, sheet::digitWidthsOf(cellOf(data, item, row)));
    return digits;
}

/// The workbook width of a detail item's column in characters: the grid's pixels divided by 8
/// and one more, and a column of figures at least what prints its widest figure at the sheet's
/// font without "###" (the grid's widths, 71 pixels for an amount, are narrower).
double workbookColumnWidth(
    const sheet::Worksheet& sheet, const TotalsExportData& data, const TotalsDetailItem* item)
{
    const double kept = gridWidthOf(data, item) / 8 + 1;
    const double digits = widestFigureDigits(data, item);
    if (digits == 0)
        return kept;
    const double least = sheet::columnWidthPrinting(
        sheet::printedWidthShowing(digits, sheet.sheetFontSize()));
    return std::max(kept, least);
}

void writeWorkbookTable(sheet::Worksheet& sheet, const TotalsExportData& data,
    const QList<ChosenDetail>& chosen)
{
    for (const ChosenDetail& detail : chosen) {
        sheet.setTyped({1, detail.place + 1}, detail.label);
        sheet.setColumnWidth(detail.place + 1, workbookColumnWidth(sheet, data, detail.item));
    }
    for (int row = 0; row < data.grid.rowCount(); ++row)
        for (const ChosenDetail& detail : chosen)
            sheet.setTyped({row + 2, detail.place + 1}, cellOf(data, detail.item, row));
}

} // namespace

QByteArray materialTotalsText(
    const TotalsExportData& data, const EstimateExportChoices& choices, QChar separator)
{
    ExportTextLines out(separator);
    for (const ChosenHeaderValue& chosen : chosenHeader(data, choices))
        out.add({chosen.value.amount ? chosen.value.amount->toText() : chosen.value.text});
    const QList<ChosenDetail> chosen = chosenDetails(choices);
    for (int row = 0; row < data.grid.rowCount(); ++row) {
        QStringList values;
        for (const ChosenDetail& detail : chosen)
            values << textValue(data, detail.item, row);
        out.add(values);
    }
    return out.bytes();
}

QByteArray materialTotalsHtml(const TotalsExportData& data, const EstimateExportChoices& choices)
{
    ExportHtmlPage page;
    page.addStart(data.header.text(QString::fromLatin1(fld::fKMei)));
    page.addTableStart();
    for (const ChosenHeaderValue& chosen : chosenHeader(data, choices))
        page.addHeaderRow(chosen.label, htmlHeaderValue(chosen));
    page.addTableEnd();
    page.add(htmlEscaped(data.heading) + QStringLiteral("<br>"));
    addHtmlTable(page, data, chosenDetails(choices));
    page.add(QStringLiteral("</body></html>"));
    return page.bytes();
}

sheet::Workbook materialTotalsWorkbook(
    const TotalsExportData& data, const EstimateExportChoices& choices)
{
    sheet::Workbook book;
    sheet::Worksheet* sheet = &book.sheet(0);
    sheet->setName(choices.cover ? QStringLiteral("件名") : QStringLiteral("明細1"));
    writeWorkbookCover(*sheet, chosenHeader(data, choices), {fld::fRoumu1, fld::fTeiKin});
    if (choices.cover) {
        sheet = &book.addSheet();
        sheet->setName(QStringLiteral("材料集計"));
    }
    writeWorkbookTable(*sheet, data, chosenDetails(choices));
    return book;
}

} // namespace rova::exports
