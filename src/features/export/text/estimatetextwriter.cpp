/*
 * Builds the tab or comma text of the estimate. Header values come first, one per line, followed
 * by one line per kept detail line. ExportTextLines joins each line's values with the separator
 * and produces the bytes.
 */
#include "features/export/text/estimatetextwriter.h"

#include "features/export/text/exporttextlines.h"

namespace rova::exports {

namespace {

void addHeaderLines(ExportTextLines& out, const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    for (const ChosenHeaderValue& chosen : chosenHeaderValues(
             choices.headerItems, choices.cover, data.header, data.taxFigures, coverTexts))
        out.add({chosen.value.amount ? chosen.value.amount->toText() : chosen.value.text});
}

void addDetailLines(ExportTextLines& out, const EstimateExportData& data, const QList<ExportItem>& items)
{
    for (const ExportWorkItem& workItem : data.workItems)
        for (const FieldTexts& line : workItem.lines) {
            // A left-out line produces no output at all, not an empty line.
            if (isLeftOutOfTables(line))
                continue;
            QStringList values;
            // Items without a field are dropped. A line therefore holds one value per item that
            // has a field, unlike the workbook, which keeps empty columns.
            for (const ExportItem& item : items)
                if (!item.field.isEmpty())
                    values << lineTextOf(line, item.field);
            out.add(values);
        }
}

} // namespace

QChar separatorOf(EstimateExportKind kind)
{
    // Only Tab gets a TAB; every other kind, CSV included, gets a comma.
    return kind == EstimateExportKind::Tab ? QChar(u'\t') : QChar(u',');
}

QByteArray estimateText(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts, QChar separator)
{
    ExportTextLines out(separator);
    addHeaderLines(out, data, choices, coverTexts);
    addDetailLines(out, data, choices.detailItems);
    return out.bytes();
}

} // namespace rova::exports
