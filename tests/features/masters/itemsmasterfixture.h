#pragma once

#include "formats/itemworkfiles.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace rova::masters::test {

/// One item as the tests compare it.
struct ItemState {
    QString name;
    QString setFlag;
    QByteArray picture;
    int color = 0;
    double unitPrice = 0;

    bool operator==(const ItemState&) const = default;
};

/// A set row as (set, row number, member).
struct SetRowState {
    int set = 0;
    int row = 0;
    int member = 0;

    bool operator==(const SetRowState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SetRowState& row);
std::ostream& operator<<(std::ostream& out, const ItemState& item);

/// What one run of estimate-tool did.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// An empty items master in a temporary folder, reached through the alias RIZIVAD6 of a
/// session, and a work folder for the manager's files.
class ItemsMasterTest : public ::testing::Test {
protected:
    ItemsMasterTest();

    void addItem(int code, const QString& name, const QString& setFlag = {},
        const QByteArray& picture = {}, int color = 0);
    void addSetRow(int set, int row, int member);
    void addClassification(int code);

    std::map<int, ItemState> items();
    /// Every item of the items master in `folder` as its field texts, pictures left out.
    static QList<QStringList> itemRowsOf(const QString& folder);
    /// Runs estimate-tool with `arguments`; its standard output (the test fails when it does).
    static QString runTool(const QStringList& arguments);
    /// Runs estimate-tool with `arguments`, whatever comes of it.
    static ToolRun runToolForOutcome(const QStringList& arguments);
    std::vector<SetRowState> setRows();
    QString workFile(const QString& name) const;

    rova::test::TempDir folder;
    db::Session session{QStringLiteral("Session2")};
    formats::ItemWorkFiles files;
    std::unique_ptr<db::Table> itemTable;
    std::unique_ptr<db::Table> setTable;
};

} // namespace rova::masters::test
