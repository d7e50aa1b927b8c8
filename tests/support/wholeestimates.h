#pragma once

#include "model/engine/unwhole.h"

namespace rova::documents {
class EstimateDocument;
class OpenDocuments;
} // namespace rova::documents

namespace rova::test {

/// What is not whole about the estimate of `document` as committed in the work tables
/// (model::EstimateWholeness, in the estimate's context read afresh).
model::UnwholeList unwholeOf(documents::EstimateDocument& document);

/// Fails the running test when the estimate of `document` is not whole (a line that is not
/// what its rule gives it, totals that disagree with their lines: model::EstimateWholeness),
/// as committed in the work tables, naming what is not.
void expectWholeEstimate(documents::EstimateDocument& document);

/// Every estimate of `documents` is checked as it closes, with its rows still there: so every
/// estimate a test leaves is checked at its end, while `enabled` (read then) is true.
void checkEstimatesAsTheyClose(documents::OpenDocuments& documents, const bool& enabled);

} // namespace rova::test
