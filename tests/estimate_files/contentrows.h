#pragma once

#include "estimate_files/row.h"

#include <QString>

namespace rova::estimate_files::test {

/// A detail line of work item `kouNo` at line `gyoNo` with item code `code`, the rest empty.
Row lineWith(int kouNo, int gyoNo, const QString& code = QStringLiteral("1001"));

} // namespace rova::estimate_files::test
