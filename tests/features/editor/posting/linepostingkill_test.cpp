// A line post that writes the shared items master (ｵｰﾄﾏｽﾀ) and the estimate's work tables, in
// a process killed at every change it makes to a file in turn. Another workstation, which
// cannot see this workstation's work folder and may reach the items folder under another path,
// opens the items master before this one starts again: it finds the item as before the post or
// as after it, never torn; this workstation then finds its work tables whole, the line as
// before the post or after it (before where the items master alone took the change).

#include "features/editor/posting/lineposting.h"

#include "features/editor/codes/automasterupdate.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/typedlineprices.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/tablefilelock.h"
#include "support/editortables.h"
#include "support/failuresweeps.h"
#include "support/installationfolder.h"
#include "support/limiteddisk.h"
#include "support/otherworkstationview.h"
#include "support/sharedfolderkills.h"
#include "support/tablefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
namespace schema = model::schema;

/// The environment variable that asks a child to post the line and be killed at a step.
constexpr const char* kKillVariable = "ROVA_LINE_POST_KILL";

const QString kKey = u"FrmMis"_s;
constexpr int kItem = 5012;
constexpr int kItemsMaster = 1;

/// The picture of line 1, which ｵｰﾄﾏｽﾀ gives the item: many pages of the items master.
QByteArray linePicture()
{
    QByteArray bytes;
    for (int n = 0; n < 12000; ++n)
        bytes += QByteArray::number(n % 9973).rightJustified(5, '0');
    return bytes;
}

/// The work folder of this workstation and the shared items master's folder of one try.
struct PostFolders {
    explicit PostFolders(const QString& root)
        : root(root)
        , work(QDir(root).filePath(u"work"_s))
        , items(QDir(root).filePath(u"items"_s))
    {
    }
    QString root;
    QString work;
    QString items;
};

std::unique_ptr<db::Table> cursor(db::Session& session, const QString& folder, const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(folder);
    table->setTableName(QString::fromLatin1(name));
    return table;
}

/// Line 1 of work item 0 refers to sub-item 12, whose line is item 5001, and holds a picture;
/// item 5012 of the items master costs 500 and has no picture.
void seed(const PostFolders& folders)
{
    EditorTables tables;
    tables.append(schema::kHeaderTable, {{fld::fMisNo, kKey}});
    tables.append(schema::kWorkItemsTable, {{fld::fMisNo, kKey}, {fld::fKouNo, 0}, {fld::fFLG, 1}});
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, kKey}, {fld::fKouNo, 12}, {fld::fOKouNo, 0}, {fld::fFLG, 1}});
    for (const auto& [kouNo, code] : {std::pair{0, "12"}, {12, "5001"}})
        tables.append(schema::kLinesTable,
            {{fld::fMisNo, kKey}, {fld::fKouNo, kouNo}, {fld::fGyoNo, 1}, {fld::fHinCD, code},
                {fld::fSHin, QString::fromLatin1(code).toInt()}, {fld::fMSu, "1"},
                {fld::fGSu, "1"}, {fld::fMTan, "300"}, {fld::fMGen, "0"}, {fld::fKin, "300"},
                {fld::fHikCD, kItemsMaster}});
    db::Table& lines = tables.table(schema::kLinesTable);
    ASSERT_TRUE(lines.findKey({kKey, 0, 1}));
    lines.edit();
    lines.field(fld::fImage).setAsBytes(linePicture());
    lines.post();
    rova::test::copyFolderFiles(tables.folder(), folders.work);
    QDir().mkpath(folders.items);
    rova::test::createTableFile(folders.items, schema::tableDef(QString::fromLatin1(schema::kItemsTable)));
    db::Session session(u"Seed"_s);
    const auto items = cursor(session, folders.items, schema::kItemsTable);
    items->open();
    items->append();
    items->field(fld::fCD).setAsInteger(kItem);
    items->field(fld::fMei).setAsString(u"部材"_s);
    items->field(fld::fTanka).setAsFloat(500);
    items->post();
}

/// The price and picture of the item as another workstation opening the items master first
/// finds them: without this workstation's work folder, and with the items folder at another
/// path when `elsewhere`.
std::pair<double, QByteArray> itemElsewhere(const PostFolders& folders, bool elsewhere)
{
    const rova::test::OtherWorkstationView view(folders.work, folders.items, elsewhere);
    std::pair<double, QByteArray> item;
    try {
        db::Session elsewhereSession(u"Elsewhere"_s);
        const auto items = cursor(elsewhereSession, view.sharedPath(), schema::kItemsTable);
        items->open();
        if (items->findKey({kItem}))
            item = {items->field(fld::fTanka).asFloat(), items->field(fld::fImage).asBytes()};
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the items master is torn: " << error.what();
    }
    return item;
}

/// The item code of line 1 of work item 0 as this workstation finds it when it starts again,
/// its work tables whole.
QString postedCode(const PostFolders& folders)
{
    for (const char* table : {schema::kLinesTable, schema::kWorkItemsTable, schema::kHeaderTable})
        EXPECT_EQ(rova::test::integrityOf(QDir(folders.work).filePath(QString::fromLatin1(table))), "ok")
            << table;
    db::Session session(u"Again"_s);
    const auto lines = cursor(session, folders.work, schema::kLinesTable);
    lines->open();
    return lines->findKey({kKey, 0, 1}) ? lines->field(fld::fHinCD).asString() : QString();
}

} // namespace

// Run by the next test in a child: line 1, a reference, becomes item 5012 at a typed price,
// ｵｰﾄﾏｽﾀ writing the price into the item, and the process is killed at the change named.
TEST(LinePostingKillChild, PostsTheLineUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(u'|');
    if (request.size() != 2)
        GTEST_SKIP() << "run by LinePostingKill";
    rova::test::LimitedDisk::install();
    const PostFolders folders(request[0]);
    const db::TableFileLock ownWork = db::TableFileLock::forFolderAlone(folders.work);
    db::Session session(u"Post"_s);
    session.setAlias(QLatin1String(schema::kWorkAlias), folders.work);
    session.setAlias(QLatin1String(schema::kMastersAlias), folders.work);
    const auto lines = cursor(session, folders.work, schema::kLinesTable);
    const auto workItems = cursor(session, folders.work, schema::kWorkItemsTable);
    const auto moduleLines = cursor(session, folders.work, schema::kLinesTable);
    const auto items = cursor(session, folders.items, schema::kItemsTable);
    for (db::Table* table : {lines.get(), workItems.get(), moduleLines.get(), items.get()})
        table->open();
    model::DbEstimateTables tables(session);
    model::EngineServices services;
    model::EstimateContext context;
    context.misNo = kKey;
    LinePostingState state;
    TypedLinePrices typed;
    const AutoMasterRules rules{kItemsMaster, 0, context, typed};
    LinePosting posting(*lines, *workItems, *moduleLines, {tables, services, context}, state,
        LinePosting::Hooks{
            .autoMasterWriteBack = [&] { AutoMasterWriteBack(*lines, *items, rules); }});
    lines->setRowWritesInOneTransaction(true);
    lines->events().beforePost = [&](db::Table&) { posting.BeforePost(); };
    lines->events().afterPost = [&](db::Table&) { posting.AfterPost(); };
    lines->setRange({kKey, 0}, {kKey, 0});
    ASSERT_TRUE(lines->findKey({kKey, 0, 1}));

    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    lines->edit();
    lines->field(fld::fHinCD).setAsString(QString::number(kItem));
    lines->field(fld::fMTan).setAsString(u"250"_s);
    typed.noteTyped(lines->field(fld::fMTan));
    lines->post();
}

TEST(LinePostingKill, AKillAtAnyStepLeavesTheItemWholeForAnotherWorkstation)
{
    const rova::test::TempDir dir;
    const PostFolders pristine(dir.file(u"pristine"_s));
    seed(pristine);
    const std::pair<double, QByteArray> before{500, {}};
    const std::pair<double, QByteArray> after{250, linePicture()};
    ASSERT_EQ(itemElsewhere(pristine, false), before);

    rova::test::killWithSharedFolderAtEveryStep(
        {u"LinePostingKillChild.PostsTheLineUntilKilled"_s, kKillVariable, pristine.root,
            {u"work"_s, u"items"_s}, dir.path(),
            rova::test::installationRootIn},
        [&](const QString& root, bool elsewhere, bool finished) {
            const PostFolders folders(root);
            const auto found = itemElsewhere(folders, elsewhere);
            EXPECT_TRUE(found == before || found == after)
                << "the item at " << found.first << " with a picture of " << found.second.size()
                << " bytes";
            const QString code = postedCode(folders);
            EXPECT_TRUE(code == u"12"_s || (code == QString::number(kItem) && found == after))
                << code.toStdString();
            if (finished) {
                EXPECT_TRUE(found == after);
                EXPECT_EQ(code, QString::number(kItem));
            }
            rova::test::expectDataModuleStarts(QFileInfo(root).path());
        },
        6);
}

} // namespace rova::editor::test
