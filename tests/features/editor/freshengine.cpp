#include "freshengine.h"

#include "documents/datamodule.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimaterows.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "shell/mainwindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace rova::editor::test {

namespace {

using P = model::TotalsVector;

struct Totals {
    model::TotalsVector header;
    std::map<int, model::TotalsVector> items;
};

Totals stored(FreshEngine& engine)
{
    Totals totals{engine.tables.header(engine.context.misNo)->totals, {}};
    for (const model::WorkItemRow& row : engine.tables.workItems(engine.context.misNo))
        totals.items[row.kouNo] = row.totals;
    return totals;
}

bool close(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * (1 + std::abs(b));
}

} // namespace

FreshEngine::FreshEngine(documents::DataModule& dbm, const QString& key)
    : tables(dbm.workSession(), dbm.mastersSession())
{
    db::Table header(dbm.workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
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
    ASSERT_EQ(inconsistentWorkItem(dbm, key), -1) << step;
    FreshEngine engine(dbm, key);
    const Totals before = stored(engine);
    model::WholeEstimate(engine.scope()).RecalcWholeEstimate();
    const Totals after = stored(engine);
    for (int p = 0; p < P::Size; ++p) {
        ASSERT_TRUE(close(before.header[p], after.header[p]))
            << step << ": header position " << p << " " << before.header[p] << " vs "
            << after.header[p];
        for (const auto& [kouNo, totals] : after.items)
            ASSERT_TRUE(close(before.items.at(kouNo)[p], totals[p]))
                << step << ": work item " << kouNo << " position " << p;
    }
}

} // namespace rova::editor::test
