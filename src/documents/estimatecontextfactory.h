#pragma once

#include "model/engine/estimatecontext.h"

namespace rova::model {
class SettingsRow;
struct SettingsMirrors;
} // namespace rova::model

namespace rova::db {
class Table;
}

namespace rova::documents {

/// Where an editor window gets the settings its computations run with: one estimate context
/// made from the estimate's header row, the settings record and the program's mirrors.
class EstimateContextFactory {
public:
    /// The context of the estimate whose header values are `header`: amount rounding, cost
    /// mode and unit-price decimals from the mirrors; unit-price bands, formula constants and
    /// expense-code ranges from the settings record; tax rate and rounding, price rate,
    /// unit-price rounding and labour prices from the header.
    static model::EstimateContext fromRows(const model::SettingsRow& header,
        const model::SettingsRow& settings, const model::SettingsMirrors& mirrors);

    /// The context of the estimate the header cursor stands on, with the data module's
    /// settings record and the program's mirrors `mirrors`.
    static model::EstimateContext forHeader(
        db::Table& header, const model::SettingsMirrors& mirrors);
};

} // namespace rova::documents
