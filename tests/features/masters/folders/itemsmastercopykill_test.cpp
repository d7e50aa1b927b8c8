// マスタのコピー over another items master, in a process killed at every change it makes to a
// file in turn (the copy's tables, its indexes, the renames that put it in place): another
// installation opening the target master before the killed one starts again finds it whole,
// the old master or the new, its set rows under items that exist. On a disk that runs out of
// room the copy is refused naming the target's own files, never the staging folder's.

#include "features/masters/folders/itemsmastercopydialog.h"
#include "model/engine/setitemmaintenance.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/failuresweeps.h"
#include "support/integritycheck.h"
#include "support/limiteddisk.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include <map>
#include <tuple>
#include <vector>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;
namespace schema = model::schema;

/// The environment variable that asks a child to copy the master and be killed at a step.
constexpr const char* kKillVariable = "ROVA_ITEMS_MASTER_COPY_KILL";

/// The source and target masters of one try, in the folder `root`.
struct CopyFolders {
    explicit CopyFolders(const QString& root);
    QString source;
    QString target;
};

CopyFolders::CopyFolders(const QString& root)
    : source(QDir(root).filePath(u"source"_s))
    , target(QDir(root).filePath(u"target"_s))
{
}

/// An items master as another installation reads it: each item's set flag and every set row.
struct MasterState {
    std::map<int, QString> items;
    std::vector<std::tuple<int, int, int>> setRows; ///< set, row number, member

    bool operator==(const MasterState&) const = default;
};

std::unique_ptr<db::Table> tableOf(db::Session& session, const QString& folder, const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(folder);
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

/// An items master in `folder`: set item `set` of the 18 items after it, and 11 more items.
void makeMaster(const QString& folder, int set)
{
    QDir().mkpath(folder);
    db::Session maker;
    model::CreateItemsMasterTables(maker, folder);
    const auto items = tableOf(maker, folder, schema::kItemsTable);
    for (int code = set; code < set + 30; ++code) {
        items->append();
        items->field(fld::fCD).setAsInteger(code);
        items->field(fld::fMei).setAsString(u"部材%1"_s.arg(code));
        items->field(fld::fSetFlg)
            .setAsString(code == set   ? u"1"_s
                    : code <= set + 18 ? u"2"_s
                                       : QString());
        items->post();
    }
    const auto rows = tableOf(maker, folder, schema::kSetRowsTable);
    for (int member = set + 1; member <= set + 18; ++member) {
        rows->append();
        model::writeSetRow(
            *rows, model::SetRow{set, std::int16_t(member - set), member, 1, set, member}, true);
        rows->post();
    }
}

/// The master of `folder` as another installation opening it finds it, each of its files
/// checked whole.
MasterState masterIn(const QString& folder)
{
    db::Session other(u"OtherInstallation"_s);
    MasterState state;
    const auto items = tableOf(other, folder, schema::kItemsTable);
    for (items->first(); !items->eof(); items->next())
        state.items[items->field(fld::fCD).asInteger()] = items->field(fld::fSetFlg).asString();
    const auto rows = tableOf(other, folder, schema::kSetRowsTable);
    for (rows->first(); !rows->eof(); rows->next())
        state.setRows.emplace_back(rows->field(fld::fCD).asInteger(),
            rows->field(fld::fGyo).asInteger(), rows->field(fld::fHinCD).asInteger());
    for (const char* name :
        {schema::kItemsTable, schema::kClassificationsTable, schema::kSetRowsTable})
        EXPECT_EQ(
            rova::test::rawIntegrityOf(QDir(folder).filePath(QString::fromLatin1(name))), u"ok"_s)
            << name;
    for (const auto& [set, row, member] : state.setRows)
        EXPECT_TRUE(state.items.count(set) && state.items.count(member))
            << "set row " << set << ":" << row << " names an item that is not there";
    return state;
}

/// マスタのコピー from `source` onto `target` through its dialog, the overwrite confirmed; the
/// messages shown are answered by `ui`.
void copyMaster(const QString& source, const QString& target)
{
    db::Session session(u"Session3"_s);
    ItemsMasterCopyDialog dialog(QString(), session, nullptr);
    dialog.setSourceFolder(source);
    dialog.setTargetFolder(target);
    dialog.findChild<QPushButton*>(u"BtnOK"_s)->click();
}

} // namespace

// Run by the next test in a child: copies the master below the folder named onto the other and
// is killed at the change named, a rename in the folder as much as a write of a table.
TEST(ItemsMasterCopyKillChild, CopiesUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(u'|');
    if (request.size() != 2)
        GTEST_SKIP() << "run by ItemsMasterCopyKill";
    rova::test::LimitedDisk::install();
    rova::test::LimitedDisk::countFolderChanges();
    const CopyFolders folders(request[0]);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok); // 品名ﾏｽﾀが既に存在します。上書きしますか?
    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    copyMaster(folders.source, folders.target);
}

TEST(ItemsMasterCopyKill, AKillAtAnyStepLeavesTheTargetOldOrNewForAnotherInstallation)
{
    const rova::test::TempDir dir;
    const CopyFolders pristine(dir.file(u"pristine"_s));
    makeMaster(pristine.source, 9001);
    makeMaster(pristine.target, 5001);
    const MasterState before = masterIn(pristine.target);
    const MasterState after = masterIn(pristine.source);

    const int kills
        = rova::test::killAtEveryStepInCopies(u"ItemsMasterCopyKillChild.CopiesUntilKilled"_s,
            kKillVariable, dir.file(u"pristine"_s), [&](const QString& copy, bool finished) {
                const MasterState found = masterIn(CopyFolders(copy).target);
                EXPECT_TRUE(found == before || found == after)
                    << found.items.size() << " items from "
                    << (found.items.empty() ? 0 : found.items.begin()->first) << ", "
                    << found.setRows.size() << " set rows";
                if (finished) {
                    EXPECT_TRUE(found == after);
                }
            });
    EXPECT_GT(kills, 20);
}

// Each try on less room than the copy needs says the disk is full, naming a file of the target
// folder as the user knows it, and leaves the target as it was.
TEST(ItemsMasterCopyFullDisk, ARefusedCopyNamesTheTargetsOwnFiles)
{
    rova::test::LimitedDisk::install();
    const rova::test::TempDir dir;
    const CopyFolders folders(dir.path());
    makeMaster(folders.source, 9001);
    makeMaster(folders.target, 5001);
    const MasterState before = masterIn(folders.target);
    const QString targetFile = u"テーブル '%1/Q"_s.arg(QDir::toNativeSeparators(folders.target));
    const int refused = rova::test::sweepFreeRoom(16384, [&] {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok); // 上書きしますか?
        ui.answer(ui::MsgResult::Ok); // the refusal
        copyMaster(folders.source, folders.target);
        ui.withdrawAnswers();
        if (ui.messages().size() == 1u) {
            EXPECT_TRUE(masterIn(folders.target) == masterIn(folders.source));
            return true;
        }
        const QString refusal = ui.messages().back().text;
        EXPECT_TRUE(refusal.contains(u"ディスクの空きを増やしてから"_s)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(targetFile)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(u".~rova"_s)) << refusal.toStdString();
        EXPECT_TRUE(masterIn(folders.target) == before);
        return false;
    });
    EXPECT_GT(refused, 3);
}

} // namespace rova::masters::test
