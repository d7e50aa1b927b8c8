// The workbook export dialog opened from the editor's ｴｸｾﾙﾌｧｲﾙ出力(&F)...: its defaults, a
// cancelled file name, a written workbook and its options, and the same workbook from
// estimate-tool export.
#include "documents/datamodule.h"
#include "features/export/excelexportdialog.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace rova;
using namespace rova::exports;
using namespace Qt::StringLiterals;

namespace {

using editor::EstimateEditor;

class ExcelExportDialogTest : public editor::test::MainWindowTest {
protected:
    // Shows a fresh main window and opens the demo estimate saved as 見本.qi6; each call replaces
    // `main`, so an editor reference from an earlier call must not be used after a later one.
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
        // The handler is registered before the menu action fires because the dialog opens from
        // that trigger; it returns the dialog's own result, so the OK or reject inside `drive`
        // decides what the editor gets back.
        ui.dialogs().on("FrExpExl", [&](QDialog& d) {
            opened = true;
            d.show();
            // A dynamic_cast to a reference throws std::bad_cast if FrExpExl is some other class,
            // so the test fails instead of driving a dialog of the wrong type.
            drive(dynamic_cast<ExcelExportDialog&>(d));
            return d.result();
        });
        window.findChild<QAction*>(u"N16"_s)->trigger();
        // Catches a menu item that opened nothing; without this, a test whose `drive` never ran
        // would pass with no checks at all.
        EXPECT_TRUE(opened);
    }

    QString optionsFile() const
    {
        return QDir(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
            .filePath(u"Q7expexl.dat"_s);
    }

    // Finds a dialog child by object name; a misnamed widget gives null and crashes the test where
    // it is used.
    template <class W> static W* child(QDialog& d, const char* name)
    {
        return d.findChild<W*>(QString::fromLatin1(name));
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

/// A part of an .xlsx package, unzipped.
QByteArray partOf(const QString& file, const QString& part)
{
    // Runs the external unzip with -p to print one package member to standard output; if unzip or
    // the part is missing, the result is empty and the callers' contains() and equality checks
    // fail.
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, file, part});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

} // namespace

TEST_F(ExcelExportDialogTest, OpensOnTheDefaultsAndACancelledNameChangesNothing)
{
    EstimateEditor& window = open();
    exportWith(window, [&](ExcelExportDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"エクセルファイル出力"_s);
        EXPECT_EQ(d.options(), ExcelExportOptions{});
        EXPECT_EQ(child<QComboBox>(d, "CbPaper")->currentText(), u"Ａ4横備考つき（品名及び仕様別）"_s);
        EXPECT_FALSE(child<QLineEdit>(d, "EdHyodai")->isEnabled());
        EXPECT_FALSE(child<QLabel>(d, "LbHyodai")->isEnabled());
        // Index 0 of CbHyodai enables the title field, while the checks before it show the field
        // disabled at the defaults.
        child<QComboBox>(d, "CbHyodai")->setCurrentIndex(0);
        EXPECT_TRUE(child<QLineEdit>(d, "EdHyodai")->isEnabled());
        rova::test::screenshotIfAsked(d, u"excel-export-dialog"_s);

        // The save dialog is rejected before OK is clicked, and the options file must still be
        // absent: options are written only once a file name is chosen.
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
    // The options file is CP932 text with CRLF line ends; only its first lines and its last lines
    // are compared, whole.
    const QString lines = text::fromCp932(options.readAll());
    EXPECT_TRUE(lines.startsWith(u"211010\r\n下記の通りお見積り申し上げます。\r\n"_s));
    EXPECT_TRUE(lines.endsWith(u"前　葉　繰　越\r\n2\r\n"_s));
    const QString workbook = fromDialog + u".xlsx"_s;
    // The name given to the save dialog had no extension, so the workbook is looked for with .xlsx
    // appended.
    ASSERT_TRUE(QFile::exists(workbook)) << "a name without extension gets .xlsx";
    const QByteArray sheet = partOf(workbook, u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("paperSize=\"9\""));
    EXPECT_TRUE(partOf(workbook, u"xl/sharedStrings.xml"_s).contains("合　　計"));

    // The same estimate through estimate-tool export with the stored options.
    const QString fromTool = temp.file(u"tool.xlsx"_s);
    QProcess tool;
    // ROVA_ESTIMATE_TOOL names the tool's executable; it exports the same saved estimate with the
    // options file the dialog wrote, so equal parts show the stored options reproduce the dialog's
    // workbook.
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), fromTool, u"--format"_s,
            u"xlsx"_s, u"--options"_s, optionsFile()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Four parts are compared byte for byte: the sheet, the shared strings, the styles and the
    // drawing; other package parts are not compared.
    for (const QString& part : {u"xl/worksheets/sheet1.xml"_s, u"xl/sharedStrings.xml"_s,
             u"xl/styles.xml"_s, u"xl/drawings/drawing1.xml"_s})
        EXPECT_EQ(partOf(fromTool, part), partOf(workbook, part)) << part.toStdString();
}

// The print header masters without the automatic headers 98 and 99: the column titles come
// from the table's first header, where the table stands when the export opens it.
TEST_F(ExcelExportDialogTest, WithoutTheAutomaticPrintHeadersTheTitlesComeFromTheFirstOne)
{
    db::Table& headers = dbm->TblPrh();
    headers.open();
    // The comma expression moves to the first record before each eof test, so the loop deletes
    // until the table is empty whatever record deleteRecord leaves current.
    while (headers.first(), !headers.eof())
        headers.deleteRecord();
    for (const auto& [code, name] : {std::pair{7, u"工種・名称"_s}, {12, u"部位"_s}}) {
        headers.append();
        headers.field(fld::fCD).setAsInteger(code);
        headers.field(fld::fHinM).setAsString(name);
        headers.field(fld::fKinM).setAsString(u"金額(円)"_s);
        headers.post();
    }
    // The table is closed before the estimate opens, because the export reads it as it stands when
    // it opens it; code 7, appended first, is the first header.
    headers.close();

    EstimateEditor& window = open();
    const QString workbook = temp.file(u"見本.xlsx"_s);
    exportWith(window, [&](ExcelExportDialog& d) {
        ui.dialogs().answerFile(u"SaveDialog"_s, workbook);
        child<QPushButton>(d, "BtOk")->click();
    });
    const QByteArray strings = partOf(workbook, u"xl/sharedStrings.xml"_s);
    EXPECT_TRUE(strings.contains("工種・名称"));
    EXPECT_TRUE(strings.contains("金額(円)"));
    EXPECT_FALSE(strings.contains("部位"));
}

// A workbook that cannot be written: the message names the file the user chose and the cause
// in the program's words, never the library's English or a temporary file; the dialog stays.
TEST_F(ExcelExportDialogTest, AFailedSaveNamesTheChosenFileInJapanese)
{
    EstimateEditor& window = open();
    // The folder 無い is never created, so writing the workbook into it fails.
    const QString target = temp.file(u"無い/見本.xlsx"_s);
    exportWith(window, [&](ExcelExportDialog& d) {
        ui.dialogs().answerFile(u"SaveDialog"_s, target);
        // The message box is answered with Ok in advance; onlyMessage then returns the one message
        // the failed save showed.
        ui.answer(ui::MsgResult::Ok);
        child<QPushButton>(d, "BtOk")->click();
        EXPECT_TRUE(d.isVisible());
        const QString message = ui.onlyMessage();
        EXPECT_TRUE(message.startsWith(u"エクセルファイルを作成できません。"_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
        EXPECT_FALSE(message.contains(u"~="_s)) << message.toStdString();
        EXPECT_FALSE(message.contains(u"Error"_s, Qt::CaseInsensitive)) << message.toStdString();
        d.reject();
    });
}

TEST_F(ExcelExportDialogTest, TheToolRefusesFormatsItCannotWrite)
{
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, writeEstimate(u"x.qi6"_s), temp.file(u"x.ods"_s), u"--format"_s, u"ods"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    // An unsupported --format ends the tool with exit code 2 and a message on standard error that
    // names the option.
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("--format"));
    // The same QProcess is started again after the first run finished; an xlsx export with
    // --layout 8 is also refused with code 2.
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, writeEstimate(u"x.qi6"_s), temp.file(u"x.xlsx"_s), u"--format"_s, u"xlsx"_s,
            u"--layout"_s, u"8"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 2);
}
