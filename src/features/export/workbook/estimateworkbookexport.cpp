/*
 * Reads one estimate from the data module's work tables into EstimateWorkbookData and hands it to
 * the workbook writer. readEstimateWorkbookData prepares the report tables and takes the header,
 * company and settings from the cover-item sources. It then groups the detail lines by work item
 * and pairs each group with its row in the work-item table, in that table's order.
 * exportEstimateWorkbook writes the workbook and saves it as .xlsx.
 */
#include "features/export/workbook/estimateworkbookexport.h"

#include "documents/coveritemsourcereader.h"
#include "documents/datamodule.h"
#include "documents/reporttables.h"
#include "features/export/workbook/estimateworkbookwriter.h"
#include "model/schema/fieldnames.h"
#include "platform/os/registry.h"
#include "platform/sheet/xlsxfile.h"

namespace rova::exports {

namespace {

WorkbookLine lineOf(const db::Table& t)
{
    WorkbookLine line;
    line.kind = t.field(fld::fGyoKu).asInteger();
    line.code = t.field(fld::fHinCD).asString();
    line.name = t.field(fld::fMei).asString();
    line.quantity = t.field(fld::fMSu).asString();
    line.unit = t.field(fld::fTani).asString();
    line.unitPrice = t.field(fld::fMTan).asString();
    line.amount = t.field(fld::fKin).asString();
    line.taxIncludedPrice = t.field(fld::fSouTan).asFloat();
    line.taxIncludedAmount = t.field(fld::fSouKin).asFloat();
    line.remark = t.field(fld::fBikou).asString();
    line.priceText = t.field(fld::fTanStr).asString();
    line.amountText = t.field(fld::fKinStr).asString();
    return line;
}

/// Every line of the estimate by work item, in line order; the headings by the code of the
/// first line that names each work item.
void readLines(db::Table& lines, const QString& key,
    std::map<int, std::vector<WorkbookLine>>& byWorkItem, QHash<int, QString>& headings)
{
    // Only this estimate's lines are read; the range is lifted again after the loop.
    lines.setRange({key}, {key});
    for (lines.first(); !lines.eof(); lines.next()) {
        WorkbookLine line = lineOf(lines);
        bool isNumber = false;
        // A line whose trimmed code reads as an integer names the work item of that number. Only
        // the first such line for each number becomes the heading; for codes " 3" and then "3",
        // heading 3 comes from the first.
        const int code = line.code.trimmed().toInt(&isNumber);
        if (isNumber && !headings.contains(code))
            headings.insert(code, line.name);
        // Lines are grouped by their own fKouNo, not by the code, and each group keeps the order
        // the lines were read in.
        byWorkItem[lines.field(fld::fKouNo).asInteger()].push_back(std::move(line));
    }
    lines.cancelRange();
}

std::map<int, WorkbookPrintHeader> readPrintHeaders(db::Table& t)
{
    std::map<int, WorkbookPrintHeader> headers;
    for (t.first(); !t.eof(); t.next())
        headers[t.field(fld::fCD).asInteger()] = {t.field(fld::fHyoM).asString(),
            t.field(fld::fHinM).asString(), t.field(fld::fSuM).asString(),
            t.field(fld::fTaniM).asString(), t.field(fld::fTanM).asString(),
            t.field(fld::fKinM).asString(), t.field(fld::fBiM).asString(),
            t.field(fld::fMoji1).asString(), t.field(fld::fMoji2).asString()};
    return headers;
}

} // namespace

EstimateWorkbookData readEstimateWorkbookData(documents::DataModule& module, const QString& key)
{
    // Held for the whole function, so whatever it undoes on destruction happens after the last
    // table read.
    const documents::PreparedTables prepared(module);
    documents::openReportTables(module, key);
    documents::prepareWorkItems(module, key, [](db::Table&) { return true; });
    const model::CoverItemSources sources
        = documents::readCoverItemSources(module, {}, QDate::currentDate());
    EstimateWorkbookData data;
    data.header = sources.header;
    data.ownCompany = sources.ownCompany;
    data.firstScreen = sources.settings.value(QString::fromLatin1(fld::fYusen)).toString();
    std::map<int, std::vector<WorkbookLine>> lines;
    readLines(module.TblMei(), key, lines, data.headings);
    data.printHeaders = readPrintHeaders(module.TblPrh());
    db::Table& workItems = module.TblKbn();
    // There is one entry per row of the work-item table, and lines[number] is moved out. A work
    // item with no lines gets an empty vector, because operator[] creates one. Lines whose fKouNo
    // has no work-item row are not used.
    for (workItems.first(); !workItems.eof(); workItems.next()) {
        const int number = workItems.field(fld::fKouNo).asInteger();
        data.workItems.push_back(
            {number, workItems.field(fld::fPNo).asInteger(), std::move(lines[number])});
    }
    return data;
}

bool underscoreAsSpace(documents::DataModule& module)
{
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), module.Options().registryFile);
    return registry.readBool(QStringLiteral("HinUBFlg"), true);
}

void exportEstimateWorkbook(documents::DataModule& module, const QString& key,
    const ExcelExportOptions& options, const QString& fileName)
{
    const EstimateWorkbookData data = readEstimateWorkbookData(module, key);
    sheet::saveXlsx(writeEstimateWorkbook(data, options, underscoreAsSpace(module)), fileName);
}

} // namespace rova::exports
