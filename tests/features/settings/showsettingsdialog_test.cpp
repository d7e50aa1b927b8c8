/*
 * Tests of the settings dialog against a data module of a default installation made in a temporary
 * folder. The fixture's member initializers build the installation and start the data module.
 * runDialog registers a script handler, so the modal dialog opened by ShowSettingsDialog is driven
 * by a test lambda and its result is recorded. Each test then checks where the dialog wrote: the
 * settings row read through a fresh session, the registry file, the ini file, the masters alias,
 * the mirrors and the hook counters.
 */
#include "app/datamodulestartup.h"
#include "app/defaultinstallation.h"
#include "app/startuptag.h"
#include "controls/colorswatch.h"
#include "documents/datamodule.h"
#include "features/settings/settingsdialog.h"
#include "features/settings/showsettingsdialog.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "model/settingsrecordtable.h"
#include "model/tablerows.h"

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "support/installationfolder.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace rova;
using namespace rova::app;
using namespace rova::controls;
using namespace rova::documents;
using namespace rova::model;
using namespace rova::settings;
using namespace Qt::StringLiterals;

namespace {

/// The settings dialog over the data module of a default installation set up
/// in a temporary folder.
class SettingsOverDataModuleTest : public ::testing::Test {
protected:
    // StartDataModule has already run in startTag's initializer, so SetUp only stops the test when
    // startup did not return tagContinue.
    void SetUp() override { ASSERT_EQ(startTag, tagContinue); }
    // Restores the folder that was current when the fixture was built, so a change to it does not
    // reach the next test.
    void TearDown() override { QDir::setCurrent(startDir); }

    /// Shows the dialog as the main window does; `edit` drives it and closes it.
    int runDialog(std::function<void(SettingsDialog&)> edit)
    {
        // Stays -1 when the handler never runs, so a test's check for Accepted fails instead of
        // reading a stale value.
        int result = -1;
        // The handler runs once the dialog shows; edit must press OK or reject, and the dialog's
        // result is handed back as the modal result.
        ui.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            edit(d);
            result = d.result();
            return result;
        });
        // The dialog gets the same module, mirrors and hooks that the tests inspect afterwards.
        ShowSettingsDialog(nullptr, module, mirrors, hooks);
        return result;
    }

    // Looks a control up by its object name and throws when it is absent, so a renamed control
    // fails the test and names the control.
    template <class W> static W& child(QWidget& parent, const char* name)
    {
        W* widget = parent.findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    // Button2 is the button that accepts the dialog.
    static void ok(SettingsDialog& d) { child<QPushButton>(d, "Button2").click(); }

    /// The settings row as stored in Q8drv.DB, read through a cursor of its own.
    SettingsRow storedRow() const
    {
        // Uses its own session and table rather than the module's open cursor, so the check sees
        // what reached the table file.
        db::Session session;
        db::Table table(session);
        table.setDatabaseName(installation.workFolder());
        table.setTableName(QString::fromLatin1(schema::kSettingsTable));
        table.open();
        // The settings table must hold exactly one row, both after an edit and after a row is
        // created.
        EXPECT_EQ(table.recordCount(), 1);
        return SettingsRecordTable::read(table);
    }

    os::Registry registry() const { return os::Registry(u"6.0"_s, options.registryFile); }
    QString iniValue(const QString& key) const
    {
        return os::IniFile(options.iniFile).readString(u"Path"_s, key);
    }
    QString mastersAlias() const { return module.AliasPath(u"VADEREV6"); }

    test::InstallationFolder temp;
    test::UiScript ui;
    StartupOptions options = StartupOptions::inFolder(temp.path());
    DefaultInstallation installation{options.installationRoot};
    DataModule module{options};
    // Member order matters: temp, then options, installation and module, must exist before
    // StartDataModule runs here; startDir is captured only after startup.
    int startTag = StartDataModule(module);
    SettingsMirrors mirrors;
    SettingsDialogHooks hooks;
    QString startDir = QDir::currentPath();
};

} // namespace

TEST_F(SettingsOverDataModuleTest, OneChangePerPageIsStoredInTheRecordRegistryAndIni)
{
    int windowUpdates = 0;
    int statusUpdates = 0;
    hooks.applyToOpenWindows = [&] { ++windowUpdates; };
    hooks.showLabourFactorStatus = [&] { ++statusUpdates; };
    // These are scripted answers: the colour is for the swatch, and the file is for the pattern
    // button, whose pick is stored as "abc" in fPPat3.
    ui.dialogs().answerColor(QColor(0, 0, 255));
    ui.dialogs().answerFile(u"OpenDialog"_s, temp.file(u"abc.rp5"_s));
    QString mastersTyped = installation.mastersFolder();
    // Drops the folder's last character; the AliasTbl and alias checks below still expect the full
    // mastersFolder back.
    mastersTyped.chop(1);

    const int result = runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "DbZRitsu").setText(u"8"_s); // 見積
        child<QRadioButton>(d, "rKinHa1").click(); // 明細入力: 切り捨て
        child<QComboBox>(d, "cSuSyo").setCurrentText(u"2"_s);
        // Index 3 is expected in the registry's KakeKu and in mirrors.LabourFactorSlot.
        child<QComboBox>(d, "cKakeKu").setCurrentIndex(3);
        child<QListWidget>(d, "LbLineKinds").setCurrentRow(0); // 表示
        child<ColorSwatch>(d, "ShCol1").click();
        child<QCheckBox>(d, "cBold").click();
        child<QComboBox>(d, "Combo2").setCurrentText(u"12"_s);
        child<QLineEdit>(d, "DbBunS1").setText(u"1001"_s); // 経費
        child<QLineEdit>(d, "DbBunE1").setText(u"1999"_s);
        // The focused pattern box is the one that receives the file picked through SpBtn1, as the
        // fPPat3 check shows.
        child<QLineEdit>(d, "ePPat3").setFocus(); // ﾚﾎﾟｰﾄ
        child<QPushButton>(d, "SpBtn1").click();
        child<QCheckBox>(d, "cHinUBFlg").setChecked(false);
        child<QLineEdit>(d, "eMstDir").setText(mastersTyped); // ﾄﾞﾗｲﾌﾞ
        child<QLineEdit>(d, "eRepDir").setText(temp.file(u"layouts2"_s));
        child<QRadioButton>(d, "rIniFName1").click(); // ｼｽﾃﾑ: 工事名
        ok(d);
    });
    ASSERT_EQ(result, QDialog::Accepted);

    const SettingsRow row = storedRow();
    EXPECT_EQ(row.integer(fld::fZRitsu), 8);
    EXPECT_EQ(row.text(fld::fKinHa), u"2"_s);
    EXPECT_EQ(row.text(fld::fSuSyo), u"2"_s);
    EXPECT_EQ(row.integer(fld::fMCol1), 0xFF0000); // blue as 0x00BBGGRR
    EXPECT_TRUE(row.boolean(fld::fMBold1));
    EXPECT_EQ(row.integer(fld::fFSize), 12);
    EXPECT_EQ(row.integer(fld::fBunS1), 1001);
    EXPECT_EQ(row.integer(fld::fBunE1), 1999);
    EXPECT_EQ(row.text(fld::fPPat3), u"abc"_s);
    EXPECT_EQ(row.text(fld::fNengo), u"令和"_s) << "untouched fields stay";
    EXPECT_EQ(row.integer(fld::fHikCD), 1);
    // After the save, the module's own cursor is back in Browse and already shows the new rate
    // without being reopened.
    EXPECT_EQ(module.TblDrv().state(), db::DataSet::State::Browse);
    EXPECT_EQ(module.TblDrv().field(fld::fZRitsu).asInteger(), 8) << "the open cursor sees it";

    const os::Registry registry = this->registry();
    EXPECT_EQ(registry.readString(u"HinUBFlg"_s), u"0"_s);
    EXPECT_EQ(registry.readString(u"IniFName"_s), u"1"_s);
    EXPECT_EQ(registry.readString(u"KakeKu"_s), u"3"_s);

    EXPECT_EQ(iniValue(u"AliasTbl"_s), installation.mastersFolder());
    // The report folder is typed without a trailing slash but stored with one.
    EXPECT_EQ(iniValue(u"RepDir"_s), temp.file(u"layouts2/"_s));
    EXPECT_EQ(iniValue(u"DatDir"_s), installation.estimatesFolder());
    EXPECT_EQ(mastersAlias(), installation.mastersFolder());

    EXPECT_EQ(mirrors.AmountRounding, RoundingMode::TowardZero);
    EXPECT_EQ(mirrors.QtyDecimals, 2);
    EXPECT_EQ(mirrors.FileNameDefault, ProposedFileName::ConstructionName);
    EXPECT_EQ(mirrors.LabourFactorSlot, 3);
    // Accepting the dialog calls each hook once.
    EXPECT_EQ(windowUpdates, 1);
    EXPECT_EQ(statusUpdates, 1);
}

// The tax rate, which has no default, is the one box OK asks for.
TEST_F(SettingsOverDataModuleTest, MissingRowIsCreatedWithTheDefaultsOfEmptyFields)
{
    // With no settings row left, OK has to create one; the untouched fields get the defaults
    // listed below.
    module.TblDrv().emptyTable();
    const int result = runDialog([&](SettingsDialog& d) {
        // Without a settings row, the company name box starts empty.
        EXPECT_TRUE(child<QLineEdit>(d, "EdSyaMei").text().isEmpty());
        child<QLineEdit>(d, "DbZRitsu").setText(u"10"_s);
        ok(d);
    });
    ASSERT_EQ(result, QDialog::Accepted);

    const SettingsRow row = storedRow();
    EXPECT_EQ(row.integer(fld::fZRitsu), 10);
    const std::pair<const char*, const char*> stored[] = {{fld::fZSyori, "1"}, {fld::fZHasu, "1"},
        {fld::fTaniMd, "2"}, {fld::fSuHa, "1"}, {fld::fKinHa, "1"}, {fld::fGSyori, "1"},
        {fld::fSuSyo, "3"}, {fld::fTanSyo, "1"}, {fld::fKouRen, "2"}, {fld::fYusen, "1"}};
    for (auto [field, value] : stored)
        EXPECT_EQ(row.text(QString::fromLatin1(field)), QString::fromLatin1(value)) << field;
    EXPECT_EQ(row.value(fld::fWa), QVariant(0));
    EXPECT_EQ(row.integer(fld::fAColor), 0x0000FF) << "red";
    EXPECT_FALSE(row.boolean(fld::fMBold8));
    EXPECT_FALSE(row.isEmpty(fld::fMBold8));
    EXPECT_EQ(row.text(fld::fMeiPat5), u"ユーザーパターン5"_s);
    // The -1 fallback would show for an empty field; 0 proves the default was stored.
    EXPECT_EQ(row.integer(fld::fTHasu6, -1), 0);
    // QtyDecimals follows fSuSyo's default of "3".
    EXPECT_EQ(mirrors.QtyDecimals, 3);
}

TEST_F(SettingsOverDataModuleTest, OwnCompanyNameComesFromTheOwnCompaniesMaster)
{
    module.TblSya().open();
    // Own company 1 matches the settings row's fSyaCD of 1, so its name shows when the dialog
    // opens.
    appendRow(module.TblSya(), {{fld::fCD, 1}, {fld::fMei1, u"株式会社 見本建設"_s}});
    module.TblSya().close();

    runDialog([&](SettingsDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "EdSyaMei").text(), u"株式会社 見本建設"_s);
        child<QLineEdit>(d, "DbSyaCD").setText(u"7"_s);
        // Finishing the edit triggers the look-up; code 7 has no row, so the name box clears.
        emit child<QLineEdit>(d, "DbSyaCD").editingFinished();
        EXPECT_TRUE(child<QLineEdit>(d, "EdSyaMei").text().isEmpty());
        d.reject();
    });
    EXPECT_FALSE(module.TblSya().active()) << "closed again after the look-up";
    EXPECT_EQ(storedRow().integer(fld::fSyaCD), 1) << "Cancel stores nothing";
}

TEST_F(SettingsOverDataModuleTest, OkRepointsTheMastersAndReopensWhatStaysOpen)
{
    // A second masters folder: a copy of the first.
    const QString second = temp.file(u"masters2/"_s);
    // The second folder is a copy of the first, so it holds the tables OK checks for before
    // repointing.
    QDir().mkpath(second);
    for (const QString& name : QDir(installation.mastersFolder()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(installation.mastersFolder() + name, second + name));
    module.TblTis().open();
    int guideQueryEvents = 0;
    QString aliasWhenGuideClosed;
    // Records the alias when the guide query closes; it must still be the old folder, so the close
    // comes before the repoint.
    hooks.closeGuideQuery = [&] {
        ++guideQueryEvents;
        aliasWhenGuideClosed = mastersAlias();
    };
    // The open hook adds 10 and the close hook adds 1, so a total of 11 means exactly one close
    // and one open.
    hooks.openGuideQuery = [&] { guideQueryEvents += 10; };

    runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "eMstDir").setText(second);
        ok(d);
    });

    EXPECT_EQ(mastersAlias(), second);
    EXPECT_EQ(aliasWhenGuideClosed, installation.mastersFolder());
    EXPECT_EQ(guideQueryEvents, 11);
    EXPECT_FALSE(module.TblTis().active()) << "masters tables are closed";
    ASSERT_TRUE(module.TblHsy().active()) << "item kinds stay open";
    EXPECT_EQ(iniValue(u"AliasTbl"_s), second);
}

TEST_F(SettingsOverDataModuleTest, MastersFolderWithoutCustomersTableLeavesEverythingAsItWas)
{
    // Scripted answer for the single message that OK raises.
    ui.answer(ui::MsgResult::Ok);
    runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "DbZRitsu").setText(u"5"_s);
        // The temporary root has no customers table, so OK shows a message and leaves the dialog
        // open; reject then closes it.
        child<QLineEdit>(d, "eMstDir").setText(temp.path());
        ok(d);
        d.reject();
    });
    EXPECT_EQ(ui.messages().size(), 1u);
    // The rate is still 10 from before; the typed 5 was never stored.
    EXPECT_EQ(storedRow().integer(fld::fZRitsu), 10);
    EXPECT_EQ(mastersAlias(), installation.mastersFolder());
}

TEST_F(SettingsOverDataModuleTest, DataModuleWrappersReadItsSessionsAndSettings)
{
    EXPECT_EQ(module.AliasPath(u"RUDUZOD6"), installation.workFolder());
    EXPECT_EQ(module.AliasPath(u"VADEREV6"), installation.mastersFolder());
    EXPECT_EQ(module.AliasPath(u"RIZIVAD6"), installation.itemsMasterFolder());
    // Alias names are matched case-sensitively, so the lowercase name resolves to nothing.
    EXPECT_TRUE(module.AliasPath(u"vaderev6").isEmpty());

    EXPECT_EQ(module.UnitPriceRoundingPosition(150), -1) << "初期設定 everywhere";
    // Here a stored 3 gives position 2 for 150, and the emptied fTHasu6, read as 0, gives -1 like
    // 初期設定.
    SettingsRecordTable::write(module.TblDrv(), {{fld::fTHasu2, 3}, {fld::fTHasu6, QVariant()}});
    EXPECT_EQ(module.UnitPriceRoundingPosition(150), 2); // hundreds
    EXPECT_EQ(module.UnitPriceRoundingPosition(99), -1);
    EXPECT_EQ(module.UnitPriceRoundingPosition(2'000'000), -1) << "an empty field reads as 0";
    module.TblDrv().emptyTable();
    EXPECT_EQ(module.UnitPriceRoundingPosition(150), -1) << "no settings row";
}
