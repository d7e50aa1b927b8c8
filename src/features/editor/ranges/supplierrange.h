#pragma once

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// What SetOrderToInRange writes: the supplier code as typed (empty clears the supplier) and
/// whether the lines of the sub-items the range refers to receive it too (ｵﾌﾟｼｮﾝ
/// 工事項目内も入力する).
struct SupplierChange {
    QString supplierCode;
    bool insideSubItems = false;
};

/// SetOrderToInRange: the item lines (kinds 0 to 3 and 7 with a code of 1000 or more) of
/// work item `kouNo` of estimate `key`, from line `first` to line `last`, get the supplier;
/// with `insideSubItems` a reference line's sub-item gets it on all its lines, however deep
/// (each sub-item once, so references in a circle end). Subtotal, tax, note, title and
/// payment lines keep theirs. `lines`: a cursor of the line table without handlers, on its
/// primary index.
void SetOrderToInRange(db::Table& lines, const QString& key, int kouNo, int first, int last,
    const SupplierChange& change);

} // namespace rova::editor
