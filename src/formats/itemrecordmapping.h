#pragma once

#include "formats/itemcliprecord.h"

#include <QByteArray>
#include <QFlags>

namespace rova::db {
class DataSet;
}

namespace rova::formats {

/// The data fields of an item record that may be written into an item one by one (the paste
/// with field choice); the picture travels apart.
enum class ItemRecordField {
    Name = 1 << 0, ///< fMei
    Unit = 1 << 1, ///< fTani
    UnitPrice = 1 << 2, ///< fTanka
    Cost = 1 << 3, ///< fGenka
    LabourFactor1 = 1 << 4, ///< fKake1 … fKake5
    LabourFactor2 = 1 << 5,
    LabourFactor3 = 1 << 6,
    LabourFactor4 = 1 << 7,
    LabourFactor5 = 1 << 8,
    ItemKind = 1 << 9, ///< fHinsyu
    PartNumber = 1 << 10, ///< fHinban
    Region = 1 << 11, ///< fTiiki
    ExternalCode1 = 1 << 12, ///< fExpCD1
    ExternalCode2 = 1 << 13, ///< fExpCD2
    Url = 1 << 14, ///< fURL
    Rate1 = 1 << 15, ///< fRi1
    Rate2 = 1 << 16, ///< fRi2
    SupplyRate = 1 << 17, ///< fHokyu
    ListPrice = 1 << 18, ///< fTeika
};
Q_DECLARE_FLAGS(ItemRecordFields, ItemRecordField)
Q_DECLARE_OPERATORS_FOR_FLAGS(ItemRecordFields)

inline constexpr ItemRecordFields kAllItemRecordFields = ItemRecordFields::fromInt((1 << 19) - 1);

/// ItemToRecord: the item the cursor (on Q8HINMEI) is on as a record, the flag left for the
/// caller. Empty numbers are 0; the colour, fType1 and fSetFlg are stored only when not empty;
/// the picture byte count is the size of the item's picture.
ItemClipRecord ItemToRecord(const db::DataSet& items);

/// The JPEG bytes of the item the cursor is on (empty: no picture).
QByteArray ItemPicture(const db::DataSet& items);

/// RecordToItem: writes the record's values into the cursor's row, which the caller has put
/// into edit or insert state and posts: the code only when `withCode`; the colour only when
/// the record's is not 0; a zero fType1 or fSetFlg byte stores an empty text. The picture is
/// not touched: the record's picture byte count is returned, for the caller to load that many
/// following bytes.
int RecordToItem(const ItemClipRecord& record, db::DataSet& items, bool withCode);

/// Writes the record's data fields of `fields` into the cursor's row (being edited).
void RecordFieldsToItem(const ItemClipRecord& record, db::DataSet& items, ItemRecordFields fields);
/// Writes the attributes every record carries unchanged: fType1, fLMode, fPen, fLine, fClip,
/// fSymbol.
void RecordAttributesToItem(const ItemClipRecord& record, db::DataSet& items);
/// A one-byte text of a record (fType1, fSetFlg) as text; 0 is empty.
QString ItemTextOfByte(char byte);

} // namespace rova::formats
