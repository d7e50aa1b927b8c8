/*
 * Runs the estimate text export from start to end, reading the estimate first. The field workbook
 * is then saved as .xlsx. Tab text, CSV and the web page are built as bytes by fileBytes and
 * written in one call. The mail body reuses fileBytes, so it holds the same text the file would.
 */
#include "features/export/text/estimatetextexport.h"

#include "features/export/text/estimateexportreader.h"
#include "features/export/text/estimatefieldsworkbook.h"
#include "features/export/text/estimatehtmlwriter.h"
#include "features/export/text/estimatetextwriter.h"
#include "features/export/text/exporttextlines.h"
#include "platform/os/savefile.h"
#include "platform/sheet/xlsxfile.h"

#include <stdexcept>

namespace rova::exports {

namespace {

QByteArray fileBytes(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts)
{
    if (choices.kind == EstimateExportKind::Html)
        return estimateHtml(data, choices, coverTexts);
    return estimateText(data, choices, coverTexts, separatorOf(choices.kind));
}

} // namespace

void exportEstimateText(documents::DataModule& module, const QString& key,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts, const QString& fileName)
{
    const EstimateExportData data = readEstimateExportData(module, key);
    // The workbook does not come from fileBytes, so it takes its own save path and returns early.
    if (choices.kind == EstimateExportKind::Fields) {
        sheet::saveXlsx(estimateFieldsWorkbook(data, choices, coverTexts), fileName);
        return;
    }
    QString error;
    // A failed write throws its error text. A missing estimate has already thrown in
    // readEstimateExportData, so no file is touched in that case.
    if (!os::SaveFile::writeFile(fileName, fileBytes(data, choices, coverTexts), &error))
        throw std::runtime_error(error.toStdString());
}

QStringList estimateMailBody(documents::DataModule& module, const QString& key,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    EstimateExportChoices body = choices;
    // The fields kind has no text form here, so it is sent as CSV, and separatorOf then gives a
    // comma.
    if (body.kind == EstimateExportKind::Fields)
        body.kind = EstimateExportKind::Csv;
    return mailBodyLines(fileBytes(readEstimateExportData(module, key), body, coverTexts));
}

} // namespace rova::exports
