#pragma once

#include "platform/db/dataset.h"
#include "platform/db/keyvalue.h"
#include "platform/db/rangereader.h"
#include "platform/db/rowcache.h"
#include "platform/db/scopedcount.h"
#include "platform/db/tabledef.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace rova::db {

class Table;
class TableStore;

/// Options of `Table::locate`.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; ///< texts match at their beginning
};

/// The handlers of a table's data-set events, run in the platform's order.
struct TableEvents : DataSetEvents {
    using Event = std::function<void(Table&)>;
    Event beforeInsert;
    Event onNewRecord;
    Event afterInsert;
    Event beforeEdit;
    Event beforePost;
    Event afterPost;
    Event beforeDelete;
    Event afterDelete;
    Event afterCancel;
};

/// A cursor on one table file: the stand-in for the platform's table component. Several
/// cursors may be open on one file; each has its own index, range, filter, current row and
/// private edit buffer. A cursor holds the ordered row ids of its range (a keyset), read again
/// only when the file's rows or keys changed, and reads the current row from the file, so
/// rows posted through another cursor are seen at its next move. Moving, ranging,
/// re-indexing or closing while a row is edited posts the row first.
class Table : public DataSet {
public:
    explicit Table(Session& session);
    ~Table() override;

    /// Alias of the session (or a folder path) and the table file name (any case; ".DB" added
    /// when the name has no suffix).
    void setDatabaseName(const QString& aliasOrFolder);
    const QString& databaseName() const { return databaseName_; }
    void setTableName(const QString& name);
    const QString& tableName() const { return tableName_; }
    /// The folder the database name stands for (empty for an unknown alias).
    QString folder() const;

    void open() override;
    /// Tells this opening of the cursor from every other opening of any cursor of the process
    /// (another file, the same file again); 0 while closed.
    quint64 opening() const { return opening_; }
    /// The committed deletes of the file's rows since it was opened (0 while closed), by the
    /// process or by another connection (any commit of one noticed): a freed row id may come
    /// back on a row inserted later, so a row's id and key alone do not tell it from an old one.
    quint64 committedDeletions() const;
    /// The same for the deletes that took rows whose primary key's first field held `keyLead`
    /// (or rows not told apart: the file emptied, another connection's commit): only they may
    /// have freed a row id that comes back with a key beginning with `keyLead`.
    quint64 committedDeletions(const Value& keyLead) const;
    bool exists() const;
    /// The definition of the open table.
    const TableDef& definition() const { return def_; }

    /// Creates the table file under this table's name (or the definition's when no name is
    /// set) from `def`, replacing an existing one. The table must be closed.
    void createTable(const TableDef& def);
    void deleteTable();
    /// Deletes every row; open cursors see an empty table at their next move.
    void emptyTable();
    void addIndex(const IndexDef& index);

    /// Switches the order: "" = the primary index. Drops the range; the current row stays.
    void setIndexName(const QString& name);
    const QString& indexName() const { return indexName_; }
    /// Switches to the index whose leading fields are these ("fMisNo;fKouNo").
    void setIndexFieldNames(const QString& fieldNames);
    const IndexDef* currentIndex() const;

    /// Limits the rows to keys between `start` and `end` on the leading fields of the index
    /// and goes to the first row. Shorter lists range on fewer fields.
    void setRange(const KeyValues& start, const KeyValues& end);
    /// Shows all rows again; the current row stays. The range is kept for `applyRange`.
    void cancelRange();
    /// Applies the last range set again and goes to the first row.
    void applyRange();
    bool rangeActive() const { return rangeActive_; }

    /// Shows only rows the function accepts; it reads fields and must not move the cursor.
    void setFilter(std::function<bool(Table&)> accept);
    void clearFilter();

    /// Goes to the first row whose leading index fields equal `key`; false (not moved) if none.
    bool findKey(const KeyValues& key);
    /// Goes to the first row whose key is at or after `key` (the last row when none is).
    void findNearest(const KeyValues& key);
    /// Goes to the first row, in the current order and range, whose fields ("fMisNo;fKouNo")
    /// equal the values; false (not moved) if none.
    bool locate(const QString& fieldNames, const KeyValues& values, LocateOptions options = {});

    /// A row's identity, valid as long as the row exists.
    struct Bookmark {
        qint64 rowid = 0;
        bool isNull() const { return rowid == 0; }
        bool operator==(const Bookmark&) const = default;
    };
    Bookmark bookmark() const;
    /// The bookmark of row `row` (0-based) of the current order and range, without moving;
    /// a null bookmark when there is no such row.
    Bookmark bookmarkAt(int row);
    void gotoBookmark(const Bookmark& mark);
    bool bookmarkValid(const Bookmark& mark);

    /// Edits the current row (inserts when the data set is empty).
    void edit();
    /// A new row, posted into its place in the order; a grid shows it before the current
    /// row (insert) or after the last one (append).
    void insert();
    void append();
    int insertionRow() override;
    /// Writes the edited row: BeforePost (an exception keeps the row in edit), the file's row
    /// rules (RowRule) unless this cursor holds them, required fields, the write (a duplicate
    /// key raises KeyViolation and keeps the row in edit), Browse, AfterPost. Nothing happens
    /// in Browse.
    void post();
    /// While on, each post and each delete of this cursor is one change with the writes its
    /// handlers make (BeforePost, the row rules, AfterPost, BeforeDelete, AfterDelete, into
    /// whichever table files): it runs in one transaction, unless one is active already, which
    /// then holds it. A post or delete refused anywhere, its after-handler included, takes them
    /// all back; a row the after-handler refused is then shown as the file holds it again (a
    /// new row gone, a deleted one back). Off by default.
    void setRowWritesInOneTransaction(bool on) { rowWritesInOneTransaction_ = on; }
    /// For the length of a scope, this cursor's posts write their rows without the file's row
    /// rules, as a bulk write does: a reader completing a row it stored keeps the row as the
    /// file holds it. Counted, so scopes nest.
    class RowRulesHeld : ScopedCount {
    public:
        explicit RowRulesHeld(Table& table)
            : ScopedCount(table.rowRulesHeld_)
        {
        }
    };
    void cancel();

    /// The row being edited or inserted with its edit buffer, as `editInProgress` found it.
    struct EditInProgress {
        State state = State::Browse;
        qint64 editRowid = 0;
        qint64 rowBeforeInsert = 0;
        bool appending = false;
        std::vector<Value> buffer;
        std::vector<bool> changed;
        bool modified = false;
    };
    /// The edit of the cursor as it stands (state Browse when there is none).
    EditInProgress editInProgress() const;
    /// Gives the cursor back an edit taken by `editInProgress`: the same row (or the same
    /// place of a new one) with the same buffer, whatever the cursor does meanwhile; for work
    /// that posts the row and is then taken back (a transaction rolled back). No handlers run;
    /// a row the cursor is editing now is dropped. The row edited must still exist.
    void resumeEdit(const EditInProgress& edit);
    /// Gives the row being edited back the values `edit` took of it (`editInProgress` of this
    /// same edit): for work that filled the row's fields and was then refused, so that the row
    /// holds all of that work or none of it. The fields' handlers do not run; the data sources
    /// hear of changed fields. Nothing happens when the cursor no longer edits that row.
    void restoreEdit(const EditInProgress& edit);

    /// Deletes the current row (cancels an insert); the next row becomes current.
    void deleteRecord();
    bool modified() const { return modified_; }
    /// Reads the rows and the current row again (also other processes' changes).
    void refresh();

    /// The rows whose keys lie between `start` and `end` on the leading fields of the current
    /// index (as `setRange` takes them), in index order, read forward in one statement as
    /// field values. For bulk work: no keyset, no current row and no events; the cursor does
    /// not move. Rows changed while reading may or may not be seen.
    RangeReader readRange(const KeyValues& start, const KeyValues& end);
    /// Deletes the rows whose keys lie between `start` and `end` on the current index in one
    /// statement and returns their number. Fires no per-row events (BeforeDelete/AfterDelete);
    /// cursors on the file, this one included, see the rows gone at their next move. Joins the
    /// active transaction.
    int deleteRange(const KeyValues& start, const KeyValues& end);
    void checkBrowseMode() override;

    /// The data-set events of the table; assign and detach handlers through this.
    TableEvents& events() override { return events_; }
    /// The store of the table's file, for the data layer's bulk operations.
    const std::shared_ptr<TableStore>& sharedStore() const { return store_; }
    /// The same for the rules and watches of the file, which keep it open; throws
    /// DatabaseError when the table is not open.
    const std::shared_ptr<TableStore>& openStore() const;

    Value fieldValue(int index) const override;
    void checkOverlongText(const Field& field, const QString& text) const override;
    quint64 editSerial() const override { return bufferSerial_; }
    std::optional<quint64> visibleEditSerial() const override;
    bool storeFieldValue(int index, Value value, quint64 serial) override;

protected:
    void syncRows(bool checkOthers) override;
    int rowCount() const override { return int(keyset_.size()); }
    void setPosition(int row) override;
    bool onVanishedRow() const override { return vanished_; }
    void closeCursor() override;
    bool viewRow(int row) override;

private:
    struct RowQuery;
    static void fire(const TableEvents::Event& event, Table& table);
    TableStore& store() const;
    void requireClosedFile() const;
    void selectIndex(const QString& name);
    bool keysetStale() const;
    void rebuildKeyset();
    void relocate(const std::vector<qint64>& oldRows, int oldPos);
    int indexOfRow(qint64 rowid);
    void positionOnRow(qint64 rowid);
    void enterBrowseOnRow(qint64 rowid);
    void prepareKeysetQuery();
    RowQuery rangeQuery(const KeyValues& start, const KeyValues& end) const;
    QString whereClause(const RowQuery& query) const;
    std::vector<qint64> selectRows(const RowQuery& query, bool firstOnly);
    bool accepted(qint64 rowid);
    Value keyValue(const QString& fieldName, const KeyValue& value) const;
    QString keyTerm(int indexField) const;
    QString orderBy() const;
    const IndexDef& requireIndex(size_t keyCount) const;
    void rangeChanged();
    /// Makes `currentRow_` show the current row; `fresh` reads it alone from the file.
    void loadCurrentRow(bool fresh = false) const;
    bool loadFromBatch() const;
    void beginInsert(bool appending);
    void checkRequiredFields() const;
    void writeEditedRow();
    void inOwnTransaction(const std::function<void()>& write);
    void deleteCurrentRow();
    void showTakenBack();
    void refreshTakenBack();
    void discardBuffer();

    QString databaseName_;
    QString tableName_;
    quint64 opening_ = 0;
    QString indexName_;
    std::shared_ptr<TableStore> store_;
    TableEvents events_;
    TableDef def_;
    int indexNo_ = -1;

    bool rangeActive_ = false;
    KeyValues rangeStart_;
    KeyValues rangeEnd_;
    std::function<bool(Table&)> filter_;
    std::unique_ptr<RowQuery> keysetQuery_;

    std::vector<qint64> keyset_;
    quint64 keysetKeyVersion_ = 0;
    quint64 keysetDataVersion_ = 0;
    std::unordered_map<qint64, int> rowPositions_;
    bool rowPositionsValid_ = false;
    qint64 currentRowid_ = 0;
    bool positionKnown_ = true;
    bool vanished_ = false;

    mutable RowCache current_;
    mutable const RowCache* currentRow_ = &current_;
    // Rows read ahead while walking: batchRows_[i] is row batchStart_ + i of the keyset.
    mutable std::vector<qint64> batchRowids_;
    mutable std::vector<RowCache> batchRows_;
    mutable int batchStart_ = -1;
    mutable quint64 batchVersion_ = 0;
    mutable int lastLoadedPos_ = -2;
    mutable std::vector<int> readFields_; ///< fields read since open: what a batch reads
    mutable std::vector<bool> fieldRead_;
    mutable qint64 currentLoadedRowid_ = 0;
    mutable quint64 currentLoadedVersion_ = 0;
    RowCache viewCache_;
    const RowCache* viewing_ = nullptr;

    std::vector<Value> buffer_;
    std::vector<bool> changed_;
    qint64 editRowid_ = 0;
    qint64 rowBeforeInsert_ = 0;
    bool appending_ = false;
    quint64 bufferSerial_ = 0;
    bool modified_ = false;
    int rowRulesHeld_ = 0;
    bool rowWritesInOneTransaction_ = false;
};

} // namespace rova::db
