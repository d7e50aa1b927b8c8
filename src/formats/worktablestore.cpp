#include "formats/worktablestore.h"
#include "model/schema/fieldnames.h"

#include "formats/readaheadrows.h"
#include "formats/recordcodec.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace rova::formats {

namespace schema = model::schema;

namespace {

constexpr int kKeyColumn = 0; // fMisNo leads every work table
constexpr qint64 kLastPosition = 32767;

/// Header fields an undo snapshot restores: the totals of header parts 2 and 3.
constexpr const char* kSnapshotTotals[] = {fld::fSouKin, fld::fNyukin, fld::fBuKin2, fld::fBuGen2,
    fld::fTeiKin, fld::fKin, fld::fGenka, fld::fZai, fld::fZGen, fld::fRKin, fld::fRGen, fld::fKKin,
    fld::fKGen, fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin, fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen,
    fld::fZei, fld::fBuKin, fld::fBuGen};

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

std::unique_ptr<RowSource> WorkTableStore::lineRows(const QString& key)
{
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

void WorkTableStore::store(
    const EstimateContent& content, const QString& key, const QString& filePath, bool withLayouts)
{
    try {
        storeRows(content, key, filePath, withLayouts);
    } catch (...) {
        tables_->cancelEdits();
        throw;
    }
}

void WorkTableStore::storeRows(
    const EstimateContent& content, const QString& key, const QString& filePath, bool withLayouts)
{
    Tables& t = *tables_;
    db::Transaction transaction;
    Row header = content.header;
    header.set(fld::fPass, filePath);
    appendRows(t.header(), {&header, 1}, key);
    appendRows(t.lines(), content.lines, key);
    appendRows(t.workItems(), content.workItems, key);
    if (!content.memo.isEmpty()) {
        if (t.memo().findKey({key})) {
            t.memo().edit();
            db::Field& memo = t.memo().field(fld::fMemo);
            memo.setAsString(memo.asString() + content.memo);
            t.memo().post();
        } else {
            t.memo().append();
            t.memo().field(kKeyColumn).setValue(key);
            t.memo().field(fld::fMemo).setAsString(content.memo);
            t.memo().post();
        }
    }
    if (withLayouts) {
        for (const LayoutStep& step : content.layoutSteps) {
            if (!step.row) {
                t.layouts().deleteRange(
                    {key, step.layoutNo, step.fromPosition}, {key, step.layoutNo, kLastPosition});
                continue;
            }
            const Row& row = *step.row;
            const db::KeyValues rowKey{key, row.value(fld::fPHyo), row.value(fld::fNo)};
            if (t.layouts().findKey(rowKey)) {
                t.layouts().edit();
            } else {
                t.layouts().append();
                t.layouts().field(kKeyColumn).setValue(key);
                t.layouts().field(fld::fPHyo).setValue(row.value(fld::fPHyo));
                t.layouts().field(fld::fNo).setValue(row.value(fld::fNo));
            }
            for (const char* field : {fld::fFldName, fld::fWidth, fld::fRead, fld::fTAlign})
                t.layouts().field(QString::fromLatin1(field)).setValue(row.value(field));
            t.layouts().post();
        }
    }
    transaction.commit();
}

bool WorkTableStore::restoreSnapshot(const EstimateContent& snapshot, const QString& key)
{
    if (!tables_->header().findKey({key}))
        return false;
    try {
        replaceRows(snapshot, key);
    } catch (...) {
        tables_->cancelEdits();
        throw;
    }
    return true;
}

void WorkTableStore::replaceRows(const EstimateContent& snapshot, const QString& key)
{
    Tables& t = *tables_;
    db::Transaction transaction;
    t.workItems().deleteRange({key}, {key});
    t.lines().deleteRange({key}, {key});
    t.header().findKey({key});
    t.header().edit();
    for (const char* field : kSnapshotTotals)
        t.header().field(QString::fromLatin1(field)).setValue(snapshot.header.value(field));
    t.header().post();
    appendRows(t.lines(), snapshot.lines, key);
    appendRows(t.workItems(), snapshot.workItems, key);
    transaction.commit();
}

} // namespace rova::formats
