/*
 * Computes an estimate's material totals without the editor window. It positions the document on
 * the estimate, builds an EditorEngine refreshed with the current settings and runs the totals for
 * one supplier code with default conditions. The heading is built from those conditions, the
 * engine's tables, the document key and a header field. An empty result throws instead of
 * returning rows.
 */
#include "headlesstotals.h"

#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/materials/materialtotalsheading.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

#include <stdexcept>
#include <string>

HeadlessTotals runHeadlessTotals(rova::documents::EstimateDocument& document, int supplier)
{
    document.positionOnEstimate();
    rova::editor::EditorEngine engine(document);
    const rova::model::SettingsRow settings = rova::documents::CurrentSettings();
    engine.refreshContext(settings);
    rova::editor::MaterialTotalsRequest request;
    request.supplierCode = supplier;
    const rova::editor::MaterialTotalsResult result
        = rova::editor::runMaterialTotals(document.dataModule(), engine.scope(), settings, request);
    if (result.rows.empty())
        throw std::runtime_error((supplier > 0
                ? QStringLiteral("見積書に発注先 %1 の集計する明細がありません").arg(supplier)
                : QStringLiteral("見積書に材料集計する明細がありません"))
                                     .toStdString());
    const QString heading = rova::editor::totalsHeadingOf(request.conditions, engine.tables(),
        document.key(), document.header().field(rova::fld::fKMei).asString())
                                .text();
    return {result.rows, heading, result.workItemNames};
}
