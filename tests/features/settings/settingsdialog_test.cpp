/*
 * Tests the settings dialog through a fixture that builds a first-start installation in a
 * temporary folder. The dialog gets a SettingsDialogContext whose lambdas read and write an
 * in-memory SettingsRow and count the calls it makes. Tests open the dialog with
 * SettingsDialog::execute and drive it from a UiScript handler that runs while it is up. Colour,
 * file and text prompts and message boxes are answered by the script, which also records beeps and
 * messages. After OK or Cancel each test checks the record, the registry file, the INI file named
 * by the override variable, the mirrors and the counters.
 */
#include "controls/choicegroup.h"
#include "controls/colorswatch.h"
#include "features/settings/columnlayoutdialog.h"
#include "features/settings/settingsdialog.h"
#include "formats/columnlayoutfilereader.h"
#include "formats/columnlayoutfiles.h"
#include "model/schema/fieldnames.h"
#include "model/schema/seedrows.h"
#include "model/settingsmirrors.h"
#include "model/storedcolor.h"

#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace rova;
using namespace rova::controls;
using namespace rova::model;
using namespace rova::settings;
using namespace Qt::StringLiterals;

namespace {

/// A default installation for the dialog: the settings row of a first start
/// held in memory, a masters folder with the customers table, a work folder,
/// the INI file (through ROVA_INI) and an empty registry.
class SettingsDialogTest : public ::testing::Test {
protected:
    // The three folders and an empty Q8TIS.DB in masters make the masters folder pass the
    // customers-table check. The INI gets the masters and estimates paths, and the record starts
    // as the default settings row.
    void SetUp() override
    {
        QDir(dir.path()).mkpath(u"masters"_s);
        QDir(dir.path()).mkpath(u"work"_s);
        QDir(dir.path()).mkpath(u"estimates"_s);
        QFile customers(dir.file(u"masters/Q8TIS.DB"_s));
        ASSERT_TRUE(customers.open(QIODevice::WriteOnly));
        // Set before any IniFile is made, so the paths written below and the INI checks in the
        // tests use rova6.ini in the temporary folder.
        qputenv(os::IniFile::overrideVariable, dir.file(u"rova6.ini"_s).toLocal8Bit());
        os::IniFile ini;
        ini.writeFolder(u"Path"_s, u"AliasTbl"_s, dir.file(u"masters"_s));
        ini.writeFolder(u"Path"_s, u"DatDir"_s, dir.file(u"estimates"_s));
        record = SettingsRow(schema::defaultSettingsRow());
    }

    // Clears the override so no later test reads this folder's INI. Restores the working directory
    // captured when the fixture was built, so a change made during a test does not carry into the
    // next one.
    void TearDown() override
    {
        qunsetenv(os::IniFile::overrideVariable);
        QDir::setCurrent(startDir);
    }

    SettingsDialogContext context()
    {
        SettingsDialogContext c;
        // Returns the fixture's record as it is at call time, so a test that replaces the record
        // before runDialog gets its own starting values into the dialog.
        c.readRecord = [this] { return record; };
        // Counts calls, not fields, so writes equal to 1 means OK stored everything in one write.
        // Each changed key is applied to the record one by one.
        c.writeRecord = [this](const QVariantMap& changes) {
            ++writes;
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                record.set(it.key(), it.value());
        };
        // Only code 1 has a name. The default row's code shows it in EdSyaMei, and any other code,
        // such as 7, gives an empty name.
        c.companyName = [](int code) { return code == 1 ? u"株式会社 見本建設"_s : QString(); };
        c.mirrors = &mirrors;
        // These two counters show whether OK told open windows and the labour-factor status to
        // update.
        c.applyToOpenWindows = [this] { ++windowUpdates; };
        c.showLabourFactorStatus = [this] { ++statusUpdates; };
        c.repointMasters = [this](const QString& folder) { repointedTo = folder; };
        c.workFolder = dir.file(u"work"_s);
        c.registryFile = registryFile();
        return c;
    }

    /// Opens the dialog through the modal runner; `edit` changes controls and
    /// returns the result the test expects.
    int runDialog(std::function<void(SettingsDialog&)> edit)
    {
        int result = -1;
        ui.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            edit(d);
            result = d.result();
            return result;
        });
        SettingsDialog::execute(context());
        return result;
    }

    template <class W> static W& child(QWidget& parent, const char* name)
    {
        W* widget = parent.findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }

    // Kept apart from rova6.ini: the dialog gets this path through the context, and registry()
    // reads the same file back.
    QString registryFile() const { return dir.file(u"ROVA.ini"_s); }
    os::Registry registry() const { return os::Registry(u"6.0"_s, registryFile()); }

    // Button2 is OK here and Button1 is Cancel (see CancelStoresNothing).
    static void ok(SettingsDialog& d) { child<QPushButton>(d, "Button2").click(); }

    test::TempDir dir;
    test::UiScript ui;
    SettingsRow record;
    SettingsMirrors mirrors;
    int writes = 0;
    int windowUpdates = 0;
    int statusUpdates = 0;
    QString repointedTo;
    // Captured when the fixture object is built, before SetUp runs, and restored in TearDown.
    QString startDir = QDir::currentPath();
};

} // namespace

TEST_F(SettingsDialogTest, OneChangePerPageReachesRecordRegistryAndIni)
{
    // Answers the colour picker with blue and the file picker with abc.rp5. abc.rp5 is stored as
    // "abc", without its extension.
    ui.dialogs().answerColor(QColor(0, 0, 255));
    ui.dialogs().answerFile(u"OpenDialog"_s, dir.file(u"abc.rp5"_s));
    const int result = runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "DbZRitsu").setText(u"8"_s); // 見積
        child<QRadioButton>(d, "rKinHa1").click(); // 明細入力: 切り捨て
        child<QComboBox>(d, "cSuSyo").setCurrentText(u"2"_s);
        child<QComboBox>(d, "cKakeKu").setCurrentIndex(3);
        // Row 0 of the line kinds is line kind 1, so the colour picked with ShCol1 lands in
        // fMCol1.
        child<QListWidget>(d, "LbLineKinds").setCurrentRow(0); // 表示
        child<ColorSwatch>(d, "ShCol1").click();
        child<QComboBox>(d, "Combo2").setCurrentText(u"12"_s);
        child<QLineEdit>(d, "DbBunS1").setText(u"1001"_s); // 経費
        child<QLineEdit>(d, "DbBunE1").setText(u"1999"_s);
        // Focusing ePPat3 first makes the 参照 button SpBtn1 fill that report slot, which the fPPat3
        // check confirms.
        child<QLineEdit>(d, "ePPat3").setFocus(); // ﾚﾎﾟｰﾄ
        child<QPushButton>(d, "SpBtn1").click();
        child<QCheckBox>(d, "cHinUBFlg").setChecked(false);
        // Typed without a trailing separator; the INI and repointMasters both receive it with one
        // added.
        child<QLineEdit>(d, "eMstDir").setText(dir.file(u"masters"_s)); // ﾄﾞﾗｲﾌﾞ, no delimiter
        child<QLineEdit>(d, "eRepDir").setText(dir.file(u"layouts"_s));
        child<QRadioButton>(d, "rIniFName1").click(); // ｼｽﾃﾑ: 工事名
        ok(d);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(record.integer(fld::fZRitsu), 8);
    EXPECT_EQ(record.text(fld::fKinHa), u"2"_s);
    EXPECT_EQ(record.text(fld::fSuSyo), u"2"_s);
    EXPECT_EQ(record.integer(fld::fMCol1), 0xFF0000); // blue as 0x00BBGGRR
    EXPECT_EQ(record.integer(fld::fFSize), 12);
    EXPECT_EQ(record.integer(fld::fBunE1), 1999);
    EXPECT_EQ(record.text(fld::fPPat1), u"見積書"_s) << "an untouched slot keeps its default";
    EXPECT_EQ(record.text(fld::fPPat3), u"abc"_s);
    EXPECT_EQ(record.text(fld::fNengo), u"令和"_s) << "untouched fields stay";

    const os::Registry registry = this->registry();
    EXPECT_EQ(registry.readString(u"HinUBFlg"_s), u"0"_s);
    EXPECT_EQ(registry.readString(u"IniFName"_s), u"1"_s);
    EXPECT_EQ(registry.readString(u"KakeKu"_s), u"3"_s);
    EXPECT_EQ(registry.readBinary(u"GyoBColor"_s), QByteArray("\x80\0\0\0", 4));

    const os::IniFile ini;
    EXPECT_EQ(ini.readString(u"Path"_s, u"AliasTbl"_s), dir.file(u"masters/"_s));
    EXPECT_EQ(ini.readString(u"Path"_s, u"RepDir"_s), dir.file(u"layouts/"_s));
    EXPECT_EQ(repointedTo, dir.file(u"masters/"_s));

    // OK also updates the mirrors. rKinHa1 gives TowardZero, cSuSyo 2 gives two quantity decimals,
    // rIniFName1 gives ConstructionName, and cKakeKu index 3 gives labour-factor slot 3, matching
    // the stored KakeKu of "3".
    EXPECT_EQ(mirrors.AmountRounding, RoundingMode::TowardZero);
    EXPECT_EQ(mirrors.QtyDecimals, 2);
    EXPECT_EQ(mirrors.FileNameDefault, ProposedFileName::ConstructionName);
    EXPECT_EQ(mirrors.LabourFactorSlot, 3);
    EXPECT_EQ(windowUpdates, 1);
    EXPECT_EQ(statusUpdates, 1);
}

// A record empty but for the tax rate, which OK takes no more empty than 新規作成 does.
TEST_F(SettingsDialogTest, EmptyRecordShowsTheDefaultsAndOkStoresWhatWasShown)
{
    // Only the tax rate is set; every other control must fall back to its own default when shown.
    record = SettingsRow();
    record.set(fld::fZRitsu, 10);
    const int result = runDialog([&](SettingsDialog& d) {
        // Codes each radio group shows for a record with no value in its field.
        const std::pair<const char*, const char*> shown[]
            = {{"rZHasu", "1"}, {"rZSyori", "1"}, {"rKouRen", "0"}, {"rTaniMd", "2"},
                {"rSuHa", "1"}, {"rKinHa", "1"}, {"rGSyori", "1"}, {"rYusen", "1"}, {"rJyun", "1"}};
        for (auto [name, code] : shown)
            EXPECT_EQ(child<ChoiceGroup>(d, name).code(), QString::fromLatin1(code)) << name;
        EXPECT_EQ(child<QComboBox>(d, "cSuSyo").currentText(), u"3"_s);
        EXPECT_EQ(child<QComboBox>(d, "cTanSyo").currentText(), u"1"_s);
        EXPECT_EQ(child<QComboBox>(d, "cKakeKu").currentIndex(), 1);
        EXPECT_EQ(child<ColorSwatch>(d, "shAuto").color(), StoredColor::clRed);
        EXPECT_EQ(child<QComboBox>(d, "CbMeiPat").itemText(1), u"ユーザーパターン1"_s);
        EXPECT_TRUE(child<QLineEdit>(d, "EdSyaMei").text().isEmpty());
        ok(d);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // What OK stores for those groups. fKouRen is stored as "2" although rKouRen showed "0"; the
    // next test covers that case.
    const std::pair<const char*, const char*> stored[] = {{fld::fZSyori, "1"}, {fld::fZHasu, "1"},
        {fld::fTaniMd, "2"}, {fld::fSuHa, "1"}, {fld::fKinHa, "1"}, {fld::fGSyori, "1"},
        {fld::fSuSyo, "3"}, {fld::fTanSyo, "1"}, {fld::fKouRen, "2"}, {fld::fYusen, "1"}};
    for (auto [field, value] : stored)
        EXPECT_EQ(record.text(QString::fromLatin1(field)), QString::fromLatin1(value)) << field;
    EXPECT_EQ(record.value(fld::fWa), QVariant(0));
    EXPECT_EQ(record.integer(fld::fAColor), StoredColor::clRed);
    EXPECT_EQ(record.integer(fld::fMCol8), StoredColor::clWindowText);
    EXPECT_EQ(record.text(fld::fMeiPat5), u"ユーザーパターン5"_s);
    // The -1 fallback tells an absent field from a stored 0, so this proves OK wrote fTHasu6 as 0.
    EXPECT_EQ(record.integer(fld::fTHasu6, -1), 0);
}

// An empty 項目名称の連動 shows 連動する; OK stores 記入しない unless the user chose a setting,
// the one shown included.
TEST_F(SettingsDialogTest, AnEmptyLinkSettingIsStoredAsNoTitleUnlessChosen)
{
    struct Case {
        QStringList clicked;
        const char* stored;
    };
    // Clicks in order and the code OK should store. Nothing clicked stores 2. Clicking 0, the one
    // shown, stores 0, and clicking 2 then 0 stores the last choice, 0.
    const Case cases[] = {{{}, "2"}, {{u"rKouRen1"_s}, "1"}, {{u"rKouRen0"_s}, "0"},
        {{u"rKouRen2"_s, u"rKouRen0"_s}, "0"}, {{u"rKouRen2"_s}, "2"}};
    for (const Case& c : cases) {
        record = SettingsRow();
        record.set(fld::fZRitsu, 10);
        runDialog([&](SettingsDialog& d) {
            for (const QString& button : c.clicked)
                d.findChild<QRadioButton*>(button)->click();
            ok(d);
        });
        EXPECT_EQ(record.text(fld::fKouRen), QString::fromLatin1(c.stored))
            << c.clicked.join(u',').toStdString();
    }
}

TEST_F(SettingsDialogTest, OwnCompanyNameFollowsTheCode)
{
    runDialog([&](SettingsDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "EdSyaMei").text(), u"株式会社 見本建設"_s);
        child<QLineEdit>(d, "DbSyaCD").setText(u"7"_s);
        // QLineEdit::setText does not emit editingFinished, so the signal is emitted by hand to
        // make the name follow the new code.
        emit child<QLineEdit>(d, "DbSyaCD").editingFinished();
        EXPECT_TRUE(child<QLineEdit>(d, "EdSyaMei").text().isEmpty());
        // Closes without OK, so nothing here is stored.
        d.reject();
    });
}

TEST_F(SettingsDialogTest, CostRangeFaultsKeepTheDialogOpenOnTheField)
{
    struct Case {
        const char* first;
        const char* last;
        const char16_t* message;
        const char* focus;
    };
    // First code, last code, expected warning and the box that should get focus. Codes must lie
    // between 1001 and 90999, and a start above the end puts the focus on the start box.
    const Case cases[] = {
        {"", "2000", u"\r\n開始ｺｰﾄﾞを入力してください", "DbBunS2"},
        {"2000", "", u"\r\n終了ｺｰﾄﾞを入力してください", "DbBunE2"},
        {"1000", "2000", u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます", "DbBunS2"},
        {"2000", "91000", u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます", "DbBunE2"},
        {"5000", "4000", u"\r\nｺｰﾄﾞ範囲指定の誤り", "DbBunS2"},
    };
    for (const Case& c : cases) {
        // A new script per case, so its message list holds only this case's warning and answers it
        // with Ok.
        test::UiScript script;
        script.answer(ui::MsgResult::Ok);
        int result = -1;
        script.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            child<QLineEdit>(d, "DbBunS2").setText(QString::fromLatin1(c.first));
            child<QLineEdit>(d, "DbBunE2").setText(QString::fromLatin1(c.last));
            ok(d);
            // The dialog is still open, so its result is still QDialog's initial Rejected.
            EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
            EXPECT_EQ(
                child<QTabWidget>(d, "PageControl1").currentWidget()->objectName(), u"Tbs4"_s);
            EXPECT_EQ(d.focusWidget(), &child<QLineEdit>(d, c.focus)) << c.first << "-" << c.last;
            result = d.result();
            return result;
        });
        SettingsDialog::execute(context());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, QString::fromUtf16(c.message));
        EXPECT_EQ(script.messages()[0].kind, ui::MsgKind::Warning);
        EXPECT_EQ(script.messages()[0].beep, ui::BeepTone::Information);
    }
    // None of the five refused OKs reached the record or the registry.
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(registry().valueExists(u"HinUBFlg"_s)) << "nothing stored";
}

// The boxes whose values a new estimate's cover takes refuse what the cover's boxes refuse,
// with the same message (a tax rate of 150 was accepted here and given to every new estimate;
// a labour price of 1234567 reached every new estimate as 123456).
TEST_F(SettingsDialogTest, BoxesFeedingTheCoverTakeItsRanges)
{
    const struct {
        const char* box;
        const char* typed;
        const char16_t* message;
    } cases[] = {
        {"DbZRitsu", "150",
            u"\r\n150 は項目 '消費税率' に適した値ではありません。1 から 100 の範囲が許されます"},
        {"DbZRitsu", "0",
            u"\r\n0 は項目 '消費税率' に適した値ではありません。1 から 100 の範囲が許されます"},
        // 新規作成 refuses an empty rate with these words: OK takes none either
        {"DbZRitsu", "", u"\r\n項目 '消費税率' の値が必要です"},
        {"DbRou1", "1234567",
            u"\r\n1234567 は項目 '労務単価A' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
        // the header keeps six characters: a figure it would cut is named as typed
        {"DbRou2", "1234.56",
            u"\r\n1234.56 は項目 '労務単価B' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
        {"DbRou3", "-1234.5",
            u"\r\n-1234.5 は項目 '労務単価C' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
        {"DbRou4", "0.0000000001",
            u"\r\n0.0000000001 は項目 '労務単価D' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
    };
    for (const auto& c : cases) {
        test::UiScript script;
        script.answer(ui::MsgResult::Ok);
        script.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            child<QLineEdit>(d, c.box).setText(QString::fromLatin1(c.typed));
            // Moving to another page first shows that OK itself brings Tbs1 and the faulty box
            // forward.
            child<QTabWidget>(d, "PageControl1").setCurrentIndex(3);
            ok(d);
            EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
            EXPECT_EQ(
                child<QTabWidget>(d, "PageControl1").currentWidget()->objectName(), u"Tbs1"_s);
            EXPECT_EQ(d.focusWidget(), &child<QLineEdit>(d, c.box)) << c.typed;
            return d.result();
        });
        SettingsDialog::execute(context());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, QString::fromUtf16(c.message));
        EXPECT_EQ(script.messages()[0].kind, ui::MsgKind::Error);
    }
    EXPECT_EQ(writes, 0);

    // Values at the top of each range pass. 1234.50 is seven characters as typed but 1234.5 fits
    // six, so it passes where 1234.56 was refused.
    runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "DbZRitsu").setText(u"100"_s);
        child<QLineEdit>(d, "DbRou4").setText(u"1234.50"_s);
        child<QLineEdit>(d, "DbRou5").setText(u"999999"_s);
        ok(d);
    });
    EXPECT_EQ(record.integer(QString::fromLatin1(fld::fZRitsu)), 100);
    EXPECT_EQ(record.number(QString::fromLatin1(fld::fRou4)), 1234.5) << "kept whole in six";
    EXPECT_EQ(record.number(QString::fromLatin1(fld::fRou5)), 999999);
}

// A value an earlier version stored past today's range (its 初期設定 took any) is refused by OK
// although the user left it as it was, the focus on its box, until the user mends it.
TEST_F(SettingsDialogTest, AStoredValuePastItsRangeIsRefusedUntilMended)
{
    const struct {
        const char* field;
        double stored;
        const char* box;
        const char* mended;
        const char16_t* message;
    } cases[] = {
        {fld::fZRitsu, 150, "DbZRitsu", "10",
            u"\r\n150 は項目 '消費税率' に適した値ではありません。1 から 100 の範囲が許されます"},
        {fld::fRou1, 1234567, "DbRou1", "12345",
            u"\r\n1234567 は項目 '労務単価A' に適した値ではありません。-99999 から 999999 "
            u"の範囲が許されます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        record = SettingsRow(schema::defaultSettingsRow());
        record.set(QString::fromLatin1(c.field), c.stored);
        test::UiScript script;
        script.answer(ui::MsgResult::Ok);
        script.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            auto& box = child<QLineEdit>(d, c.box);
            // The out-of-range value is shown as stored, not clamped, and is refused only when OK
            // is pressed.
            EXPECT_EQ(box.text(), QString::number(c.stored, 'f', 0)) << "shown as stored";
            child<QTabWidget>(d, "PageControl1").setCurrentIndex(3);
            ok(d);
            EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
            EXPECT_EQ(d.focusWidget(), &box);
            test::screenshotIfAsked(d, u"settings-stored-past-range-"_s + QString::fromLatin1(c.field));
            // After mending, a second OK closes the dialog with no further message, so exactly one
            // message is expected overall.
            box.setText(QString::fromLatin1(c.mended));
            ok(d);
            return d.result();
        });
        SettingsDialog::execute(context());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, QString::fromUtf16(c.message));
        EXPECT_EQ(record.number(QString::fromLatin1(c.field)), QString::fromLatin1(c.mended).toDouble());
    }
}

// A number box takes no more characters than it holds (a labour price the six a new estimate's
// header keeps): a paste or key that would pass them is refused whole with a beep, and the box
// keeps what the user had typed for OK to store, never the first characters of the paste.
TEST_F(SettingsDialogTest, ANumberBoxRefusesWholeWhatWouldPassItsLength)
{
    const struct {
        const char* box;
        const char* typed;
        // When pasted is empty, the case instead types the key '7' after the typed text.
        QString pasted; ///< over the whole text; empty: the key '7' at its end
        const char* field;
    } cases[] = {
        {"DbRou1", "2500", QString(40, u'9'), fld::fRou1},
        {"DbRou2", "2500", u"1234.56"_s, fld::fRou2},
        {"DbRou3", "123456", {}, fld::fRou3},
        {"DbZRitsu", "8", u"1010"_s, fld::fZRitsu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        record = SettingsRow(schema::defaultSettingsRow());
        test::UiScript script;
        QString held;
        script.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
            // Shown first so the box can take focus and receive the key clicks and paste below.
            d.show();
            auto& box = child<QLineEdit>(d, c.box);
            box.setFocus();
            // Selecting all makes the typed text replace the box's starting value.
            box.selectAll();
            QTest::keyClicks(&box, QString::fromLatin1(c.typed));
            if (c.pasted.isEmpty()) {
                QTest::keyClick(&box, Qt::Key_7);
            } else {
                QGuiApplication::clipboard()->setText(c.pasted);
                // Selected again so the paste would replace the whole text. The box must refuse it
                // whole rather than keep a cut prefix.
                box.selectAll();
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            }
            // Read before OK so the check sees exactly what the box held after the refused input.
            held = box.text();
            ok(d);
            return d.result();
        });
        SettingsDialog::execute(context());
        EXPECT_EQ(held, QString::fromLatin1(c.typed)) << "kept as typed";
        // The refusal is a single beep and no message box; OK then stores the typed value
        // unchanged.
        EXPECT_EQ(script.beeps().size(), 1u);
        EXPECT_TRUE(script.messages().empty());
        EXPECT_EQ(record.number(QString::fromLatin1(c.field)), QString::fromLatin1(c.typed).toDouble());
    }
}

// A labour price typed with an exponent is the plain decimal it stands for: 1e-5 is 0.00001,
// which the header's six characters would keep as 0, so OK refuses it, naming it as typed.
TEST_F(SettingsDialogTest, ALabourPriceWithAnExponentIsRefusedWhereTheHeaderWouldCutIt)
{
    test::UiScript script;
    script.answer(ui::MsgResult::Ok);
    script.dialogs().on<SettingsDialog>([&](SettingsDialog& d) {
        d.show();
        auto& box = child<QLineEdit>(d, "DbRou1");
        box.setFocus();
        box.selectAll();
        // The box itself accepts the exponent form; only OK compares its plain decimal value with
        // what six characters can hold.
        QTest::keyClicks(&box, u"1e-5"_s);
        EXPECT_EQ(box.text(), u"1e-5"_s) << "the box takes it";
        ok(d);
        EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
        EXPECT_EQ(d.focusWidget(), &box);
        EXPECT_EQ(box.text(), u"1e-5"_s) << "what was typed stays";
        return d.result();
    });
    SettingsDialog::execute(context());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
        u"\r\n1e-5 は項目 '労務単価A' に適した値ではありません。-99999 から 999999 の範囲が許されます"_s);
    EXPECT_EQ(writes, 0);
}

TEST_F(SettingsDialogTest, MastersFolderWithoutCustomersTableIsRefused)
{
    ui.answer(ui::MsgResult::Ok);
    runDialog([&](SettingsDialog& d) {
        // The temporary root has no Q8TIS.DB (it sits in masters/). OK refuses it, naming the
        // table path it looked for, and neither stores nor repoints.
        child<QLineEdit>(d, "eMstDir").setText(dir.path());
        ok(d);
    });
    EXPECT_EQ(ui.onlyMessage(),
        u"提出先ﾏｽﾀが見つかりません。ﾏｽﾀのあるﾌｫﾙﾀﾞを指定してください。'"_s + dir.path()
            + u"/Q8TIS.DB'"_s);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(repointedTo.isEmpty());
}

TEST_F(SettingsDialogTest, CancelStoresNothing)
{
    const int result = runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "DbZRitsu").setText(u"5"_s);
        // Button1 is Cancel: the changed rate stays 10 in the record and no registry file is
        // created.
        child<QPushButton>(d, "Button1").click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(record.integer(fld::fZRitsu), 10);
    EXPECT_FALSE(QFile::exists(registryFile()));
}

// A registry file that is no file to read is never replaced: OK says in the program's words
// that the settings could not be saved, and why, and the dialog stays open.
TEST_F(SettingsDialogTest, ARegistryFileThatIsNoFileIsNamedWithItsCause)
{
    // A folder is made where the registry file should be, so saving on OK must fail.
    ASSERT_TRUE(QDir().mkpath(registryFile()));
    ui.answer(ui::MsgResult::Ok);
    const int result = runDialog([&](SettingsDialog& d) { ok(d); });
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_EQ(ui.onlyMessage(),
        u"\r\n設定を保存できません: "_s + registryFile() + u": ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"_s);
    EXPECT_TRUE(QFileInfo(registryFile()).isDir()) << "the folder stays";
}

TEST_F(SettingsDialogTest, WhiteLineKindTextIsStoredEmpty)
{
    ui.dialogs().answerColor(QColor(255, 255, 255));
    runDialog([&](SettingsDialog& d) {
        // Row 4 is line kind 5. White for that kind is stored as an empty fMCol5, while its bold
        // flag is still stored.
        child<QListWidget>(d, "LbLineKinds").setCurrentRow(4);
        child<ColorSwatch>(d, "ShCol1").click();
        child<QCheckBox>(d, "cBold").click();
        ok(d);
    });
    EXPECT_TRUE(record.isEmpty(fld::fMCol5));
    EXPECT_TRUE(record.boolean(fld::fMBold5));
}

// The text boxes take as many bytes as their fields hold (a full-width character counts two):
// a character typed into a full box is refused with a beep, and the record gets the text whole.
TEST_F(SettingsDialogTest, ATextBoxRefusesACharacterItsFieldCannotHold)
{
    struct Box {
        const char* name;
        QString field;
        int bytes;
    };
    const Box boxes[] = {{"DbNengo", fld::fNengo, 4}, {"DbBunMei1", fld::fBunMei1, 20},
        {"DbBunMei2", fld::fBunMei2, 20}, {"ePPat1", fld::fPPat + u"1"_s, 32},
        {"ePPat10", fld::fPPat + u"10"_s, 32}};
    // Full-width text filling the field, e.g. 4 bytes gives "明明" and 32 gives sixteen characters.
    const auto fullText = [](const Box& box) { return QString(box.bytes / 2, u'明'); };
    runDialog([&](SettingsDialog& d) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.name);
            QLineEdit& edit = child<QLineEdit>(d, box.name);
            // One full-width character is replaced by "a", leaving the box one byte short. For
            // fNengo that is "明a", 3 of 4 bytes.
            test::retypeText(d, box.name, fullText(box).chopped(1) + u"a"_s);
            EXPECT_EQ(edit.text(), fullText(box).chopped(1) + u"a"_s);
            const std::size_t beeps = ui.beeps().size();
            // A two-byte character would make 5 of 4 bytes, so it is refused with one beep.
            test::typeText(edit, u"治"_s);
            EXPECT_EQ(ui.beeps().size(), beeps + 1);
            // Removing "a" frees two bytes, so the same character now fits ("明治", 4 bytes) without
            // a beep.
            QTest::keyClick(&edit, Qt::Key_Backspace);
            test::typeText(edit, u"治"_s);
            EXPECT_EQ(edit.text(), fullText(box).chopped(1) + u"治"_s);
            EXPECT_EQ(ui.beeps().size(), beeps + 1);
        }
        ok(d);
    });
    for (const Box& box : boxes)
        EXPECT_EQ(record.text(box.field), fullText(box).chopped(1) + u"治"_s) << box.name;
}

// A report file chosen with 参照... whose name its field cannot hold whole is refused with a
// warning (it was cut); the box keeps its name.
TEST_F(SettingsDialogTest, AChosenReportFileNameTooLongForItsFieldIsRefused)
{
    // Seventeen full-width characters are 34 bytes, past the field's 32 even with ".rp5" left out
    // of the count.
    ui.dialogs().answerFile(u"OpenDialog"_s, dir.file(QString(17, u'見') + u".rp5"_s));
    ui.answer(ui::MsgResult::Ok);
    const QString kept = record.text(fld::fPPat3);
    runDialog([&](SettingsDialog& d) {
        child<QLineEdit>(d, "ePPat3").setFocus();
        child<QPushButton>(d, "SpBtn1").click();
        // The refused name never enters the box, which keeps its earlier name, and OK stores that
        // earlier name.
        EXPECT_EQ(child<QLineEdit>(d, "ePPat3").text(), kept);
        ok(d);
    });
    EXPECT_EQ(ui.onlyMessage(),
        u"\r\nﾚﾎﾟｰﾄﾌｧｲﾙ名（拡張子を除く）が長すぎます。\r\n"
        u"半角32文字（全角16文字）以内のものを選んでください。"_s);
    EXPECT_EQ(record.text(fld::fPPat3), kept);
}

TEST_F(SettingsDialogTest, RenamedUserPatternReachesTheRecordOnlyWithOk)
{
    ui.dialogs().on<ColumnLayoutDialog>([](ColumnLayoutDialog& d) {
        // Combo index 2 opens user pattern 2 under its stored name.
        EXPECT_EQ(d.windowTitle(), u"明細項目の初期設定 [見積書 ユーザーパターン2]"_s);
        d.setPatternName(u"内装用"_s);
        return int(QDialog::Accepted);
    });
    runDialog([&](SettingsDialog& d) {
        child<QComboBox>(d, "CbMeiPat").setCurrentIndex(2);
        child<QPushButton>(d, "Button7").click();
        EXPECT_EQ(child<QComboBox>(d, "CbMeiPat").itemText(2), u"内装用"_s);
        // The combo shows the new name at once, but the record keeps the old one until OK.
        EXPECT_EQ(record.text(fld::fMeiPat2), u"ユーザーパターン2"_s);
        ok(d);
    });
    EXPECT_EQ(record.text(fld::fMeiPat2), u"内装用"_s);
}

TEST_F(SettingsDialogTest, ScreenshotShowsJapaneseText)
{
    // Built directly instead of through execute, so it is shown to no handler and only rendered.
    SettingsDialog dialog(context());
    dialog.resize(900, 620);
    for (int page = 0; page < 7; ++page) {
        child<QTabWidget>(dialog, "PageControl1").setCurrentIndex(page);
        test::screenshotIfAsked(dialog, u"settings-dialog-%1"_s.arg(page + 1));
    }
    child<QTabWidget>(dialog, "PageControl1").setCurrentIndex(1);
    EXPECT_TRUE(test::saveScreenshot(dialog, dir.file(u"settings.png"_s)));
    // Checks only that a PNG of more than 1000 bytes was written, i.e. that something was drawn.
    EXPECT_GT(QFileInfo(dir.file(u"settings.png"_s)).size(), 1000);
}
