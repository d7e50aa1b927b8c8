// The program's printer shared by the print dialogs: they open on the printer chosen in
// ﾌﾟﾘﾝﾀ設定, their ﾌﾟﾘﾝﾀの設定 changes it, and a run takes the page range and copies of the
// printer dialog once.
#include "documents/datamodule.h"
#include "features/reports/estimate/estimateprintdialog.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/print/recordingpagesink.h"
#include "support/fakeprinters.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPushButton>
#include <QSpinBox>

using namespace rova;
using namespace Qt::StringLiterals;

namespace {

using editor::EstimateEditor;

/// What the printer dialog is left with.
struct Answer {
    // Shows the main window with the fake printers Office and Plotter, opens the demo estimate and
    // scripts each dialog through a UiScript handler registered before the action that opens it.
    // answerPrinterDialog notes in shownByPrinterDialog what the printer dialog opened with, then
    // answers it. held() reads the printer, range and copies kept by the main window's printer.
    // The tests check that a chosen printer carries over to later dialogs, that a run uses its
    // range and copies once, and that they then go back to 0 to 0 and one copy, whether the run
    // prints, fails or finds nothing to print.
    QString printer;
    // 0 to 0 is the range after a reset, and a run on it prints every page.
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
};

class ProgramPrinterTest : public editor::test::MainWindowTest {
protected:
    // Leaves the item table as it found it, opening and closing it here only if it was closed.
    void addItem(int code, const QString& name)
    {
        db::Table& items = dbm->TblHin();
        const bool wasOpen = items.active();
        if (!wasOpen)
            items.open();
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fMei).setAsString(name);
        items.field(fld::fHinsyu).setAsInteger(0);
        items.post();
        if (!wasOpen)
            items.close();
    }

protected:
    /// The demo estimate, its report slot 1 last used, in a shown main window.
    EstimateEditor& openEstimate()
    {
        formats::EstimateContent content = formats::demoEstimate();
        content.header.set(fld::fPPatNo, u"1"_s);
        main = showMain();
        return editor::test::openSettled(*main, writeEstimate(u"見本.qi6"_s, content));
    }

    /// Answers the next printer dialog with `answer` (OK), noting what it showed.
    void answerPrinterDialog(const Answer& answer)
    {
        // Reads the combo and spins before setting them, so shownByPrinterDialog holds what the
        // dialog opened with, not the answer.
        ui.dialogs().on("PrtDlg1", [this, answer](QDialog& d) {
            auto* printers = d.findChild<QComboBox*>(u"CbPrinter"_s);
            auto spin = [&d](const char* name) {
                return d.findChild<QSpinBox*>(QString::fromLatin1(name));
            };
            shownByPrinterDialog = {printers->currentText(), spin("EdFromPage")->value(),
                spin("EdToPage")->value(), spin("EdCopies")->value()};
            printers->setCurrentText(answer.printer);
            spin("EdFromPage")->setValue(answer.fromPage);
            spin("EdToPage")->setValue(answer.toPage);
            spin("EdCopies")->setValue(answer.copies);
            return int(QDialog::Accepted);
        });
    }

    /// The editor's ﾌﾟﾘﾝﾀ設定 answered with `answer`.
    void choosePrinter(EstimateEditor& window, const Answer& answer)
    {
        answerPrinterDialog(answer);
        // Print1 opens PrtDlg1, so the answer must be registered before the trigger.
        window.findChild<QAction*>(u"Print1"_s)->trigger();
    }

    /// The editor's 印刷(&P)... with `drive` working the print dialog.
    void printWith(EstimateEditor& window, const std::function<void(QDialog&)>& drive)
    {
        // The handler runs inside trigger(), while `drive` is still alive. Rejecting after `drive`
        // closes the dialog once the script is done.
        ui.dialogs().on("FrmPg1", [&drive](QDialog& d) {
            d.show();
            drive(d);
            d.reject();
            return d.result();
        });
        window.findChild<QAction*>(u"PrintSetup1"_s)->trigger();
    }

    static QString shownPrinter(QDialog& d)
    {
        return d.findChild<QLabel*>(u"LPrtName"_s)->text();
    }

    static void click(QDialog& d, const char* name)
    {
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(name));
        // In a void helper an ASSERT returns only from click(), and the test goes on after it.
        ASSERT_TRUE(button && button->isEnabled()) << name;
        button->click();
    }

    /// The page range and copies the program's print dialog holds now.
    Answer held() const
    {
        const controls::PrinterChoice choice = main->printer().choice();
        return {choice.printer, choice.fromPage, choice.toPage, choice.copies};
    }

    // Office comes first, so the printer dialog shows it until another printer is chosen.
    rova::test::FakePrinters printers{{u"Office"_s, u"Plotter"_s}};
    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    Answer shownByPrinterDialog;
};

/// A printer that refuses every job.
class BrokenPrinter : public print::RecordingPageSink {
public:
    // Fails at the start of every job with the message AFailingRunAlsoResetsThePagesAndCopies
    // looks for.
    bool begin(const QPageLayout&, const QString&) override
    {
        return fail(u"用紙がありません。"_s);
    }
};

// Lets EXPECT_EQ compare Answers; PrintTo gives gtest a readable form for failures.
bool operator==(const Answer& a, const Answer& b)
{
    return a.printer == b.printer && a.fromPage == b.fromPage && a.toPage == b.toPage
        && a.copies == b.copies;
}

void PrintTo(const Answer& a, std::ostream* out)
{
    *out << a.printer.toStdString() << ' ' << a.fromPage << '-' << a.toPage << " x" << a.copies;
}

} // namespace

TEST_F(ProgramPrinterTest, ThePrintDialogOpensOnTheChosenPrinterAndARunTakesItsPagesOnce)
{
    EstimateEditor& window = openEstimate();
    choosePrinter(window, {u"Plotter"_s, 2, 2, 3});
    EXPECT_EQ(shownByPrinterDialog, (Answer{u"Office"_s, 0, 0, 1})) << "the first printer";

    // The first click prints page 2 alone in three copies. The second click comes after the reset
    // and prints every page in one copy.
    printWith(window, [&](QDialog& d) {
        EXPECT_EQ(shownPrinter(d), u"Plotter"_s) << "the chosen printer, not the first";
        click(d, "BtnPrt");
        EXPECT_EQ(held(), (Answer{u"Plotter"_s, 0, 0, 1})) << "reset after the run";
        click(d, "BtnPrt");
    });
    ASSERT_EQ(printers.jobs().size(), 2u);
    const rova::test::PrintedJob& ranged = printers.jobs()[0];
    EXPECT_EQ(ranged.printer, u"Plotter"_s);
    EXPECT_EQ(ranged.copies, 3);
    EXPECT_EQ(ranged.pages, 1) << "page 2 only";
    const rova::test::PrintedJob& next = printers.jobs()[1];
    EXPECT_EQ(next.copies, 1);
    EXPECT_GE(next.pages, 2) << "every page";

    // ﾌﾟﾘﾝﾀ設定 starts on pages 0 to 0 and keeps the copies the dialog holds.
    choosePrinter(window, {u"Plotter"_s, 1, 1, 2});
    // Opened again right after choosing 1 to 1 in two copies, the dialog shows the range reset and
    // the two copies kept.
    window.findChild<QAction*>(u"Print1"_s)->trigger();
    EXPECT_EQ(shownByPrinterDialog, (Answer{u"Plotter"_s, 0, 0, 2}));
}

TEST_F(ProgramPrinterTest, AFailingRunAlsoResetsThePagesAndCopies)
{
    EstimateEditor& window = openEstimate();
    // Every job, on any printer, gets a BrokenPrinter, so begin() fails.
    printers.sinkFor = [](const QString&, int) { return std::make_unique<BrokenPrinter>(); };
    choosePrinter(window, {u"Office"_s, 1, 3, 2});
    printWith(window, [&](QDialog& d) {
        // The queued Ok dismisses the error message of the failed run.
        ui.answer(ui::MsgResult::Ok);
        click(d, "BtnPrt");
        EXPECT_TRUE(d.isVisible()) << "the dialog comes back";
    });
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().text.contains(u"用紙がありません。"_s))
        << ui.messages().back().text.toStdString();
    EXPECT_EQ(held(), (Answer{u"Office"_s, 0, 0, 1}));
}

// Pages asked for past the estimate's last page: the print says there is nothing to print,
// as an empty list does, ends the job without a sheet and sets no print date.
TEST_F(ProgramPrinterTest, PagesPastTheLastOneAreNothingToPrint)
{
    EstimateEditor& window = openEstimate();
    // The print date is taken before the run to show that an empty run leaves it unchanged.
    const QString printDate = headerValue(u"FrmMis"_s, fld::fPrDate);
    choosePrinter(window, {u"Office"_s, 90, 99, 1});
    printWith(window, [&](QDialog& d) {
        ui.answer(ui::MsgResult::Ok);
        click(d, "BtnPrt");
        EXPECT_TRUE(d.isVisible()) << "the dialog comes back";
    });
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Information);
    EXPECT_TRUE(ui.messages().back().text.startsWith(
        u"印刷するﾍﾟｰｼﾞがありません (90 ﾍﾟｰｼﾞ目からの指定で、全 "_s))
        << ui.messages().back().text.toStdString();
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_FALSE(printers.jobs()[0].finished) << "the job is aborted";
    EXPECT_EQ(headerValue(u"FrmMis"_s, fld::fPrDate), printDate);
    EXPECT_EQ(held(), (Answer{u"Office"_s, 0, 0, 1}));
}

TEST_F(ProgramPrinterTest, TheEstimatePrintDialogsPrinterSetUp)
{
    EstimateEditor& window = openEstimate();
    choosePrinter(window, {u"Office"_s, 2, 4, 3});
    printWith(window, [&](QDialog& d) {
        // Row 4 is chosen before the set-up and checked afterwards, to show that hiding and
        // showing the dialog keeps the selection.
        d.findChild<QListWidget*>(u"ListBox1"_s)->setCurrentRow(4);
        // Button1 opens PrtDlg1. This handler cancels it and checks that the range was reset
        // before it opened.
        ui.dialogs().on("PrtDlg1", [&](QDialog&) {
            EXPECT_FALSE(d.isVisible()) << "the print dialog hides meanwhile";
            EXPECT_EQ(held(), (Answer{u"Office"_s, 0, 0, 1})) << "reset before";
            return int(QDialog::Rejected);
        });
        click(d, "Button1");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(shownPrinter(d), u"Office"_s) << "Cancel changes nothing";
        EXPECT_EQ(d.findChild<QListWidget*>(u"ListBox1"_s)->currentRow(), 4)
            << "showing again is no new start";

        // This answer is registered for the second click, which chooses PDF in one copy of page 1.
        answerPrinterDialog({u"PDF"_s, 1, 1, 1});
        click(d, "Button1");
        EXPECT_EQ(shownPrinter(d), u"PDF"_s);
        EXPECT_GT(d.findChild<QComboBox*>(u"cPName"_s)->count(), 0) << "its papers";
        rova::test::screenshotIfAsked(d, u"estimate-print-dialog-printer"_s);
    });
    EXPECT_EQ(held(), (Answer{u"PDF"_s, 1, 1, 1})) << "for the next run";
}

// The list dialogs: each opens on the program's printer and offers its set-up.
TEST_F(ProgramPrinterTest, TheListDialogsShowAndSetUpTheProgramsPrinter)
{
    struct Case {
        const char* dialog;
        const char* setUp;
        bool showsPrinter;
    };
    writeEstimate(u"工事A.qi6"_s);
    // Dialogs print list data found relative to the current directory, so the directory is
    // switched to the estimates folder here and restored at the end.
    addItem(1001, u"鋼管"_s); // the lists print only a range that holds records
    {
        db::Table& persons = dbm->TblTnt();
        const db::TableOpenScope open(persons);
        model::appendRow(persons, {{fld::fTanCD, 1}, {fld::fTMei, u"担当1"_s}});
    }
    const QString current = QDir::currentPath();
    QDir::setCurrent(estimatesFolder());
    main = showMain();
    // FrmPg3 opens from MnList5, FrmPg2 from K3, and FrmPg7 from FrmHyo3's BtPrint after Open2;
    // FrmPg2 shows no printer name.
    for (const Case& c : {Case{"FrmPg3", "BtnSet", true}, Case{"FrmPg2", "BtnSet", false},
             Case{"FrmPg7", "Button1", true}}) {
        SCOPED_TRACE(c.dialog);
        // Plotter is chosen with 3 to 5 in two copies. The dialog's set-up still opens on 0 to 0
        // and one copy, since the range and copies are reset before it shows.
        answerPrinterDialog({u"Plotter"_s, 3, 5, 2});
        main->printer().ShowPrinterDialog();
        bool opened = false;
        ui.dialogs().on(c.dialog, [&](QDialog& d) {
            opened = true;
            d.show();
            if (c.showsPrinter) {
                EXPECT_EQ(shownPrinter(d), u"Plotter"_s);
            }
            // The set-up answers Office with four copies, and the print below must carry them to
            // the job and then reset them.
            answerPrinterDialog({u"Office"_s, 0, 0, 4});
            click(d, c.setUp);
            EXPECT_EQ(shownByPrinterDialog, (Answer{u"Plotter"_s, 0, 0, 1}));
            EXPECT_TRUE(d.isVisible());
            if (c.showsPrinter) {
                EXPECT_EQ(shownPrinter(d), u"Office"_s);
            }
            rova::test::screenshotIfAsked(d, QString::fromLatin1(c.dialog) + u"-printer"_s);
            click(d, "BtnPrt");
            d.reject();
            return d.result();
        });
        if (QByteArray(c.dialog) == "FrmPg7") {
            ui.dialogs().on("FrmHyo3", [&](QDialog& d) {
                d.show();
                click(d, "BtPrint");
                d.reject();
                return d.result();
            });
            main->findChild<QAction*>(u"Open2"_s)->trigger();
        } else {
            main->findChild<QAction*>(QString::fromLatin1(
                QByteArray(c.dialog) == "FrmPg3" ? "MnList5" : "K3"))->trigger();
        }
        EXPECT_TRUE(opened);
        ASSERT_FALSE(printers.jobs().empty());
        EXPECT_EQ(printers.jobs().back().printer, u"Office"_s);
        EXPECT_EQ(printers.jobs().back().copies, 4) << "the copies reach the run";
        EXPECT_EQ(held(), (Answer{u"Office"_s, 0, 0, 1})) << "and are reset after it";
    }
    QDir::setCurrent(current);
}

// The paper chosen in a print dialog stays the printer's paper until another printer is chosen.
TEST_F(ProgramPrinterTest, ThePaperChosenStaysWithThePrinter)
{
    main = showMain();
    // Only the printer is given, so the range stays 0 to 0 with one copy.
    answerPrinterDialog({u"PDF"_s});
    main->printer().ShowPrinterDialog();
    const QString a3 = QPageSize(QPageSize::A3).name();
    // Opens FrmPg3 through MnList5, lets `drive` read or change its paper combo, then rejects it.
    const auto listDialog = [&](const std::function<void(QComboBox&)>& drive) {
        ui.dialogs().on("FrmPg3", [&](QDialog& d) {
            drive(*d.findChild<QComboBox*>(u"cPName"_s));
            return int(QDialog::Rejected);
        });
        main->findChild<QAction*>(u"MnList5"_s)->trigger();
    };
    listDialog([&](QComboBox& papers) {
        EXPECT_EQ(papers.currentText(), QPageSize(QPageSize::A4).name()) << "the printer's own";
        papers.setCurrentText(a3);
    });
    listDialog([&](QComboBox& papers) { EXPECT_EQ(papers.currentText(), a3); });
    EXPECT_EQ(main->printer().paper().id(), QPageSize::A3);

    // Choosing PDF again keeps A3; switching to Office and back to PDF returns to the printer's
    // own A4.
    answerPrinterDialog({u"PDF"_s});
    main->printer().ShowPrinterDialog();
    EXPECT_EQ(main->printer().paper().id(), QPageSize::A3) << "the same printer";
    answerPrinterDialog({u"Office"_s});
    main->printer().ShowPrinterDialog();
    answerPrinterDialog({u"PDF"_s});
    main->printer().ShowPrinterDialog();
    EXPECT_EQ(main->printer().paper().id(), QPageSize::A4);
}
