#pragma once

#include <QStringList>

namespace rova::documents {
class DataModule;
}

namespace rova::editor {

/// FillOrderToList's entries: "code name" of every supplier of the supplier master (in its key
/// order) that at least one line of estimate `key` names in fHatCD.
QStringList suppliersNamedByLines(documents::DataModule& module, const QString& key);

/// The supplier code of an entry: the integer before its first blank (0 for none).
int supplierCodeOf(const QString& entry);

} // namespace rova::editor
