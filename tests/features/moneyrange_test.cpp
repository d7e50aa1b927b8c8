// One money range for every stage: a line amount at the edge of what the editor takes goes whole
// through the post and the roll-up, the saved file, estimate-tool's recalc, check, print and
// export, every report and every export format; a figure no stage can hold is refused where it
// is typed, with the range message, and leaves the estimate as it was.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "reports/pagecolumns.h"

#include "documents/estimatedocument.h"
#include "features/export/text/estimateexportsettings.h"
#include "features/export/totals/purchaseorderitems.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/form/reportfolder.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"
#include "support/waitbound.h"
#include "support/xlsxpart.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

/// The supplier the line is ordered from.
constexpr int kSupplier = 37;

/// A line typed at the edge of the range: its quantity and price, and the amount they give.
struct EdgeLine {
    const char* quantity;
    const char* price;
    int taxMode;
    const char* amount; ///< the amount kept, or the one refused
};

// Amounts near the largest the editor takes (the line's tax-included amount, its amount raised
// by the tax rate, must fit the range too, in every tax mode) and a negative one that fills
// the amount's fifteen characters (typed as "0-…": a leading minus continues the cell's value).
const EdgeLine kTaken[] = {
    {"65432.123", "9876543210.9", 1, "646243190190424"},
    {"83848.83", "9999999999.9", 2, "838488299991615"},
    {"0-9999.999", "9999999999.9", 2, "-99999989999000"},
};

/// The digits of a figure as outputs show it, without sign, grouping or yen sign.
QString digitsOf(QString shown)
{
    shown.remove(QRegularExpression(u"[^0-9.]"_s));
    return shown;
}

/// Whether `texts` show `amount` (its digits, however grouped or signed).
bool shows(const QStringList& texts, const QString& amount)
{
    const QString digits = digitsOf(amount);
    return std::any_of(
        texts.begin(), texts.end(), [&](const QString& text) { return digitsOf(text) == digits; });
}

/// The texts the pages draw.
QStringList textsOf(const std::vector<print::RecordedPage>& pages)
{
    using Kind = print::CanvasOperation::Kind;
    QStringList texts;
    for (const print::RecordedPage& page : pages)
        for (const print::CanvasOperation& op : page.operations)
            if (op.kind == Kind::Text || op.kind == Kind::TextInRect)
                texts << op.text;
    return texts;
}

/// Runs estimate-tool with each of `runs` side by side; their exit codes and error outputs.
std::vector<std::pair<int, QString>> runTools(const std::vector<QStringList>& runs)
{
    std::vector<std::unique_ptr<QProcess>> tools;
    for (const QStringList& args : runs) {
        tools.push_back(std::make_unique<QProcess>());
        tools.back()->start(QStringLiteral(ROVA_ESTIMATE_TOOL), args);
    }
    std::vector<std::pair<int, QString>> ended;
    for (const auto& tool : tools) {
        EXPECT_TRUE(tool->waitForFinished(rova::test::kWaitBoundMs));
        ended.emplace_back(tool->exitCode(), QString::fromUtf8(tool->readAllStandardError()));
    }
    return ended;
}

class MoneyRangeTest : public MainWindowTest {
protected:
    /// An estimate of tax mode `taxMode` whose top level holds one item line of quantity 1 and
    /// price 1, ordered from kSupplier, shown on the detail page.
    EstimateEditor& open(int taxMode)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.header.set(fld::fPHyo, u"2"_s); // an invoice, so that its details can be shown
        content.workItems = {testWorkItem(0)};
        formats::Row line = testLine(0, 1, 5001, "1", "1");
        line.set(fld::fHinsyu, qint64(1101));
        line.set(fld::fHatCD, qint64(kSupplier));
        content.lines = {line};
        main = showMain();
        EstimateEditor& window = openSettled(*main, writeEstimate(u"edge.qi6"_s, content));
        showPage(window, "Tbs2");
        return window;
    }

    /// The texts each report of the window's estimate prints with its default layout: the
    /// estimate, the cost details, and the material totals and the purchase order of the
    /// material totals page (their first pages kept as pictures named after `amount` when
    /// asked).
    std::vector<std::pair<const char*, QStringList>> printed(
        EstimateEditor& window, const QString& amount)
    {
        ui.dialogs().on(u"FrmJyou"_s, [](QDialog&) { return int(QDialog::Accepted); });
        showPage(window, "Tbs4");
        reports::ReportPrintRequest request;
        request.estimateKey = window.key();
        request.totals = model::TotalsGrid(window.materialTotalsRows());
        request.totalsFigures = window.materialTotalsFigures();
        request.supplierCode = kSupplier;
        const struct {
            const char* name;
            char kind;
            decltype(&reports::runEstimateReport) run;
        } reportKinds[] = {{"estimate", '1', &reports::runEstimateReport},
            {"cost details", '3', &reports::runCostDetailReport},
            {"material totals", '2', &reports::runMaterialTotalsReport},
            {"purchase order", '5', &reports::runPurchaseOrderReport}};
        std::vector<std::pair<const char*, QStringList>> texts;
        for (const auto& report : reportKinds) {
            request.layoutPath = reports::defaultLayoutOf(*dbm, report.kind);
            std::vector<print::RecordedPage> pages;
            report.run(*dbm, request, std::make_unique<reports::test::KeptPages>(pages), nullptr);
            texts.emplace_back(report.name, textsOf(pages));
            if (!pages.empty())
                rova::test::screenshotIfAsked(print::renderPage(pages.front()),
                    QString::fromLatin1(report.name).replace(u' ', u'-') + u'-' + amount);
        }
        showPage(window, "Tbs2");
        return texts;
    }

    /// The saved file through estimate-tool: check, recalc, every print and every export
    /// succeed; the recalculated line and header keep `amount`, every export shows it.
    void expectToolKeeps(const QString& file, const QString& amount)
    {
        const QString out = temp.file(u"out"_s + digitsOf(amount));
        std::vector<QStringList> runs{{u"check"_s, file}, {u"recalc"_s, file, out + u".qi6"_s}};
        for (const char* report : {"estimate", "cost details", "material totals"})
            runs.push_back({u"print"_s, file, out + u".pdf"_s + QString::number(runs.size()),
                u"--report"_s, QString::fromLatin1(report)});
        runs.push_back({u"print"_s, file, out + u"-order.pdf"_s, u"--report"_s, u"purchase order"_s,
            u"--supplier"_s, QString::number(kSupplier)});
        const QStringList formats{u"xlsx"_s, u"tab"_s, u"csv"_s, u"html"_s, u"fields"_s,
            u"totals-tab"_s, u"totals-csv"_s, u"totals-html"_s, u"totals-xlsx"_s, u"order-tab"_s,
            u"order-csv"_s, u"order-html"_s};
        for (const QString& format : formats) {
            QStringList run{u"export"_s, file, out + u'.' + format, u"--format"_s, format};
            if (format.startsWith(u"order"))
                run << u"--supplier"_s << QString::number(kSupplier) << u"--options"_s
                    << orderOptions();
            runs.push_back(run);
        }
        const auto ended = runTools(runs);
        for (std::size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(ended[i].first, 0)
                << runs[i].join(u' ').toStdString() << ": " << ended[i].second.toStdString();
        expectRecalculatedKeeps(out + u".qi6"_s, amount);
        for (const QString& format : formats)
            expectExportShows(out + u'.' + format, amount);
    }

    /// A purchase-order export settings file that lists every item.
    QString orderOptions() const
    {
        exports::EstimateExportChoices choices;
        choices.headerItems = exports::orderHeaderSourceItems();
        choices.detailItems = exports::orderDetailSourceItems();
        const QString path = temp.file(u"ExpHat30.dat"_s);
        exports::saveExportSettingsFile(path, choices);
        return path;
    }

    static void expectRecalculatedKeeps(const QString& file, const QString& amount)
    {
        QProcess dump;
        dump.start(QStringLiteral(ROVA_ESTIMATE_TOOL), {u"dump"_s, file});
        ASSERT_TRUE(dump.waitForFinished(rova::test::kWaitBoundMs));
        const QJsonObject json = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
        const QJsonArray lines = json[u"lines"_s].toArray();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0][QLatin1String(fld::fKin)].toString(), amount) << "recalc";
        EXPECT_EQ(QString::number(json[u"header"_s][QLatin1String(fld::fKin)].toInteger()),
            amount + u"0000"_s)
            << "recalc's header";
    }

    /// The export `file` (the tool may have added its kind's extension) shows `amount`: a
    /// workbook in a cell, a text as the figure (grouped or not).
    static void expectExportShows(const QString& file, const QString& amount)
    {
        const QFileInfo written(file);
        const QStringList found = written.dir().entryList({written.fileName() + u'*'});
        ASSERT_EQ(found.size(), 1) << file.toStdString();
        const QString path = written.dir().filePath(found.front());
        if (rova::test::readFile(path).startsWith("PK")) {
            QByteArray parts = rova::test::xlsxPart(path, u"xl/sharedStrings.xml"_s);
            for (int sheet = 1; sheet <= 3; ++sheet)
                parts += rova::test::xlsxPart(path, u"xl/worksheets/sheet%1.xml"_s.arg(sheet));
            EXPECT_TRUE(parts.contains(">" + amount.toLatin1() + "<")) << path.toStdString();
            return;
        }
        const QString text = text::fromCp932(rova::test::readFile(path)).remove(u',');
        EXPECT_TRUE(text.contains(amount)) << path.toStdString() << "\n" << text.toStdString();
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(MoneyRangeTest, AnAmountAtTheEdgeOfTheRangeGoesWholeThroughEveryStage)
{
    for (const EdgeLine& edge : kTaken) {
        SCOPED_TRACE(edge.amount);
        const QString amount = QString::fromLatin1(edge.amount);
        EstimateEditor& window = open(edge.taxMode);
        ASSERT_TRUE(enterLine(window, 1, fld::fMSu, QString::fromLatin1(edge.quantity)));
        ASSERT_TRUE(enterLine(window, 1, fld::fMTan, QString::fromLatin1(edge.price)));
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 1}));
        EXPECT_EQ(window.document().lines().field(fld::fKin).asString(), amount) << "post";
        EXPECT_EQ(headerValue(window.key(), fld::fKin), amount) << "roll-up";

        for (const auto& [report, texts] : printed(window, amount))
            EXPECT_TRUE(shows(texts, amount)) << report << ": " << texts.join(u' ').toStdString();
        window.findChild<QAction*>(u"Save1"_s)->trigger();
        ASSERT_FALSE(window.document().isModified());
        const QString file = window.document().filePath();
        EXPECT_TRUE(
            shows(textsOf(reports::test::titleListOf(*dbm, file, estimatesFolder())), amount))
            << "title list";
        expectToolKeeps(file, amount);
        main.reset();
    }
}

// In tax mode 1 the cover's tax is computed on the total: a total whose amount with that tax
// leaves the range (838,488,366,990,000 at 10 % is 922,337,203,689,000) is refused where it is
// typed, although the line's own tax-included amount, its price taxed and truncated, fits; no
// output is left to say 税込金額 0 beside a net amount and a tax.
TEST_F(MoneyRangeTest, ATotalThatItsComputedTaxTakesPastTheRangeIsRefused)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, u"1"_s);
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, u"2"_s); // truncated
    content.workItems = {testWorkItem(0)};
    content.lines = {testLine(0, 1, 5001, "1", "1")};
    main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(u"tax1.qi6"_s, content));
    showPage(window, "Tbs2");
    ASSERT_TRUE(enterLine(window, 1, fld::fMSu, u"100000"_s));
    const QString amount = headerValue(window.key(), fld::fKin);

    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(enterLine(window, 1, fld::fMTan, u"8384883669.9"_s));
    ASSERT_EQ(ui.messages().size(), 1u)
        << "taken: 税抜金額 " << headerValue(window.key(), fld::fKin).toStdString();
    EXPECT_EQ(ui.messages().back().text, u"\r\n税込金額 922,337,203,689,000 は大きすぎます"_s);
    window.document().lines().cancel();
    EXPECT_EQ(headerValue(window.key(), fld::fKin), amount);
    window.document().setModified(false);
}

// A figure no stage can hold is refused where it is typed, with the range message, and the
// estimate keeps what it held: a line's amount one digit beyond the largest, one whose
// tax-included amount leaves the range, a negative one of sixteen characters, and a figure
// typed into the invoice details (the estimate keeps it also after OK).
TEST_F(MoneyRangeTest, AFigureNoStageHoldsIsRefusedWhereItIsTyped)
{
    // The message names the figure that left the range first, with every digit of it: the
    // tax-included price is written before the price, so its amount goes first.
    const std::pair<EdgeLine, const char16_t*> refused[] = {
        {{"922337.2", "9999999999.9", 2, "9223371999907780"},
            u"税込金額 10,145,709,199,815,532.56 は大きすぎます"},
        {{"92233.72", "9999999999.9", 2, "922337199990777"},
            u"税込金額 1,014,570,919,981,553.256 は大きすぎます"},
        {{"92233.72", "9999999999.9", 3, "922337199990777"},
            u"税込金額 1,014,570,919,981,553.256 は大きすぎます"},
        {{"0-99999.99", "9999999999.9", 2, "-999999899990000"},
            u"税込金額 -1,099,999,889,980,000.002 は大きすぎます"},
    };
    for (const auto& [edge, message] : refused) {
        SCOPED_TRACE(edge.amount);
        EstimateEditor& window = open(edge.taxMode);
        ASSERT_TRUE(enterLine(window, 1, fld::fMSu, QString::fromLatin1(edge.quantity)));
        const QString amount = headerValue(window.key(), fld::fKin);
        ui.answer(ui::MsgResult::Ok);
        EXPECT_FALSE(enterLine(window, 1, fld::fMTan, QString::fromLatin1(edge.price)));
        EXPECT_EQ(ui.messages().back().text, u"\r\n"_s + QString::fromUtf16(message))
            << ui.messages().back().text.toStdString();
        window.document().lines().cancel();
        EXPECT_EQ(headerValue(window.key(), fld::fKin), amount);
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 1}));
        EXPECT_EQ(window.document().lines().field(fld::fKin).asString(), amount);
        main.reset();
    }

    EstimateEditor& window = open(2);
    const QString before = headerValue(window.key(), fld::fZenSei);
    ui.answer(ui::MsgResult::Ok);
    ui.dialogs().on(u"FrSeikyu"_s, [&](QDialog& dialog) {
        dialog.show();
        auto* previous = dialog.findChild<QLineEdit*>(u"DbZenSei"_s);
        previous->setFocus();
        previous->selectAll();
        QTest::keyClicks(previous, u"1000000000000000"_s);
        QTest::keyClick(previous, Qt::Key_Tab);
        dialog.findChild<QPushButton*>(u"Button2"_s)->click(); // OK
        return dialog.result();
    });
    const std::size_t shown = ui.messages().size();
    showPage(window, "Tbs1");
    window.findChild<QPushButton*>(u"BtSei"_s)->click();
    ASSERT_EQ(ui.messages().size(), shown + 1);
    EXPECT_EQ(ui.messages().back().text,
        u"\r\n1000000000000000 は項目 '前月請求額' に適した値ではありません。"
        u"-922337203685477.5 から 922337203685477.5 の範囲が許されます"_s);
    EXPECT_EQ(headerValue(window.key(), fld::fZenSei), before);
}

} // namespace
} // namespace rova::editor::test
