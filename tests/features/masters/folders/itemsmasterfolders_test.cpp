// The folders of items masters: a new master, the copy, emptying the master in use, the list's
// last row, the items backup and the switch of the master in use, driven through the manager.

#include "../items/itemsmanagerfixture.h"

#include "controls/folderdialog.h"
#include "features/masters/folders/itemsmastercopydialog.h"
#include "features/masters/folders/itemsmasterfiles.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/settingsfolders.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/tablefiles.h"
#include "platform/os/inifile.h"
#include "support/childtest.h"
#include "support/readonlypath.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

const QString kItems = QString::fromLatin1(model::schema::kItemsTable);
const QString kClassifications = QString::fromLatin1(model::schema::kClassificationsTable);
const QString kSetRows = QString::fromLatin1(model::schema::kSetRowsTable);

class ItemsMasterFoldersTest : public ItemsManagerWindowTest {
protected:
    /// An items master in `folder` holding item `code`, with the companion files and an
    /// unrelated file whose name the old wildcard matched.
    QString makeMaster(const QString& name, int code, bool withSetRows = true)
    {
        const QString folder = temp.file(name) + u'/';
        QDir().mkpath(folder);
        db::Session maker;
        model::CreateItemsMasterTables(maker, folder);
        if (!withSetRows)
            db::tablefiles::remove(folder, kSetRows);
        db::Table items(maker);
        items.setDatabaseName(folder);
        items.setTableName(kItems);
        items.open();
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fMei).setAsString(u"品"_s + QString::number(code));
        items.post();
        for (const QString& file : {u"Q8hincol.dat"_s, u"Q7HINCD.DB"_s, u"Q6hink.DB"_s})
            writeFile(folder + file, file.toUtf8());
        return folder;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QList<int> codesIn(const QString& folder)
    {
        db::Session reader;
        db::Table items(reader);
        items.setDatabaseName(folder);
        items.setTableName(kItems);
        items.open();
        QList<int> codes;
        for (items.first(); !items.eof(); items.next())
            codes << items.field(fld::fCD).asInteger();
        return codes;
    }

    /// Clicks "新規作成" and picks `folder` in the folder dialog.
    static void createMasterIn(
        ItemsManagerWindow& window, rova::test::UiScript& ui, const QString& folder)
    {
        ui.dialogs().on("FrmFld", [folder](QDialog& d) {
            EXPECT_TRUE(static_cast<controls::FolderDialog&>(d).setFolder(folder));
            return int(QDialog::Accepted);
        });
        child<QPushButton>(window, "BtnCre").click();
    }

    /// Clicks "品名ﾏｽﾀ ｺﾋﾟｰ", chooses the folders and presses OK; whether the dialog closed.
    static bool copyMaster(ItemsManagerWindow& window, rova::test::UiScript& ui,
        const QString& source, const QString& target)
    {
        bool accepted = false;
        ui.dialogs().on("FrmFld2", [&](QDialog& d) {
            auto& dialog = static_cast<ItemsMasterCopyDialog&>(d);
            dialog.setSourceFolder(source);
            dialog.setTargetFolder(target);
            rova::test::screenshotIfAsked(d, u"FrmFld2"_s);
            child<QPushButton>(d, "BtnOK").click();
            accepted = d.result() == QDialog::Accepted;
            return d.result();
        });
        child<QPushButton>(window, "Button5").click();
        return accepted;
    }

    /// Copies `source` onto `target`, confirming the overwrite, where the copy fails: the error
    /// the user is shown. The target's files stay as they were.
    QString failedCopyOnto(const QString& source, const QString& target)
    {
        const auto before = filesIn(target);
        auto window = openWindow(ItemsManagerPage::ItemsMasters);
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok); // 上書きしますか?
        ui.answer(ui::MsgResult::Ok); // the error
        EXPECT_FALSE(copyMaster(*window, ui, source, target));
        EXPECT_EQ(filesIn(target), before);
        const bool shown
            = ui.messages().size() == 2u && ui.messages().back().kind == ui::MsgKind::Error;
        EXPECT_TRUE(shown) << "an error after the question";
        return shown ? ui.messages().back().text : QString();
    }

    QString inUse() const { return dbm->ItemsMasterFolder(); }

    /// A second master, holding item 9001, in the list as number 2 (第二): its folder.
    QString listSecondMaster()
    {
        const QString other = makeMaster(u"second"_s, 9001);
        db::Table& list = dbm->TblHik();
        list.open();
        list.append();
        list.field(fld::fCD).setAsInteger(2);
        list.field(fld::fMei).setAsString(u"第二"_s);
        list.field(fld::fPath).setAsString(other);
        list.post();
        list.close();
        return other;
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    /// Every entry of `folder`, hidden ones and folders too, with a file's bytes.
    static std::map<QString, QByteArray> filesIn(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        const QDir dir(folder);
        for (const QString& name :
            dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            files[name] = contentOf(dir.filePath(name));
        return files;
    }
};

TEST(ItemsMasterFilesTest, ABackupFolderIsNamedByItsDateAndTime)
{
    EXPECT_EQ(ItemsMasterFiles::backupFolderName(QDateTime(QDate(2024, 1, 31), QTime(9, 30, 15))),
        u"h20240131_093015"_s);
}

TEST_F(ItemsMasterFoldersTest, ANewMasterInAnEmptyFolderAsksNothing)
{
    const QString folder = temp.file(u"new/"_s);
    QDir().mkpath(folder);
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    createMasterIn(*window, ui, folder);
    EXPECT_TRUE(ui.messages().empty());
    for (const QString& table : ItemsMasterFiles::tables())
        EXPECT_TRUE(db::tablefiles::exists(folder, table)) << table.toStdString();
    EXPECT_EQ(db::tablefiles::definition(folder, kItems).indexes.size(), 4);
    EXPECT_TRUE(window->tables().TblHin().active()); // the master in use opened again
}

// Only the items master's own files go: the kinds and the list beside them stay, and so do the
// price-book imports' conversion tables, which the user made.
TEST_F(ItemsMasterFoldersTest, ANewMasterOverAnotherAsksFirstAndReplacesOnlyItsFiles)
{
    const QString folder = makeMaster(u"other"_s, 9001);
    writeFile(folder + u"hinload_KB.dat"_s, "kb table");
    writeFile(folder + u"hinload_SK.dat"_s, "sk table");
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Cancel);
    createMasterIn(*window, ui, folder);
    EXPECT_EQ(
        ui.onlyMessage(), u"品名ﾏｽﾀが既に存在します。この品名ﾏｽﾀの内容を全て削除しますか？"_s);
    EXPECT_EQ(codesIn(folder), QList<int>{9001});

    ui.answer(ui::MsgResult::Ok);
    createMasterIn(*window, ui, folder);
    EXPECT_TRUE(codesIn(folder).isEmpty());
    EXPECT_FALSE(QFile::exists(folder + u"Q8hincol.dat"_s));
    EXPECT_TRUE(QFile::exists(folder + u"Q7HINCD.DB"_s));
    EXPECT_TRUE(QFile::exists(folder + u"Q6hink.DB"_s));
    EXPECT_EQ(contentOf(folder + u"hinload_KB.dat"_s), "kb table");
    EXPECT_EQ(contentOf(folder + u"hinload_SK.dat"_s), "sk table");
}

TEST_F(ItemsMasterFoldersTest, ANewMasterInTheFolderInUseOffersToEmptyItAndKeepsTheSetRows)
{
    addClassification(5);
    {
        db::Table rows(dbm->itemsSession());
        rows.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
        rows.setTableName(kSetRows);
        rows.open();
        rows.append();
        rows.field(fld::fCD).setAsInteger(5001);
        rows.field(fld::fGyo).setAsInteger(1);
        rows.field(fld::fHinCD).setAsInteger(5002);
        rows.post();
    }
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    createMasterIn(*window, ui, inUse());
    EXPECT_EQ(ui.onlyMessage(),
        u"指定したﾌｫﾙﾀﾞの品名ﾏｽﾀは現在使用中です。使用中の品名ﾏｽﾀの内容を全て削除しますか？。"_s);
    EXPECT_TRUE(window->tables().TblHme().active());
    EXPECT_TRUE(window->tables().TblHme().isEmpty());
    EXPECT_TRUE(window->tables().TblHin().isEmpty());
    db::Session reader;
    db::Table rows(reader);
    rows.setDatabaseName(inUse());
    rows.setTableName(kSetRows);
    rows.open();
    EXPECT_EQ(rows.recordCount(), 1);
}

// Emptying the master in use empties its items and its classifications together or neither:
// classifications that cannot be written leave the items where they were.
TEST_F(ItemsMasterFoldersTest, EmptyingTheMasterInUseEmptiesBothTablesOrNeither)
{
    addClassification(5);
    addItem(5001, u"配管"_s, u"SGP-20A"_s);
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    {
        const rova::test::ReadOnlyPath readOnly(db::tablefiles::resolve(inUse(), kClassifications));
        if (readOnly.writable())
            GTEST_SKIP() << "this file system cannot make a file read-only";
        ui.answer(ui::MsgResult::Ok); // 使用中の品名ﾏｽﾀの内容を全て削除しますか？
        ui.answer(ui::MsgResult::Ok); // the refusal
        createMasterIn(*window, ui, inUse());
    }
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_EQ(codes(), QList<int>{5001}) << "the classifications stayed, their items went";
}

TEST_F(ItemsMasterFoldersTest, TheCopyNeverReplacesTheMasterInUse)
{
    const QString source = makeMaster(u"source"_s, 9001);
    const auto before = codesIn(inUse());
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(copyMaster(*window, ui, source, inUse()));
    EXPECT_EQ(ui.onlyMessage(),
        u"指定したﾌｫﾙﾀﾞの品名ﾏｽﾀは現在使用中です。使用中の品名ﾏｽﾀは入れ替えできません。"_s);
    EXPECT_EQ(codesIn(inUse()), before);
    EXPECT_TRUE(window->tables().TblHin().active());
}

// The copied tables get their indexes; the set rows are copied only when the source has them,
// the grid's columns file goes along, and the target's other files stay.
TEST_F(ItemsMasterFoldersTest, ACopyTakesTheTablesTheSourceHasAndTheirCompanions)
{
    const QString source = makeMaster(u"source"_s, 9001, false);
    const QString target = makeMaster(u"target"_s, 8001);
    QFile::remove(target + u"Q8hincol.dat"_s);
    writeFile(target + u"Q7HINCD.DB"_s, "the target's own");
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(copyMaster(*window, ui, source, target));
    EXPECT_EQ(ui.onlyMessage(), u"品名ﾏｽﾀが既に存在します。上書きしますか?"_s);
    EXPECT_EQ(codesIn(target), QList<int>{9001});
    EXPECT_FALSE(db::tablefiles::exists(target, kSetRows));
    EXPECT_EQ(db::tablefiles::definition(target, kItems).indexes.size(), 4);
    EXPECT_TRUE(QFile::exists(target + u"Q8hincol.dat"_s));
    QFile kinds(target + u"Q7HINCD.DB"_s);
    ASSERT_TRUE(kinds.open(QIODevice::ReadOnly));
    EXPECT_EQ(kinds.readAll(), "the target's own");
}

// The copy is made beside the target and replaces it only once complete: a source whose set
// rows cannot be read (copied last) leaves every file of the target as it was.
TEST_F(ItemsMasterFoldersTest, ACopyThatFailsLeavesTheTargetAsItWas)
{
    const QString source = makeMaster(u"source"_s, 9001);
    writeFile(source + kSetRows, "no table");
    const QString target = makeMaster(u"target"_s, 8001);
    writeFile(target + u"hinload_KB.dat"_s, "kb table");
    failedCopyOnto(source, target);
    EXPECT_EQ(codesIn(target), QList<int>{8001});
}

constexpr const char* kHeldMasterVariable = "ROVA_HELD_ITEMS_MASTER";

// Run as a child by the test below: another program that has an items master open, and when
// told adds an item to it.
TEST(ItemsMasterHolderChild, HoldsTheMasterOpen)
{
    const QString master = qEnvironmentVariable(kHeldMasterVariable);
    if (master.isEmpty())
        GTEST_SKIP() << "runs as a child of ACopyOverAMasterAnotherProgramHasOpenIsRefused";
    db::Session session;
    db::Table items(session);
    items.setDatabaseName(master);
    items.setTableName(kItems);
    items.open();
    rova::test::touch(master + u"holding"_s);
    ASSERT_TRUE(rova::test::waitFor([&] { return QFile::exists(master + u"add"_s); }));
    items.append();
    items.field(fld::fCD).setAsInteger(8002);
    items.post();
}

/// Another program (a child) holding the master in `folder` open, once it says so; null when
/// it ended without saying it.
std::unique_ptr<QProcess> anotherProgramHolding(const QString& folder)
{
    auto holder = rova::test::startChildTest(
        u"ItemsMasterHolderChild.HoldsTheMasterOpen"_s, kHeldMasterVariable, folder);
    const bool holding = rova::test::waitForChildSign(
        {holder.get()}, [&] { return QFile::exists(folder + u"holding"_s); });
    EXPECT_TRUE(holding) << holder->readAllStandardOutput().toStdString();
    return holding ? std::move(holder) : nullptr;
}

// The copy would put a new file in the place of the one the other program writes into: it is
// refused with the message that names the master, and the other program's items stay.
TEST_F(ItemsMasterFoldersTest, ACopyOverAMasterAnotherProgramHasOpenIsRefused)
{
    const QString source = makeMaster(u"source"_s, 9001);
    const QString target = makeMaster(u"target"_s, 8001);
    const auto holder = anotherProgramHolding(target);
    ASSERT_TRUE(holder);
    EXPECT_EQ(failedCopyOnto(source, target),
        u"\r\nテーブル '%1' は他のﾌﾟﾛｸﾞﾗﾑが使用中です。\r\nしばらく待ってから、やり直してください。"_s
            .arg(QDir::toNativeSeparators(target + kItems)));
    rova::test::touch(target + u"add"_s);
    ASSERT_TRUE(rova::test::waitForEnd(*holder));
    EXPECT_EQ(codesIn(target), (QList<int>{8001, 8002}));
}

/// "テーブル '<folder>Q8HINMEI.DB' をロックできません: <folder>.rova6-locks:
/// ﾌｫﾙﾀﾞではありません。…": the master in `folder` whose lock folder's name a file took.
QString lockFolderTakenByAFile(const QString& folder)
{
    return u"テーブル '%1' をロックできません: %2: ﾌｫﾙﾀﾞではありません。\r\n"
           u"ﾌｫﾙﾀﾞ '%3' の .rova6-locks を確かめてから、やり直してください。"_s.arg(
               QDir::toNativeSeparators(folder + kItems),
               QDir::toNativeSeparators(folder + u".rova6-locks"_s),
               QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

/// Takes the name of the lock folder in `folder` by a file, the folder moved aside (where a
/// program holding the master keeps its locks).
void takeTheLockFolderByAFile(const QString& folder)
{
    QDir().rename(folder + u".rova6-locks"_s, folder + u"held-locks"_s);
    rova::test::touch(folder + u".rova6-locks"_s);
}

// Where the lock cannot be taken, the copy is refused as it is while another program has the
// master open, with the message that names the master's folder and why; the other program's
// items stay.
TEST_F(ItemsMasterFoldersTest, ACopyOverAMasterWhoseLockCannotBeTakenIsRefused)
{
    const QString source = makeMaster(u"source"_s, 9001);
    const QString target = makeMaster(u"target"_s, 8001);
    const auto holder = anotherProgramHolding(target);
    ASSERT_TRUE(holder);
    takeTheLockFolderByAFile(target);
    const auto before = filesIn(target);
    EXPECT_EQ(failedCopyOnto(source, target), u"\r\n"_s + lockFolderTakenByAFile(target));
    EXPECT_EQ(filesIn(target), before);
    rova::test::touch(target + u"add"_s);
    ASSERT_TRUE(rova::test::waitForEnd(*holder));
    QFile::remove(target + u".rova6-locks"_s);
    EXPECT_EQ(codesIn(target), (QList<int>{8001, 8002}));
}

// The manager never opens a master whose lock cannot be taken: switching to it leaves the
// items closed, as for any master that cannot be opened.
TEST_F(ItemsMasterFoldersTest, AMasterWhoseLockCannotBeTakenIsNotOpened)
{
    const QString other = listSecondMaster();
    takeTheLockFolderByAFile(other);
    auto window = openWindow(ItemsManagerPage::Items);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    auto& masters = child<QComboBox>(*window, "Combo2");
    masters.setFocus();
    QTest::keyClick(&masters, Qt::Key_Down);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
        u"\r\n品名ﾏｽﾀが見つかりません。品名管理ﾌｧｲﾙを正しく設定してください。"_s);
    EXPECT_FALSE(window->tables().TblHin().active());
}

// Emptying the master in use (新規作成 on its folder), deleting or re-indexing its tables while
// another program has them open is refused with the message the copy gives; nothing is
// emptied, and the other program's items stay and it can still add one.
TEST_F(ItemsMasterFoldersTest, TheMasterInUseAnotherProgramHasOpenIsNeitherEmptiedNorDeleted)
{
    addClassification(5);
    const QList<int> before = codesIn(inUse());
    const auto holder = anotherProgramHolding(inUse());
    ASSERT_TRUE(holder);
    const QString inUseElsewhere
        = u"テーブル '%1' は他のﾌﾟﾛｸﾞﾗﾑが使用中です。\r\nしばらく待ってから、やり直してください。"_s
              .arg(QDir::toNativeSeparators(inUse() + kItems));
    {
        auto window = openWindow(ItemsManagerPage::ItemsMasters);
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok); // 使用中の品名ﾏｽﾀの内容を全て削除しますか？
        ui.answer(ui::MsgResult::Ok); // the refusal
        createMasterIn(*window, ui, inUse());
        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
        EXPECT_EQ(ui.messages().back().text, u"\r\n"_s + inUseElsewhere);
        EXPECT_TRUE(window->tables().TblHin().active());
        EXPECT_FALSE(window->tables().TblHme().isEmpty());
    }
    for (const auto& [what, work] :
        std::initializer_list<std::pair<const char*, std::function<void()>>>{
            {"delete", [&] { db::tablefiles::remove(inUse(), kItems); }},
            {"re-index", [&] { db::tablefiles::rebuildIndexes(inUse(), kItems); }},
            {"empty", [&] { db::tablefiles::empty(inUse(), kItems); }}}) {
        SCOPED_TRACE(what);
        try {
            work();
            ADD_FAILURE() << "not refused";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), inUseElsewhere);
        }
    }
    rova::test::touch(inUse() + u"add"_s);
    ASSERT_TRUE(rova::test::waitForEnd(*holder));
    EXPECT_EQ(codesIn(inUse()), before + QList<int>{8002});
}

TEST_F(ItemsMasterFoldersTest, ACopyNeedsAMasterInTheSource)
{
    const QString empty = temp.file(u"empty/"_s);
    QDir().mkpath(empty);
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(copyMaster(*window, ui, empty, temp.file(u"."_s)));
    EXPECT_EQ(ui.onlyMessage(), u"転送元に品名ﾏｽﾀが存在しません"_s);
}

TEST_F(ItemsMasterFoldersTest, TheListKeepsItsLastRow)
{
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    db::Table& list = window->tables().TblHik();
    ASSERT_EQ(list.recordCount(), 1);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_ANY_THROW(list.deleteRecord());
    EXPECT_EQ(ui.onlyMessage(),
        u"このﾚｺｰﾄﾞは削除できません。見積書を作成するには、少なくとも１件の品名ﾏｽﾀが必要です。"_s);
    EXPECT_EQ(list.recordCount(), 1);
}

// ﾊﾟｽ参照... refuses a folder whose path the list's fPath cannot hold whole (it was cut, and
// the row pointed to another folder); the row stays as it was.
TEST_F(ItemsMasterFoldersTest, AChosenFolderTooLongForTheListIsRefused)
{
    const QString deep = temp.file(QString(60, u'長') + u'/' + QString(60, u'い'));
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    db::Table& list = window->tables().TblHik();
    list.first();
    const QString kept = list.field(fld::fPath).asString();
    rova::test::UiScript ui;
    ui.dialogs().answerFile(u"FolderDialog"_s, deep);
    ui.answer(ui::MsgResult::Ok);
    child<QPushButton>(*window, "Button3").click();
    EXPECT_EQ(ui.onlyMessage(),
        u"\r\nﾌｫﾙﾀﾞのﾊﾟｽが長すぎます。\r\n"
        u"半角255文字（全角127文字）以内のものを選んでください。"_s);
    EXPECT_FALSE(list.isEditing());
    EXPECT_EQ(list.field(fld::fPath).asString(), kept);
}

// The master in use edited in the list: the items follow its new folder.
TEST_F(ItemsMasterFoldersTest, EditingTheFolderOfTheMasterInUseRepointsTheItems)
{
    const QString other = makeMaster(u"moved"_s, 9001);
    auto window = openWindow(ItemsManagerPage::ItemsMasters);
    db::Table& list = window->tables().TblHik();
    list.first();
    list.edit();
    list.field(fld::fPath).setAsString(other);
    list.post();
    EXPECT_TRUE(ItemsMasterFiles::sameFolder(inUse(), other));
    EXPECT_EQ(dbm->AliasPath(QString::fromLatin1(model::schema::kItemsAlias)), other);
    window->tables().TblHin().first();
    EXPECT_EQ(window->tables().TblHin().field(fld::fCD).asInteger(), 9001);
}

TEST_F(ItemsMasterFoldersTest, SwitchingTheMasterRepointsTheAliasAndAGuideOfItems)
{
    const QString other = listSecondMaster();
    db::Table guide(dbm->itemsSession());
    guide.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    guide.setTableName(kItems);
    guide.open();
    dbm->DsrGid().setDataSet(&guide);
    auto window = openWindow(ItemsManagerPage::Items);
    auto& masters = child<QComboBox>(*window, "Combo2");
    masters.setFocus();
    QTest::keyClick(&masters, Qt::Key_Down);
    EXPECT_EQ(dbm->AliasPath(QString::fromLatin1(model::schema::kItemsAlias)), other);
    ASSERT_TRUE(guide.active());
    guide.first();
    EXPECT_EQ(guide.field(fld::fCD).asInteger(), 9001);
    window.reset();
    dbm->DsrGid().setDataSet(nullptr);
}

// The backup holds the master's files (not the kinds or the list beside them) in a dated
// folder inside HbkDir; the items stay open.
TEST_F(ItemsMasterFoldersTest, TheBackupCopiesTheMastersFilesIntoADatedFolder)
{
    const QString backups = temp.file(u"backups/"_s);
    QDir().mkpath(backups);
    os::IniFile ini(startup.iniFile);
    model::SettingsFolders folders = model::SettingsFolders::read(ini);
    folders.itemsBackup = backups;
    ASSERT_TRUE(folders.write(ini));
    writeFile(inUse() + u"Q8hincol.dat"_s, "columns");
    auto window = openWindow(ItemsManagerPage::Items);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    ui.answer(ui::MsgResult::Ok);
    child<QToolButton>(*window, "BtBackUp").click();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(
        ui.messages()[0].text, u"品名、分類、セット品番ファイルを退避フォルダにコピーします。"_s);
    const QStringList made = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith(u"h"_s) && made[0].size() == 16) << made[0].toStdString();
    EXPECT_EQ(ui.messages()[1].text, u"コピー終了\r\n"_s + QDir(backups).filePath(made[0]));
    QStringList copied = QDir(backups + made[0]).entryList(QDir::Files);
    copied.sort(Qt::CaseInsensitive);
    EXPECT_EQ(copied,
        (QStringList{u"Q6HINSET.db"_s, u"Q7HIMST.DB"_s, u"Q8hincol.dat"_s, u"Q8HINMEI.DB"_s}));
    EXPECT_TRUE(window->tables().TblHin().active());
}

TEST_F(ItemsMasterFoldersTest, WithoutItsFolderTheBackupStopsAtOnce)
{
    os::IniFile ini(startup.iniFile);
    model::SettingsFolders folders = model::SettingsFolders::read(ini);
    folders.itemsBackup = temp.file(u"missing/"_s);
    ASSERT_TRUE(folders.write(ini));
    auto window = openWindow(ItemsManagerPage::Items);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    child<QToolButton>(*window, "BtBackUp").click();
    EXPECT_EQ(ui.onlyMessage(),
        u"退避先フォルダが見つかりません。初期設定の品名退避フォルダを確認してください。"_s);
}

} // namespace
} // namespace rova::masters::test
