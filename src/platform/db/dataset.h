#pragma once

#include "platform/db/field.h"
#include "platform/db/scopedcount.h"

#include <QHash>

#include <string>
#include <unordered_map>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rova::db {

class DataSet;
class DataSource;
class Session;

/// What a data set tells its data sources.
enum class DataEvent {
    StateChange, ///< Browse/Edit/Insert/Inactive changed
    FieldChange, ///< a field of the current row changed
    RecordChange, ///< another row became current
    DataSetChange, ///< rows came, went or changed: re-read everything shown
    UpdateRecord, ///< about to post: controls write their pending edits
};

/// The handlers every data set runs; a table has more (TableEvents).
struct DataSetEvents {
    std::function<void(DataSet&)> afterScroll; ///< runs after another row became current
};

/// A cursor over rows in an order: the common part of tables and queries. Navigation follows
/// the platform: `first` sets bof, `next` on the last row sets eof and stays there, an empty
/// data set has both. A typical loop:
///     for (t.first(); !t.eof(); t.next()) total += t.field("fKin").asFloat();
class DataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(Session& session);
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    Session* session() const { return session_; }
    virtual void open() = 0;
    /// Closes the cursor; a row being edited is posted first.
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    /// Rows in the current order, range and filter.
    int recordCount();
    /// Position of the current row (0-based), -1 when there is none.
    int recNo();
    /// Makes row `row` (0-based) current, as a grid does when the user clicks a row.
    void moveTo(int row);
    /// Where a row being inserted shows among the rows (0 to recordCount()), for a grid;
    /// -1 when no row is being inserted.
    virtual int insertionRow();

    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const;
    /// The field of that name (any case); throws DatabaseError when there is none.
    Field& field(const QString& name) const;
    /// The same for a name written in the code; exact spellings are found fastest.
    Field& field(const char* name) const;
    Field& fieldByName(const QString& name) const { return field(name); }
    Field* findField(const QString& name) const;

    /// Stops notifying data sources (counted); the last enable sends one full change.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    /// Posts a row being edited (the platform's check-browse-mode).
    virtual void checkBrowseMode();

    /// For the length of a scope, assignments to the fields store their values without
    /// running the fields' OnValidate and OnChange handlers (a row rule writing what it
    /// settled). Counted, so scopes nest.
    class QuietFields : ScopedCount {
    public:
        explicit QuietFields(DataSet& dataSet)
            : ScopedCount(dataSet.quietFields_)
        {
        }
    };
    bool fieldsQuiet() const { return quietFields_ > 0; }

    /// The data set's events; assign and detach handlers through this.
    virtual DataSetEvents& events() = 0;

    /// Makes field reads return row `row` without moving the cursor or firing events, for a
    /// grid painting rows; the current row keeps showing its edit buffer. Ends with the scope.
    class RowView {
    public:
        RowView(DataSet& dataSet, int row);
        ~RowView();
        RowView(const RowView&) = delete;
        RowView& operator=(const RowView&) = delete;
        bool valid() const { return valid_; }

    private:
        DataSet& dataSet_;
        bool valid_;
    };

    // Used by Field and DataSource.
    virtual Value fieldValue(int index) const = 0;
    virtual void checkCanAssign(const Field& field) const;
    /// Offers `text`, which `field` would cut to its width, to the rules of the data set's
    /// file for such texts (OverlongTextRule), which may refuse it.
    virtual void checkOverlongText(const Field& /*field*/, const QString& /*text*/) const { }
    virtual quint64 editSerial() const { return 0; }
    /// The edit buffer that field reads currently show, if any.
    virtual std::optional<quint64> visibleEditSerial() const { return std::nullopt; }
    virtual bool storeFieldValue(int index, Value value, quint64 serial);
    void fieldChanged(Field& field);
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);
    void notify(DataEvent event, Field* field = nullptr);
    /// Called by the session when it is destroyed before the data set.
    void sessionGone();

protected:
    void checkActive() const;
    void setState(State state);
    /// Builds the fields for a (re)opened definition; fields of the same names are kept
    /// with their handlers and settings.
    void defineFields(const QList<FieldDef>& defs);
    void registerOpen();
    void scrolled();

    /// Brings the row list up to date (`checkOthers`: also notice other processes' writes).
    virtual void syncRows(bool checkOthers) = 0;
    virtual int rowCount() const = 0;
    /// Makes row `row` current (-1: none).
    virtual void setPosition(int row) = 0;
    /// True when the current row vanished and the position shows its successor.
    virtual bool onVanishedRow() const { return false; }
    virtual void closeCursor() = 0;
    /// Makes field reads show row `row` (-1: end the view); false when there is no such row.
    virtual bool viewRow(int row) = 0;

    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;

private:
    void rebuildFieldIndex();

    Session* session_;
    State state_ = State::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_; ///< lower-case name -> position
    std::unordered_map<std::string, int> exactIndex_; ///< name as defined -> position
    std::vector<DataSource*> sources_;
    int disableCount_ = 0;
    int quietFields_ = 0;
    State stateWhenDisabled_ = State::Inactive;
    bool changedWhileDisabled_ = false;
};

} // namespace rova::db
