// Copies of an open estimate through a file of the user's folder: 見積書を複製 (captions,
// no file left), 請求繰越処理 (the balance by tax mode, the lines kept or deleted, a line code
// that is no number), 見積書変換 refused from work item 200 and ﾚﾎﾟｰﾄﾌｧｲﾙを展開.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatecopy.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "documents/invoicecarryover.h"
#include "features/editor/cover/coverpage.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"
#include "support/childtest.h"
#include "support/daysran.h"
#include "support/failuresweeps.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/limiteddisk.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace rova::editor::test {
namespace {

/// Work item 0: an item line of 10000, references to sub-items 12 and 13 and a subtotal;
/// sub-item 12: its title line, an item line and a note; sub-item 13 empty. The header: an
/// invoice of 10000 at 10 % (rounding half up), tax-included 11500, a previous balance of
/// 5000 and payments of 3000.
formats::EstimateContent invoice(const char* taxMode)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 2, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QString::fromLatin1(taxMode));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    content.header.set(fld::fKin, QStringLiteral("10000"));
    content.header.set(fld::fSouKin, 11500.0);
    content.header.set(fld::fZenSei, 5000.0);
    content.header.set(fld::fNyukin, 3000.0);
    content.header.set(fld::fPHyo, QStringLiteral("2"));
    content.header.set(fld::fKeiKu, QStringLiteral("0")); // opened as it is stored
    content.workItems = {testWorkItem(12), testWorkItem(13)};
    content.lines = {testLine(0, 1, 5001, "1", "10000"), testLine(0, 2, 12, "1", "0"),
        testLine(0, 4, 13, "1", "0"), testLine(0, 6, 91001, "0", "0", 5),
        testLine(12, 1, 91000, "0", "0", 8), testLine(12, 3, 6001, "2", "100"),
        testLine(12, 5, 91003, "0", "0", 3)};
    return content;
}

/// "kouNo-gyoNo:code" of every line of `key`, in key order.
QStringList linesOf(documents::DataModule& dbm, const QString& key)
{
    db::Table lines(dbm.workSession());
    documents::OpenWorkTable(lines, model::schema::kLinesTable);
    lines.setRange({key}, {key});
    QStringList found;
    for (lines.first(); !lines.eof(); lines.next())
        found << QStringLiteral("%1-%2:%3")
                     .arg(lines.field(fld::fKouNo).asInteger())
                     .arg(lines.field(fld::fGyoNo).asInteger())
                     .arg(lines.field(fld::fHinCD).asString());
    return found;
}

QList<int> workItemsOf(documents::DataModule& dbm, const QString& key)
{
    db::Table items(dbm.workSession());
    documents::OpenWorkTable(items, model::schema::kWorkItemsTable);
    items.setRange({key}, {key});
    QList<int> found;
    for (items.first(); !items.eof(); items.next())
        found << items.field(fld::fKouNo).asInteger();
    return found;
}

/// The environment variable that asks a child to carry an invoice over and be killed at a step.
constexpr const char* kKillVariable = "ROVA_CARRY_OVER_KILL";

/// The entries of `folder` a copy of an estimate may have left there.
QStringList copiesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("~=*"), QStringLiteral(".~*")},
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class EstimateCopies : public MainWindowTest {
protected:
    QStringList filesOfUserFolder() const
    {
        return QDir(temp.file(QStringLiteral("user"))).entryList(QDir::Files);
    }
};

TEST_F(EstimateCopies, ADuplicateTakesTheLowestFreeNumberAndLeavesNoFile)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("見積A.qi6")));
    EstimateEditor& source = *main->editorWindows().last();
    const QStringList before = filesOfUserFolder();

    // 見積書を複製 of the 編集 menu.
    const auto duplicate = [&] {
        source.findChild<QAction*>(QStringLiteral("MnCopy2"))->trigger();
        return main->editorWindows().last();
    };
    EstimateEditor* first = duplicate();
    EstimateEditor* second = duplicate();
    ASSERT_TRUE(first != &source && second != first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("コピー1 ～ 見積A"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("コピー2 ～ 見積A"));
    EXPECT_TRUE(first->document().filePath().isEmpty());
    EXPECT_TRUE(first->document().autosaveName().startsWith(QStringLiteral("コピー1 ～ 見積A ")));
    EXPECT_EQ(linesOf(*dbm, first->key()), linesOf(*dbm, source.key()));
    EXPECT_EQ(filesOfUserFolder(), before);

    QWidget* frame = first->parentWidget();
    EXPECT_TRUE(frame->close());
    delete frame;
    EstimateEditor* third = duplicate();
    EXPECT_EQ(third->windowTitle(), QStringLiteral("コピー1 ～ 見積A"));
    EXPECT_EQ(filesOfUserFolder(), before);
}

TEST(CopyCaptions, NumbersRunFrom1To499)
{
    QStringList taken;
    for (int n = 1; n <= 499; ++n)
        taken << QStringLiteral("繰越%1 ～ X").arg(n);
    EXPECT_EQ(documents::CopyCaption(QStringLiteral("繰越"), QStringLiteral("X"), taken),
        QStringLiteral("繰越499 ～ X"));
    taken.removeAt(41);
    EXPECT_EQ(documents::CopyCaption(QStringLiteral("繰越"), QStringLiteral("X"), taken),
        QStringLiteral("繰越42 ～ X"));
}

TEST_F(EstimateCopies, CarryOverCarriesTheBalanceByTaxMode)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    struct Case {
        const char* taxMode;
        const char* balance;
        const char* taxOfLines = "0";
    };
    // 5000 − 3000 + the invoice total: 10000 + 1000 tax, 10000, the tax-included 11500. A file
    // that holds a tax line of 1000 in tax mode 1 (fKin 11000) carries its sales of 10000 and
    // their tax once.
    for (const Case& c : {Case{"1", "13000"}, Case{"2", "12000"}, Case{"3", "13500"},
             Case{"1", "13000", "1000"}}) {
        rova::test::UiScript ui;
        auto main = showMain();
        formats::EstimateContent content = invoice(c.taxMode);
        const double taxOfLines = QString::fromLatin1(c.taxOfLines).toDouble();
        content.header.set(fld::fZei, taxOfLines);
        content.header.set(fld::fKin, QString::number(10000 + taxOfLines));
        main->OpenEstimateFile(
            writeEstimate(QStringLiteral("請求%1.qi6").arg(c.taxMode), content));
        EstimateEditor& source = *main->editorWindows().last();
        EstimateEditor* copy = main->CarryOverInvoice(source, 1);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->windowTitle(), QStringLiteral("繰越1 ～ 請求%1").arg(c.taxMode));
        EXPECT_EQ(headerValue(copy->key(), fld::fZenSei), QString::fromLatin1(c.balance))
            << c.taxMode;
        EXPECT_EQ(headerValue(copy->key(), fld::fNyukin), QStringLiteral("0"));
        EXPECT_FALSE(headerValue(copy->key(), fld::fCrDate).isEmpty());
        EXPECT_TRUE(headerValue(copy->key(), fld::fEdDate).isEmpty());
        EXPECT_TRUE(headerValue(copy->key(), fld::fPrDate).isEmpty());
        EXPECT_TRUE(copy->document().isModified());
        // The source is untouched.
        EXPECT_EQ(headerValue(source.key(), fld::fZenSei), QStringLiteral("5000"));
    }
}

// 請求繰越処理 of an invoice once modified and printed: the new invoice's cover page shows its
// creation date and nothing of the source's modification and print dates.
TEST_F(EstimateCopies, TheCarriedOverInvoiceShowsOnlyItsCreationDate)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    rova::test::UiScript ui;
    formats::EstimateContent content = invoice("1");
    content.header.set(fld::fCrDate, 45000.5);
    content.header.set(fld::fEdDate, 45400.25);
    content.header.set(fld::fPrDate, 45401.75);
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("請求済.qi6"), content));
    EstimateEditor& source = *main->editorWindows().last();
    const ui::StatusPanels& sourceDates = source.coverPage().datePanels();
    ASSERT_TRUE(sourceDates.text(1).startsWith(QStringLiteral("修正　")));
    ASSERT_TRUE(sourceDates.text(2).startsWith(QStringLiteral("印刷　")));

    ui.dialogs().on(QStringLiteral("FrKuri1"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        return dialog.result();
    });
    emit source.findChild<QMenu*>(QStringLiteral("MnMitumori"))->aboutToShow();
    const rova::test::DaysRan days = rova::test::daysRan(
        [&] { source.findChild<QAction*>(QStringLiteral("MnKuri"))->trigger(); });
    ASSERT_EQ(main->editorWindows().size(), 2);
    const ui::StatusPanels& dates = main->editorWindows().last()->coverPage().datePanels();
    const QString created = dates.text(0);
    EXPECT_TRUE(created.startsWith(QStringLiteral("作成　"))
        && days.contains(QDate::fromString(created.mid(3), QStringLiteral("yyyy/MM/dd"))))
        << created.toStdString();
    EXPECT_EQ(dates.text(1), QString());
    EXPECT_EQ(dates.text(2), QString());
    main->editorWindows().last()->document().setModified(false);
}

TEST_F(EstimateCopies, CarryOverKeepsTheWorkItemsRenumberedOrDeletesEverything)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("請求.qi6"), invoice("2")));
    EstimateEditor& source = *main->editorWindows().last();

    EstimateEditor* kept = main->CarryOverInvoice(source, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(linesOf(*dbm, kept->key()), (QStringList{"0-1:12", "0-2:13", "12-1:91000"}));
    EXPECT_EQ(workItemsOf(*dbm, kept->key()), (QList<int>{0, 12, 13}));
    EXPECT_EQ(workItemTree(*kept).topLevelItem(0)->childCount(), 2);

    EstimateEditor* deleted = main->CarryOverInvoice(source, 0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->windowTitle(), QStringLiteral("繰越2 ～ 請求"));
    EXPECT_TRUE(linesOf(*dbm, deleted->key()).isEmpty());
    EXPECT_EQ(workItemsOf(*dbm, deleted->key()), (QList<int>{0}));
    EXPECT_EQ(workItemTree(*deleted).topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(headerValue(deleted->key(), fld::fKin), QStringLiteral("0"));
}

// No file carries such a code; a line edited in the work tables might.
TEST_F(EstimateCopies, ALineCodeThatIsNoNumberStopsTheCarryOverBeforeAnyChange)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("請求.qi6"), invoice("2")));
    const QString key = main->editorWindows().last()->key();
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        ASSERT_TRUE(lines.findKey({key, 12, 3}));
        lines.edit();
        lines.field(fld::fHinCD).setAsString(QStringLiteral("6O01"));
        lines.post();
    }
    EXPECT_THROW(documents::CarryOverInvoiceRows(
                     dbm->workSession(), key, documents::CarryOverChoice::KeepWorkItems, 46000),
        std::runtime_error);
    EXPECT_EQ(headerValue(key, fld::fZenSei), QStringLiteral("5000"));
    EXPECT_EQ(headerValue(key, fld::fNyukin), QStringLiteral("3000"));
    EXPECT_EQ(linesOf(*dbm, key).size(), 7);
    EXPECT_EQ(workItemsOf(*dbm, key), (QList<int>{0, 12, 13}));
}

// A balance beyond the money range is refused with the field's range message, never carried as
// another number, and the invoice stays as it was.
TEST_F(EstimateCopies, ABalanceBeyondTheMoneyRangeStopsTheCarryOver)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    rova::test::UiScript ui;
    auto main = showMain();
    formats::EstimateContent content = invoice("2");
    content.header.set(fld::fZenSei, 922337203685477.5); // + 10000 − 3000 passes the range
    main->OpenEstimateFile(writeEstimate(QStringLiteral("請求.qi6"), content));
    const QString key = main->editorWindows().last()->key();
    const QString previous = headerValue(key, fld::fZenSei);
    try {
        documents::CarryOverInvoiceRows(
            dbm->workSession(), key, documents::CarryOverChoice::KeepWorkItems, 46000);
        ADD_FAILURE() << "carried";
    } catch (const db::FieldRangeError& error) {
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("922337203692477.5 は項目 '前月請求額' ")))
            << error.message().toStdString();
    }
    EXPECT_EQ(headerValue(key, fld::fZenSei), previous);
    EXPECT_EQ(headerValue(key, fld::fNyukin), QStringLiteral("3000"));
    EXPECT_EQ(linesOf(*dbm, key).size(), 7);
    EXPECT_EQ(workItemsOf(*dbm, key), (QList<int>{0, 12, 13}));
}

TEST_F(EstimateCopies, ConversionIsRefusedFromWorkItem200)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    for (const int highest : {199, 200}) {
        rova::test::UiScript ui;
        formats::EstimateContent content = invoice("1");
        content.workItems.push_back(testWorkItem(highest));
        content.lines.push_back(testLine(0, 7, highest, "1", "0"));
        auto main = showMain();
        main->OpenEstimateFile(
            writeEstimate(QStringLiteral("変換%1.qi6").arg(highest), content));
        EstimateEditor& window = *main->editorWindows().last();
        if (highest == 199)
            ui.dialogs().reject(QStringLiteral("TFrmCvt1"));
        else
            ui.answer(ui::MsgResult::Ok);
        window.findChild<QAction*>(QStringLiteral("N11"))->trigger();
        if (highest == 199) {
            EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("TFrmCvt1")});
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_TRUE(ui.dialogs().shown().isEmpty());
            EXPECT_EQ(ui.onlyMessage(),
                QStringLiteral("この見積書は工事項目ｺｰﾄﾞに199より大きい番号を使用しています。\n\r"
                               "他の見積書に変換するには1～199の工事項目ｺｰﾄﾞを使用してください。"));
        }
    }
}

TEST_F(EstimateCopies, ReportExtractionOpensForTheEstimatesFile)
{
    rova::test::UiScript ui;
    ui.dialogs().reject(QStringLiteral("TFrExpRep"));
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("見積B.qi6")));
    main->editorWindows().last()->findChild<QAction*>(QStringLiteral("N15"))->trigger();
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("TFrExpRep")});
}

// Run by the next test in a child: 請求繰越処理 of the invoice named, its copy going through the
// user's folder named, killed at the change to a table named (the copy is read back then).
TEST_F(EstimateCopies, ChildCarriesOverUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(u'|');
    if (request.size() != 3)
        GTEST_SKIP() << "run by ACarryOverKilledLeavesNoCopyAfterTheNextStart";
    leavesDamagedEstimate(); // killed
    rova::test::LimitedDisk::install();
    rova::test::UiScript ui;
    shell::MainWindowOptions killed = options();
    killed.writableFolder = request[1];
    shell::MainWindow main(killed);
    main.show();
    main.OpenEstimateFile(request[0]);
    rova::test::LimitedDisk::killAtStep(request[2].toLongLong());
    main.CarryOverInvoice(*main.editorWindows().last(), 1);
}

// 請求繰越処理 killed while its copy is read back leaves the copy in the user's folder; the next
// start removes it, and never a file of the user's that looks like one.
TEST_F(EstimateCopies, ACarryOverKilledLeavesNoCopyAfterTheNextStart)
{
    const QString invoiceFile = writeEstimate(QStringLiteral("請求.qi6"), invoice("2"));
    const QString user = temp.file(QStringLiteral("killed-user"));
    const QString usersOwn = QStringLiteral("~=tempのﾒﾓ.qi6");
    QDir().mkpath(user);
    rova::test::writeFile(QDir(user).filePath(usersOwn), "the user's own");
    for (const int step : {1, 6}) {
        SCOPED_TRACE(step);
        const auto child = rova::test::startChildTest(
            QStringLiteral("EstimateCopies.ChildCarriesOverUntilKilled"), kKillVariable,
            QStringLiteral("%1|%2|%3").arg(invoiceFile, user).arg(step));
        ASSERT_TRUE(rova::test::waitForEnd(*child));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAll().toStdString();
        EXPECT_GT(copiesIn(user).size(), 1) << "the kill came while the copy was there";
        shell::MainWindowOptions next = options();
        next.writableFolder = user;
        {
            const shell::MainWindow started(next);
        }
        EXPECT_EQ(copiesIn(user), QStringList{usersOwn});
    }
}

// 見積書を複製 refused while its copy is written (no room in the user's folder) names that
// folder, never the estimate's own file, which was only read; nothing opens and nothing stays.
TEST_F(EstimateCopies, ACopyThatCannotBeWrittenNamesTheFolderItGoesTo)
{
    rova::test::UiScript ui;
    auto main = showMain();
    const QString sourceFile = writeEstimate(QStringLiteral("見積A.qi6"));
    main->OpenEstimateFile(sourceFile);
    EstimateEditor& source = *main->editorWindows().last();
    const QString user = temp.file(QStringLiteral("user"));
    const QStringList before = copiesIn(user);
    ui.answer(ui::MsgResult::Ok);
    {
        const rova::test::FileSizeLimit limit(512);
        source.findChild<QAction*>(QStringLiteral("MnCopy2"))->trigger();
    }
    ASSERT_EQ(ui.messages().size(), 1);
    const QString refusal = ui.messages().front().text;
    EXPECT_TRUE(refusal.contains(QStringLiteral("見積書の複製を作成できませんでした。")));
    EXPECT_TRUE(refusal.contains(
        QStringLiteral("ﾌｫﾙﾀﾞ '%1' に書き込めません").arg(QDir::toNativeSeparators(user))))
        << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QDir::toNativeSeparators(sourceFile))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral(".~rova-"))) << refusal.toStdString();
    EXPECT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(copiesIn(user), before);
}

// 請求繰越処理 on a disk without the room to read its copy in says so in one box naming the
// invoice's own file or the work table refused, never the file the copy went through, and
// opens nothing. The sweep ends once the copy is read.
TEST_F(EstimateCopies, ARefusedCarryOverNamesTheInvoicesFile)
{
    leavesDamagedEstimate(); // the invoice opens as stored, its lines without amounts
    rova::test::LimitedDisk::install();
    rova::test::UiScript ui;
    auto main = showMain();
    const QString invoiceFile = writeEstimate(QStringLiteral("請求.qi6"), invoice("2"));
    main->OpenEstimateFile(invoiceFile);
    EstimateEditor& source = *main->editorWindows().last();
    const QString copies = QDir::toNativeSeparators(temp.file(QStringLiteral("user")));
    const int refused = rova::test::sweepFreeRoom(8192, [&] {
        rova::test::UiScript tried;
        for (int answer = 0; answer < 2; ++answer) // one refusal; a second box would fail below
            tried.answer(ui::MsgResult::Ok);
        // The command's handler runs guarded: past the copy, a refused carry-over of its rows
        // is told as the table's refusal, the copy left as it was read.
        const EstimateEditor* copy = nullptr;
        ui::guarded([&] { copy = main->CarryOverInvoice(source, 1); });
        tried.withdrawAnswers();
        if (copy || main->editorWindows().size() > 1)
            return true;
        EXPECT_EQ(main->editorWindows().size(), 1);
        EXPECT_EQ(tried.messages().size(), 1) << "one box for one refusal";
        if (tried.messages().empty())
            return false;
        const QString refusal = tried.messages().front().text;
        EXPECT_TRUE(refusal.contains(QStringLiteral("ディスクの空きを増やしてから")));
        EXPECT_FALSE(refusal.contains(copies)) << refusal.toStdString();
        // The read refused names the invoice's file; a work table's write refused after it
        // names that table.
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(invoiceFile))
            || refusal.contains(QStringLiteral("テーブル '")))
            << refusal.toStdString();
        return false;
    });
    EXPECT_GT(refused, 3);
}

} // namespace
} // namespace rova::editor::test
