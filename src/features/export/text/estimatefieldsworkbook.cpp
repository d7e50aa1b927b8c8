/*
 * Builds the field workbook: an optional cover sheet of header labels and values, then one sheet
 * per work item. Each work item sheet has a title row of detail labels and one row per kept line.
 * Each item of the detail list owns the column at its list position. A column's width comes from a
 * fixed table or from the data's recorded field widths. Cell values pass through the shared value
 * rules, and number fields are formatted by their kind before being typed in.
 */
#include "features/export/text/estimatefieldsworkbook.h"

#include "model/schema/fieldnames.h"
#include "platform/text/numberformat.h"

namespace rova::exports {

namespace {

bool is(const QString& field, const char* name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString lineValue(const FieldTexts& line, const QString& field)
{
    if (isZeroFieldOfReference(field) && isReferenceLine(line))
        return QStringLiteral("0");
    // The three patterns differ only in decimal places: two for fMSu and fGSu, one for fMTan and
    // fMGen, none for fKin and fGen.
    if (is(field, fld::fMSu) || is(field, fld::fGSu))
        return formattedNumber(line.text(field), QStringLiteral(",#.##"));
    if (is(field, fld::fMTan) || is(field, fld::fMGen))
        return formattedNumber(line.text(field), QStringLiteral(",#.#"));
    if (is(field, fld::fKin) || is(field, fld::fGen))
        return formattedNumber(line.text(field), QStringLiteral(",#"));
    return line.text(field);
}

void writeWorkItem(sheet::Worksheet& sheet, const EstimateExportData& data,
    const ExportWorkItem& workItem, const QList<ExportItem>& items)
{
    // The column is k + 1 even when an earlier item has no field. An item without a field
    // therefore leaves its column empty, and the others keep their list positions.
    for (int k = 0; k < items.size(); ++k) {
        if (items[k].field.isEmpty())
            continue;
        sheet.setTyped({1, k + 1}, items[k].label);
        sheet.setColumnWidth(k + 1, fieldsColumnWidth(data, items[k].field));
    }
    // Row 1 holds the titles. A left-out line takes no row, so the data rows stay contiguous.
    int row = 2;
    for (const FieldTexts& line : workItem.lines) {
        if (isLeftOutOfTables(line))
            continue;
        for (int k = 0; k < items.size(); ++k)
            if (!items[k].field.isEmpty())
                sheet.setTyped({row, k + 1}, lineValue(line, items[k].field));
        ++row;
    }
}

} // namespace

int writeWorkbookCover(sheet::Worksheet& sheet, const QList<ChosenHeaderValue>& chosen,
    std::initializer_list<const char*> grouped)
{
    // With nothing chosen, the sheet is left untouched, column widths included, and 0 rows are
    // reported.
    if (chosen.isEmpty())
        return 0;
    sheet.setColumnWidth(1, 15);
    sheet.setColumnWidth(2, 30);
    const QString pattern = QStringLiteral(",#");
    int row = 0;
    for (const ChosenHeaderValue& item : chosen) {
        ++row;
        sheet.setTyped({row, 1}, item.label);
        const HeaderValue& value = item.value;
        bool isGrouped = false;
        for (const char* name : grouped)
            isGrouped = isGrouped || is(item.field, name);
        // An amount is formatted from its decimal text. A grouped field is formatted from its
        // stored text and is blank when that is no number. Anything else goes in as stored.
        sheet.setTyped({row, 2},
            value.amount    ? text::FormatDecimal(pattern, value.amount->toText())
                : isGrouped ? formattedNumber(value.text, pattern)
                            : value.text);
    }
    return row;
}

int fieldsColumnWidth(const EstimateExportData& data, const QString& field)
{
    const std::pair<const char*, int> own[] = {{fld::fHatMei, 20}, {fld::fGyoNo, 5},
        {fld::fHinsyu, 5}, {fld::fHinCD, 8}, {fld::fGyoKu, 3}, {fld::fMei, 40}};
    for (const auto& [name, width] : own)
        if (is(field, name))
            return width;
    // Other fields take the data's width for the lower-cased name, or 10 when there is none.
    return data.lineFieldWidths.value(field.toLower(), 10);
}

sheet::Workbook estimateFieldsWorkbook(const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    sheet::Workbook book;
    sheet::Worksheet& first = book.sheet(0);
    first.setName(choices.cover ? QStringLiteral("件名") : QStringLiteral("明細1"));
    // With the cover off, chosenHeaderValues returns nothing, so no rows are written and the first
    // sheet stays free for the first work item.
    writeWorkbookCover(first,
        chosenHeaderValues(
            choices.headerItems, choices.cover, data.header, data.taxFigures, coverTexts),
        {fld::fRoumu1});
    for (int n = 1; n <= data.workItems.size(); ++n) {
        sheet::Worksheet* sheet = &first;
        // With the cover on, every work item gets a new sheet. Without it, item 1 uses the first
        // sheet and later items get new ones. For example, two items and no cover give exactly two
        // sheets.
        if (choices.cover || n >= 2) {
            sheet = &book.addSheet();
            sheet->setName(QStringLiteral("明細%1").arg(n));
        }
        writeWorkItem(*sheet, data, data.workItems[n - 1], choices.detailItems);
    }
    return book;
}

} // namespace rova::exports
