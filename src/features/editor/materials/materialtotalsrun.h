#pragma once

#include "features/editor/materials/materialtotals.h"

#include <vector>

namespace rova::documents {
class DataModule;
}

namespace rova::model {
class SettingsRow;
struct EngineScope;
} // namespace rova::model

namespace rova::editor {

/// The choices of the conditions dialog 材料集計条件設定, kept by the editor window.
struct MaterialTotalsConditions {
    /// SelectedWorkItems: the work items whose lines count, in the order of the conditions'
    /// tree; empty for the whole estimate (then the lines of detached work items do not count).
    std::vector<int> selectedWorkItems;
    bool labourFromCostQuantity = false; ///< LabourHoursBasis 1: labour from the cost quantity
    bool compoundAtMasterPrices = false; ///< CompoundTotalsMode 1: compound lines at fMasTan/fMasGen
};

/// One run of the material totals as the totals page asks for it.
struct MaterialTotalsRequest {
    MaterialTotalsConditions conditions;
    int supplierCode = 0; ///< only lines naming this supplier in fHatCD; 0 every line
    MaterialTotalsView view = MaterialTotalsView::Details;
};

/// The counted lines of the estimate of `scope` in `MeiIX5` order (item kind, code as text,
/// unit price, unit cost): kinds 0 to 3 and 7, an item kind, a chosen work item (with no
/// choice: the top level or an attached work item), the supplier's when one is asked for;
/// quantities multiplied by the link quantities above their work item. Read through a cursor
/// of its own, so the data module's shared line cursor keeps its index, range and filter.
std::vector<MaterialTotalsLine> readMaterialTotalsLines(documents::DataModule& module,
    const model::EngineScope& scope, const MaterialTotalsRequest& request);

/// The run's settings: the view and conditions of `request`, the amount rounding and cost mode
/// of the estimate context, the cost ranges and class names of `settings`, the item kinds'
/// names.
MaterialTotalsSettings materialTotalsSettings(documents::DataModule& module,
    const model::EngineScope& scope, const model::SettingsRow& settings,
    const MaterialTotalsRequest& request);

/// The material totals of the estimate of `scope`: the run the totals page starts and
/// `estimate-tool print` runs for the material totals and the purchase order.
MaterialTotalsResult runMaterialTotals(documents::DataModule& module,
    const model::EngineScope& scope, const model::SettingsRow& settings,
    const MaterialTotalsRequest& request);

} // namespace rova::editor
