#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"

#include <QByteArray>

namespace rova::exports {

/// The tab-separated (`separator` TAB) or comma-separated text of the estimate, CP932 with CR
/// LF after every line and no byte-order mark: with the cover on and a header list whose first
/// row has a label, one line per header item holding its value (amounts as plain decimals),
/// then one line per line of every work item but tax, subtotal and note lines, holding the
/// values of the detail items joined by the separator. Tab text puts a blank for a TAB, CR or
/// LF inside a value; CSV puts a value holding a comma, a double quote or a line break in
/// double quotes with its quotes doubled.
QByteArray estimateText(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts, QChar separator);

/// The separator of a kind: TAB for tab text, "," for every other kind.
QChar separatorOf(EstimateExportKind kind);

} // namespace rova::exports
