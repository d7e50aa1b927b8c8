/*
 * Tests the settings-record model. SettingsRow tracks emptiness and changes, defaults fill empty
 * choices, and the cost-range check reports the first bad range with its message and focus field.
 * The tests also cover line-kind colour styles, mirrors read from the record and the registry,
 * colours and options stored in the registry, and folder paths in an ini file. Each Registry and
 * IniFile is backed by a file in a fresh TempDir, so every test starts from an empty store.
 */
#include "model/costrangecheck.h"
#include "model/linekindstyles.h"
#include "model/schema/fieldnames.h"
#include "model/settingsdefaults.h"
#include "model/settingsfolders.h"
#include "model/settingsmirrors.h"
#include "model/settingsregistryvalues.h"
#include "model/storedcolor.h"

#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace rova::model;
using namespace Qt::StringLiterals;
namespace fld = rova::fld;

TEST(SettingsRow, EmptyMeansAbsentNullOrEmptyText)
{
    // A row counts a field as empty when the key is absent, the value is null, or the text is
    // empty. The integer 0 is a value. integer() converts text and returns the fallback only for
    // an empty field.
    SettingsRow row(
        {{fld::fNengo, u""_s}, {fld::fWa, QVariant()}, {fld::fZRitsu, 0}, {fld::fSuSyo, u"2"_s}});
    EXPECT_TRUE(row.isEmpty(fld::fNengo));
    EXPECT_TRUE(row.isEmpty(fld::fWa));
    EXPECT_TRUE(row.isEmpty(fld::fJyun));
    EXPECT_FALSE(row.isEmpty(fld::fZRitsu));
    EXPECT_EQ(row.integer(fld::fSuSyo, 3), 2);
    EXPECT_EQ(row.integer(fld::fWa, 7), 7);

    // changesSince reports only fields whose value differs from the snapshot. Setting an equal
    // value is no change, and an emptied field is reported as a null value. Keys come out sorted,
    // so fJyun precedes fZRitsu.
    const SettingsRow before = row;
    row.set(fld::fSuSyo, u"2"_s); // unchanged
    row.set(fld::fZRitsu, u""_s); // emptied
    row.set(fld::fJyun, u"0"_s);
    const QVariantMap changes = row.changesSince(before);
    EXPECT_EQ(changes.keys(), (QStringList{fld::fJyun, fld::fZRitsu}));
    EXPECT_TRUE(changes.value(fld::fZRitsu).isNull());
}

TEST(SettingsDefaults, EmptyChoicesGetTheirDefaultsAndSetOnesStay)
{
    SettingsRow row({{fld::fSuHa, u"3"_s}, {fld::fWa, 1988}});
    // Ten choice fields are filled only where empty, so fSuHa keeps "3". fWa keeps its value, and
    // a blank row gets the integer 0 for it. The list order fJyun stays unset.
    SettingsDefaults::fillEmpty(row);
    const std::pair<const char*, const char*> expected[] = {{fld::fZSyori, "1"}, {fld::fZHasu, "1"},
        {fld::fTaniMd, "2"}, {fld::fSuHa, "3"}, {fld::fKinHa, "1"}, {fld::fGSyori, "1"},
        {fld::fSuSyo, "3"}, {fld::fTanSyo, "1"}, {fld::fKouRen, "2"}, {fld::fYusen, "1"}};
    for (auto [field, value] : expected)
        EXPECT_EQ(row.text(QString::fromLatin1(field)), QString::fromLatin1(value)) << field;
    EXPECT_EQ(row.integer(fld::fWa, -1), 1988);
    EXPECT_TRUE(row.isEmpty(fld::fJyun)) << "the shown order is not stored unless chosen";

    SettingsRow empty;
    SettingsDefaults::fillEmpty(empty);
    EXPECT_EQ(empty.value(fld::fWa), QVariant(0));
}

TEST(CostRangeCheck, MessagesAndFocusFieldsInCheckingOrder)
{
    struct Case {
        QVariant first;
        QVariant last;
        const char16_t* message; // empty: passes
        const char* field;
    };
    // Codes 1001 to 90999 are allowed, both ends included. A missing start or end is reported on
    // its own field. An out-of-range value is reported on the start field when the start is out,
    // even if the end is out too, otherwise on the end field. A start above its end is reported on
    // the start field. Both ends empty passes.
    const Case cases[] = {
        {{}, {}, u"", ""},
        {1001, 1001, u"", ""},
        {1001, 90999, u"", ""},
        {{}, 2000, u"\r\n開始ｺｰﾄﾞを入力してください", fld::fBunS3},
        {2000, {}, u"\r\n終了ｺｰﾄﾞを入力してください", fld::fBunE3},
        {1000, 2000, u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます", fld::fBunS3},
        {2000, 91000, u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます", fld::fBunE3},
        {1000, 91000, u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます", fld::fBunS3},
        {5000, 4000, u"\r\nｺｰﾄﾞ範囲指定の誤り", fld::fBunS3},
    };
    for (const Case& c : cases) {
        // Range 1 holds the valid 1001 to 1999, so every failure comes from range 3.
        SettingsRow row({{fld::fBunS1, 1001}, {fld::fBunE1, 1999}});
        row.set(fld::fBunS3, c.first);
        row.set(fld::fBunE3, c.last);
        const auto failure = CostRangeCheck::check(row);
        const QString message = QString::fromUtf16(c.message);
        if (message.isEmpty()) {
            EXPECT_FALSE(failure) << c.first.toInt() << "-" << c.last.toInt();
            continue;
        }
        ASSERT_TRUE(failure) << c.first.toInt() << "-" << c.last.toInt();
        EXPECT_EQ(failure->message, message);
        EXPECT_EQ(failure->field, QString::fromLatin1(c.field));
    }
}

TEST(CostRangeCheck, TheFirstFaultyRangeIsReported)
{
    // Ranges 2 and 7 both fail, and range 2 is reported because ranges are checked in number
    // order.
    const SettingsRow row(
        {{fld::fBunS2, 5000}, {fld::fBunE2, 4000}, {fld::fBunS7, 1000}, {fld::fBunE7, 2}});
    EXPECT_EQ(CostRangeCheck::check(row)->field, fld::fBunS2);
}

TEST(LineKindStyles, DefaultsFieldsAndWhiteTextStoredEmpty)
{
    // fromRow gives nine styles for kinds 1 to 8 and 11, so index 8 is kind 11. Empty colour
    // fields take clWindowText and clWindow.
    const SettingsRow row(
        {{fld::fMCol2, 0x0000FF}, {fld::fMBold8, true}, {fld::fMBCol11, 0x00FFFF}});
    const QList<LineKindStyle> styles = LineKindStyles::fromRow(row);
    ASSERT_EQ(styles.size(), 9);
    EXPECT_EQ(styles[0].caption, u"1 複合単価"_s);
    EXPECT_EQ(styles[0].text, StoredColor::clWindowText);
    EXPECT_EQ(styles[0].background, StoredColor::clWindow);
    EXPECT_EQ(styles[1].text, 0x0000FF);
    EXPECT_TRUE(styles[7].bold);
    EXPECT_EQ(styles[8].caption, u"11 入金"_s);
    EXPECT_EQ(styles[8].background, 0x00FFFF);

    // store writes every field, bold flags included even when false, except a text colour of
    // clWhite, which is left empty.
    QList<LineKindStyle> edited = styles;
    edited[2].text = StoredColor::clWhite;
    SettingsRow stored;
    LineKindStyles::store(edited, stored);
    EXPECT_TRUE(stored.isEmpty(fld::fMCol3));
    EXPECT_EQ(stored.integer(fld::fMCol1), StoredColor::clWindowText);
    EXPECT_EQ(stored.integer(fld::fMBCol11), 0x00FFFF);
    EXPECT_TRUE(stored.boolean(fld::fMBold8));
    EXPECT_FALSE(stored.isEmpty(fld::fMBold1));
}

TEST(SettingsMirrors, FromTheRecordWithDefaultsForEmptyFields)
{
    SettingsMirrors mirrors;
    // Text fields convert to numbers and modes, and fields left empty take their defaults:
    // UnitPriceDecimals 1, for instance.
    mirrors.readSettings(
        SettingsRow({{fld::fSuSyo, u"2"_s}, {fld::fKinHa, u"3"_s}, {fld::fGSyori, u"2"_s}}));
    EXPECT_EQ(mirrors.QtyDecimals, 2);
    EXPECT_EQ(mirrors.UnitPriceDecimals, 1);
    EXPECT_EQ(mirrors.QtyRounding, RoundingMode::HalfAwayFromZero);
    EXPECT_EQ(mirrors.AmountRounding, RoundingMode::AwayFromZero);
    EXPECT_EQ(mirrors.CostCalcMode, CostBasis::EstimateQuantity);
}

TEST(SettingsMirrors, FromTheRegistryWithTheLabourFactorFallbacks)
{
    rova::test::TempDir dir;
    rova::os::Registry registry("6.0", dir.file(u"ROVA.ini"_s));
    SettingsMirrors mirrors;
    mirrors.readRegistry(registry);
    EXPECT_EQ(mirrors.LabourFactorSlot, 1) << "absent";
    EXPECT_EQ(mirrors.FileNameDefault, ProposedFileName::EstimateNumber);

    // An absent or empty slot reads as 1. The stored "9" also falls back to 1, while "0" and "4"
    // are kept.
    const std::pair<QString, int> storedSlots[]
        = {{u""_s, 1}, {u"0"_s, 0}, {u"4"_s, 4}, {u"9"_s, 1}};
    for (const auto& [stored, slot] : storedSlots) {
        ASSERT_TRUE(registry.writeString(u"Kakeku"_s, stored)); // the other spelling is one value
        mirrors.readRegistry(registry);
        EXPECT_EQ(mirrors.LabourFactorSlot, slot) << stored.toStdString();
    }
    // The text "1" switches both options: the proposed file name becomes ConstructionName and
    // table input becomes 1.
    ASSERT_TRUE(registry.writeString(u"IniFName"_s, u"1"_s));
    ASSERT_TRUE(registry.writeString(u"DEdit"_s, u"1"_s));
    mirrors.readRegistry(registry);
    EXPECT_EQ(mirrors.FileNameDefault, ProposedFileName::ConstructionName);
    EXPECT_EQ(mirrors.TableInputDefault, 1);
}

TEST(SettingsRegistryValues, DefaultsWhenAbsentAndARoundTrip)
{
    rova::test::TempDir dir;
    rova::os::Registry registry("6.0", dir.file(u"ROVA.ini"_s));
    // The font and size passed in are used only when the registry has none. The other defaults are
    // fixed in read.
    SettingsRegistryValues values = SettingsRegistryValues::read(registry, u"IPAGothic"_s, u"10"_s);
    EXPECT_EQ(values.itemsFont, u"IPAGothic"_s);
    EXPECT_EQ(values.itemsFontSize, u"10"_s);
    EXPECT_EQ(values.coverFontSize, u"9"_s);
    EXPECT_TRUE(values.hideUnderscore);
    EXPECT_EQ(values.materialGuide.text, StoredColor::clWhite);
    EXPECT_EQ(values.materialGuide.background, StoredColor::clTeal);
    EXPECT_EQ(values.codeGuide.selectedText, StoredColor::clYellow);
    EXPECT_EQ(values.rowNumberBackground, StoredColor::clMaroon);

    values.subtotalText = u"小      計"_s;
    values.labourFactorSlot = 0;
    values.codeGuide.background = StoredColor::clBtnFace;
    values.rowNumberBold = true;
    ASSERT_TRUE(values.write(registry));
    // Colours go to the registry as four little-endian bytes, so clBtnFace stores its system flag
    // 0x80 in the last byte.
    EXPECT_EQ(registry.readBinary(u"CodeBColor"_s), QByteArray("\x0f\0\0\x80", 4));
    EXPECT_EQ(registry.readString(u"GyoBold"_s), u"1"_s);
    EXPECT_EQ(registry.readString(u"KakeKu"_s), u"0"_s);
    // Fallbacks differ from the first read, so matching values prove they were read back from the
    // registry.
    const SettingsRegistryValues back = SettingsRegistryValues::read(registry, u"x"_s, u"1"_s);
    EXPECT_EQ(back.subtotalText, values.subtotalText);
    EXPECT_EQ(back.labourFactorSlot, 0);
    EXPECT_EQ(back.codeGuide.background, StoredColor::clBtnFace);
    EXPECT_TRUE(back.rowNumberBold);
    EXPECT_EQ(back.itemsFont, u"IPAGothic"_s);
}

TEST(SettingsFolders, WrittenWithTrailingDelimiterAndEmptyBackupShowsOwnFolder)
{
    rova::test::TempDir dir;
    rova::os::IniFile ini(dir.file(u"rova6.ini"_s));
    // Folders are written with a trailing '/', so "/data/masters" is stored as "/data/masters/"
    // under Path/AliasTbl. An items backup left empty reads back as a non-empty folder ending in
    // '/'.
    const SettingsFolders folders{u"/data/masters"_s, u"/data/est/"_s, u"/data/rep"_s, {}};
    ASSERT_TRUE(folders.write(ini));
    EXPECT_EQ(ini.readString(u"Path"_s, u"AliasTbl"_s), u"/data/masters/"_s);
    const SettingsFolders back = SettingsFolders::read(ini);
    EXPECT_EQ(back.reports, u"/data/rep/"_s);
    EXPECT_FALSE(back.itemsBackup.isEmpty());
    EXPECT_TRUE(back.itemsBackup.endsWith(u'/'));
}
