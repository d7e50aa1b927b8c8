#pragma once

#include "formats/row.h"

#include <QString>

namespace rova::formats::test {

/// A detail line of work item `kouNo` at line `gyoNo` with item code `code`, the rest empty.
Row lineWith(int kouNo, int gyoNo, const QString& code = QStringLiteral("1001"));

} // namespace rova::formats::test
