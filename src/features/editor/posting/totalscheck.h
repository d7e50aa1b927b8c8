#pragma once

namespace rova::model {
struct EngineScope;
}

namespace rova::editor {

/// CheckTotalsConsistency: whether the totals of a work item in use, or the estimate's grand
/// total, disagree with the sum of their lines. On a disagreement the error naming the first
/// such work item is shown (after a beep) and true is returned; saving under a new name, the
/// close's save, printing and the text export stop on it.
bool CheckTotalsConsistency(const model::EngineScope& scope);

} // namespace rova::editor
