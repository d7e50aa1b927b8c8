// The detail-line CSV import TFrInpMei: its own CSV splitting, meiload.dat and the lines it
// appends to the work item the editor shows.

#include "features/masters/imports/detaillineimport.h"
#include "features/masters/imports/detaillineimportdialog.h"
#include "formats/detailcsv.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatereader.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/wholechange.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"
#include "support/worktables.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DetailCsvTest, QuotedAndPlainModesSplitTheirOwnWay)
{
    using formats::SplitDetailCsv;
    EXPECT_EQ(
        SplitDetailCsv(u"1001,\"a,b\"c,3"_s, true), (QStringList{u"1001"_s, u"a,bc"_s, u"3"_s}));
    EXPECT_EQ(SplitDetailCsv(u"1001,\"a,b\"c,3"_s, false),
        (QStringList{u"1001"_s, u"\"a"_s, u"b\"c"_s, u"3"_s}));
    EXPECT_EQ(
        SplitDetailCsv(u"\"a\"\"b\",\"\""_s, true), (QStringList{u"a\"b\""_s, {}})); // no escape
    EXPECT_EQ(SplitDetailCsv(u",x,"_s, true), (QStringList{{}, u"x"_s})); // a last comma adds none
    formats::DetailImportSettings settings{
        {u"1"_s, {}, u"3"_s}, {u"2"_s, {}, u"1"_s, u"1001"_s, u"100"_s}};
    const QByteArray bytes = formats::WriteDetailImportSettings(settings);
    EXPECT_EQ(bytes, text::toCp932(u"位置,1,,3\r\n2,,1,1001,100\r\n"_s)); // line 2 unquoted
    formats::DetailImportSettings read;
    formats::ReadDetailImportSettings(bytes, read);
    EXPECT_EQ(read, settings);
}

class DetailLineImportTest : public ::testing::Test {
protected:
    /// Types `keys` into the position cell of mapping row `row` (a key opens its editor), or
    /// puts `pasted` into the open editor, and ends with Enter.
    static void typeInto(
        ui::StringGrid& grid, int row, const QString& keys, const QString& pasted = {})
    {
        grid.setFocus();
        grid.setCurrentCell(row, 1);
        QTest::keyClick(&grid, Qt::Key_F2);
        for (const QChar c : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        if (!pasted.isEmpty())
            qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText(pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the cell is committed from the event queue
    }

    /// The dialog run as the user runs it on `csv`, its boxes answered by `ui`: the file
    /// chosen, each (grid row, field number) typed into the mapping grid, the default code
    /// 2001 and kind 300 typed, 入力 clicked. True when the dialog ended with OK.
    bool importThroughDialog(rova::test::UiScript& ui, const QString& csv,
        std::initializer_list<std::pair<int, int>> positions)
    {
        DetailLineImportDialog dialog(target(), work.workPath());
        ui.dialogs().answerFile(u"OpenDialog"_s, write(csv));
        dialog.chooseFile();
        auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        for (const auto& [row, position] : positions)
            typeInto(grid, row, QString::number(position));
        dialog.findChild<QLineEdit*>(u"eHinCD"_s)->setText(u"2001"_s);
        dialog.findChild<QLineEdit*>(u"eHinsyu"_s)->setText(u"300"_s);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        return dialog.result() == QDialog::Accepted;
    }

    DetailLineImportTest()
    {
        session.setAlias(QString::fromLatin1(model::schema::kWorkAlias), work.workPath());
        lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
        lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
        lines.open();
    }

    void addLines(int count)
    {
        db::BulkAppend append(lines);
        std::vector<db::Value> values(size_t(lines.fieldCount()));
        for (int n = 1; n <= count; ++n) {
            values[size_t(lines.field(fld::fMisNo).index())] = u"FrmMis"_s;
            values[size_t(lines.field(fld::fKouNo).index())] = qint64(2);
            values[size_t(lines.field(fld::fGyoNo).index())] = qint64(n);
            append.append(values);
        }
        append.commit();
    }
    DetailLineTarget target()
    {
        return {session, u"FrmMis"_s, 2, 3, [this](const std::function<bool()>& change) {
                    const bool wentThrough = db::ChangeInOneTransaction(change);
                    snapshots += wentThrough ? 1 : 0;
                    return wentThrough;
                }};
    }
    DetailImportOptions options(std::initializer_list<std::pair<const char*, int>> positions)
    {
        DetailImportOptions options;
        options.mappings = DefaultDetailFieldMappings();
        for (const auto& [field, position] : positions)
            for (DetailFieldMapping& mapping : options.mappings)
                if (mapping.field == QLatin1String(field))
                    mapping.position = position;
        options.defaultCode = 2001;
        options.defaultKind = 300;
        return options;
    }
    QString write(const QString& text)
    {
        const QString file = work.file(u"lines.csv"_s);
        rova::test::writeFile(file, text::toCp932(text));
        return file;
    }
    QString field(int lineNo, const char* name)
    {
        lines.refresh();
        return lines.findKey({u"FrmMis"_s, 2, lineNo}) ? lines.field(name).asString() : u"<none>"_s;
    }

    formats::test::WorkFolder work;
    db::Session session{u"Session0"_s};
    db::Table lines{session};
    int snapshots = 0;
};

TEST_F(DetailLineImportTest, LinesFollowTheWorkItemsLinesWithDefaultsForWhatTheyLack)
{
    addLines(2);
    DetailImportOptions o = options({{fld::fHinCD, 1}, {fld::fHinsyu, 2}, {fld::fMei, 3},
        {fld::fMSu, 4}, {fld::fDate, 5}, {fld::fBikou, 0}});
    o.firstLine = 2; // a header line
    const QString file
        = write(u"コード,品種,名称,数,日付\r\n1500,50,\"管,鋼\",１２．５,2026/4/1\r\n"
                u"91000,400,弁,,\r\n,,継手,3,\r\n"_s);
    EXPECT_EQ(ImportDetailLines(target(), file, o), (DetailImportResult{3, false}));
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(field(3, fld::fHinCD), u"1500"_s);
    EXPECT_EQ(field(3, fld::fSHin), u"1500"_s);
    EXPECT_EQ(field(3, fld::fHinsyu), u"300"_s); // 50 is no item kind
    EXPECT_EQ(field(3, fld::fMei), u"管,鋼"_s);
    EXPECT_EQ(field(3, fld::fMSu), u"12.5"_s); // through the number entry's filter
    EXPECT_EQ(field(3, fld::fDate), u"2026/04/01"_s);
    EXPECT_EQ(field(3, fld::fKake1), u"3"_s);
    EXPECT_EQ(field(3, fld::fGyoKu), u"0"_s);
    EXPECT_EQ(field(4, fld::fHinCD), u"2001"_s); // 91000 is a special line
    EXPECT_EQ(field(4, fld::fHinsyu), u"400"_s);
    EXPECT_EQ(field(4, fld::fMTan), u"0"_s);
    EXPECT_EQ(field(5, fld::fHinCD), u"2001"_s); // none given
}

TEST_F(DetailLineImportTest, The999thLineIsTheLast)
{
    addLines(998);
    const QString file = write(u"a\r\nb\r\nc\r\n"_s);
    EXPECT_EQ(ImportDetailLines(target(), file, options({{fld::fMei, 1}})),
        (DetailImportResult{1, true}));
    EXPECT_EQ(field(999, fld::fMei), u"a"_s);
}

// Numbers go through the number entry's filter; a number that cannot be read, or that its field
// cannot hold as it is, refuses the import naming its line, so nothing stored can make a later
// save or print fail and no number is stored cut.
TEST_F(DetailLineImportTest, NumbersAreFilteredAndANumberThatCannotBeReadNamesItsLine)
{
    const auto o = options(
        {{fld::fMSu, 1}, {fld::fMTan, 2}, {fld::fHinsyu, 3}, {fld::fKake, 4}, {fld::fRitsu1, 5}});
    EXPECT_EQ(ImportDetailLines(target(), write(u"\"1,234個\",\"1,500円\",５００\r\n"_s), o),
        (DetailImportResult{1, false}));
    EXPECT_EQ(field(1, fld::fMSu), u"1234"_s);
    EXPECT_EQ(field(1, fld::fMTan), u"1500"_s);
    EXPECT_EQ(field(1, fld::fHinsyu), u"500"_s);

    const struct {
        const char* line;
        const char* message;
    } refused[] = {
        {"2,3,400\r\nabc,3,400", "2 行目 1 列目: 'abc' は項目 '見積数' の数値として読めません"},
        {"2,x,400", "1 行目 2 列目: 'x' は項目 '単価' の数値として読めません"},
        {"123456789.25,3,400", "1 行目 1 列目: '123456789.25' は項目 '見積数' に収まりません"},
        {"1,1,400,0.1234567890123456",
            "1 行目 4 列目: '0.1234567890123456' は項目 '歩掛' に収まりません"},
        {"1,1,400,1,1.5", "1 行目 5 列目: '1.5' は項目 '率1' に収まりません"},
        {"1,1,400,1,40000", "1 行目 5 列目: '40000' は項目 '率1' に収まりません"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        try {
            ImportDetailLines(target(), write(QString::fromUtf8(c.line)), o);
            ADD_FAILURE() << "imported";
        } catch (const DetailImportError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(field(2, fld::fMSu), u"<none>"_s) << "nothing appended";
    }
}

TEST_F(DetailLineImportTest, ALineAFieldCannotTakeChangesNothing)
{
    const QString file = write(u"a,2026/04/01\r\nb,04/01\r\n"_s);
    EXPECT_THROW(ImportDetailLines(target(), file, options({{fld::fMei, 1}, {fld::fDate, 2}})),
        DetailImportError);
    EXPECT_EQ(field(1, fld::fMei), u"<none>"_s);
    // Bytes that are no Shift_JIS text are refused with the line's number, never stored.
    rova::test::writeFile(work.file(u"lines.csv"_s),
        "a\r\nA\x80"
        "B\r\n");
    try {
        ImportDetailLines(target(), work.file(u"lines.csv"_s), options({{fld::fMei, 1}}));
        ADD_FAILURE() << "imported";
    } catch (const DetailImportError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            u"2 行目: 2 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません"_s);
    }
    EXPECT_EQ(field(1, fld::fMei), u"<none>"_s);
    EXPECT_THROW(ImportDetailLines(target(), work.file(u"gone.csv"_s), options({{fld::fMei, 1}})),
        DetailImportError);
}

TEST_F(DetailLineImportTest, TheDialogChecksItsChoicesAndKeepsThem)
{
    DetailLineImportDialog dialog(target(), work.workPath());
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, write(u"1001,a,1\r\n1002,b,2\r\n"_s));
        dialog.chooseFile();
    }
    rova::test::screenshotIfAsked(dialog, u"detail-line-import"_s);
    const auto click = [&dialog] {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        return ui.messages().empty() ? QString() : ui.messages().front().text;
    };
    EXPECT_EQ(click(), u"\r\n入力ファイルの項目位置を設定してください。"_s);
    auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    {
        rova::test::UiScript ui;
        typeInto(grid, 4, u"a2"_s); // 名称 from field 2; the letter beeps
        EXPECT_EQ(ui.beeps().size(), 1u);
        ui.answer(ui::MsgResult::Ok);
        typeInto(grid, 5, {}, u"x1"_s); // pasted text that is no number
        EXPECT_EQ(ui.onlyMessage(), u"\r\n'x1' は整数ではありません"_s);
    }
    EXPECT_EQ(grid.cells(1, 4), u"2"_s);
    EXPECT_EQ(grid.cells(1, 5), QString());
    EXPECT_EQ(click(), u"\r\n品ｺｰﾄﾞは1001～90999の範囲で入力して下さい。"_s);
    dialog.findChild<QLineEdit*>(u"eHinCD"_s)->setText(u"1001"_s);
    EXPECT_EQ(click(), u"\r\n品種ｺｰﾄﾞは100～9999の範囲で入力して下さい。"_s);
    dialog.findChild<QLineEdit*>(u"eHinsyu"_s)->setText(u"100"_s);
    {
        rova::test::UiScript ui;
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(field(2, fld::fMei), u"b"_s);
    const DetailLineImportDialog again(target(), work.workPath());
    EXPECT_EQ(again.settings().positions.value(3), u"2"_s);
    EXPECT_EQ(again.settings().options.value(3), u"1001"_s);
}

// Each number keeps every digit the file gives it that its field keeps (a quantity three
// decimals, rounded once half away from zero as a typed one is, a price the four of money); one
// its field cannot hold refuses the import naming the line and the field, never stored cut.
TEST_F(DetailLineImportTest, TheDialogStoresEveryNumberAsTheFileHasIt)
{
    {
        rova::test::UiScript ui;
        EXPECT_TRUE(importThroughDialog(ui,
            u"1001,1.2345,1234.5678,0.0125\r\n1001,1234567890,1,1\r\n1001,0.00049,1,1\r\n"_s,
            {{1, 1}, {5, 2}, {9, 3}, {8, 4}})); // コード, 見積数, 単価, 歩掛
        EXPECT_TRUE(ui.messages().empty());
    }
    EXPECT_EQ(field(1, fld::fMSu), u"1.235"_s);
    EXPECT_EQ(field(1, fld::fMTan), u"1234.5678"_s);
    EXPECT_EQ(field(1, fld::fKake), u"0.0125"_s);
    EXPECT_EQ(field(2, fld::fMSu), u"1234567890"_s);
    EXPECT_EQ(field(3, fld::fMSu), u"0"_s) << "not 0.0005, then 0.001";
    rova::test::UiScript ui; // every field's limit: NumbersAreFilteredAnd...NamesItsLine
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(importThroughDialog(ui, u"1\r\n123456789012\r\n"_s, {{5, 1}}));
    EXPECT_EQ(
        ui.onlyMessage(), u"\r\n2 行目 1 列目: '123456789012' は項目 '見積数' に収まりません"_s);
    EXPECT_EQ(field(4, fld::fMSu), u"<none>"_s) << "nothing appended";
}

// A number is read whole: blanks around it, an exponent and a unit after it are taken; a text
// that goes on after its number is refused naming the line and the column, never stored cut.
TEST_F(DetailLineImportTest, TheDialogReadsEachNumberWholeOrRefusesItsLine)
{
    {
        rova::test::UiScript ui;
        EXPECT_TRUE(importThroughDialog(ui,
            u"1001, 12 ,1.5E+03,1.25E-02\r\n1001,\t3.5\t,１．２Ｅ２, 2e1 \r\n1001,1,1,2.5e-2円\r\n"_s,
            {{1, 1}, {5, 2}, {9, 3}, {6, 4}})); // コード, 見積数, 単価, 原価数
        EXPECT_TRUE(ui.messages().empty());
    }
    const struct {
        int lineNo;
        const char *quantity, *price, *costQuantity;
    } read[] = {{1, "12", "1500", "0.013"}, {2, "3.5", "120", "20"}, {3, "1", "1", "0.025"}};
    for (const auto& r : read) {
        EXPECT_EQ(field(r.lineNo, fld::fMSu), QString::fromUtf8(r.quantity)) << r.lineNo;
        EXPECT_EQ(field(r.lineNo, fld::fMTan), QString::fromUtf8(r.price)) << r.lineNo;
        EXPECT_EQ(field(r.lineNo, fld::fGSu), QString::fromUtf8(r.costQuantity)) << r.lineNo;
    }
    const struct {
        const char* csv;
        const char* message;
    } refused[] = {
        {"1001,1 234,1", "\r\n1 行目 2 列目: '1 234' は項目 '見積数' の数値として読めません"},
        {"1001,1,1\r\n1001,2,10-20",
            "\r\n2 行目 3 列目: '10-20' は項目 '単価' の数値として読めません"},
        {"1001,1.5E,1", "\r\n1 行目 2 列目: '1.5E' は項目 '見積数' の数値として読めません"},
        {"1001,1,1e999", "\r\n1 行目 3 列目: '1e999' は項目 '単価' に収まりません"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.csv);
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        EXPECT_FALSE(importThroughDialog(ui, QString::fromUtf8(c.csv), {{1, 1}, {5, 2}, {9, 3}}));
        EXPECT_EQ(ui.onlyMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(field(4, fld::fMSu), u"<none>"_s) << "nothing appended";
    }
}

// A code or kind that is no number, no whole number or none of the range gets the default, as
// the dialog's note says; the rest of the file goes in.
TEST_F(DetailLineImportTest, AnInvalidCodeOrKindTakesTheDefault)
{
    rova::test::UiScript ui;
    EXPECT_TRUE(importThroughDialog(ui, u"A01,X,鋼管\r\n1500.5,100.5,弁\r\n1500,400,継手\r\n"_s,
        {{1, 1}, {2, 2}, {4, 3}})); // コード, 品種, 名称
    EXPECT_TRUE(ui.messages().empty());
    const struct {
        int lineNo;
        const char *code, *kind;
    } expected[] = {{1, "2001", "300"}, {2, "2001", "300"}, {3, "1500", "400"}};
    for (const auto& e : expected) {
        EXPECT_EQ(field(e.lineNo, fld::fHinCD), QString::fromLatin1(e.code)) << e.lineNo;
        EXPECT_EQ(field(e.lineNo, fld::fSHin), QString::fromLatin1(e.code)) << e.lineNo;
        EXPECT_EQ(field(e.lineNo, fld::fHinsyu), QString::fromLatin1(e.kind)) << e.lineNo;
    }
}

// The tool stores what the dialog stores, a number read with an exponent too: its saved file
// reads back the plain digits the entry control would hold, at the three decimals a quantity
// keeps.
TEST_F(DetailLineImportTest, TheToolImportsAsTheDialogDoes)
{
    const QString sample = work.file(u"sample.qi6"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), {u"sample"_s, sample});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_TRUE(formats::readerFor(work.tables(), sample)->read(sample, u"FrmMis"_s));
    const QString csv = write(u"1001,鋼管,1.25E-03\r\n,弁,３\r\n"_s);
    const formats::DetailImportSettings settings{
        {u"1"_s, {}, {}, u"2"_s, u"3"_s}, {{}, {}, u"0"_s, u"2001"_s, u"100"_s}};
    const QString settingsFile = work.file(u"meiload-given.dat"_s);
    rova::test::writeFile(settingsFile, formats::WriteDetailImportSettings(settings));
    lines.setRange({u"FrmMis"_s, 2}, {u"FrmMis"_s, 2});
    const int before = lines.recordCount();
    lines.cancelRange();
    ImportDetailLines(target(), csv, DetailImportOptionsOf(settings)); // what 入力 runs
    const QString out = work.file(u"out.qi6"_s);
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"import"_s, u"--kind"_s, u"lines"_s, csv, u"--estimate"_s, sample, u"--work-item"_s,
            u"2"_s, u"--out"_s, out, u"--settings"_s, settingsFile});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()), u"追加行数　2\n"_s);
    ASSERT_TRUE(formats::readerFor(work.tables(), out)->read(out, u"FrmMis_1"_s));
    for (int lineNo = before + 1; lineNo <= before + 2; ++lineNo) {
        for (const char* name :
            {fld::fHinCD, fld::fMei, fld::fMSu, fld::fHinsyu, fld::fSHin, fld::fGyoKu}) {
            lines.refresh();
            ASSERT_TRUE(lines.findKey({u"FrmMis_1"_s, 2, lineNo})) << lineNo;
            const QString fromTool = lines.field(name).asString();
            EXPECT_EQ(fromTool, field(lineNo, name)) << lineNo << " " << name;
        }
    }
    EXPECT_EQ(field(before + 1, fld::fMSu), u"0.001"_s) << "plain digits, also from the file";
    EXPECT_EQ(field(before + 2, fld::fMSu), u"3"_s);
}

// The tool says why an import is refused on one line of its own, as it says every message.
TEST_F(DetailLineImportTest, TheToolNamesTheRefusalOnOneLine)
{
    const QString sample = work.file(u"sample.qi6"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), {u"sample"_s, sample});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString settingsFile = work.file(u"meiload-given.dat"_s);
    rova::test::writeFile(settingsFile,
        formats::WriteDetailImportSettings({{{}, {}, {}, {}, u"1"_s, {}, {}, {}, u"2"_s},
            {{}, {}, u"0"_s, u"2001"_s, u"100"_s}})); // 見積数, 単価
    const QString gone = work.file(u"gone.csv"_s);
    const QString tooLarge = work.file(u"large.csv"_s);
    rova::test::writeFile(tooLarge, "1,2\r\n99999999999,9999999999.9\r\n");
    // 899,999,999,991,000 fits the range, its tax-included amount does not.
    const QString taxedTooLarge = work.file(u"taxed.csv"_s);
    rova::test::writeFile(taxedTooLarge, "1,2\r\n3,4\r\n99999999999,9000\r\n");
    const struct {
        QString csv;
        QString said;
    } cases[] = {
        {write(u"1\r\nabc\r\n"_s),
            u"estimate-tool: 2 行目 1 列目: 'abc' は項目 '見積数' の数値として読めません\n"_s},
        {tooLarge,
            u"estimate-tool: 2 行目: 金額 999,999,999,980,000,000,000.1（見積数 99,999,999,999 × "
            u"単価 9,999,999,999.9）は大きすぎます\n"_s},
        {taxedTooLarge, u"estimate-tool: 3 行目: 税込金額 989,999,999,990,100 は大きすぎます\n"_s},
        {gone, u"estimate-tool: ファイルが見つかりません。 "_s + gone + u"\n"_s},
    };
    for (const auto& c : cases) {
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"import"_s, u"--kind"_s, u"lines"_s, c.csv, u"--estimate"_s, sample, u"--work-item"_s,
                u"2"_s, u"--out"_s, work.file(u"out.qi6"_s), u"--settings"_s, settingsFile});
        ASSERT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()).toStdString(), c.said.toStdString());
        EXPECT_FALSE(QFile::exists(work.file(u"out.qi6"_s)));
    }
}

} // namespace
} // namespace rova::masters::test
