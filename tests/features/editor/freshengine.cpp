/*
 * Builds engines over the work tables with a context read anew from the stored header, so checks
 * do not depend on state the open editor holds. expectSettled first requires the consistency check
 * to find nothing. It then runs a whole recalculation and requires every field to stay as it was.
 */
#include "freshengine.h"

#include "exactundo.h"

#include "documents/datamodule.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimaterows.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "shell/mainwindow.h"

#include <gtest/gtest.h>

namespace rova::editor::test {

FreshEngine::FreshEngine(documents::DataModule& dbm, const QString& key)
    : tables(dbm.workSession(), dbm.mastersSession())
{
    db::Table header(dbm.workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    // findKey places the table on the estimate's header row before the context is built from it.
    // misNo is then set to the key.
    header.findKey({key});
    context = documents::EstimateContextFactory::forHeader(header, shell::theSettingsMirrors);
    context.misNo = key;
}

int inconsistentWorkItem(documents::DataModule& dbm, const QString& key)
{
    FreshEngine engine(dbm, key);
    return model::WholeEstimate(engine.scope()).FindInconsistentWorkItem();
}

void expectSettled(documents::DataModule& dbm, const QString& key, const char* step)
{
    // -1 means that no work item disagrees with its lines.
    ASSERT_EQ(inconsistentWorkItem(dbm, key), -1) << step;
    const EstimateFields before = estimateFields(dbm, key);
    FreshEngine engine(dbm, key);
    model::WholeEstimate(engine.scope()).RecalcWholeEstimate();
    ASSERT_EQ(fieldDifferences(before, estimateFields(dbm, key)), "")
        << step << ": a whole recalculation gives other totals";
}

} // namespace rova::editor::test
