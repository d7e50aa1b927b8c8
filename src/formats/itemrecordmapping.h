#pragma once

#include "formats/itemcliprecord.h"

#include <QByteArray>

namespace rova::db {
class DataSet;
}

namespace rova::formats {

/// ItemToRecord: the item the cursor (on Q8HINMEI) is on as a record, the flag left for the
/// caller. Empty numbers are 0; the colour, fType1 and fSetFlg are stored only when not empty;
/// the picture byte count is the size of the item's picture.
TItemClipRecord ItemToRecord(const db::DataSet& items);

/// The JPEG bytes of the item the cursor is on (empty: no picture).
QByteArray ItemPicture(const db::DataSet& items);

/// RecordToItem: writes the record's values into the cursor's row, which the caller has put
/// into edit or insert state and posts: the code only when `withCode`; the colour only when
/// the record's is not 0; a zero fType1 or fSetFlg byte stores an empty text. The picture is
/// not touched: the record's picture byte count is returned, for the caller to load that many
/// following bytes.
int RecordToItem(const TItemClipRecord& record, db::DataSet& items, bool withCode);

} // namespace rova::formats
