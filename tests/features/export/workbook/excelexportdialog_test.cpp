// The workbook export dialog opened from the editor's ｴｸｾﾙﾌｧｲﾙ出力(&F)...: its defaults, a
// cancelled file name, a written workbook and its options, and the same workbook from
// estimate-tool export.
#include "documents/datamodule.h"
#include "features/export/workbook/excelexportdialog.h"
#include "formats/demoestimate.h"
#include "formats/recordcodec.h"
#include "formats/sampleestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"
#include "support/filebytes.h"
#include "support/mainwindowfixture.h"
#include "support/readonlypath.h"
#include "support/screenshot.h"
#include "support/steppedprocess.h"
#include "support/typetext.h"
#include "support/uiscript.h"
#include "support/xlsxpart.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include <unistd.h>

using namespace rova;
using namespace rova::exports;
using namespace Qt::StringLiterals;
using rova::test::xlsxPart;

namespace {

using editor::EstimateEditor;

class ExcelExportDialogTest : public editor::test::MainWindowTest {
protected:
    EstimateEditor& open()
    {
        main = showMain();
        return editor::test::openSettled(
            *main, writeEstimate(u"見本.qi6"_s, formats::demoEstimate()));
    }

    /// Opens the dialog with the editor's menu item and lets `drive` work it.
    void exportWith(EstimateEditor& window, const std::function<void(ExcelExportDialog&)>& drive)
    {
        bool opened = false;
        ui.dialogs().on("FrExpExl", [&](QDialog& d) {
            opened = true;
            d.show();
            drive(dynamic_cast<ExcelExportDialog&>(d));
            return d.result();
        });
        window.findChild<QAction*>(u"N16"_s)->trigger();
        EXPECT_TRUE(opened);
    }

    /// OK with the name `target`: the workbook cannot be saved, the message names the file and
    /// `cause`, and the dialog stays open.
    void expectRefusedSave(const QString& target, const QString& cause)
    {
        EstimateEditor& window = open();
        exportWith(window, [&](ExcelExportDialog& d) {
            ui.dialogs().answerFile(u"SaveDialog"_s, target);
            ui.answer(ui::MsgResult::Ok);
            child<QPushButton>(d, "BtOk")->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(ui.onlyMessage(),
                u"\r\nエクセルファイルを保存できません。\nﾌｧｲﾙ %1 の作成に失敗しました: %2"_s.arg(
                    QDir::toNativeSeparators(target), cause));
            d.reject();
        });
    }

    QString optionsFile() const
    {
        return QDir(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
            .filePath(u"Q7expexl.dat"_s);
    }

    template <class W> static W* child(QDialog& d, const char* name)
    {
        return d.findChild<W*>(QString::fromLatin1(name));
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

/// The workbook `estimate-tool export --format xlsx` writes of `estimate` with the options
/// file whose first line is `choices` (paper digit and the five flags).
QString toolWorkbook(const rova::test::InstallationFolder& temp, const QString& estimate,
    const QByteArray& choices, const QString& name)
{
    const QString options = temp.file(name + u".dat"_s);
    rova::test::writeFile(options, choices + "\r\n");
    const QString workbook = temp.file(name + u".xlsx"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, estimate, workbook, u"--format"_s, u"xlsx"_s, u"--options"_s, options});
    EXPECT_TRUE(tool.waitForFinished(600000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return workbook;
}

/// The demo estimate with `more` copies of the line 仮囲い added to its work item 仮設工事.
formats::EstimateContent longEstimate(int more)
{
    formats::EstimateContent content = formats::demoEstimate();
    const auto fence
        = std::find_if(content.lines.begin(), content.lines.end(), [](const formats::Row& line) {
              return formats::textOf(line.value(fld::fMei)).startsWith(u"仮囲い"_s);
          });
    const formats::Row copied = *fence;
    qint64 lineNo = 0;
    for (const formats::Row& line : content.lines)
        if (line.value(fld::fKouNo) == copied.value(fld::fKouNo))
            lineNo = std::max(lineNo, formats::integerOf(line.value(fld::fGyoNo)));
    for (int n = 0; n < more; ++n) {
        formats::Row line = copied;
        line.set(fld::fGyoNo, ++lineNo);
        content.lines.push_back(line);
    }
    return content;
}

/// The manual breaks a sheet of a workbook holds.
int pageBreaksOf(const QString& workbook, int sheet)
{
    static const QRegularExpression breaks(u"<rowBreaks count=\"(\\d+)\""_s);
    const QRegularExpressionMatch match = breaks.match(
        QString::fromUtf8(xlsxPart(workbook, u"xl/worksheets/sheet%1.xml"_s.arg(sheet))));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

/// The print scale a sheet of a workbook carries (100 without one).
int printScaleOf(const QString& workbook, int sheet)
{
    static const QRegularExpression scale(u" scale=\"(\\d+)\""_s);
    const QRegularExpressionMatch match = scale.match(
        QString::fromUtf8(xlsxPart(workbook, u"xl/worksheets/sheet%1.xml"_s.arg(sheet))));
    return match.hasMatch() ? match.captured(1).toInt() : 100;
}

/// The boxes of the dialog that limit typing, with their limits in bytes of the Japanese
/// code page.
struct LimitedBox {
    const char* name;
    int maxBytes;
};
const LimitedBox kLimitedBoxes[] = {{"EdHyodai", 12}, {"EdMMoji1", 64}, {"EdMMoji2", 64},
    {"EdMMoji3", 64}, {"EdJiyo", 30}, {"EdKei", 30}, {"EdZenyo", 30}};

/// Presses `key` (with `modifiers`) in `box`, as the keyboard does.
void press(QLineEdit& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&box, key, modifiers);
}

} // namespace

TEST_F(ExcelExportDialogTest, OpensOnTheDefaultsAndACancelledNameChangesNothing)
{
    EstimateEditor& window = open();
    exportWith(window, [&](ExcelExportDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"エクセルファイル出力"_s);
        EXPECT_EQ(d.options(), ExcelExportOptions{});
        EXPECT_EQ(
            child<QComboBox>(d, "CbPaper")->currentText(), u"Ａ4横備考つき（品名及び仕様別）"_s);
        EXPECT_FALSE(child<QLineEdit>(d, "EdHyodai")->isEnabled());
        EXPECT_FALSE(child<QLabel>(d, "LbHyodai")->isEnabled());
        child<QComboBox>(d, "CbHyodai")->setCurrentIndex(0);
        EXPECT_TRUE(child<QLineEdit>(d, "EdHyodai")->isEnabled());
        rova::test::screenshotIfAsked(d, u"excel-export-dialog"_s);

        ui.dialogs().reject(u"SaveDialog"_s);
        child<QPushButton>(d, "BtOk")->click();
        EXPECT_TRUE(d.isVisible()) << "a cancelled name leaves the dialog open";
        EXPECT_FALSE(QFile::exists(optionsFile()));
        d.reject();
    });
}

TEST_F(ExcelExportDialogTest, OkWritesTheOptionsAndTheWorkbookTheToolWritesToo)
{
    EstimateEditor& window = open();
    const QString fromDialog = temp.file(u"見本"_s);
    exportWith(window, [&](ExcelExportDialog& d) {
        child<QComboBox>(d, "CbPaper")->setCurrentIndex(2);
        child<QCheckBox>(d, "CbSiki")->click();
        child<QLineEdit>(d, "EdZenyo")->setText(u"前　葉　繰　越"_s);
        ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
        child<QPushButton>(d, "BtOk")->click();
        EXPECT_FALSE(d.isVisible());
    });
    QFile options(optionsFile());
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QString lines = text::fromCp932(options.readAll());
    EXPECT_TRUE(lines.startsWith(u"211010\r\n下記の通りお見積り申し上げます。\r\n"_s));
    EXPECT_TRUE(lines.endsWith(u"前　葉　繰　越\r\n2\r\n"_s));
    const QString workbook = fromDialog + u".xlsx"_s;
    ASSERT_TRUE(QFile::exists(workbook)) << "a name without extension gets .xlsx";
    const QByteArray sheet = xlsxPart(workbook, u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("paperSize=\"9\""));
    EXPECT_TRUE(sheet.contains(" scale=\"")) << "the page fitted for printing here";
    const QByteArray styles = xlsxPart(workbook, u"xl/styles.xml"_s);
    const qsizetype firstFont = styles.indexOf("<font>");
    EXPECT_TRUE(styles.mid(firstFont, styles.indexOf("</font>") - firstFont)
                    .contains("<name val=\"ＭＳ Ｐゴシック\"/>"))
        << "the workbook's own font, by which column widths are measured";
    EXPECT_TRUE(xlsxPart(workbook, u"xl/sharedStrings.xml"_s).contains("合　　計"));

    // The same estimate through estimate-tool export with the stored options.
    const QString fromTool = temp.file(u"tool.xlsx"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), fromTool, u"--format"_s,
            u"xlsx"_s, u"--options"_s, optionsFile()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (const QString& part : {u"xl/worksheets/sheet1.xml"_s, u"xl/sharedStrings.xml"_s,
             u"xl/styles.xml"_s, u"xl/drawings/drawing1.xml"_s})
        EXPECT_EQ(xlsxPart(fromTool, part), xlsxPart(workbook, part)) << part.toStdString();
}

// A name typed without extension where its workbook exists: the save dialog asks about that
// workbook; いいえ keeps it and the export dialog open, はい replaces it.
TEST_F(ExcelExportDialogTest, AnExistingWorkbookIsReplacedOnlyAfterTheSaveDialogAsked)
{
    EstimateEditor& window = open();
    const QString workbook = temp.file(u"見本.xlsx"_s);
    {
        QFile old(workbook);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString question
        = QDir::toNativeSeparators(workbook) + u"は既に存在します。上書きしますか？"_s;
    exportWith(window, [&](ExcelExportDialog& d) {
        ui.dialogs().typeFile(u"SaveDialog"_s, temp.file(u"見本"_s));
        ui.answer(ui::MsgResult::No);
        child<QPushButton>(d, "BtOk")->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ui.onlyMessage(), question);
        EXPECT_EQ(rova::test::readFile(workbook), QByteArray("old"));
        ui.answer(ui::MsgResult::Yes);
        child<QPushButton>(d, "BtOk")->click();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, question);
    EXPECT_TRUE(xlsxPart(workbook, u"xl/sharedStrings.xml"_s).contains("合　　計"));
}

// The print header masters without the automatic headers 98 and 99: the column titles come
// from the table's first header, where the table stands when the export opens it.
TEST_F(ExcelExportDialogTest, WithoutTheAutomaticPrintHeadersTheTitlesComeFromTheFirstOne)
{
    db::Table& headers = dbm->TblPrh();
    headers.open();
    while (headers.first(), !headers.eof())
        headers.deleteRecord();
    for (const auto& [code, name] : {std::pair{7, u"工種・名称"_s}, {12, u"部位"_s}}) {
        headers.append();
        headers.field(fld::fCD).setAsInteger(code);
        headers.field(fld::fHinM).setAsString(name);
        headers.field(fld::fKinM).setAsString(u"金額(円)"_s);
        headers.post();
    }
    headers.close();

    EstimateEditor& window = open();
    const QString workbook = temp.file(u"見本.xlsx"_s);
    exportWith(window, [&](ExcelExportDialog& d) {
        ui.dialogs().answerFile(u"SaveDialog"_s, workbook);
        child<QPushButton>(d, "BtOk")->click();
    });
    const QByteArray strings = xlsxPart(workbook, u"xl/sharedStrings.xml"_s);
    EXPECT_TRUE(strings.contains("工種・名称"));
    EXPECT_TRUE(strings.contains("金額(円)"));
    EXPECT_FALSE(strings.contains("部位"));
}

// A workbook that cannot be written: the message names the file the user chose and the cause
// in the program's words, never the library's English or a temporary file; the dialog stays.
TEST_F(ExcelExportDialogTest, AFailedSaveNamesTheChosenFileInJapanese)
{
    ASSERT_TRUE(QDir(temp.path()).mkdir(u"読専"_s));
    const test::ReadOnlyPath readOnly(temp.file(u"読専"_s));
    if (readOnly.writable())
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    expectRefusedSave(temp.file(u"読専/見本.xlsx"_s), u"アクセスが許可されていません"_s);
    EXPECT_EQ(QDir(temp.file(u"読専"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{});
}

// A name that is a folder's: the cause is said in the program's words and the folder stays.
TEST_F(ExcelExportDialogTest, AFolderOfTheChosenNameIsSaidSo)
{
    const QString target = temp.file(u"見本.xlsx"_s);
    ASSERT_TRUE(QDir().mkpath(target));
    expectRefusedSave(target, u"同じ名前のﾌｫﾙﾀﾞがあります"_s);
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(ExcelExportDialogTest, TheToolRefusesFormatsItCannotWrite)
{
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, writeEstimate(u"x.qi6"_s), temp.file(u"x.ods"_s), u"--format"_s, u"ods"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("--format"));
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, writeEstimate(u"x.qi6"_s), temp.file(u"x.xlsx"_s), u"--format"_s, u"xlsx"_s,
            u"--layout"_s, u"8"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 2);
}

// A workbook export killed while the library writes leaves the old workbook and nothing beside
// it; what it left in its run folder goes with the next run, which writes the new workbook.
TEST_F(ExcelExportDialogTest, AKilledExportLeavesTheOldWorkbookAndTheNextRunClearsUp)
{
    const QString estimate
        = writeEstimate(u"x.qi6"_s, formats::sampleEstimate({500, 10, 0, 0, 0, 0, 0}));
    const QString target = temp.file(u"out/x.xlsx"_s);
    ASSERT_TRUE(QDir(temp.path()).mkpath(u"out"_s));
    rova::test::writeFile(target, "old");
    const QString tempFolder = temp.file(u"tmp"_s);
    ASSERT_TRUE(QDir(temp.path()).mkpath(u"tmp"_s));
    const QDir userFolder(QStringLiteral("%1/rova6-%2").arg(tempFolder).arg(getuid()));
    const auto startExport = [&](QProcess& tool) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TMPDIR"_s, tempFolder);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"export"_s, estimate, target, u"--format"_s, u"xlsx"_s, u"--layout"_s, u"0"_s});
        ASSERT_TRUE(tool.waitForStarted());
    };

    QProcess killed;
    startExport(killed);
    const auto writing = [&] {
        return !userFolder.entryList({u"workbook-*"_s}, QDir::Dirs).isEmpty()
            || QDir(temp.file(u"out"_s)).entryList(QDir::Files).size() > 1;
    };
    // The library writes for a fraction of a second: the tool goes on in short steps until it
    // is seen writing, and is killed there.
    ASSERT_TRUE(rova::test::stepUntil(killed, writing)) << "the export ended before it wrote";
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished());
    EXPECT_EQ(QDir(temp.file(u"out"_s))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .join(u' '),
        u"x.xlsx"_s);
    EXPECT_EQ(rova::test::readFile(target), "old");

    QProcess next;
    startExport(next);
    ASSERT_TRUE(next.waitForFinished(120000));
    ASSERT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_TRUE(xlsxPart(target, u"xl/workbook.xml"_s).contains("<sheet"));
    EXPECT_EQ(
        userFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' '),
        QString())
        << "the killed run's folders are cleared, the finished run's removed";
}

// 200 lines more in a work item with 改ページ off: the program cuts the pages itself, so the
// workbook prints at the scale its width needs, as with the breaks on.
TEST_F(ExcelExportDialogTest, WithoutPageBreaksTheWorkbookPrintsAtTheWidthsScale)
{
    const QString estimate = writeEstimate(u"長い.qi6"_s, longEstimate(200));
    const int withBreaks = printScaleOf(toolWorkbook(temp, estimate, "011000", u"on"_s), 1);
    const int without = printScaleOf(toolWorkbook(temp, estimate, "010000", u"off"_s), 1);
    EXPECT_GE(withBreaks, 75);
    EXPECT_EQ(without, withBreaks);
}

// An estimate of more pages than one sheet takes breaks goes on over two sheets: every page
// keeps its break and the pages count on.
TEST_F(ExcelExportDialogTest, MorePagesThanASheetBreaksGoOnTheNextSheet)
{
    // Ｂ5横（表紙別）: the cover's break, then a break after every page of 20 lines.
    const QString estimate = writeEstimate(u"大量.qi6"_s, longEstimate(20500));
    const QString workbook = toolWorkbook(temp, estimate, "611001", u"many"_s);
    ASSERT_EQ(pageBreaksOf(workbook, 1), 1023);
    const int onTheSecond = pageBreaksOf(workbook, 2);
    EXPECT_GT(onTheSecond, 0);
    const int pages = 1022 + onTheSecond;
    const QByteArray strings = xlsxPart(workbook, u"xl/sharedStrings.xml"_s);
    EXPECT_TRUE(strings.contains(QStringLiteral("P. %1<").arg(pages).toUtf8()));
    EXPECT_FALSE(strings.contains(QStringLiteral("P. %1<").arg(pages + 1).toUtf8()));
}

// Every limited box: typing up to the limit is taken; a character typed into a full box
// (also at its start) and a paste that would pass the limit are refused with a beep, the text
// kept whole; a paste that fits is taken.
TEST_F(ExcelExportDialogTest, ALimitedBoxRefusesTheKeyOrPasteThatWouldPassItsLimit)
{
    EstimateEditor& window = open();
    exportWith(window, [&](ExcelExportDialog& d) {
        child<QComboBox>(d, "CbHyodai")->setCurrentIndex(0); // the title box takes typing
        for (const auto& [name, maxBytes] : kLimitedBoxes) {
            SCOPED_TRACE(name);
            QLineEdit& box = *child<QLineEdit>(d, name);
            const QString full = rova::test::textOfBytes(maxBytes);
            rova::test::retypeText(d, name, full);
            ASSERT_EQ(box.text(), full);
            const std::size_t beeps = ui.beeps().size();

            press(box, Qt::Key_Home);
            rova::test::typeText(box, u"X"_s);
            EXPECT_EQ(box.text(), full) << "a character typed at the start of a full box";
            press(box, Qt::Key_End);
            rova::test::typeText(box, u"X"_s);
            EXPECT_EQ(box.text(), full) << "a character typed at the end of a full box";
            EXPECT_EQ(ui.beeps().size(), beeps + 2);

            QApplication::clipboard()->setText(rova::test::textOfBytes(maxBytes + 1));
            press(box, Qt::Key_A, Qt::ControlModifier);
            press(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box.text(), full) << "a paste over the limit";
            EXPECT_EQ(ui.beeps().size(), beeps + 3);
            QApplication::clipboard()->setText(u"貼"_s);
            press(box, Qt::Key_End);
            press(box, Qt::Key_Backspace);
            press(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box.text(), full.chopped(1) + u"貼"_s) << "a paste that fits";
            EXPECT_EQ(ui.beeps().size(), beeps + 3);
        }
        d.reject();
    });
}

// A stored text longer than its box's limit is shown and used whole; Backspace at its end
// takes one character, a character typed then is refused, and undo brings the text back.
TEST_F(ExcelExportDialogTest, AStoredLongerTextIsKeptWholeAndShortenedOnlyByTheUser)
{
    ExcelExportOptions stored;
    stored.titleMode = 0;
    stored.title = rova::test::textOfBytes(12 + 9);
    stored.sentence1 = rova::test::textOfBytes(64 + 10);
    stored.sentence2 = rova::test::textOfBytes(64 + 1);
    stored.sentence3 = rova::test::textOfBytes(64 + 20);
    stored.carryForwardText = rova::test::textOfBytes(30 + 10);
    stored.totalText = rova::test::textOfBytes(30 + 11);
    stored.broughtForwardText = rova::test::textOfBytes(30 + 2);
    rova::test::writeFile(optionsFile(), excelExportOptionsBytes(stored));
    EstimateEditor& window = open();
    exportWith(window, [&](ExcelExportDialog& d) {
        EXPECT_EQ(d.options(), stored);
        ExcelExportOptions edited = stored;
        for (const auto& [name, maxBytes] : kLimitedBoxes) {
            SCOPED_TRACE(name);
            QLineEdit& box = *child<QLineEdit>(d, name);
            const QString whole = box.text();
            ASSERT_GT(text::cp932Length(whole), maxBytes);
            box.setFocus();
            press(box, Qt::Key_End);
            press(box, Qt::Key_Backspace);
            EXPECT_EQ(box.text(), whole.chopped(1)) << "one Backspace, one character";
            const std::size_t beeps = ui.beeps().size();
            rova::test::typeText(box, u"X"_s);
            EXPECT_EQ(box.text(), whole.chopped(1)) << "typed past the limit";
            EXPECT_EQ(ui.beeps().size(), beeps + 1);
            press(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box.text(), whole) << "undo";
            press(box, Qt::Key_Backspace);
        }
        edited.title.chop(1);
        edited.sentence1.chop(1);
        edited.sentence2.chop(1);
        edited.sentence3.chop(1);
        edited.carryForwardText.chop(1);
        edited.totalText.chop(1);
        edited.broughtForwardText.chop(1);
        EXPECT_EQ(d.options(), edited);
        d.reject();
    });
}
