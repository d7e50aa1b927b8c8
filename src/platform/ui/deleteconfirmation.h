#pragma once

namespace rova::ui {

/// Asks whether records may be deleted (OK/Cancel), as the data grid and the navigator do
/// before a delete: one question for the current record, another for several marked ones.
/// True when the user agreed.
bool confirmDelete(int records = 1);

} // namespace rova::ui
