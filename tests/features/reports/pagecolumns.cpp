/*
 * Pulls what tests need out of recorded report pages. textColumns groups each non-blank text a
 * page draws by its start x, measured from the left margin. titleListOf prints the title list of a
 * single estimate file with the installation's default layout. The pages land in a vector the
 * caller keeps.
 */
#include "pagecolumns.h"

#include "features/reports/form/reportfolder.h"
#include "features/reports/lists/titlelistprintrun.h"

#include <QFileInfo>

namespace rova::reports::test {

std::map<int, QStringList> textColumns(const print::RecordedPage& page, int leftMargin)
{
    using Kind = print::CanvasOperation::Kind;
    std::map<int, QStringList> columns;
    for (const print::CanvasOperation& op : page.operations) {
        // Only the two text operations count. A text that trims to nothing is skipped, so blank
        // cells never open a column.
        if ((op.kind != Kind::Text && op.kind != Kind::TextInRect) || op.text.trimmed().isEmpty())
            continue;
        // A Text starts at its point `from` and a TextInRect at its rectangle's left edge. For
        // example, a Text at x 350 with the default margin of 100 goes into column 250.
        const int x = (op.kind == Kind::Text ? op.from.x() : op.rect.left) - leftMargin;
        columns[x] << op.text;
    }
    return columns;
}

std::vector<print::RecordedPage> titleListOf(
    documents::DataModule& dataModule, const QString& path, const QString& listFolder)
{
    TitleListPrintRequest request;
    request.layoutPath = defaultLayoutOf(dataModule, '6');
    request.source.listFolder = listFolder;
    const QFileInfo file(path);
    request.source.estimates.push_back({file.fileName(), file.absolutePath() + u'/'});
    std::vector<print::RecordedPage> pages;
    // The run owns the sink and ends it. KeptPages copies its recorded pages into `pages` on end,
    // so they are still there after the sink is gone.
    runTitleList(dataModule, request, std::make_unique<KeptPages>(pages));
    return pages;
}

} // namespace rova::reports::test
