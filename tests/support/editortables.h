#pragma once

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tempdir.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace rova::editor::test {

/// A folder with the work tables and the masters an editor window uses, each opened through
/// one session as the window's table components are.
class EditorTables {
public:
    EditorTables();

    QString folder() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.file(name); }
    db::Session& session() { return session_; }
    /// An open cursor on the table file `name` (created on first use).
    db::Table& table(const char* name);
    /// Another cursor on the table file `name` (one per `slot`), closed until its user opens
    /// it. Rows seeded through `append` never pass its handlers.
    db::Table& closedTable(const char* name, const char* slot = "closed");

    /// Appends a row of `name` with these field values.
    void append(const char* name, const std::vector<std::pair<const char*, QVariant>>& values);

private:
    db::Table& cursor(const QString& slotName, const char* name);

    rova::test::TempDir dir_;
    db::Session session_{QStringLiteral("EditorTest")};
    std::map<QString, std::unique_ptr<db::Table>> tables_;
};

/// Sets a field from a QVariant of the test's choice (int, double, text, bool).
void setField(db::Table& table, const char* field, const QVariant& value);

/// Appends one row with these field values to `table` (a closed table is opened for it and
/// closed again).
void appendRow(db::Table& table, const std::vector<std::pair<const char*, QVariant>>& values);

} // namespace rova::editor::test
