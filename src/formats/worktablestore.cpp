#include "formats/worktablestore.h"
#include "model/schema/fieldnames.h"

#include "formats/nullnumbers.h"
#include "formats/readaheadrows.h"
#include "formats/recordcodec.h"
#include "formats/recordrefusals.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <optional>

namespace rova::formats {

namespace schema = model::schema;

namespace {

constexpr int kKeyColumn = 0; // fMisNo leads every work table
constexpr qint64 kLastPosition = 32767;

/// Header fields an undo snapshot restores: the totals of header parts 2 and 3, and the tax rate
/// and tax rounding the lines were settled at (a change of either settles every line, and its
/// undo gives back both). The cover's other fields stay as they are.
constexpr const char* kSnapshotFields[] = {fld::fSouKin, fld::fNyukin, fld::fBuKin2, fld::fBuGen2,
    fld::fTeiKin, fld::fKin, fld::fGenka, fld::fZai, fld::fZGen, fld::fRKin, fld::fRGen, fld::fKKin,
    fld::fKGen, fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin, fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen,
    fld::fZei, fld::fBuKin, fld::fBuGen, fld::fZRitsu, fld::fZHasu};

/// Appends rows under `key` (their own key field is ignored) in one statement loop.
void appendRows(db::Table& table, std::span<const Row> rows, const QString& key)
{
    db::BulkAppend append(table);
    append.setFixed(kKeyColumn, key);
    for (const Row& row : rows)
        append.append(row.values());
    append.commit();
}

Row currentRow(db::Table& table, const db::TableDef& def)
{
    Row row(def);
    for (int column = 0; column < row.size(); ++column)
        row.at(column) = table.field(column).value();
    return row;
}

std::vector<Row> rowsOfKey(db::Table& table, const QString& key, const db::TableDef& def)
{
    std::vector<Row> rows;
    db::RangeReader reader = table.readRange({key}, {key});
    while (reader.next()) {
        std::vector<db::Value>& values = reader.takeValues();
        Row& row = rows.emplace_back(def);
        for (int column = 0; column < row.size() && column < int(values.size()); ++column)
            row.at(column) = std::move(values[size_t(column)]);
    }
    return rows;
}

/// The rows of one key read forward into one reused row.
class TableRowSource : public RowSource {
public:
    TableRowSource(db::RangeReader reader, const db::TableDef& def)
        : reader_(std::move(reader))
        , row_(def)
    {
    }
    const Row* next() override { return reader_.nextInto(row_.values()) ? &row_ : nullptr; }

private:
    db::RangeReader reader_;
    Row row_;
};

std::unique_ptr<RowSource> rowSource(db::Table& table, const QString& key, const char* tableName)
{
    return std::make_unique<TableRowSource>(
        table.readRange({key}, {key}), model::schema::tableDef(tableName));
}

} // namespace

class WorkTableStore::Tables {
public:
    Tables(const QString& folder, Connections connections)
        : session_(sessionFor(connections))
        , header_(openTable(folder, model::schema::kHeaderTable))
        , lines_(openTable(folder, model::schema::kLinesTable))
        , workItems_(openTable(folder, model::schema::kWorkItemsTable))
        , memo_(openTable(folder, model::schema::kMemoTable))
        , layouts_(openTable(folder, model::schema::kGridLayoutTable))
    {
        keepTaxRatesAsWritten(*header_);
    }

    db::Table& header() const { return *header_; }
    db::Table& lines() const { return *lines_; }
    db::Table& workItems() const { return *workItems_; }
    db::Table& memo() const { return *memo_; }
    db::Table& layouts() const { return *layouts_; }

    /// Drops rows left in edit by a failed store (the transaction rolls back the rest).
    void cancelEdits()
    {
        for (db::Table* table :
            {header_.get(), lines_.get(), workItems_.get(), memo_.get(), layouts_.get()}) {
            if (table->isEditing())
                table->cancel();
            table->cancelRange();
        }
    }

private:
    static std::unique_ptr<db::Session> sessionFor(Connections connections)
    {
        auto session = std::make_unique<db::Session>(QStringLiteral("EstimateFiles"));
        session->setPrivateConnections(connections == Connections::PrivateReadOnly);
        return session;
    }

    /// An estimate keeps the tax rate its file holds, also one past the range a rate is given
    /// in today (an earlier version's new estimates took 初期設定's rate unchecked): its figures
    /// were computed at it.
    static void keepTaxRatesAsWritten(db::Table& header)
    {
        db::Field& rate = header.field(fld::fZRitsu);
        rate.setMinValue(std::nullopt);
        rate.setMaxValue(std::nullopt);
    }

    std::unique_ptr<db::Table> openTable(const QString& folder, const char* name)
    {
        auto table = std::make_unique<db::Table>(*session_);
        table->setDatabaseName(folder);
        table->setTableName(QString::fromLatin1(name));
        table->open();
        return table;
    }

    std::unique_ptr<db::Session> session_;
    std::unique_ptr<db::Table> header_;
    std::unique_ptr<db::Table> lines_;
    std::unique_ptr<db::Table> workItems_;
    std::unique_ptr<db::Table> memo_;
    std::unique_ptr<db::Table> layouts_;
};

WorkTableStore::WorkTableStore(const QString& workFolder, Connections connections)
    : workFolder_(workFolder)
    , tables_(std::make_unique<Tables>(workFolder, connections))
{
}

WorkTableStore::~WorkTableStore() = default;

bool WorkTableStore::hasEstimate(const QString& key)
{
    return tables_->header().findKey({key});
}

EstimateContent WorkTableStore::load(const QString& key)
{
    EstimateContent content = loadParts(key);
    if (!content.hasHeader)
        return content;
    Tables& t = *tables_;
    content.lines = rowsOfKey(t.lines(), key, model::schema::tableDef(model::schema::kLinesTable));
    content.workItems
        = rowsOfKey(t.workItems(), key, model::schema::tableDef(model::schema::kWorkItemsTable));
    content.layoutRows
        = rowsOfKey(t.layouts(), key, model::schema::tableDef(model::schema::kGridLayoutTable));
    return content;
}

EstimateContent WorkTableStore::loadParts(const QString& key)
{
    EstimateContent content;
    Tables& t = *tables_;
    content.hasHeader = t.header().findKey({key});
    if (!content.hasHeader)
        return content;
    content.header = currentRow(t.header(), content.header.def());
    if (t.memo().findKey({key}))
        content.memo = t.memo().field(fld::fMemo).asString();
    return content;
}

// Inside a transaction the lines may be read through the connection that carries it, which
// this thread goes on using: no worker reads ahead on it then.
std::unique_ptr<RowSource> WorkTableStore::lineRows(const QString& key)
{
    if (db::Transaction::current())
        return rowSource(tables_->lines(), key, model::schema::kLinesTable);
    return std::make_unique<ReadAheadRows>(tables_->lines().readRange({key}, {key}),
        model::schema::tableDef(model::schema::kLinesTable));
}

std::unique_ptr<RowSource> WorkTableStore::workItemRows(const QString& key)
{
    return rowSource(tables_->workItems(), key, model::schema::kWorkItemsTable);
}

std::unique_ptr<RowSource> WorkTableStore::layoutRows(const QString& key)
{
    return rowSource(tables_->layouts(), key, model::schema::kGridLayoutTable);
}

/// Appends, replays and patches the rows of one file under one key inside one transaction.
class WorkTableStore::Storing : public StoredEstimate {
public:
    enum class Mode {
        Append, ///< a file read under a new key
        Replace, ///< an undo snapshot replacing the lines and work items of its key
    };

    Storing(
        Tables& tables, const QString& key, const QString& filePath, bool withLayouts, Mode mode)
        : tables_(tables)
        , key_(key)
        , filePath_(filePath)
        , withLayouts_(withLayouts)
        , mode_(mode)
    {
        if (mode_ == Mode::Replace) {
            tables_.workItems().deleteRange({key_}, {key_});
            tables_.lines().deleteRange({key_}, {key_});
        }
    }

    ~Storing() override
    {
        if (!finished_)
            tables_.cancelEdits(); // the transaction rolls back the rest
    }

    void addLines(std::span<const Row> lines) override { append(lines_, tables_.lines(), lines); }

    // A work item is stored with its empty numbers as 0, as its post stores it: an estimate
    // read from a file or given back by 元に戻す holds what a recalculation would leave, and
    // the file's record has no place for some of them (the print order fPrtCD).
    void addWorkItems(std::span<const Row> workItems) override
    {
        std::vector<Row> stored(workItems.begin(), workItems.end());
        for (Row& row : stored)
            setNullNumbersToZero(row);
        append(workItems_, tables_.workItems(), stored);
    }

    // The line was stored with the rows before it: it keeps what the file holds, as they do.
    void setLineUrl(qint64 kouNo, qint64 gyoNo, const QString& url) override
    {
        db::Table& lines = tables_.lines();
        if (!lines.findKey({key_, kouNo, gyoNo}))
            return;
        const db::Table::RowRulesHeld asStored(lines);
        lines.edit();
        lines.field(fld::fURL).setValue(url);
        lines.post();
    }

    void addLayoutSteps(std::span<const LayoutStep> steps) override
    {
        if (!withLayouts_)
            return;
        for (const LayoutStep& step : steps)
            replay(step);
    }

    void finish(const EstimateContent& rest) override
    {
        if (mode_ == Mode::Append) {
            Row header = rest.header;
            header.set(fld::fPass, filePath_);
            appendRows(tables_.header(), {&header, 1}, key_);
            appendMemo(rest.memo);
        } else {
            setSnapshotFields(rest.header);
        }
        for (std::optional<db::BulkAppend>* append : {&lines_, &workItems_}) {
            if (*append)
                (*append)->commit();
        }
        transaction_.commit();
        finished_ = true;
    }

private:
    void append(std::optional<db::BulkAppend>& append, db::Table& table, std::span<const Row> rows)
    {
        if (!append) {
            append.emplace(table);
            append->setFixed(kKeyColumn, key_);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            try {
                append->append(rows[i].values());
            } catch (const db::KeyViolation&) {
                throw RepeatedRowError(i); // the file repeats a key: no table's fault
            } catch (const std::exception& error) {
                if (!isBadValue(error))
                    throw;
                throw BadRowValueError(i, QString::fromUtf8(error.what()));
            }
        }
    }

    void appendMemo(const QString& memo)
    {
        if (memo.isEmpty())
            return;
        db::Table& table = tables_.memo();
        if (table.findKey({key_})) {
            table.edit();
            db::Field& field = table.field(fld::fMemo);
            field.setAsString(field.asString() + memo);
        } else {
            table.append();
            table.field(kKeyColumn).setValue(key_);
            table.field(fld::fMemo).setAsString(memo);
        }
        table.post();
    }

    void replay(const LayoutStep& step)
    {
        db::Table& layouts = tables_.layouts();
        if (!step.row) {
            layouts.deleteRange(
                {key_, step.layoutNo, step.fromPosition}, {key_, step.layoutNo, kLastPosition});
            return;
        }
        const Row& row = *step.row;
        if (layouts.findKey({key_, row.value(fld::fPHyo), row.value(fld::fNo)})) {
            layouts.edit();
        } else {
            layouts.append();
            layouts.field(kKeyColumn).setValue(key_);
            layouts.field(fld::fPHyo).setValue(row.value(fld::fPHyo));
            layouts.field(fld::fNo).setValue(row.value(fld::fNo));
        }
        for (const char* field : {fld::fFldName, fld::fWidth, fld::fRead, fld::fTAlign})
            layouts.field(QString::fromLatin1(field)).setValue(row.value(field));
        layouts.post();
    }

    void setSnapshotFields(const Row& snapshot)
    {
        db::Table& header = tables_.header();
        header.findKey({key_});
        header.edit();
        for (const char* field : kSnapshotFields)
            header.field(QString::fromLatin1(field)).setValue(snapshot.value(field));
        header.post();
    }

    Tables& tables_;
    QString key_;
    QString filePath_;
    bool withLayouts_;
    Mode mode_;
    db::Transaction transaction_;
    std::optional<db::BulkAppend> lines_;
    std::optional<db::BulkAppend> workItems_;
    bool finished_ = false;
};

std::unique_ptr<StoredEstimate> WorkTableStore::startStoring(
    const QString& key, const QString& filePath, bool withLayouts)
{
    return std::make_unique<Storing>(*tables_, key, filePath, withLayouts, Storing::Mode::Append);
}

void WorkTableStore::store(
    const EstimateContent& content, const QString& key, const QString& filePath, bool withLayouts)
{
    const std::unique_ptr<StoredEstimate> storing = startStoring(key, filePath, withLayouts);
    storing->addLines(content.lines);
    storing->addWorkItems(content.workItems);
    storing->addLayoutSteps(content.layoutSteps);
    storing->finish(content);
}

std::unique_ptr<StoredEstimate> WorkTableStore::startRestoring(const QString& key)
{
    if (!tables_->header().findKey({key}))
        return nullptr;
    return std::make_unique<Storing>(*tables_, key, QString(), false, Storing::Mode::Replace);
}

bool WorkTableStore::restoreSnapshot(const EstimateContent& snapshot, const QString& key)
{
    const std::unique_ptr<StoredEstimate> restoring = startRestoring(key);
    if (!restoring)
        return false;
    restoring->addLines(snapshot.lines);
    restoring->addWorkItems(snapshot.workItems);
    restoring->finish(snapshot);
    return true;
}

} // namespace rova::formats
