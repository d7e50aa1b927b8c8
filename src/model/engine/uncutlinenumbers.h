#pragma once

#include "platform/db/overlongtextrule.h"

namespace rova::db {
class Table;
}

namespace rova::model {

/// No number of a line is cut: whichever cursor gives one of a line's decimal text fields (the
/// quantities fMSu and fGSu, the unit price fMTan and the cost fMGen, the amount fKin) a number
/// whose text the field cannot hold whole, the assignment is refused as a value beyond the
/// money range (MoneyOutOfRange, naming the field's figure, 見積数, 単価 ..., and the number),
/// and the field keeps what it held: a cut number is another number, and so is one that loses
/// decimals. A text that is no number is cut as any text is. Files read and other bulk writes
/// keep their lines as they come.
class UncutLineNumbers {
public:
    /// `lines`: an open cursor on the line table.
    explicit UncutLineNumbers(const db::Table& lines);

private:
    db::OverlongTextRule rule_;
};

} // namespace rova::model
