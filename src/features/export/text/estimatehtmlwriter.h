#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"
#include "features/export/text/exporthtmlpage.h"

#include <QByteArray>

namespace rova::exports {

/// Width in pixels and alignment of a detail column of the estimate's web page.
HtmlColumn htmlColumnOf(const QString& field);

/// The estimate as a simple web page, CP932 with CR LF and no byte-order mark or character-set
/// declaration: the title `fKMei`, a table of the header items (label and value; amounts with
/// digit grouping) when the cover is on, then per work item its heading (number and the name of
/// the line that refers to it), and a table with the column titles and one row per line, every
/// kind included. "&", "<", ">" and '"' are written as character references in every text that
/// comes from the estimate or the lists.
QByteArray estimateHtml(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts);

} // namespace rova::exports
