#pragma once

namespace rova::model {

/// What the costs of a line are multiplied by: the settings' 原価計算設定 (fGSyori), stored as
/// 1 (原価数量×原価) or 2 (見積数量×原価); a stored number converts with CostBasis(number).
enum class CostBasis : int {
    CostQuantity = 1,
    EstimateQuantity = 2,
};

} // namespace rova::model
