#pragma once

#include "features/masters/estimatelist/estimatelistfilter.h"

#include <QString>

#include <functional>
#include <optional>

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// The names the filter text shows for codes; none when the code is not in its master.
struct EstimateListNames {
    std::function<std::optional<QString>(int code)> customer; ///< fTei1, else fTei2 (Q8TIS)
    std::function<std::optional<QString>(int code)> person; ///< fTMei (Q6TNT)
    std::function<std::optional<QString>(int code)> ownCompany; ///< fMei1 (Q8SYA)
};

/// The names of the data module's masters (`TblTis`, `TblTnt`, `TblSya`), each table opened
/// for the look-up when it is closed.
EstimateListNames MasterNamesOf(documents::DataModule& data);

/// The status text of the list (ShowFilterText): "全て表示" while the filter is inactive, else
/// the parts of the values set, then the title search.
QString EstimateListFilterText(
    const EstimateListFilter& filter, const QString& titleSearch, const EstimateListNames& names);

} // namespace rova::masters
