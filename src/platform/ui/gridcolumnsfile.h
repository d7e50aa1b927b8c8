#pragma once

#include "platform/ui/gridcolumn.h"

#include <QString>

#include <optional>
#include <vector>

namespace rova::ui {

/// The grid's own save and load of its column collection (the field, title, width, alignment,
/// read-only and visible flags of each column, in order), as a small JSON file. Behaviour that
/// is code (look-ups, key filters) and the input method are not stored: the form sets them
/// again after loading.
bool SaveGridColumns(const QString& fileName, const std::vector<GridColumn>& columns);
/// The columns of the file; nothing when the file is missing or is no column file.
std::optional<std::vector<GridColumn>> LoadGridColumns(const QString& fileName);

} // namespace rova::ui
