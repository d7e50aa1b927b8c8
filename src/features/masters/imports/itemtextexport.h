#pragma once

#include "formats/itemexportsettings.h"
#include "formats/itemtextformat.h"
#include "model/itemcodes.h"

#include <QList>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The items master's exportable fields in table order, each with its title and default byte
/// count: the rows the output grid starts with.
QList<formats::ItemExportRow> DefaultItemExportRows();

/// Whether the exported field `field` holds a number (never cut in a fixed record).
bool IsNumericExportField(const QString& field);

/// What the export writes: the file's layout, the code range (both ends included) and the
/// number of the items master in use (the column `fHikCD`).
struct ItemExportRequest {
    formats::ItemTextFormat format;
    model::ItemCodeRange range;
    int masterNo = 0;
};

/// Writes the items of the request's range of the items master of `session` (alias RIZIVAD6)
/// in code order to `fileName` through a temporary file renamed into place, so a failure
/// leaves the previous file. Returns the number of items written. Throws ItemTextError for a
/// layout or value the file cannot take and for a file that cannot be written.
int ExportItemsText(db::Session& session, const ItemExportRequest& request, const QString& fileName);

} // namespace rova::masters
