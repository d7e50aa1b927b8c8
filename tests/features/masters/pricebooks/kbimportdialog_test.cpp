// The 建設物価 import dialog TFrLoadKB driven as the user does, and `estimate-tool import --kind
// kb` giving the same items master.

#include "../itemsmasterfixture.h"

#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/pricebooks/kbimport.h"
#include "features/masters/pricebooks/kbimportdialog.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <utility>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Each test starts with classification 5, item 5001 carrying external code 0100000001, and a CP932
// input with a 12-field header and three lines: one matching 5001, one new in the 01 range, and
// one in the 03 range.
class KBImportDialogTest : public ItemsMasterTest {
protected:
    KBImportDialogTest()
    {
        addClassification(5);
        addItem(5001, u"old"_s);
        itemTable->findKey({5001});
        itemTable->edit();
        itemTable->field(fld::fExpCD1).setAsString(u"0100000001"_s);
        itemTable->post();
        rova::test::writeFile(input(),
            text::toCp932(u"h,1,2,3,4,5,6,7,8,9,10,11\r\n"
                          u"0100000001,管,25A,,,,3,,,12345,,\r\n"
                          u"0100000002,弁,20A,,,,3,,,500,,\r\n"
                          u"0300000001,外,,,,,3,,,1,,\r\n"_s));
    }

    QString items() const { return folder.file(u"items"_s); }
    QString work() const { return folder.file(u"work"_s); }
    QString input() const { return folder.file(u"kb.csv"_s); }
    // A new dialog on each call, over the same session and folders, so a second call shows what
    // the first left in the settings file.
    std::unique_ptr<KBImportDialog> dialog()
    {
        return std::make_unique<KBImportDialog>(
            PriceBookDialogSetup{session, work(), items(), u"ﾃﾞﾌｫﾙﾄ"_s});
    }
    // Sets the box text directly, with no key events.
    static void type(QDialog& d, const char* name, const QString& text)
    {
        auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        box->setText(text);
    }
    static void click(QDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    static QString label(QDialog& d, const char* name)
    {
        return d.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(KBImportDialogTest, TheTableIsEditedByItsBoxesAndUpdateImportsTheChosenFile)
{
    const auto d = dialog();
    EXPECT_EQ(label(*d, "LbFile"), u"未選択"_s);
    {
        rova::test::UiScript ui; // 更新 without a file
        ui.answer(ui::MsgResult::Ok);
        // Without a chosen file, update only shows the message that the UiScript answers.
        click(*d, "BtUpdate");
        EXPECT_EQ(ui.onlyMessage(), u"\r\n入力ファイルを選択してください"_s);
    }
    // The eight boxes give a row's start code, end code and classification range; e.g. 01,00,00
    // and 01,99,99 make 010000 and 019999, and 5 and 5 the classifications.
    const char* boxes[] = {"eS1", "eS2", "eS3", "eE1", "eE2", "eE3", "eH1", "eH2"};
    const char* values[] = {"01", "00", "00", "01", "99", "99", "5", "5"};
    for (int i = 0; i < 8; ++i)
        type(*d, boxes[i], QString::fromLatin1(values[i]));
    click(*d, "BtAdd");
    auto* grid = d->findChild<ui::StringGrid*>(u"StrGrd1"_s);
    EXPECT_EQ(grid->rowTexts(1),
        (QStringList{u"1"_s, u"01-00-00 ～ 01-99-99"_s, u"→"_s, u"5 ～ 5"_s, u"010000"_s,
            u"019999"_s, u"5"_s, u"5"_s}));
    // Adding a row empties the boxes for the next one.
    EXPECT_TRUE(d->findChild<QLineEdit*>(u"eS1"_s)->text().isEmpty());
    {
        rova::test::UiScript ui;
        // The scripted open dialog returns the input file; its .csv ending selects RgKind0.
        ui.dialogs().answerFile(u"OpenDialog"_s, input());
        click(*d, "BtFile");
    }
    EXPECT_TRUE(d->findChild<QRadioButton*>(u"RgKind0"_s)->isChecked()); // .csv
    QDir().mkpath(folder.file(u"before"_s));
    // The master is copied before the update so the tool can later start from the same items.
    ItemsMasterFiles::copy(items(), folder.file(u"before"_s));
    click(*d, "BtUpdate");
    rova::test::screenshotIfAsked(*d, u"kb-import"_s);
    EXPECT_EQ(label(*d, "LbRead"), u"読込件数　3"_s);
    EXPECT_EQ(label(*d, "LbUpd"), u"更新件数　1"_s);
    EXPECT_EQ(label(*d, "LbAdd"), u"追加件数　1"_s);
    EXPECT_EQ(label(*d, "LbRej"), u"未処理件数　1"_s);
    // The settings file went with the master: a new dialog shows the same table.
    EXPECT_EQ(dialog()->settings().rows, d->settings().rows);

    // The tool runs on the copy with the settings file that the dialog wrote into the items folder
    // and writes to its own folder; its printed counts and its items must match the dialog's.
    EXPECT_EQ(runTool({u"import"_s, u"--kind"_s, u"kb"_s, input(), u"--master"_s,
                  folder.file(u"before"_s), u"--settings"_s, QDir(items()).filePath(u"hinload_KB.dat"_s),
                  u"--out"_s, folder.file(u"tool"_s)}),
        u"読込件数　3\n更新件数　1\n追加件数　1\n未処理件数　1\n"_s);
    EXPECT_EQ(itemRowsOf(folder.file(u"tool"_s)), itemRowsOf(items()));
    // Two items: 5001 updated and the new 5002.
    EXPECT_EQ(itemRowsOf(items()).size(), 2);
}

// The conversion table's titles show whole on one line ("No." was "…", "分類コード" wrapped).
TEST_F(KBImportDialogTest, TheConversionTableShowsItsTitlesWhole)
{
    const auto d = dialog();
    d->show();
    const auto& grid = *d->findChild<ui::StringGrid*>(u"StrGrd1"_s);
    // The focus frame margin on each side plus one pixel, doubled, is added to the text width
    // before it is compared with the cell.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    QStringList cut;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QModelIndex title = grid.model()->index(0, column);
        if (!grid.isColumnHidden(column)
            && grid.fontMetrics().horizontalAdvance(grid.cells(column, 0)) + margins
                > grid.visualRect(title).width())
            cut << grid.cells(column, 0);
    }
    // Comparing the joined list with an empty string makes a failure name every title that does
    // not fit.
    EXPECT_EQ(cut.join(u", ").toStdString(), "");
}

// A line whose bytes are no Shift_JIS text is rejected as it stands, as a line of too few
// fields is; neither pass stores its bytes as escapes ("A\x80B" never becomes "A⢀B").
TEST_F(KBImportDialogTest, ALineOfBytesThatAreNoShiftJisTextIsRejectedUnchanged)
{
    // The string is split after \x80 so that B does not become part of the hex escape.
    const QByteArray matching = "0100000001,A\x80" "B,25A,,,,3,,,999,,";
    const QByteArray added = "0100000003,\x82" ",,,,,3,,,1,,";
    rova::test::writeFile(input(), "h,1,2,3,4,5,6,7,8,9,10,11\r\n" + matching + "\r\n" + added + "\r\n");
    const auto d = dialog();
    for (const auto& [box, value] : {std::pair{"eS1", "01"}, {"eS2", "00"}, {"eS3", "00"}, {"eE1", "01"},
             {"eE2", "99"}, {"eE3", "99"}, {"eH1", "5"}, {"eH2", "5"}})
        type(*d, box, QString::fromLatin1(value));
    click(*d, "BtAdd");
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, input());
        click(*d, "BtFile");
    }
    click(*d, "BtUpdate");
    // Both data lines are read and both rejected; neither updates nor adds anything.
    EXPECT_EQ(label(*d, "LbRead"), u"読込件数　2"_s);
    EXPECT_EQ(label(*d, "LbUpd"), u"更新件数　0"_s);
    EXPECT_EQ(label(*d, "LbAdd"), u"追加件数　0"_s);
    EXPECT_EQ(label(*d, "LbRej"), u"未処理件数　2"_s);
    const QList<QByteArray> rejected
        = rova::test::readFile(QDir(work()).filePath(QString::fromUtf8(kKBRejectedFile))).split('\n');
    ASSERT_EQ(rejected.size(), 4);
    // Each rejected line comes back byte for byte, followed by the \r of its CRLF.
    EXPECT_EQ(rejected[1], matching + '\r');
    EXPECT_EQ(rejected[2], added + '\r');
    itemTable->refresh();
    ASSERT_TRUE(itemTable->findKey({5001}));
    EXPECT_EQ(itemTable->field(fld::fMei).asString(), u"old"_s);
    EXPECT_EQ(itemTable->recordCount(), 1);
}

// A row of the table that cannot be used is named before the import, which goes on while no
// line needs it; a file with such a line is refused, nothing changed.
TEST_F(KBImportDialogTest, ABadTableRowIsNamedAndStopsOnlyTheImportThatNeedsIt)
{
    // The second row's classification range is reversed (7 to 3), so the row cannot be used.
    const auto d = dialog();
    const char* boxes[] = {"eS1", "eS2", "eS3", "eE1", "eE2", "eE3", "eH1", "eH2"};
    for (const QStringList& row : {QStringList{u"01"_s, u"00"_s, u"00"_s, u"01"_s, u"99"_s,
                                       u"99"_s, u"5"_s, u"5"_s},
             QStringList{u"02"_s, u"00"_s, u"00"_s, u"02"_s, u"99"_s, u"99"_s, u"7"_s, u"3"_s}}) {
        for (int i = 0; i < 8; ++i)
            type(*d, boxes[i], row[i]);
        click(*d, "BtAdd");
    }
    // Chooses the file, queues `messages` Ok answers, runs the update and returns the texts of
    // every message shown.
    const auto update = [&](const QString& file, int messages) {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        click(*d, "BtFile");
        for (int i = 0; i < messages; ++i)
            ui.answer(ui::MsgResult::Ok);
        click(*d, "BtUpdate");
        QStringList texts;
        for (const ui::MessageRecord& message : ui.messages())
            texts << message.text;
        return texts;
    };
    const QString fault = u"\r\n変換テーブルに使えない行があります。その行に当たるデータがなければ、"
                          u"入力を続けます。\r\nhinload_KB.dat 3 行目: 2,\"02-00-00 ～ 02-99-99\",→,"
                          u"\"7 ～ 3\",020000,029999,7,3（start Hme > end Hme error）"_s;
    EXPECT_EQ(update(input(), 1), QStringList{fault});
    EXPECT_EQ(label(*d, "LbAdd"), u"追加件数　1"_s);
    const auto& progress = *d->findChild<QProgressBar*>(u"ProgressBar1"_s);
    EXPECT_EQ(progress.value(), progress.maximum());

    const QString needsIt = folder.file(u"kb2.csv"_s);
    rova::test::writeFile(needsIt,
        text::toCp932(u"h,1,2,3,4,5,6,7,8,9,10,11\r\n0100000001,管,32A,,,,3,,,999,,\r\n"
                      u"0200000001,鋼,,,,,3,,,1,,\r\n"_s));
    // This file has a line in the 02 range: after the same warning comes the refusal of row 2, and
    // nothing in the master changes.
    const QStringList texts = update(needsIt, 2);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(u"\r\n変換テーブル 2 行目は使えません（start Hme > end Hme error）"_s));
    EXPECT_EQ(itemRowsOf(items()).size(), 2) << "nothing added";
    EXPECT_EQ(progress.value(), 0) << "the refused import shows no progress";
    itemTable->refresh();
    ASSERT_TRUE(itemTable->findKey({5001}));
    // 5001 keeps the name from the first import instead of taking 管_32A.
    EXPECT_EQ(itemTable->field(fld::fMei).asString(), u"管_25A"_s) << "nothing updated";
}

// A faulty row of bytes that are no characters and a megabyte long is named on one line: its
// bytes as \xNN, its text cut with "…".
TEST_F(KBImportDialogTest, AFaultyRowIsShownWithItsBytesAndCutToOneLine)
{
    {
        // The block runs one update so that the dialog writes the settings file; the dialog is
        // gone before the file is changed.
        const auto d = dialog();
        const char* boxes[] = {"eS1", "eS2", "eS3", "eE1", "eE2", "eE3", "eH1", "eH2"};
        const char* values[] = {"01", "00", "00", "01", "99", "99", "5", "5"};
        for (int i = 0; i < 8; ++i)
            type(*d, boxes[i], QString::fromLatin1(values[i]));
        click(*d, "BtAdd");
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, input());
        click(*d, "BtFile");
        click(*d, "BtUpdate"); // writes the settings file
    }
    const QString settings = QDir(items()).filePath(u"hinload_KB.dat"_s);
    // Appends a row 2 whose second field is the bytes \xFF\xFE and then 1 << 20 (1048576) letters
    // a, with a reversed classification range.
    rova::test::writeFile(settings,
        rova::test::readFile(settings) + "2,\xFF\xFE" + QByteArray(1 << 20, 'a')
            + ",x,y,020000,029999,7,3\r\n");
    // The tool reads the settings file itself and warns about the row on standard error, whatever
    // its exit code.
    const ToolRun run = runToolForOutcome({u"import"_s, u"--kind"_s, u"kb"_s, input(),
        u"--master"_s, items(), u"--settings"_s, settings});
    const QStringList warnings = run.err.split(u'\n').filter(u"hinload_KB.dat 3 行目"_s);
    ASSERT_EQ(warnings.size(), 1) << run.err.left(300).toStdString();
    EXPECT_TRUE(warnings[0].contains(u"2,\\xFF\\xFEaaa"_s)) << warnings[0].left(100).toStdString();
    EXPECT_TRUE(warnings[0].contains(u"…（"_s));
    // The megabyte row is cut to fewer than 200 characters, with the ellipsis before the reason.
    EXPECT_LT(warnings[0].size(), 200);
}

} // namespace
} // namespace rova::masters::test
