#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"

#include <QStringList>

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// The whole estimate text export of the estimate `key`: reads it (readEstimateExportData) and
/// writes the file of `choices.kind` as `fileName` (tab text, CSV, web page, or the field
/// workbook as .xlsx), replaced only when complete. The export dialog and `estimate-tool export
/// --format tab|csv|html|fields` both run it. Throws std::runtime_error with the message.
void exportEstimateText(documents::DataModule& dataModule, const QString& key,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts, const QString& fileName);

/// The body of a mail of the export: the web page's lines for a web page, else the lines of the
/// tab text (tab kind) or the comma text (every other kind), built in memory.
QStringList estimateMailBody(documents::DataModule& dataModule, const QString& key,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts);

} // namespace rova::exports
