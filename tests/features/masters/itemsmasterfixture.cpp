/*
 * Fixture code that creates an empty items master in a temporary folder, fills it through tables
 * kept open on an aliased session, reads it back for comparisons, and runs the estimate tool as a
 * child process. The constructor must run before any helper: it makes the items and work folders,
 * creates the tables with a separate session, then points the alias at the items folder and opens
 * the item and set-row tables. addItem and addSetRow write through those two tables. items and
 * setRows refresh the same tables before walking them.
 */
#include "itemsmasterfixture.h"

#include "model/engine/setitemmaintenance.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"

#include <QDir>
#include <QProcess>

namespace rova::masters::test {

// Lets gtest print a set row as (set,row,member) when a comparison fails.
std::ostream& operator<<(std::ostream& out, const SetRowState& row)
{
    return out << "(" << row.set << "," << row.row << "," << row.member << ")";
}

// Prints the name and flag as text and the picture only by its size; the unit price is left out of
// the printout even though equality compares it.
std::ostream& operator<<(std::ostream& out, const ItemState& item)
{
    return out << item.name.toStdString() << " flag '" << item.setFlag.toStdString() << "' picture "
               << item.picture.size() << " colour " << item.color;
}

namespace {

// Shared by the constructor and addClassification; each call opens a new table on the given
// session, addressed by the items alias and a table name.
std::unique_ptr<db::Table> openItemsTable(db::Session& session, const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

} // namespace

ItemsMasterTest::ItemsMasterTest()
    : files(folder.file(QStringLiteral("work")))
{
    const QString items = folder.file(QStringLiteral("items"));
    QDir().mkpath(items);
    QDir().mkpath(folder.file(QStringLiteral("work")));
    // A session of its own creates the tables straight in the folder, before the alias of the
    // fixture's session is set.
    db::Session maker;
    model::CreateItemsMasterTables(maker, items);
    // The alias is set only after the tables exist, so the tables opened next can find them by the
    // alias name.
    session.setAlias(QString::fromLatin1(model::schema::kItemsAlias), items);
    itemTable = openItemsTable(session, model::schema::kItemsTable);
    setTable = openItemsTable(session, model::schema::kSetRowsTable);
}

void ItemsMasterTest::addItem(
    int code, const QString& name, const QString& setFlag, const QByteArray& picture, int color)
{
    itemTable->append();
    itemTable->field(fld::fCD).setAsInteger(code);
    itemTable->field(fld::fMei).setAsString(name);
    itemTable->field(fld::fSetFlg).setAsString(setFlag);
    // The unit price comes from the code, e.g. 5001 gives 500.1, so every item has a distinct
    // price to compare.
    itemTable->field(fld::fTanka).setAsFloat(code / 10.0);
    // Picture and colour are written only when given, so a colour of 0 leaves the field null,
    // which items() reads back as 0.
    if (!picture.isEmpty())
        itemTable->field(fld::fImage).setAsBytes(picture);
    if (color != 0)
        itemTable->field(fld::fColor).setAsInteger(color);
    itemTable->post();
}

// Opens the master by its folder path with a session of its own, so it can read any folder, such
// as the tool's output, and compares rows as field texts without the picture field.
QList<QStringList> ItemsMasterTest::itemRowsOf(const QString& folder)
{
    db::Session session;
    db::Table table(session);
    table.setDatabaseName(folder);
    table.setTableName(QString::fromLatin1(model::schema::kItemsTable));
    table.open();
    QList<QStringList> rows;
    for (table.first(); !table.eof(); table.next()) {
        QStringList row;
        for (int i = 0; i < table.fieldCount(); ++i)
            if (table.field(i).fieldName() != QLatin1String(fld::fImage))
                row << table.field(i).asString();
        rows << row;
    }
    return rows;
}

QString ItemsMasterTest::runTool(const QStringList& arguments)
{
    const ToolRun run = runToolForOutcome(arguments);
    // A non-zero exit code fails the test and prints standard error, but the output is still
    // returned to the caller.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

ToolRun ItemsMasterTest::runToolForOutcome(const QStringList& arguments)
{
    QProcess tool;
    // Waits at most 120000 ms (two minutes); if the tool is not done by then, the expectation
    // fails and whatever the process has so far is returned.
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
        QString::fromUtf8(tool.readAllStandardError())};
}

void ItemsMasterTest::addSetRow(int set, int row, int member)
{
    setTable->append();
    // The row number is narrowed to std::int16_t to fit SetRow, and the multiplier is always 1.
    model::writeSetRow(
        *setTable, model::SetRow{set, std::int16_t(row), member, 1, set, member}, true);
    setTable->post();
}

void ItemsMasterTest::addClassification(int code)
{
    const auto table = openItemsTable(session, model::schema::kClassificationsTable);
    table->append();
    table->field(fld::fCD).setAsInteger(code);
    // Every classification gets 100 in fHinsyu and a name built from its code, e.g. 5 gives "分類5".
    table->field(fld::fHinsyu).setAsInteger(100);
    table->field(fld::fMei).setAsString(QStringLiteral("分類%1").arg(code));
    table->post();
}

std::map<int, ItemState> ItemsMasterTest::items()
{
    std::map<int, ItemState> result;
    // Refreshing first makes the walk see records posted before this call.
    itemTable->refresh();
    for (itemTable->first(); !itemTable->eof(); itemTable->next()) {
        const db::Field& color = itemTable->field(fld::fColor);
        result[itemTable->field(fld::fCD).asInteger()]
            = ItemState{itemTable->field(fld::fMei).asString(),
                itemTable->field(fld::fSetFlg).asString(), itemTable->field(fld::fImage).asBytes(),
                color.isNull() ? 0 : color.asInteger(), itemTable->field(fld::fTanka).asFloat()};
    }
    return result;
}

std::vector<SetRowState> ItemsMasterTest::setRows()
{
    std::vector<SetRowState> result;
    setTable->refresh();
    for (setTable->first(); !setTable->eof(); setTable->next())
        result.push_back({setTable->field(fld::fCD).asInteger(),
            setTable->field(fld::fGyo).asInteger(), setTable->field(fld::fHinCD).asInteger()});
    return result;
}

QString ItemsMasterTest::workFile(const QString& name) const
{
    return folder.file(QStringLiteral("work/") + name);
}

} // namespace rova::masters::test
