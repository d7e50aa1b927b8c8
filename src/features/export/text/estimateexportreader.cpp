/*
 * Reads the active estimate into EstimateExportData for the text export. It prepares the report
 * tables for the key, then copies the header row's texts and tax fields and the line fields'
 * display widths. Next it reads each line in the key's range, groups the lines by work item number
 * and adds the supplier name to each. Finally it walks the work item table in its order, attaching
 * each item's lines and heading. The PreparedTables object lives for the whole read.
 */
#include "features/export/text/estimateexportreader.h"

#include "documents/datamodule.h"
#include "documents/reporttables.h"
#include "model/schema/fieldnames.h"
#include "model/taxfigures.h"
#include "platform/db/table.h"

#include <map>

namespace rova::exports {

namespace {

QString supplierName(db::Table& suppliers, const QString& code)
{
    bool isNumber = false;
    // A code that is not a whole number, or that has no matching supplier, gives an empty name.
    const int number = code.trimmed().toInt(&isNumber);
    if (!isNumber || !suppliers.findKey({number}))
        return {};
    return suppliers.field(fld::fMei).asString();
}

int displayWidthOf(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::Text:
        // A text field's width is its declared size (a text declared 40 long gets 40); a date and
        // time gets 18, and any other type gets 10.
        return field.size();
    case db::FieldType::DateTime:
        return 18;
    default:
        return 10;
    }
}

QHash<QString, int> displayWidths(const db::Table& lines)
{
    QHash<QString, int> widths;
    for (int i = 0; i < lines.fieldCount(); ++i)
        widths.insert(lines.field(i).fieldName().toLower(), displayWidthOf(lines.field(i)));
    return widths;
}

struct EstimateLines {
    std::map<int, QList<FieldTexts>> byWorkItem;
    QHash<int, QString> headings; ///< the name of the first line naming each code
};

EstimateLines readLines(documents::DataModule& module, const QString& key)
{
    db::Table& lines = module.TblMei();
    const QString hatCD = QString::fromLatin1(fld::fHatCD);
    EstimateLines read;
    // Reading is limited to the key's lines, and the range is cancelled afterwards so the table is
    // not left filtered.
    lines.setRange({key}, {key});
    for (lines.first(); !lines.eof(); lines.next()) {
        FieldTexts line = rowTexts(lines);
        line.set(QString::fromLatin1(fld::fHatMei), supplierName(module.TblHat(), line.text(hatCD)));
        bool isNumber = false;
        // The first line whose fHinCD reads as a number gives that number its heading; later lines
        // with the same code do not replace it.
        const int code = lines.field(fld::fHinCD).asString().trimmed().toInt(&isNumber);
        if (isNumber && !read.headings.contains(code))
            read.headings.insert(code, lines.field(fld::fMei).asString());
        // operator[] creates the list the first time a work item number is seen.
        read.byWorkItem[lines.field(fld::fKouNo).asInteger()].append(std::move(line));
    }
    lines.cancelRange();
    return read;
}

} // namespace

FieldTexts rowTexts(const db::Table& table)
{
    FieldTexts texts;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        // FieldTexts stores each name in lower case, so lookups ignore case.
        texts.set(field.fieldName(), field.asString());
    }
    return texts;
}

EstimateExportData readEstimateExportData(documents::DataModule& module, const QString& key)
{
    const documents::PreparedTables prepared(module);
    documents::openReportTables(module, key);
    // The predicate accepts every work item.
    documents::prepareWorkItems(module, key, [](db::Table&) { return true; });
    EstimateExportData data;
    data.header = rowTexts(module.TblKen());
    data.taxFigures = model::headerTaxFieldsOf(module.TblKen());
    data.lineFieldWidths = displayWidths(module.TblMei());
    EstimateLines lines = readLines(module, key);
    db::Table& workItems = module.TblKbn();
    for (workItems.first(); !workItems.eof(); workItems.next()) {
        ExportWorkItem item;
        item.number = workItems.field(fld::fKouNo).asInteger();
        // Work item 0, the top level, never gets a heading, even when a line's code reads as 0.
        if (item.number != 0 && lines.headings.contains(item.number))
            item.heading = lines.headings.value(item.number);
        // A work item with no lines gets an empty list. The lines are moved out, so a number
        // listed twice in the table gets its lines only the first time.
        item.lines = std::move(lines.byWorkItem[item.number]);
        data.workItems.append(std::move(item));
    }
    return data;
}

} // namespace rova::exports
