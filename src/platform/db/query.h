#pragma once

#include "platform/db/dataset.h"
#include "platform/db/keyvalue.h"
#include "platform/db/lockwait.h"
#include "platform/db/rowcache.h"

#include <QMap>
#include <QStringList>

#include <memory>

struct sqlite3;

namespace rova::db {

/// A read-only SQL query over the table files of a folder, for the guide windows' lists. A
/// table is named by its file name, `select fCD, fMei from Q7HINCD.DB order by fCD`, as the
/// files hold one table named DB. Values reach the statement only as named parameters
/// (`where fCD2 = :group`), never as SQL text. Opening runs the query and keeps its rows;
/// close and open again to see newer rows.
class Query : public DataSet {
public:
    explicit Query(Session& session);
    ~Query() override;

    void setDatabaseName(const QString& aliasOrFolder) { databaseName_ = aliasOrFolder; }
    const QString& databaseName() const { return databaseName_; }
    QString folder() const;
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    /// Binds `:name` (written with or without the colon).
    void bind(const QString& name, const KeyValue& value);
    void clearBindings() { bindings_.clear(); }

    void open() override;
    DataSetEvents& events() override { return events_; }

    Value fieldValue(int index) const override;
    void checkCanAssign(const Field& field) const override;

protected:
    void syncRows(bool) override { }
    int rowCount() const override { return int(rows_.size()); }
    void setPosition(int row) override { pos_ = row; }
    void closeCursor() override;
    bool viewRow(int row) override;

private:
    void attachTables();
    void readRows();
    /// The table files the statement names, as a wait for one of them names them.
    QString tablesNamed() const;
    QList<FieldDef> resultFields(class Statement& statement) const;

    DataSetEvents events_;
    QString databaseName_;
    QString sql_;
    QMap<QString, Value> bindings_;
    sqlite3* db_ = nullptr;
    QStringList attachedFiles_; ///< the table files the statement reads, attached to db_
    std::unique_ptr<LockWait> lockWait_; ///< how db_ waits for another program's lock
    std::vector<RowCache> rows_;
    int viewing_ = -1;
};

} // namespace rova::db
