/*
 * Tests starting the data module on a temporary machine whose INI file, registry store and
 * installation root all sit in one temp folder. Each test builds a DataModule and runs
 * StartDataModule. It then checks the returned tag, the messages UiScript captured, the INI paths,
 * the sessions' aliases and the table files. Many tests start once to set up an installation, then
 * change the INI, the registry, the settings row or a table file and start again to see how
 * startup reacts. PreviousInstallationTest adds registry values as an earlier installation left
 * them.
 */
#include "app/datamodulestartup.h"
#include "app/defaultinstallation.h"
#include "app/startupmessages.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "model/inikeys.h"
#include "model/schema/datamoduletable.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablefiles.h"
#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "platform/text/moneyrange.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace rova;
using namespace rova::app;
using namespace rova::documents;
using namespace rova::model;
using namespace Qt::StringLiterals;

namespace {

// Section that holds the folder keys iniValue reads and the tests write.
const QString pathSection = u"Path"_s;

/// A temporary machine: INI file, registry store and installation root in one folder.
class DataModuleTest : public ::testing::Test {
protected:
    test::TempDir temp;
    StartupOptions options = StartupOptions::inFolder(temp.path());
    DefaultInstallation installation{options.installationRoot};

    // A new IniFile on each call, so reads see what the module left on disk.
    os::IniFile ini() const { return os::IniFile(options.iniFile); }
    QString iniValue(const char* key) const
    {
        return ini().readString(pathSection, QString::fromLatin1(key));
    }

    /// Starts and ends the data module once, expecting a normal start without messages.
    void startOnce()
    {
        // Created before the module, so ui.messages() covers everything the start shows.
        test::UiScript ui;
        DataModule module(options);
        const int tag = StartDataModule(module);
        ASSERT_EQ(tag, tagContinue);
        EXPECT_TRUE(ui.messages().empty());
    }

    /// Rows of a table file, read through a cursor of its own.
    static int rowCount(const QString& folder, const char* tableName)
    {
        // A session and cursor of its own, so the count does not depend on any DataModule cursor's
        // state.
        db::Session session;
        db::Table table(session);
        table.setDatabaseName(folder);
        table.setTableName(QString::fromLatin1(tableName));
        table.open();
        return table.recordCount();
    }

    // Changes one integer in the first settings row between starts; the settings table holds one
    // row after a start.
    void setSettingsField(const char* field, int value)
    {
        db::Session session;
        db::Table settings(session);
        settings.setDatabaseName(installation.workFolder());
        settings.setTableName(QString::fromLatin1(schema::kSettingsTable));
        settings.open();
        settings.first();
        settings.edit();
        settings.field(QString::fromLatin1(field)).setAsInteger(value);
        settings.post();
    }
};

TEST_F(DataModuleTest, FreshStartSetsUpTheDefaultInstallation)
{
    test::UiScript ui;
    DataModule module(options);
    const int tag = StartDataModule(module);

    EXPECT_EQ(tag, tagContinue);
    EXPECT_TRUE(ui.messages().empty());
    // The started module is published through theDataModule.
    EXPECT_EQ(theDataModule, &module);
    EXPECT_EQ(iniValue(inikeys::kWorkFolder), installation.workFolder());
    EXPECT_EQ(iniValue(inikeys::kMastersFolder), installation.mastersFolder());
    EXPECT_EQ(iniValue(inikeys::kEstimatesFolder), installation.estimatesFolder());
    EXPECT_EQ(iniValue(inikeys::kLayoutsFolder), installation.layoutsFolder());
    EXPECT_EQ(iniValue(inikeys::kItemsBackupFolder), installation.itemsBackupFolder());
    for (const QString& folder : {installation.estimatesFolder(), installation.layoutsFolder(),
             installation.itemsBackupFolder()})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();

    // The backup folder is the work folder plus BACKUP/, with a trailing slash.
    EXPECT_EQ(module.BackupDir(), installation.workFolder() + u"BACKUP/"_s);
    EXPECT_TRUE(QDir(module.BackupDir()).exists());
    EXPECT_EQ(module.ItemsMasterFolder(), installation.itemsMasterFolder());
    // Each session resolves its alias to its folder; the items-manager session's RIZIVAD6 points
    // at the masters folder, not at the items master folder.
    EXPECT_EQ(module.workSession().aliasPath(u"RUDUZOD6"_s), installation.workFolder());
    EXPECT_EQ(module.mastersSession().aliasPath(u"VADEREV6"_s), installation.mastersFolder());
    EXPECT_EQ(module.itemsSession().aliasPath(u"RIZIVAD6"_s), installation.itemsMasterFolder());
    EXPECT_EQ(module.itemsManagerSession().aliasPath(u"RIZIVAD6"_s), installation.mastersFolder());

    // A fresh start seeds one items master list row, fCD 1, named ﾃﾞﾌｫﾙﾄ and pointing at the items
    // master folder, and TblDrv's fHikCD selects it.
    module.TblHik().open();
    ASSERT_EQ(module.TblHik().recordCount(), 1);
    EXPECT_EQ(module.TblHik().field(fld::fCD).asInteger(), 1);
    EXPECT_EQ(module.TblHik().field(fld::fMei).asString(), u"ﾃﾞﾌｫﾙﾄ"_s);
    EXPECT_EQ(module.TblHik().field(fld::fPath).asString(), installation.itemsMasterFolder());
    EXPECT_EQ(module.TblDrv().recordCount(), 1);
    EXPECT_EQ(module.TblDrv().field(fld::fHikCD).asInteger(), 1);
    // DsrDrv is bound to TblDrv and left browsing, not editing.
    EXPECT_EQ(module.DsrDrv().dataSet(), &module.TblDrv());
    EXPECT_EQ(module.DsrDrv().state(), db::DataSet::State::Browse);
    module.TblPrh().open();
    EXPECT_EQ(module.TblPrh().recordCount(), 2);
    module.TblJMe().open();
    EXPECT_EQ(module.TblJMe().recordCount(), 3);
    // Item codes 1001 to 1999 can be typed at once: kind 100 and its classification 1.
    EXPECT_EQ(module.TblHsy().field(fld::fCD).asInteger(), 100);
    module.TblHme().open();
    ASSERT_EQ(module.TblHme().recordCount(), 1);
    EXPECT_EQ(module.TblHme().field(fld::fCD).asInteger(), 1);
    EXPECT_EQ(module.TblHme().field(fld::fHinsyu).asInteger(), 100);
}

TEST_F(DataModuleTest, EveryTableExistsAndOpensOnItsIndex)
{
    test::UiScript ui;
    DataModule module(options);
    const int tag = StartDataModule(module);
    ASSERT_EQ(tag, tagContinue);

    // Every listed component must open on its declared index with the schema's field count; an
    // empty index name checks only that name.
    for (const schema::DataModuleTable& listed : schema::dataModuleTables()) {
        SCOPED_TRACE(listed.component.toStdString());
        db::Table& table = module.component(listed.component.toLatin1().constData());
        table.open();
        EXPECT_EQ(table.indexName(), listed.indexName);
        EXPECT_EQ(
            table.definition().fields.size(), schema::tableDef(listed.fileName).fields.size());
        if (!listed.indexName.isEmpty()) {
            ASSERT_NE(table.currentIndex(), nullptr);
            EXPECT_EQ(table.currentIndex()->name, listed.indexName);
        }
    }
    for (const schema::TableFolder folder : {schema::TableFolder::Work,
             schema::TableFolder::Masters, schema::TableFolder::ItemsMaster}) {
        // Maps each folder kind to its path, with ItemsMaster as the last choice.
        const QString path = folder == schema::TableFolder::Work ? installation.workFolder()
            : folder == schema::TableFolder::Masters             ? installation.mastersFolder()
                                                                 : installation.itemsMasterFolder();
        for (const db::TableDef* def : schema::tableDefsIn(folder))
            EXPECT_TRUE(db::tablefiles::exists(path, def->fileName)) << def->fileName.toStdString();
    }
}

TEST_F(DataModuleTest, OnlySettingsAndItemKindsStayOpen)
{
    test::UiScript ui;
    DataModule module(options);
    StartDataModule(module);
    for (db::Table* table : module.tableComponents()) {
        // After a start only TblDrv and TblHsy stay active; every other component must be closed.
        const bool expectedOpen = table == &module.TblDrv() || table == &module.TblHsy();
        EXPECT_EQ(table->active(), expectedOpen) << table->tableName().toStdString();
    }
}

TEST_F(DataModuleTest, SecondStartIsNormalAndKeepsTheData)
{
    startOnce();
    // The INI text after the first start, which the second start must leave unchanged.
    const QString iniText = [&] {
        QFile file(options.iniFile);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }();
    // With this row the units table holds 21, so the first start left 20 and the second start
    // neither reseeds nor wipes it.
    appendRows(installation.mastersFolder(), schema::kUnitsTable,
        {{{fld::fCode, 30}, {fld::fMei, u"箱"_s}}});

    startOnce();

    QFile file(options.iniFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), iniText);
    EXPECT_EQ(rowCount(installation.workFolder(), schema::kSettingsTable), 1);
    EXPECT_EQ(rowCount(installation.workFolder(), schema::kItemsMasterListTable), 1);
    EXPECT_EQ(rowCount(installation.mastersFolder(), schema::kUnitsTable), 21);
}

TEST_F(DataModuleTest, LostIniFileFindsTheInstallationAgainWithoutWipingIt)
{
    startOnce();
    appendRows(installation.mastersFolder(), schema::kUnitsTable,
        {{{fld::fCode, 30}, {fld::fMei, u"箱"_s}}});
    // Without the INI the next start must find the same folders again rather than set up a fresh
    // installation over the data.
    QFile::remove(options.iniFile);

    startOnce();

    EXPECT_EQ(iniValue(inikeys::kWorkFolder), installation.workFolder());
    EXPECT_EQ(rowCount(installation.mastersFolder(), schema::kUnitsTable), 21);
    EXPECT_EQ(rowCount(installation.workFolder(), schema::kSettingsTable), 1);
}

TEST_F(DataModuleTest, StartEmptiesTheFiveWorkTablesOnly)
{
    startOnce();
    const QString work = installation.workFolder();
    // The five work tables; the line clipboard table in the same folder keeps its row.
    const char* emptied[] = {schema::kHeaderTable, schema::kWorkItemsTable, schema::kLinesTable,
        schema::kMemoTable, schema::kGridLayoutTable};
    for (const char* name : emptied) {
        appendRows(work, name, {{{fld::fMisNo, u"FrmMis"_s}}, {{fld::fMisNo, u"FrmMis_1"_s}}});
        ASSERT_EQ(rowCount(work, name), 2);
    }
    appendRows(work, schema::kLineClipboardTable, {{{fld::fMisNo, u"FrmMis"_s}}});

    startOnce();

    for (const char* name : emptied)
        EXPECT_EQ(rowCount(work, name), 0) << name;
    EXPECT_EQ(rowCount(work, schema::kLineClipboardTable), 1);
}

/// `def` as an earlier build declared it: no field with a range, a label or a number kept.
db::TableDef withoutFieldRules(db::TableDef def)
{
    // Strips range, label and number flag from every field, as a table file from an earlier build
    // has them.
    for (db::FieldDef& field : def.fields) {
        field.minValue.reset();
        field.maxValue.reset();
        field.displayLabel.clear();
        field.holdsNumber = false;
    }
    return def;
}

// The data layer enforces the rules stored in each table file: tables an earlier build made
// take the schema's rules at start-up, in each of the three folders, and a figure beyond a
// field's range is refused where it is assigned, by the field's label.
TEST_F(DataModuleTest, TablesAnEarlierBuildMadeTakeTheSchemasFieldRulesAtStart)
{
    startOnce();
    const std::pair<QString, const char*> tables[] = {
        {installation.workFolder(), schema::kHeaderTable},
        {installation.mastersFolder(), schema::kCustomersTable},
        {installation.itemsMasterFolder(), schema::kItemsTable},
    };
    // The three tables are made again in their own folders, without the rules.
    for (const auto& [folder, name] : tables)
        db::tablefiles::create(
            folder, withoutFieldRules(schema::tableDef(QString::fromLatin1(name))));

    startOnce();

    // updateFieldRules returns false when nothing needed changing, so true here means the start
    // left the earlier rules in place.
    for (const auto& [folder, name] : tables)
        EXPECT_FALSE(
            db::tablefiles::updateFieldRules(folder, schema::tableDef(QString::fromLatin1(name))))
            << name << " kept rules of the earlier build";
    db::Session session;
    db::Table header(session);
    header.setDatabaseName(installation.workFolder());
    header.setTableName(QString::fromLatin1(schema::kHeaderTable));
    header.open();
    header.append();
    try {
        // Ten times the money maximum must throw at assignment, and the message names the field by
        // its label 前月請求額.
        header.field(u"fZenSei"_s).setAsFloat(text::kMaxMoneyFloat * 10);
        ADD_FAILURE() << "a carried-over amount beyond the money range was taken";
    } catch (const db::FieldRangeError& error) {
        EXPECT_TRUE(error.message().contains(u"前月請求額"_s)) << error.message().toStdString();
    }
    header.cancel();
}

// The cursors start-up reads first (the items master list) keep the rules of their first
// opening: the files take the schema's rules before that, rows kept.
TEST_F(DataModuleTest, TheTablesStartUpReadsFirstTakeTheSchemasFieldRulesBefore)
{
    startOnce();
    const db::TableDef list = schema::tableDef(QString::fromLatin1(schema::kItemsMasterListTable));
    // Only the rules are stripped; the list's rows stay, which the eof check below relies on.
    ASSERT_TRUE(db::tablefiles::updateFieldRules(installation.workFolder(), withoutFieldRules(list)));

    test::UiScript ui;
    DataModule module(options);
    ASSERT_EQ(StartDataModule(module), tagContinue);
    db::Table& cursor = module.TblHik();
    // The start may already have opened TblHik.
    if (!cursor.active())
        cursor.open();
    cursor.first();
    ASSERT_FALSE(cursor.eof()) << "the list's rows are kept";
    cursor.append();
    // An fCD of 10000 must be refused by rules the file took before the cursor's first opening.
    EXPECT_THROW(cursor.field(u"fCD"_s).setAsInteger(10000), db::FieldRangeError);
    cursor.cancel();
}

TEST_F(DataModuleTest, LegacyItemsFolderKeyIsConsumedOnce)
{
    startOnce();
    // The folder with a trailing slash, as the module reports it; AliasHin is written without one.
    const QString legacy = temp.file(u"old-items"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(legacy));
    // fHikCD 3 before the legacy key; both starts below expect 1, so taking the key selects list
    // entry 1 pointing at the legacy folder.
    setSettingsField(fld::fHikCD, 3);
    ini().writeString(pathSection, u"AliasHin"_s, temp.file(u"old-items"_s));

    // The first start consumes AliasHin; the second shows the result lasts without the key.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        test::UiScript ui;
        DataModule module(options);
        const int tag = StartDataModule(module);
        ASSERT_EQ(tag, tagContinue);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_FALSE(ini().valueExists(pathSection, u"AliasHin"_s));
        EXPECT_EQ(module.ItemsMasterFolder(), legacy);
        EXPECT_EQ(module.itemsSession().aliasPath(u"RIZIVAD6"_s), legacy);
        EXPECT_EQ(module.TblDrv().field(fld::fHikCD).asInteger(), 1);
        module.TblHik().open();
        ASSERT_EQ(module.TblHik().recordCount(), 1);
        EXPECT_EQ(module.TblHik().field(fld::fCD).asInteger(), 1);
        EXPECT_EQ(module.TblHik().field(fld::fMei).asString(), u"ﾃﾞﾌｫﾙﾄ"_s);
        EXPECT_EQ(module.TblHik().field(fld::fPath).asString(), legacy);
    }
}

TEST_F(DataModuleTest, ItemsMasterNamingNoRowIsReportedWithAnEmptyFolder)
{
    startOnce();
    // 7 names no row, since the list holds only row 1.
    setSettingsField(fld::fHikCD, 7);

    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    DataModule module(options);
    const int tag = StartDataModule(module);

    EXPECT_EQ(tag, tagContinue);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, ui::MsgKind::Error);
    EXPECT_EQ(ui.messages()[0].text,
        u"品名マスタが見つかりません。品名マスタ管理で品名マスタのパスを確認してください。\r\n"_s);
    // The items alias falls back to the masters folder and ItemsMasterFolder is empty, yet the
    // start goes on.
    EXPECT_EQ(module.itemsSession().aliasPath(u"RIZIVAD6"_s), installation.mastersFolder());
    EXPECT_TRUE(module.ItemsMasterFolder().isEmpty());
}

TEST_F(DataModuleTest, CloseSessionTablesClosesOnlyThatSessionsComponents)
{
    test::UiScript ui;
    DataModule module(options);
    StartDataModule(module);
    for (db::Table* table : {&module.TblKen(), &module.TblTis(), &module.TblHin()})
        table->open();

    // None of these numbers is a session of any component, so nothing closes.
    for (int outside : {4, 5, -1})
        module.CloseSessionTables(outside);
    for (db::Table* table : module.tableComponents()) {
        const bool opened = table == &module.TblKen() || table == &module.TblTis()
            || table == &module.TblHin() || table == &module.TblDrv() || table == &module.TblHsy();
        EXPECT_EQ(table->active(), opened) << table->tableName().toStdString();
    }

    // Session 1 closes TblTis and TblHsy but leaves TblKen, TblDrv and TblHin open, so those
    // belong to other sessions.
    module.CloseSessionTables(1);
    EXPECT_FALSE(module.TblTis().active());
    EXPECT_FALSE(module.TblHsy().active());
    EXPECT_TRUE(module.TblKen().active());
    EXPECT_TRUE(module.TblDrv().active());
    EXPECT_TRUE(module.TblHin().active());
}

TEST_F(DataModuleTest, EmptyMastersFolderIsAMissingFolderNeverTheRoot)
{
    startOnce();
    // An empty AliasTbl must be reported as a missing folder and never resolve to the root.
    ini().writeString(pathSection, u"AliasTbl"_s, QString());

    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    DataModule module(options);
    const int tag = StartDataModule(module);

    EXPECT_EQ(tag, tagFoldersMissing);
    EXPECT_EQ(ui.onlyMessage(), startupmessages::iniFolderNotFound(u"AliasTbl"_s, QString()));
    EXPECT_TRUE(module.mastersSession().aliasPath(u"VADEREV6"_s).isEmpty());
    for (db::Table* table : module.tableComponents())
        EXPECT_FALSE(table->active());
}

TEST_F(DataModuleTest, NoPrinterEndsTheStartWithItsMessage)
{
    // No printers at all.
    options.printerNames = [] { return QStringList(); };
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    DataModule module(options);
    const int tag = StartDataModule(module);

    EXPECT_EQ(tag, tagNoPrinter);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
        u"プリンタが見つかりません。プリンタドライバをインストールしてください。"_s);
    EXPECT_EQ(ui.messages()[0].beep, ui::BeepTone::Information);
    // The start ends before it writes any INI file.
    EXPECT_FALSE(QFile::exists(options.iniFile));
}

// An INI file that is there but cannot be read (a folder under its name, a file larger than any
// settings file) ends the start with its cause: never taken for a first start, which set up a
// default installation before the write of its folders was refused.
TEST_F(DataModuleTest, AnIniFileThatCannotBeReadEndsTheStartSettingUpNothing)
{
    const struct {
        const char* what;
        std::function<void()> make;
        QString cause;
    } cases[] = {
        {"a folder", [&] { QDir().mkpath(options.iniFile); }, u"ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"_s},
        {"a large file",
            [&] {
                // Cases run in order: the folder made by the first case is removed so the file can
                // take its path.
                QDir().rmdir(options.iniFile);
                QFile large(options.iniFile);
                large.open(QIODevice::WriteOnly);
                // 17 * 1024 * 1024 = 17825792 bytes, over the 16777216-byte (16 MiB) limit the
                // message states.
                large.resize(17 * 1024 * 1024);
            },
            u"ﾌｧｲﾙが大きすぎます: 17825792 ﾊﾞｲﾄあります (設定ﾌｧｲﾙは 16777216 ﾊﾞｲﾄまで)"_s},
    };
    for (const auto& c : cases) {
        c.make();
        test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        DataModule module(options);
        EXPECT_EQ(StartDataModule(module), tagFoldersMissing) << c.what;
        EXPECT_EQ(ui.onlyMessage(), options.iniFile + u": "_s + c.cause) << c.what;
        // Refusing the INI file must come before any default folders are made.
        EXPECT_FALSE(QDir(installation.workFolder()).exists()) << c.what << ": nothing set up";
        EXPECT_FALSE(QDir(installation.itemsMasterFolder()).exists()) << c.what;
    }
}

class PreviousInstallationTest : public DataModuleTest {
protected:
    void writeRegistry(const QString& name, const QString& value)
    {
        // Writes under the "6.0" key of the registry store file.
        os::Registry(u"6.0"_s, options.registryFile).writeString(name, value);
    }
};

TEST_F(PreviousInstallationTest, UpdateTakesOverTheEarlierFolders)
{
    // With a trailing slash, as the module reports it; the registry value is written without one.
    const QString items = temp.file(u"old/items"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(items));
    writeRegistry(u"HinDir"_s, temp.file(u"old/items"_s));
    writeRegistry(u"DatDir"_s, temp.file(u"old/estimates"_s));
    writeRegistry(u"RepDir"_s, temp.file(u"old/layouts"_s));

    {
        test::UiScript ui;
        DataModule module(options);
        const int tag = StartDataModule(module);
        ASSERT_EQ(tag, tagContinue);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(module.ItemsMasterFolder(), items);
        module.TblHik().open();
        ASSERT_EQ(module.TblHik().recordCount(), 1);
        EXPECT_EQ(module.TblHik().field(fld::fPath).asString(), items);
    }
    EXPECT_EQ(iniValue(inikeys::kWorkFolder), installation.workFolder());
    EXPECT_EQ(iniValue(inikeys::kMastersFolder), installation.mastersFolder());
    // Estimates and layouts come from the registry with a slash added; work, masters and items
    // backup stay at their defaults.
    EXPECT_EQ(iniValue(inikeys::kEstimatesFolder), temp.file(u"old/estimates/"_s));
    EXPECT_EQ(iniValue(inikeys::kLayoutsFolder), temp.file(u"old/layouts/"_s));
    EXPECT_EQ(iniValue(inikeys::kItemsBackupFolder), installation.itemsBackupFolder());
    // The earlier items folder is used as it is; no file is written into it.
    EXPECT_TRUE(QDir(items).entryList(QDir::Files).isEmpty()) << "nothing written into it";

    // A further start after the update must be normal.
    startOnce();
}

TEST_F(PreviousInstallationTest, TheEarlierReportFolderGetsTheDefaultLayoutsItLacks)
{
    ASSERT_TRUE(QDir().mkpath(temp.file(u"old/items"_s)));
    const QString layouts = temp.file(u"old/layouts"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(layouts));
    QFile own(layouts + u"見積書.rp5"_s);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    writeRegistry(u"HinDir"_s, temp.file(u"old/items"_s));
    writeRegistry(u"RepDir"_s, temp.file(u"old/layouts"_s));

    startOnce();
    // Six layouts in all, and the user's existing 見積書.rp5 is not overwritten.
    EXPECT_EQ(QDir(layouts).entryList({u"*.rp5"_s}, QDir::Files).size(), 6);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine")) << "the user's own layout stays";
}

TEST_F(PreviousInstallationTest, EmptyItemsMasterValueEndsTheUpdate)
{
    // An empty HinDir value ends the update.
    writeRegistry(u"HinDir"_s, QString());
    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    DataModule module(options);
    const int tag = StartDataModule(module);

    EXPECT_EQ(tag, tagFoldersMissing);
    EXPECT_EQ(ui.onlyMessage(),
        u"品名マスタパスの初期値が見つかりません。\r\nアップデートを行う場合はロヴァを管理者として実行してください。"_s);
    // The update stops before AliasIni is written.
    EXPECT_FALSE(ini().valueExists(pathSection, u"AliasIni"_s));
}

TEST(StartupOptionsTest, RovaIniBringsItsOwnInstallation)
{
    test::TempDir temp;
    const QString iniFile = temp.file(u"bench.ini"_s);
    // ROVA_INI is set only around fromEnvironment and removed at once, so later tests do not see
    // it.
    qputenv("ROVA_INI", iniFile.toLocal8Bit());
    const StartupOptions options = StartupOptions::fromEnvironment();
    qunsetenv("ROVA_INI");

    EXPECT_EQ(options.iniFile, iniFile);
    // The installation root is the data folder beside the INI file.
    EXPECT_EQ(options.installationRoot, temp.file(u"data"_s));
}

} // namespace
