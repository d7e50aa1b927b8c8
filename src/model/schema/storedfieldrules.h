#pragma once

#include "model/schema/schema.h"

#include <QStringList>

namespace rova::model::schema {

/// Gives every table of `kind` in `folder` (found in any spelling) the field rules the schema
/// declares (required, ranges, labels, widths, formats), for tables created by an earlier
/// build: the data layer enforces the rules stored in each file. A table of another structure,
/// a busy or read-only one and one this process has open are left as they are, and so is one
/// that cannot be read: its own use reports that where it can be answered. Returns the file
/// names of the tables it wrote.
QStringList updateStoredFieldRules(const QString& folder, TableFolder kind);

} // namespace rova::model::schema
