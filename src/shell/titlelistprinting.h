#pragma once

#include "features/reports/lists/titlelistsource.h"

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::masters {
class EstimateListWindow;
}

namespace rova::shell {

/// The title list's view of the estimate list window: its rows in their order, its folder
/// and its filter.
reports::TitleListSource titleListSourceOf(const masters::EstimateListWindow& list);

/// The estimate list's 印刷(&P)...: the title list dialog over the list's rows, owned by the
/// list, printing on `printer` (nothing while there is no data module).
void printTitleList(masters::EstimateListWindow& list, controls::ProgramPrinter& printer);

} // namespace rova::shell
