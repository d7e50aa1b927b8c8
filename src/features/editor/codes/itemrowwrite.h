#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

/// One write of an item into the items master's item table (TblHin): the table stands on its
/// primary index without a range while the write lasts; afterwards it is closed again when it
/// was closed before, or gets its index and range back. The write edits the item or appends it, and
/// ends with `post` or `cancel` (an unfinished write is cancelled when it goes).
class ItemRowWrite {
public:
    explicit ItemRowWrite(db::Table& items);
    ~ItemRowWrite();
    ItemRowWrite(const ItemRowWrite&) = delete;
    ItemRowWrite& operator=(const ItemRowWrite&) = delete;

    /// Item `code` exists.
    bool exists(int code);
    /// Puts item `code` into edit state (true) or appends it with that code (false).
    bool editOrAppend(int code);
    /// Every null integer or floating field of the item becomes 0, `fColor` becomes `colour`
    /// (null for none), and the item is posted. A duplicate key (the item appended meanwhile
    /// at another workstation) cancels the write and passes the KeyViolation on.
    void post(std::optional<int> colour);
    void cancel();
    /// The item's field `itemField` takes the value of `from` (null clears it).
    void copy(const QString& itemField, const db::Field& from);

private:
    db::Table& items_;
    const bool wasOpen_;
    const QString indexName_;
    const bool rangeWasActive_;
};

} // namespace rova::editor
