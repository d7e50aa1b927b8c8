#pragma once

#include "model/engine/dbestimatetables.h"
#include "model/engine/enginescope.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::editor::test {

/// The engine over the work tables with a context made afresh from the stored header, the
/// settings record and the mirrors: what a whole recalculation and the check run with.
struct FreshEngine {
    FreshEngine(documents::DataModule& dbm, const QString& key);
    model::EngineScope scope() { return {tables, services, context}; }

    model::DbEstimateTables tables;
    model::EngineServices services;
    model::EstimateContext context;
};

/// The first work item of estimate `key` whose stored totals disagree with its lines, or -1.
int inconsistentWorkItem(documents::DataModule& dbm, const QString& key);

/// Fails the test (fatally) when the consistency check names a work item of estimate `key` or
/// when a whole recalculation changes any field of it, to the last bit (the header's and the
/// work items' totals above all); `step` names what ran before.
void expectSettled(documents::DataModule& dbm, const QString& key, const char* step);

} // namespace rova::editor::test
