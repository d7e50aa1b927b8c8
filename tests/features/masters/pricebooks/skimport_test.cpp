// The 積算資料 price-book import: the key table, both passes, the name conversion and the two
// report files; its dialog's key boxes.

#include "../itemsmasterfixture.h"

#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/pricebooks/pricebooksettingsfile.h"
#include "features/masters/pricebooks/skimport.h"
#include "features/masters/pricebooks/skimportdialog.h"
#include "model/schema/fieldnames.h"
#include "platform/text/cp932.h"
#include "platform/text/halfwidth.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// A 積算資料 line: code 3, name 4, spec 5, unit 6, price 7, region 10, key 18 and 19.
QByteArray skLine(const QString& code, const QString& name, const QString& spec,
    const QString& unit, const QString& price, const QString& group = u"0012"_s,
    const QString& table = u"AB000"_s)
{
    // QStringList(19) starts with 19 empty fields, so the unset ones join as empty columns. The
    // 0-based indexes sit one below the field numbers in the comment above, so field 3 is index 2.
    // Each line gets region 東京 and ends in CR LF before being encoded as CP932.
    QStringList fields(19);
    fields[2] = code;
    fields[3] = name;
    fields[4] = spec;
    fields[5] = unit;
    fields[6] = price;
    fields[9] = u"東京"_s;
    fields[17] = group;
    fields[18] = table;
    return text::toCp932(fields.join(u',') + u"\r\n"_s);
}

// Each test starts with classification 7 and one key-table row. That row sends keys 0012AB000 to
// 0012AB999 to the codes of classification 7, from 7 to 7.
class SKImportTest : public ItemsMasterTest {
protected:
    SKImportTest()
    {
        addClassification(7);
        // skLine's default key is group 0012 with table AB000, read together as 0012AB000, which
        // lies inside this row's range. Group 0099 gives 0099AB000, which lies outside it and has
        // no place.
        options.table = {{u"1"_s, {}, {}, {}, u"0012AB000"_s, u"0012AB999"_s, u"7"_s, u"7"_s, {}}};
    }
    QString work() const { return folder.file(u"work"_s); }
    // Writes the bytes to sk.csv and imports them with the fixture's options. Both report files go
    // to the work folder, where report() reads them.
    PriceBookCounts import(const QByteArray& bytes)
    {
        const QString file = folder.file(u"sk.csv"_s);
        rova::test::writeFile(file, bytes);
        return ImportSK({session, work()}, file, options);
    }
    QByteArray report(const char* name) const
    {
        return rova::test::readFile(QDir(work()).filePath(QString::fromUtf8(name)));
    }
    QString field(int code, const char* name)
    {
        itemTable->refresh();
        return itemTable->findKey({code}) ? itemTable->field(name).asString() : u"<none>"_s;
    }

    SKImportOptions options;
};

TEST(HalfWidthTest, MapsFullWidthFormsAndSplitsVoicedKatakana)
{
    EXPECT_EQ(text::ToHalfWidth(u"ＡＢＣ１２３　ガパ（ｍ）ー漢字ひら"_s), u"ABC123 ｶﾞﾊﾟ(m)ｰ漢字ひら"_s);
}

TEST_F(SKImportTest, EveryLineIsAnArticleAndOneKeyTakesConsecutiveCodes)
{
    // The import should update item 7001, because its fExpCD2 equals the P1 code of the first
    // line.
    addItem(7001, u"old"_s, {}, {}, 5);
    itemTable->findKey({7001});
    itemTable->edit();
    itemTable->field(fld::fExpCD2).setAsString(u"P1"_s);
    itemTable->post();
    options.conversion = NameConversion::Never;
    // The counts run in the tool's label order: read, updated, added, rejected, overlong. P1
    // updates 7001, P2 and P3 take the next free codes 7002 and 7003, and P4 and P5 are rejected.
    const PriceBookCounts counts = import(skLine(u"P1"_s, u"管"_s, u"25A"_s, u"m"_s, u"12.5"_s)
        + skLine(u"P2"_s, u"弁"_s, {}, u"ｍｍｍｍｍ"_s, u"3"_s)
        + skLine(u"P3"_s, u"継手"_s, u"x"_s, u"本"_s, u"4"_s)
        + skLine(u"P4"_s, u"外"_s, {}, {}, u"1"_s, u"0099"_s) // no row covers its key
        + "P5,short\r\n");
    EXPECT_EQ(counts, (PriceBookCounts{5, 1, 2, 2, 0}));
    EXPECT_EQ(field(7001, fld::fTanka), u"12.5"_s);
    // The name is joined to the spec by "_". With NameConversion::Never the full-width-free name
    // comes through as it stands.
    EXPECT_EQ(field(7001, fld::fMei), u"管_25A"_s);
    EXPECT_EQ(field(7001, fld::fColor), QString());
    EXPECT_EQ(field(7002, fld::fMei), u"弁_"_s);
    EXPECT_EQ(field(7002, fld::fTani), u"mmmm"_s); // too long: half-width, then cut to 4 bytes
    EXPECT_EQ(field(7002, fld::fTiiki), u"東京"_s);
    EXPECT_EQ(field(7003, fld::fExpCD2), u"P3"_s);
    // Splitting on '\n' gives the first line, the two rejected lines and the empty piece after the
    // final line break: four pieces.
    const QList<QByteArray> rejected = report(kSKRejectedFile).split('\n');
    ASSERT_EQ(rejected.size(), 4);
    EXPECT_TRUE(rejected[1].startsWith("P5,short")); // pass 1: too few fields
    EXPECT_TRUE(rejected[2].startsWith(",,P4,")); // pass 2: no place
}

// Bytes that are no Shift_JIS text never reach the items master: the line is rejected as it
// stands, as a line of too few fields is.
TEST_F(SKImportTest, ALineOfBytesThatAreNoShiftJisTextIsRejectedUnchanged)
{
    // The literal is split after \x80 so that the B is not read into the hex escape.
    const QByteArray bad = ",,P1,A\x80" "B,,m,2,,,,,,,,,,,0012,AB000";
    // Two lines are read. The bad line is rejected, and P2 is added as the only new item.
    EXPECT_EQ(import(bad + "\r\n" + skLine(u"P2"_s, u"管"_s, {}, u"m"_s, u"3"_s)),
        (PriceBookCounts{2, 0, 1, 1, 0}));
    // Splitting on '\n' leaves the '\r' of the CR LF, so the report line is the input byte for
    // byte.
    EXPECT_EQ(report(kSKRejectedFile).split('\n').value(1), bad + '\r');
    // The rejected line used no code, so P2 takes 7001, the first code of classification 7.
    EXPECT_EQ(field(7001, fld::fExpCD2), u"P2"_s);
    EXPECT_EQ(itemTable->recordCount(), 1);
}

TEST_F(SKImportTest, NamesAreConvertedWhenTooLongAndReportedWhenStillTooLong)
{
    options.conversion = NameConversion::WhenTooLong;
    // Each full-width Ａ takes two CP932 bytes, so 39 × 2 + 1 for "_" = 79. The convertible name
    // needs 83 bytes before conversion and 42 after. Forty-one kanji cannot be made half-width and
    // stay at 83.
    const QString fits = QString(39, u'Ａ'); // 79 bytes with the join
    const QString convertible = QString(41, u'Ａ');
    const QString tooLong = QString(41, u'漢');
    const PriceBookCounts counts = import(skLine(u"A"_s, fits, {}, {}, u"1"_s)
        + skLine(u"B"_s, convertible, {}, {}, u"1"_s) + skLine(u"C"_s, tooLong, {}, {}, u"1"_s));
    EXPECT_EQ(counts.overlong, 1);
    // Conversion only applies when a name is too long, so the fitting name keeps its full-width
    // letters.
    EXPECT_EQ(field(7001, fld::fMei), fits + u"_"_s);
    EXPECT_EQ(field(7002, fld::fMei), QString(41, u'A') + u"_"_s);
    // The split gives the header, one overlong line and the empty tail after the last line break.
    const QList<QByteArray> overlong = report(kSKOverlongFile).split('\n');
    ASSERT_EQ(overlong.size(), 3);
    EXPECT_EQ(overlong[0], text::toCp932(u"品名ｺｰﾄﾞ        読込データ\r"_s));
    // The overlong name's line is still given code 7003. The report shows that code, then a tab,
    // then the input line.
    EXPECT_TRUE(overlong[1].startsWith("7003\t,,C,"));
}

TEST_F(SKImportTest, TheDialogPadsTheKeyBoxes)
{
    SKImportDialog dialog({session, work(), folder.file(u"items"_s), u"ﾃﾞﾌｫﾙﾄ"_s});
    // Update stays disabled until a file has been chosen, as the last test does through BtFile.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(u"BtUpdate"_s)->isEnabled());
    const auto box = [&](const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    box("eS1")->setText(u"12"_s);
    // Emitting editingFinished directly triggers the padding. Zeros are added on the left to four
    // characters: "12" becomes "0012".
    box("eS1")->editingFinished();
    EXPECT_EQ(box("eS1")->text(), u"0012"_s);
    // No editingFinished is sent for the other boxes. So "AB" is shown as typed in the range text,
    // while the stored start key is completed to 0012AB000.
    box("eS2")->setText(u"AB"_s);
    box("eE1")->setText(u"0012"_s);
    box("eE2")->setText(u"AB999"_s);
    box("eH1")->setText(u"7"_s);
    box("eH2")->setText(u"7"_s);
    dialog.findChild<QPushButton*>(u"BtAdd"_s)->click();
    // Column 0 is skipped. The next seven columns hold the shown ranges followed by the four raw
    // keys and codes.
    const QStringList row = dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s)->rowTexts(1);
    EXPECT_EQ(row.mid(1, 7), (QStringList{u"0012-AB ～ 0012-AB999"_s, u"→"_s, u"7 ～ 7"_s,
                                  u"0012AB000"_s, u"0012AB999"_s, u"7"_s, u"7"_s}));
    rova::test::screenshotIfAsked(dialog, u"sk-import"_s);
}

TEST_F(SKImportTest, TheToolImportsAsTheDialogDoes)
{
    const QString items = folder.file(u"items"_s);
    formats::PriceBookSettings settings;
    // The settings are saved under the items folder, so the dialog and the command-line tool read
    // the same key table.
    settings.rows = options.table;
    SavePriceBookSettings(items, formats::kSKSettingsFile, settings);
    const QString file = folder.file(u"sk.csv"_s);
    rova::test::writeFile(file, skLine(u"P1"_s, u"ＡＢ"_s, {}, u"m"_s, u"2"_s) + skLine(u"P2"_s, u"x"_s, {}, {}, u"3"_s, u"0099"_s));
    QDir().mkpath(folder.file(u"before"_s));
    // The untouched master is copied first, so the tool imports into the same starting data that
    // the dialog changes.
    ItemsMasterFiles::copy(items, folder.file(u"before"_s));
    SKImportDialog dialog({session, work(), items, u"ﾃﾞﾌｫﾙﾄ"_s});
    {
        // UiScript is scoped so that it answers only the open-file dialog of BtFile.
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        dialog.findChild<QPushButton*>(u"BtFile"_s)->click();
    }
    dialog.findChild<QPushButton*>(u"BtUpdate"_s)->click();
    EXPECT_EQ(dialog.findChild<QLabel*>(u"LbAdd"_s)->text(), u"追加件数　1"_s);
    // Two lines are read. P1 is added and P2, with group 0099, is rejected. The tool's output file
    // must then hold the same item rows as the dialog left.
    EXPECT_EQ(runTool({u"import"_s, u"--kind"_s, u"sk"_s, file, u"--master"_s,
                  folder.file(u"before"_s), u"--out"_s, folder.file(u"tool"_s)}),
        u"読込件数　2\n更新件数　0\n追加件数　1\n未処理件数　1\n品名ｵｰﾊﾞｰ件数　0\n"_s);
    EXPECT_EQ(itemRowsOf(folder.file(u"tool"_s)), itemRowsOf(items));
    // The full-width ＡＢ is stored half-width, followed by the "_" of its empty spec.
    EXPECT_EQ(field(7001, fld::fMei), u"AB_"_s);
}

} // namespace
} // namespace rova::masters::test
