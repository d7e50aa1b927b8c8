/*
 * Collects from an estimate editor what the totals exports need and opens their dialog on it.
 * totalsExportSource fills the source from the document (key, header subject fMisNo2, cover texts
 * from the header and TblSya) and from the editor's material totals grid (rows, column widths,
 * heading).
 */
#include "shell/totalsexportsource.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"
#include "shell/estimateexportsource.h"

namespace rova::shell {

exports::TotalsExportSource totalsExportSource(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    exports::TotalsExportSource source;
    source.key = document.key();
    source.subject = document.header().field(fld::fMisNo2).asString();
    source.coverTexts = exportCoverTexts(document.header(), document.dataModule().TblSya());
    source.rows = editor.materialTotalsRows();
    source.columnWidths = editor.materialTotalsColumnWidths();
    source.heading = editor.materialTotalsHeading();
    return source;
}

void showTotalsExport(editor::EstimateEditor& editor, exports::TotalsExport which,
    const QString& userFolder, QWidget* owner)
{
    // The source is built anew on each call, so the dialog gets the grid as it stands when the
    // command runs.
    exports::showTotalsExportDialog(
        editor.document().dataModule(), totalsExportSource(editor), which, userFolder, owner);
}

} // namespace rova::shell
