// The estimate print dialog opened from the editor's 印刷(&P)...: the slots, the run with its
// write-back after a preview, a print and a cancel, registering and the slot texts.
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "features/reports/estimate/estimateprintdialog.h"
#include "features/reports/estimate/reportslots.h"
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/preview/previewwindow.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/ui/statuspanels.h"
#include "support/mainwindowfixture.h"
#include "support/failuresweeps.h"
#include "support/pdfbytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace rova;
using rova::test::pdfWithoutDate;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

using editor::EstimateEditor;

class EstimatePrintDialogTest : public editor::test::MainWindowTest {
protected:
    /// The demo estimate opened in a shown main window, its header changed by `change`.
    EstimateEditor& open(const std::function<void(formats::Row&)>& change = {})
    {
        formats::EstimateContent content = formats::demoEstimate();
        if (change)
            change(content.header);
        main = showMain();
        return editor::test::openSettled(*main, writeEstimate(u"見本.qi6"_s, content));
    }

    /// Opens the print dialog with 印刷(&P)... and lets `drive` work it.
    void printWith(EstimateEditor& window, const std::function<void(EstimatePrintDialog&)>& drive)
    {
        ui.dialogs().on("FrmPg1", [&drive](QDialog& d) {
            d.show();
            drive(dynamic_cast<EstimatePrintDialog&>(d));
            return d.result();
        });
        window.findChild<QAction*>(u"PrintSetup1"_s)->trigger();
    }

    static void click(QDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    QString header(const char* field) const { return headerValue(u"FrmMis"_s, field); }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

} // namespace

TEST_F(EstimatePrintDialogTest, TheLastUsedSlotIsSelectedAndOnlyPrintableSlotsRun)
{
    struct Case {
        QString lastSlot;
        int selected;
    };
    for (const Case& c :
        {Case{u"1"_s, 0}, Case{u"A"_s, 9}, Case{u"0"_s, -1}, Case{{}, -1}, Case{u"x"_s, -1}}) {
        SCOPED_TRACE(c.lastSlot.toStdString());
        EstimateEditor& window = open([&](formats::Row& h) { h.set(fld::fPPatNo, c.lastSlot); });
        bool opened = false;
        printWith(window, [&](EstimatePrintDialog& d) {
            opened = true;
            EXPECT_EQ(d.windowTitle(), u"見積書 印刷"_s);
            EXPECT_EQ(d.selectedSlot(), c.selected);
            const bool printable = c.selected == 0; // slot 1 holds the estimate layout
            EXPECT_EQ(d.findChild<QPushButton*>(u"BtnPrt"_s)->isEnabled(), printable);
            EXPECT_EQ(d.findChild<QPushButton*>(u"BtnPre"_s)->isEnabled(), printable);
            if (c.selected == 0)
                rova::test::screenshotIfAsked(d, u"estimate-print-dialog"_s);
            d.reject();
        });
        EXPECT_TRUE(opened);
        main.reset();
    }
}

TEST_F(EstimatePrintDialogTest, PreviewPrintAndCancelWriteTheSlotBack)
{
    EstimateEditor& window = open([](formats::Row& h) {
        h.set(fld::fPPatNo, u"1"_s);
        h.set(fld::numbered(fld::fPPat, 10), u"見積書"_s);
    });
    // A preview from slot 10: the slot is written back, the print date is not.
    const QString printDate = header(fld::fPrDate);
    int previewPages = 0;
    ui.dialogs().on("FrmPrv2", [&](QDialog& d) {
        previewPages = dynamic_cast<PreviewWindow&>(d).pageCount();
        d.reject();
        return d.result();
    });
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(9);
        click(d, "BtnPre");
        EXPECT_TRUE(d.isVisible()) << "the dialog comes back after the run";
        d.reject();
    });
    EXPECT_GE(previewPages, 2) << "the cover page and the detail pages";
    EXPECT_EQ(header(fld::fPPatNo), u"A"_s);
    EXPECT_EQ(header(fld::fPrDate), printDate);

    // A print on the PDF printer from slot 1 sets the print date.
    const QString pdf = temp.file(u"見本.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(0);
        click(d, "BtnPrt");
        d.reject();
    });
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(header(fld::fPPatNo), u"1"_s);
    EXPECT_NE(header(fld::fPrDate), printDate);

    // A run cancelled in the progress window still writes the slot back.
    ui.dialogs().on("FrmPrv2", [](QDialog& d) {
        ADD_FAILURE() << "a cancelled run shows no preview";
        d.reject();
        return d.result();
    });
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(9);
        // The progress window cancels as soon as the run lets it take its input.
        QTimer::singleShot(0, &d, [] {
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<PrintProgressWindow*>(shown))
                    progress->cancelRun();
        });
        click(d, "BtnPre");
        d.reject();
    });
    EXPECT_EQ(header(fld::fPPatNo), u"A"_s);
}

// A print whose write-back to the header is refused (a full disk) leaves no print date on the
// cover: the cover shows one only once it is stored. The room left is swept upward until the
// print date is stored.
TEST_F(EstimatePrintDialogTest, TheCoverShowsAPrintDateOnlyOnceItIsStored)
{
    EstimateEditor& window = open([](formats::Row& h) {
        h.set(fld::fPPatNo, u"1"_s);
        h.set(fld::fPrDate, 0.0);
    });
    const QString pdf = temp.file(u"見本.pdf"_s);
    const QString noPrintDate = header(fld::fPrDate);
    int printedButNotStored = 0;
    rova::test::sweepFreeRoom(4096, [&] {
        QFile::remove(pdf);
        ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
        ui.answer(ui::MsgResult::Ok);
        printWith(window, [&](EstimatePrintDialog& d) {
            d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(0);
            click(d, "BtnPrt");
            d.reject();
        });
        ui.withdrawAnswers();
        const bool stored = header(fld::fPrDate) != noPrintDate;
        EXPECT_EQ(window.coverPage().datePanels().text(2).startsWith(u"印刷　"_s), stored);
        if (!stored && QFile::exists(pdf))
            ++printedButNotStored;
        return stored;
    });
    EXPECT_GT(printedButNotStored, 0) << "no try was refused once the pages were printed";
    window.document().setModified(false);
}

TEST_F(EstimatePrintDialogTest, TheToolButtonPrintsAfterTheTotalsCheck)
{
    leavesDamagedEstimate(); // its header total is changed to fail the check
    EstimateEditor& window = open();
    bool opened = false;
    ui.dialogs().on("FrmPg1", [&](QDialog& d) {
        opened = true;
        return d.result();
    });
    main->command(u"SpPrt"_s)->trigger();
    EXPECT_TRUE(opened) << "印刷 clicks the editor's 印刷(&P)...";

    db::Table& header = window.document().header();
    header.edit();
    header.field(fld::fKin).setAsCurrency(header.field(fld::fKin).asCurrency() + 10000);
    header.post();
    opened = false;
    ui.answer(ui::MsgResult::Ok);
    main->command(u"SpPrt"_s)->trigger();
    EXPECT_FALSE(opened) << "totals that disagree with the lines open nothing";
    EXPECT_TRUE(ui.messages().back().text.startsWith(u"総合計と明細の合計が違います。"_s));
}

TEST_F(EstimatePrintDialogTest, RegisteringANameTakenAlreadyIsRefused)
{
    EstimateEditor& window = open();
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(5);
        const QString taken = QDir(temp.path()).filePath(u"見積書.rp5"_s);
        QFile(taken).open(QIODevice::WriteOnly);
        ui.dialogs().answerFile(u"OpenDialog"_s, taken);
        ui.answer(ui::MsgResult::Ok);
        click(d, "Button6");
        EXPECT_EQ(ui.messages().back().text, u"\r\n見積書は既に登録されています"_s);
        EXPECT_EQ(d.reportSlots()[5].name, QString());
        d.reject();
    });
}

// A report file whose name the header's slot field cannot hold whole is refused with a
// warning (it was cut when stored).
TEST_F(EstimatePrintDialogTest, RegisteringANameTooLongForItsFieldIsRefused)
{
    EstimateEditor& window = open();
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(5);
        ui.dialogs().answerFile(
            u"OpenDialog"_s, QDir(temp.path()).filePath(QString(17, u'見') + u".rp5"_s));
        ui.answer(ui::MsgResult::Ok);
        click(d, "Button6");
        EXPECT_EQ(ui.onlyMessage(),
            u"\r\nﾚﾎﾟｰﾄﾌｧｲﾙ名（拡張子を除く）が長すぎます。\r\n"
            u"半角32文字（全角16文字）以内のものを選んでください。"_s);
        EXPECT_EQ(d.reportSlots()[5].name, QString());
        d.reject();
    });
}

// estimate-tool print runs the dialog's report run: the same pages as the dialog's PDF output.
TEST_F(EstimatePrintDialogTest, TheToolPrintsThePagesTheDialogWrites)
{
    EstimateEditor& window = open();
    const QString printDate = header(fld::fPrDate);
    const QString fromDialog = temp.file(u"dialog.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
    printWith(window, [&](EstimatePrintDialog& d) {
        d.findChild<QCheckBox*>(u"cbOut"_s)->setChecked(true);
        EXPECT_FALSE(d.findChild<QPushButton*>(u"BtnPre"_s)->isEnabled());
        EXPECT_EQ(d.findChild<QPushButton*>(u"BtnPrt"_s)->text(), u"出力(&P)"_s);
        click(d, "BtnPrt");
        d.reject();
    });
    EXPECT_EQ(header(fld::fPrDate), printDate) << "a PDF file is no print on paper";

    const QString fromTool = temp.file(u"tool.pdf"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), fromTool});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QByteArray dialogPages = pdfWithoutDate(fromDialog);
    const QByteArray toolPages = pdfWithoutDate(fromTool);
    EXPECT_GE(dialogPages.count("/Type /Page\n"), 2);
    EXPECT_EQ(toolPages.count("/Type /Page\n"), dialogPages.count("/Type /Page\n"));
    EXPECT_TRUE(toolPages == dialogPages) << "the same pages, drawn alike";
}

/// Prints the estimate file `name` of the estimates folder through estimate-tool print with
/// `options`; the PDF's bytes without the creation date, empty after a failure.
QByteArray toolPrint(const QString& folder, const QString& name, const QStringList& options)
{
    const QString pdf = QDir(folder).filePath(name + u".pdf"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        QStringList{u"print"_s, QDir(folder).filePath(name), pdf} + options);
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return pdfWithoutDate(pdf);
}

// 材料集計表(&Z) shows the material totals page, starts its totals and prints them; with a
// supplier chosen the page's 発注書印刷... runs 発注書(&L). estimate-tool print writes the same
// pages for both kinds.
TEST_F(EstimatePrintDialogTest, MaterialTotalsAndPurchaseOrderPrintAsTheToolDoes)
{
    formats::EstimateContent content = formats::demoEstimate();
    for (formats::Row& line : content.lines)
        line.set(fld::fHatCD, qint64(1));
    main = showMain();
    addSupplier(1, {}); // gone again before the order prints, as the tool's installation lacks it
    EstimateEditor& window = editor::test::openSettled(*main, writeEstimate(u"見本.qi6"_s, content));
    EXPECT_TRUE(main->command(u"MnLstZai"_s)->isEnabled());
    EXPECT_FALSE(main->command(u"MnLstHat"_s)->isEnabled()) << "no supplier chosen";

    const auto printToFile = [&](const QString& slotName, const QString& title) {
        const QString pdf = temp.file(slotName + u".pdf"_s);
        ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
        ui.dialogs().on("FrmPg1", [slotName, title](QDialog& dialog) {
            auto& d = dynamic_cast<EstimatePrintDialog&>(dialog);
            d.show();
            EXPECT_EQ(d.windowTitle(), title);
            int slot = 0;
            while (slot < kReportSlotCount && d.reportSlots()[std::size_t(slot)].name != slotName)
                ++slot;
            d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(slot);
            d.findChild<QCheckBox*>(u"cbOut"_s)->setChecked(true);
            click(d, "BtnPrt");
            return QDialog::Rejected;
        });
        return pdf;
    };
    ui.dialogs().on("FrmJyou", [](QDialog&) { return QDialog::Accepted; });
    const QString totals = printToFile(u"材料集計表"_s, u"材料集計表 印刷"_s);
    main->command(u"MnLstZai"_s)->trigger();
    EXPECT_TRUE(window.materialTotalsShown());
    EXPECT_EQ(pdfWithoutDate(totals).count("/Type /Page\n"), 1);
    EXPECT_TRUE(toolPrint(estimatesFolder(), u"見本.qi6"_s, {u"--report"_s, u"material totals"_s})
        == pdfWithoutDate(totals));

    window.findChild<QComboBox*>(u"CbHat"_s)->setCurrentIndex(1);
    EXPECT_TRUE(main->command(u"MnLstHat"_s)->isEnabled());
    {
        db::Table& suppliers = dbm->TblHat();
        const db::TableOpenScope open(suppliers);
        ASSERT_TRUE(suppliers.findKey({1}));
        suppliers.deleteRecord();
    }
    const QString order = printToFile(u"発注書"_s, u"発注書 印刷"_s);
    window.findChild<QPushButton*>(u"BtPrtHat"_s)->click();
    EXPECT_EQ(pdfWithoutDate(order).count("/Type /Page\n"), 1);
    EXPECT_TRUE(toolPrint(estimatesFolder(), u"見本.qi6"_s,
                    {u"--report"_s, u"purchase order"_s, u"--supplier"_s, u"1"_s})
        == pdfWithoutDate(order));
    window.document().setModified(false);
}

TEST(ReportSlotsTest, SlotTextsAndTheFilesASlotFinds)
{
    EXPECT_EQ(slotOfText(u"A"_s), 9);
    EXPECT_EQ(slotOfText(u"3"_s), 2);
    for (const QString& none : {u""_s, u"0"_s, u"B"_s, u"10"_s, u"-1"_s})
        EXPECT_EQ(slotOfText(none), -1) << none.toStdString();
    EXPECT_EQ(textOfSlot(9), u"A"_s);
    EXPECT_EQ(textOfSlot(0), u"1"_s);

    rova::test::TempDir dir;
    for (const QString& name : {u"a.rp5"_s, u"a.vrp"_s, u"b.vrp"_s})
        QFile(dir.file(name)).open(QIODevice::WriteOnly);
    ReportSlots found;
    found[0].name = u"a"_s;
    found[1].name = u"b"_s;
    found[2].name = u"../a"_s;
    found[3].name = u"c"_s;
    ScanReportFiles(found, dir.path(), '1');
    EXPECT_EQ(found[0].extension, u".rp5"_s) << ".rp5 comes before .vrp";
    EXPECT_EQ(found[1].extension, u".vrp"_s);
    EXPECT_FALSE(found[2].found) << "a slot names a file of the report folder only";
    EXPECT_FALSE(found[3].found);
}

// 原価明細表(&G) opens the dialog of the cost details with its labour choice; estimate-tool
// print --report "cost details" prints the pages the dialog writes.
TEST_F(EstimatePrintDialogTest, TheCostDetailsOfTheDialogAndOfTheTool)
{
    open();
    const QString fromDialog = temp.file(u"dialog.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
    bool opened = false;
    ui.dialogs().on("FrmPg1", [&](QDialog& dialog) {
        opened = true;
        dialog.show();
        auto& d = dynamic_cast<EstimatePrintDialog&>(dialog);
        EXPECT_EQ(d.reportKind(), '3');
        EXPECT_EQ(d.windowTitle(), u"原価明細表 印刷"_s);
        EXPECT_TRUE(d.findChild<QWidget*>(u"RbBukake1"_s)->isVisible());
        int slot = 0;
        while (slot < kReportSlotCount && d.reportSlots()[std::size_t(slot)].name != u"原価明細書"_s)
            ++slot;
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(slot);
        d.findChild<QCheckBox*>(u"cbOut"_s)->setChecked(true);
        click(d, "BtnPrt");
        d.reject();
        return d.result();
    });
    main->command(u"MnLstGen"_s)->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(header(fld::fGPatNo), u"3"_s) << "the cost details' slot";

    const QString fromTool = temp.file(u"tool.pdf"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), fromTool, u"--report"_s,
            u"cost details"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QByteArray dialogPages = pdfWithoutDate(fromDialog);
    EXPECT_GE(dialogPages.count("/Type /Page\n"), 2);
    EXPECT_TRUE(pdfWithoutDate(fromTool) == dialogPages) << "the same pages, drawn alike";
}

// On the material totals page 印刷(&P)... prints the rows the page's grid holds, and nothing
// while it holds none.
TEST_F(EstimatePrintDialogTest, TheMaterialTotalsPrintTheRowsOfTheTotalsPage)
{
    EstimateEditor& window = open();
    ui.dialogs().reject(u"FrmJyou"_s); // 集計開始 on entering the page: its conditions cancelled
    window.findChild<QAction*>(u"K5"_s)->trigger();
    const auto selectTotalsSlot = [](EstimatePrintDialog& d) {
        int slot = 0;
        while (slot < kReportSlotCount && d.reportSlots()[std::size_t(slot)].name != u"材料集計表"_s)
            ++slot;
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(slot);
    };
    printWith(window, [&](EstimatePrintDialog& d) {
        EXPECT_EQ(d.reportKind(), '2');
        EXPECT_FALSE(d.findChild<QWidget*>(u"RbBukake1"_s)->isVisible());
        selectTotalsSlot(d);
        EXPECT_FALSE(d.findChild<QPushButton*>(u"BtnPrt"_s)->isEnabled()) << "no totals yet";
        d.reject();
    });

    window.findChild<QPushButton*>(u"BtnMeisai"_s)->click();
    const int rows = int(window.materialTotalsRows().size());
    ASSERT_GT(rows, 0);
    const QString pdf = temp.file(u"totals.pdf"_s);
    ui.dialogs().answerFile(u"SaveDialog"_s, pdf);
    printWith(window, [&](EstimatePrintDialog& d) {
        selectTotalsSlot(d);
        d.findChild<QCheckBox*>(u"cbOut"_s)->setChecked(true);
        click(d, "BtnPrt");
        d.reject();
    });
    EXPECT_EQ(pdfWithoutDate(pdf).count("/Type /Page\n"), (rows + 34) / 35)
        << rows << " rows on 35 slots a page";
    EXPECT_FALSE(header(fld::fZPatNo).isEmpty()) << "the material totals' slot";
}

// The material totals and the cost details keep no last slot here: their dialogs open with no
// slot chosen and show no slot's kind and paper, also once the slot list has the focus.
TEST_F(EstimatePrintDialogTest, ADialogWithoutALastSlotShowsNoSlot)
{
    EstimateEditor& window = open([](formats::Row& h) {
        h.set(fld::fZPatNo, QString());
        h.set(fld::fGPatNo, QString());
    });
    int opened = 0;
    ui.dialogs().on("FrmPg1", [&opened](QDialog& dialog) {
        auto& d = dynamic_cast<EstimatePrintDialog&>(dialog);
        ++opened;
        d.show();
        QApplication::setActiveWindow(&d);
        d.findChild<QListWidget*>(u"ListBox1"_s)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d.selectedSlot(), -1) << d.reportKind();
        EXPECT_EQ(d.findChild<QLabel*>(u"LbKami"_s)->text(), QString()) << d.reportKind();
        EXPECT_EQ(d.findChild<QLabel*>(u"LbKind"_s)->text(), QString()) << d.reportKind();
        EXPECT_FALSE(d.findChild<QPushButton*>(u"BtnPrt"_s)->isEnabled());
        d.reject();
        return d.result();
    });
    main->command(u"MnLstGen"_s)->trigger();
    ui.dialogs().reject(u"FrmJyou"_s);
    window.findChild<QAction*>(u"K5"_s)->trigger(); // the material totals page
    window.findChild<QAction*>(u"PrintSetup1"_s)->trigger();
    EXPECT_EQ(opened, 2);
}
