// The items master list (TFrmQr4) with the installed layout, and its dialog (TFrmPg2).
#include "../pagecolumns.h"
#include "../reportlayoutfixture.h"
#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "controls/programprinter.h"
#include "documents/datamodule.h"
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/lists/itemsmasterprintdialog.h"
#include "features/reports/lists/itemsmasterprintrun.h"
#include "features/reports/lists/layoutfilelist.h"
#include "formats/reportlayoutencoder.h"
#include "formats/reportlayoutreader.h"
#include "model/schema/fieldnames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/print/recordingpagesink.h"
#include "support/fakeprinters.h"
#include "support/daysran.h"
#include "support/installationfolder.h"
#include "support/pdfbytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {


// Each test gets its own installation folder and a data module started there. TblHme gets two
// rows, fCD 12 and 15. TblHin gets four rows. The tests expect items 12001 to 12003 under the fCD
// 12 row and 15001 under the fCD 15 row.
class ItemsMasterListTest : public ::testing::Test {
protected:
    // folder.path() can be read here only because folder is declared above module, and members are
    // built in declaration order; swapping the two fields would hand the module a folder not yet
    // constructed.
    ItemsMasterListTest()
        : module(documents::StartupOptions::inFolder(folder.path()))
    {
        // EXPECT rather than ASSERT, since fatal assertions cannot be used in a constructor: a
        // failed start is reported and the test body still runs.
        EXPECT_EQ(app::StartDataModule(module), app::tagContinue);
        fill(module.TblHme(), {{{fld::fCD, 12}, {fld::fMei, u"鉄筋"_s}, {fld::fHinsyu, 101}},
                                  {{fld::fCD, 15}, {fld::fMei, u"型枠"_s}, {fld::fHinsyu, 101}}});
        // The four rows differ in which of fTani, fTanka and fSetFlg they carry: only 12001 has an
        // fTanka and only 12003 an fSetFlg. Every row has fHinsyu 101, like both TblHme rows.
        fill(module.TblHin(),
            {{{fld::fCD, 12001}, {fld::fMei, u"異形棒鋼_D10"_s}, {fld::fTani, u"t"_s},
                 {fld::fTanka, 85000}, {fld::fHinsyu, 101}},
                {{fld::fCD, 12002}, {fld::fMei, u"異形棒鋼_D13"_s}, {fld::fTani, u"t"_s}, {fld::fHinsyu, 101}},
                {{fld::fCD, 12003}, {fld::fMei, u"結束線"_s}, {fld::fSetFlg, u"2"_s}, {fld::fHinsyu, 101}},
                {{fld::fCD, 15001}, {fld::fMei, u"合板型枠"_s}, {fld::fTani, u"m2"_s}, {fld::fHinsyu, 101}}});
    }

    // Replaces the whole content. The table is emptied before the rows are appended, so an empty
    // list leaves it with no rows. It is closed again so the code under test opens it itself.
    void fill(db::Table& table, const QList<QVariantMap>& rows)
    {
        table.open();
        table.emptyTable();
        for (const QVariantMap& row : rows)
            model::appendRow(table, row);
        table.close();
    }

    /// The items of codes `first` to `last` on the installed layout, or on `layout` where
    /// one is given; `progress` is told of every row placed.
    std::vector<print::RecordedPage> print(
        int first, int last, const QString& layout = {}, ReportProgress* progress = nullptr)
    {
        ItemsMasterPrintRequest request;
        // An empty layout selects defaultLayoutOf(module, '4'), the installed one; a path is given
        // only to print from a changed copy.
        request.layoutPath = layout.isEmpty() ? defaultLayoutOf(module, '4') : layout;
        // A range of 0 to 0 prints the whole master, as EveryClassificationStartsAPage relies on;
        // 0 to 12999 takes only 12001 to 12003.
        request.firstCode = first;
        request.lastCode = last;
        // The run takes the KeptPages sink over and the pages are collected here. They are
        // returned even when the run does not finish, after the failed expectation is recorded.
        std::vector<print::RecordedPage> pages;
        EXPECT_EQ(runItemsMasterList(
                      module, request, std::make_unique<reports::test::KeptPages>(pages), progress),
            RunResult::Finished);
        return pages;
    }

    rova::test::InstallationFolder folder;
    documents::DataModule module;
};

TEST_F(ItemsMasterListTest, EveryClassificationStartsAPage)
{
    const std::vector<print::RecordedPage> pages = print(0, 0);
    // One page for each TblHme row: a classification's item rows never share a page with the next
    // one's.
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = pages[0].texts();
    // "4/4" is expected on both pages: the four items printed out of the four in the whole master.
    for (const QString& text : {u"鉄筋"_s, u"12001"_s, u"12003"_s, u"結束線"_s, u"4/4"_s})
        EXPECT_TRUE(first.contains(text)) << text.toStdString();
    // 15001 belongs to the second classification, so finding it here would mean the page break
    // came late.
    EXPECT_FALSE(first.contains(u"15001"_s));
    const QStringList second = pages[1].texts();
    for (const QString& text : {u"型枠"_s, u"15001"_s, u"合板型枠"_s, u"4/4"_s})
        EXPECT_TRUE(second.contains(text)) << text.toStdString();
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"items-master-list"_s);
}

TEST_F(ItemsMasterListTest, ARangeCountsItsItemsOverTheWholeMaster)
{
    // Only 12001 to 12003 lie in the range, giving one page with "3/4". The number before the
    // slash counts the range, the one after counts the whole master.
    const std::vector<print::RecordedPage> pages = print(0, 12999);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texts().contains(u"3/4"_s));
    // No item has a code from 20000 to 30000; the run still finishes, but with no page at all.
    EXPECT_TRUE(print(20000, 30000).empty()) << "an empty range prints no page";
}

// The installed layout damaged to 32,767 rows a page places the classification's items and the
// numbered empty rows down to the paper's edge, no more.
TEST_F(ItemsMasterListTest, ThousandsOfRowsAPagePlaceOnlyThoseOnThePaper)
{
    formats::ReportLayoutReader reader;
    // The installed layout is read, changed in memory and written to a new file, leaving the
    // installed file as it was.
    ASSERT_TRUE(reader.read(defaultLayoutOf(module, '4')));
    formats::ReportLayout layout = reader.layout();
    // Both the first-page and the following-page row counts are set, so neither kind of page keeps
    // the installed count.
    layout.pageSetup->firstPageRows = reports::test::kDamagedRowsAPage;
    layout.pageSetup->followingPageRows = reports::test::kDamagedRowsAPage;
    const QString damaged = folder.file(u"damaged.rp5"_s);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formats::encodeReportLayout(layout));
    // Closing flushes the bytes before print reads the file back through the request's layoutPath.
    file.close();
    reports::test::RowsPlaced rows;
    const std::vector<print::RecordedPage> pages = print(12000, 12999, damaged, &rows);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texts().contains(u"12003"_s));
    // Only three items lie in 12000 to 12999, so any count above 3 comes from numbered empty rows.
    // The upper bound shows the run stopped at the paper's edge instead of placing the layout's
    // row count.
    EXPECT_GT(rows.count, 3) << "numbered empty rows on the paper";
    EXPECT_LT(rows.count, 100) << "an A4 page shows some tens of rows";
}

TEST_F(ItemsMasterListTest, TheDialogListsLayoutsOfItsKindWithLowerCaseExtensionsOnly)
{
    const QString reports = reportFolder(module);
    // The copy is the same layout under an upper-case extension; the list must still hold only the
    // installed file.
    ASSERT_TRUE(QFile::copy(defaultLayoutOf(module, '4'), reports + u"LIST.RP5"_s));
    const std::vector<LayoutFileEntry> files = ListReportFilesOfKind(reports, '4');
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].fileName, u"品名マスタ一覧表.rp5"_s);
    EXPECT_EQ(files[0].paper, u"A4"_s);

    rova::test::UiScript ui;
    controls::ProgramPrinter printer;
    ItemsMasterPrintDialog dialog(module, printer);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"品名ﾏｽﾀ 印刷"_s);
    EXPECT_EQ(dialog.findChild<QListWidget*>(u"ListBox1"_s)->count(), 1);
    // From 15000 to 12000 runs the wrong way round, so the print button refuses it with a single
    // message.
    dialog.findChild<QLineEdit*>(u"Edit1"_s)->setText(u"15000"_s);
    dialog.findChild<QLineEdit*>(u"Edit2"_s)->setText(u"12000"_s);
    // The answer is queued before the click that raises the message.
    ui.answer(ui::MsgResult::Ok);
    dialog.findChild<QPushButton*>(u"BtnPrt"_s)->click();
    EXPECT_EQ(ui.onlyMessage(), u"\r\n行範囲指定の誤り"_s);
    rova::test::screenshotIfAsked(dialog, u"items-master-print-dialog"_s);
}

// The items master list the dialog prints on the PDF printer and the list estimate-tool print
// writes of the same items master folder are the same pages. The pages show the day they were
// printed: both are printed again when midnight came between them.
TEST_F(ItemsMasterListTest, TheDialogAndTheToolPrintTheSamePages)
{
    const QString fromDialog = folder.file(u"dialog.pdf"_s);
    const QString fromTool = folder.file(u"tool.pdf"_s);
    ASSERT_TRUE(rova::test::ranOnOneDay([&] {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
        controls::ProgramPrinter printer;
        ItemsMasterPrintDialog dialog(module, printer);
        dialog.show();
        // With no range typed, the dialog prints the whole master into fromDialog, the file queued
        // as the SaveDialog's answer.
        dialog.findChild<QPushButton*>(u"BtnPrt"_s)->click();
        // The tool runs as a separate process on ItemsMasterFolder, the folder the fixture filled.
        QProcess tool;
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"print"_s, module.ItemsMasterFolder(), fromTool, u"--report"_s, u"items master"_s});
        // Waits up to 120000 ms; a timeout fails the test before the exit code is read.
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }));
    // The date is cut from both files before comparing, so the rest of the PDF must match byte for
    // byte.
    const QByteArray dialogPages = rova::test::pdfWithoutDate(fromDialog);
    EXPECT_EQ(dialogPages.count("/Type /Page\n"), 2);
    EXPECT_TRUE(rova::test::pdfWithoutDate(fromTool) == dialogPages) << "the same pages";
}

// While the list is made, the progress window names it in quotes with a blank before the
// closing one.
TEST_F(ItemsMasterListTest, TheProgressWindowNamesTheListInQuotes)
{
    rova::test::UiScript ui;
    QString shownName;
    // The label is read when the preview FrmPrv2 comes up. If no PrintProgressWindow is a
    // top-level widget at that moment, shownName stays empty and the final check fails.
    ui.dialogs().on("FrmPrv2", [&](QDialog& preview) {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<PrintProgressWindow*>(shown)) {
                shownName = progress->findChild<QLabel*>(u"LName"_s)->text();
                rova::test::screenshotIfAsked(*progress, u"items-master-progress"_s);
            }
        // Rejecting the preview and returning its result lets the BtnPre click return.
        preview.reject();
        return preview.result();
    });
    controls::ProgramPrinter printer;
    ItemsMasterPrintDialog dialog(module, printer);
    dialog.show();
    dialog.findChild<QPushButton*>(u"BtnPre"_s)->click();
    EXPECT_EQ(shownName, u"'品名マスターリスト '"_s);
}

// estimate-tool prints nothing of an items master without items, and says so.
TEST_F(ItemsMasterListTest, TheToolRefusesAnEmptyItemsMaster)
{
    // An empty row list leaves TblHin with no rows, while TblHme keeps its two classifications.
    fill(module.TblHin(), {});
    const QString pdf = folder.file(u"empty.pdf"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, module.ItemsMasterFolder(), pdf, u"--report"_s, u"items master"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(tool.readAllStandardError()).contains(u"印刷するﾚｺｰﾄﾞがありません"_s));
    EXPECT_FALSE(QFile::exists(pdf));
}

// A range without items is said before the PDF file is asked for, as the tool says it.
TEST_F(ItemsMasterListTest, TheDialogSaysAnEmptyRangeBeforeAskingForTheFile)
{
    rova::test::UiScript ui;
    controls::ProgramPrinter printer;
    ItemsMasterPrintDialog dialog(module, printer);
    dialog.show();
    // No item code lies from 13000 to 14999: the items are 12001 to 12003 and 15001.
    dialog.findChild<QLineEdit*>(u"Edit1"_s)->setText(u"13000"_s);
    dialog.findChild<QLineEdit*>(u"Edit2"_s)->setText(u"14999"_s);
    ui.answer(ui::MsgResult::Ok);
    dialog.findChild<QPushButton*>(u"BtnPrt"_s)->click();
    EXPECT_EQ(ui.onlyMessage(), u"印刷するﾚｺｰﾄﾞがありません"_s);
    // shown() being empty means no dialog at all came up after the message, the save dialog
    // included.
    EXPECT_TRUE(ui.dialogs().shown().isEmpty()) << "no file asked for";
}

// A layout of the items master fills its header items as every layout does, with the settings'
// names of the other cost classes among them.
TEST_F(ItemsMasterListTest, TheLayoutsHeaderItemsAreFilled)
{
    {
        db::Table& settings = module.TblDrv();
        // The block bounds the open scope, so the settings row is posted before the dialog is
        // built.
        const db::TableOpenScope open(settings);
        settings.edit();
        settings.field(fld::fBunMei1).setAsString(u"外注費"_s);
        settings.field(fld::fBunMei2).setAsString(u"機械損料"_s);
        settings.post();
    }
    // A kind '4' layout written from scratch, holding just two item labels given 101 and 102. The
    // test expects them to show the fBunMei1 and fBunMei2 texts set above.
    formats::ReportLayout layout = reports::test::layoutOf('4', 10, 10);
    layout.itemLabels = {reports::test::itemLabelOf(reports::test::placeOf(1, 1, 0, 0, 500), 101),
        reports::test::itemLabelOf(reports::test::placeOf(1, 1, 600, 0, 500), 102)};
    // Saved in the report folder so the dialog's ListBox1 lists it beside the installed layout.
    QFile file(reportFolder(module) + u"分類別.rp5"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formats::encodeReportLayout(layout));
    file.close();

    rova::test::FakePrinters printers{{u"Office"_s}};
    std::vector<print::RecordedPage> pages;
    // Every print to the fake printer goes into pages, whatever printer name and second argument
    // it is asked with.
    printers.sinkFor = [&pages](const QString&, int) {
        return std::make_unique<reports::test::KeptPages>(pages);
    };
    controls::ProgramPrinter printer;
    ItemsMasterPrintDialog dialog(module, printer);
    dialog.show();
    auto* layouts = dialog.findChild<QListWidget*>(u"ListBox1"_s);
    // Exact matching picks this file out among the listed layouts.
    const QList<QListWidgetItem*> found = layouts->findItems(u"分類別.rp5"_s, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    layouts->setCurrentItem(found.front());
    dialog.findChild<QPushButton*>(u"BtnPrt"_s)->click();
    // Still one page for each classification. The names are checked on the second page, so header
    // items are filled after the first page too.
    ASSERT_EQ(pages.size(), 2u);
    for (const QString& name : {u"外注費"_s, u"機械損料"_s})
        EXPECT_TRUE(pages[1].texts().contains(name)) << name.toStdString();
}

} // namespace
