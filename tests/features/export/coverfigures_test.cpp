// The header's three figures (税抜金額, 消費税, 税込金額) every output writes or shows, for an
// estimate opened in each tax mode, are those of model::taxFiguresOf: the text exports and the
// mail body, the print's cover, the two workbooks, 金額表示, the invoice details and the title
// list. The material-totals export states the net amount its own rows sum to instead.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../reports/pagecolumns.h"
#include "../reports/reportlayoutfixture.h"
#include "text/estimatetextfixture.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/amounts/amountsummarydialog.h"
#include "features/export/text/estimateexportreader.h"
#include "features/export/text/estimatefieldsworkbook.h"
#include "features/export/text/estimatehtmlwriter.h"
#include "features/export/text/estimatetextexport.h"
#include "features/export/text/estimatetextwriter.h"
#include "features/export/totals/materialtotalsitems.h"
#include "features/export/workbook/estimateworkbookexport.h"
#include "features/export/workbook/estimateworkbookwriter.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "formats/reportlayoutencoder.h"
#include "model/figuretext.h"
#include "model/schema/tablenames.h"
#include "model/taxfigures.h"
#include "model/totalsgrid.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "platform/text/numberformat.h"
#include "support/filebytes.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

using exports::EstimateExportKind;

/// An estimate of tax mode `mode` at 10 %, truncating the tax, whose figures differ by each
/// mode's formula: its tax-included amount is not its amount raised by the rate (the
/// tax-included prices are truncated), and in tax mode 2 its tax line taxes the first line
/// alone.
formats::EstimateContent estimateInTaxMode(int mode)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, QString::number(mode));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, u"2"_s);
    content.header.set(fld::fPHyo, u"2"_s); // an invoice, so that its details can be shown
    content.workItems = {testWorkItem(0)};
    content.lines = {testLine(0, 1, 5001, "50", "17501.5"), testLine(0, 2, 5002, "1", "1000.5")};
    content.lines[0].set(fld::fSouTan, 19251.6);
    content.lines[1].set(fld::fSouTan, 1100.5);
    for (formats::Row& line : content.lines)
        line.set(fld::fHinsyu, qint64(1101)); // counted by the material totals
    if (mode == 2) {
        formats::Row tax = testLine(0, 3, 91002, "1", "0", 4);
        tax.set(fld::fGSu, u"1"_s);
        content.lines.push_back(tax);
    }
    return content;
}

/// An estimate of tax mode `mode` at 10 %, rounding half up, whose figures have fourteen or
/// fifteen digits: an amount of 68,722,784,341,731 by the unit prices in tax modes 1 and 2,
/// 7,000 × 9,817,540,620 and 1,731 (in tax mode 2 1,574 and its tax of 157 by a tax line); a
/// total of 790,123,457,122,555 by the tax-included prices in tax mode 3, 80,000 ×
/// 9,876,543,202 and 962,555.
formats::EstimateContent estimateOfWideFigures(int mode)
{
    formats::EstimateContent content = estimateInTaxMode(mode);
    content.header.set(fld::fZHasu, u"1"_s);
    const bool included = mode == 3;
    content.lines[0]
        = testLine(0, 1, 5001, included ? "80000" : "7000", included ? "0" : "9817540620");
    content.lines[1] = testLine(0, 2, 5002, "1", included ? "0" : mode == 2 ? "1574" : "1731");
    content.lines[0].set(fld::fSouTan, included ? 9876543202.0 : 0.0);
    content.lines[1].set(fld::fSouTan, included ? 962555.0 : 0.0);
    for (std::size_t i = 0; i < 2; ++i)
        content.lines[i].set(fld::fHinsyu, qint64(1101));
    if (mode == 2) { // the tax line taxes the second line
        content.lines[2].set(fld::fMSu, u"2"_s);
        content.lines[2].set(fld::fGSu, u"2"_s);
    }
    return content;
}

/// Figures as whole numbers: 税抜金額, 消費税 and 税込金額 in this order, unless said otherwise.
using Wholes = std::vector<qint64>;

Wholes wholesOf(std::initializer_list<double> values)
{
    Wholes wholes;
    for (double value : values)
        wholes.push_back(qint64(value));
    return wholes;
}

Wholes wholesOf(const model::TaxFigures& f)
{
    return wholesOf({f.withoutTax.toDouble(), f.tax.toDouble(), f.withTax.toDouble()});
}

Wholes ascending(Wholes wholes)
{
    std::sort(wholes.begin(), wholes.end());
    return wholes;
}

/// The numbers of cells of a sheet, in the order given (-1 for one that holds none).
Wholes cellWholes(const sheet::Worksheet& sheet, std::initializer_list<const char*> cells)
{
    Wholes wholes;
    for (const char* cell : cells)
        wholes.push_back(qint64(sheet.cell(QString::fromLatin1(cell)).number().value_or(-1)));
    return wholes;
}

/// The whole numbers a page prints (the digits of every text starting with `prefix` that holds
/// one), from left to right.
Wholes printedWholes(const print::RecordedPage& page, const QString& prefix = {})
{
    using Kind = print::CanvasOperation::Kind;
    std::vector<std::pair<int, qint64>> placed;
    for (const print::CanvasOperation& op : page.operations) {
        if ((op.kind != Kind::Text && op.kind != Kind::TextInRect) || !op.text.startsWith(prefix))
            continue;
        QString digits = op.text;
        digits.remove(QRegularExpression(u"[^0-9]"_s));
        if (!digits.isEmpty())
            placed.emplace_back(
                op.kind == Kind::Text ? op.from.x() : op.rect.left, digits.toLongLong());
    }
    std::stable_sort(placed.begin(), placed.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    Wholes wholes;
    for (const auto& [x, value] : placed)
        wholes.push_back(value);
    return wholes;
}

/// The tab and CSV exports of `data` state its net, tax and total as `plain` (their lines 3-5).
void expectTextExportsState(const exports::EstimateExportData& data, const QStringList& plain)
{
    for (const auto& [kind, separator] :
        {std::pair{EstimateExportKind::Tab, u'\t'}, std::pair{EstimateExportKind::Csv, u','}}) {
        const QStringList lines = text::fromCp932(
            exports::estimateText(data, exports::test::choices(kind), {}, separator))
                                      .split(u"\r\n"_s);
        EXPECT_EQ(lines.mid(2, 3), plain) << int(kind);
    }
}

class CoverFiguresTest : public MainWindowTest {
protected:
    /// The estimate `mode` opened in a window: its figures by model::taxFiguresOf.
    std::pair<EstimateEditor*, model::TaxFigures> open(shell::MainWindow& main, int mode)
    {
        EstimateEditor& window = openSettled(
            main, writeEstimate(QStringLiteral("税%1.qi6").arg(mode), estimateInTaxMode(mode)));
        model::HeaderTaxFields fields = model::headerTaxFieldsOf(window.document().header());
        const std::optional<model::TaxFigures> figures = model::taxFiguresOf(fields);
        EXPECT_TRUE(figures);
        const Wholes expected = wholesOf(figures.value_or(model::TaxFigures{}));
        for (const int other : {1, 2, 3}) {
            fields.taxMode = model::TaxMode(other);
            if (other != mode)
                EXPECT_NE(wholesOf(*model::taxFiguresOf(fields)), expected)
                    << "the figures of tax mode " << other << " must differ";
        }
        return {&window, figures.value_or(model::TaxFigures{})};
    }

    /// The material totals of the window's estimate exported as CSV; the lines of the file.
    QStringList materialTotalsCsv(EstimateEditor& window)
    {
        ui.dialogs().on(u"FrmJyou"_s, [](QDialog&) { return int(QDialog::Accepted); });
        showPage(window, "Tbs4");
        const QString file = temp.file(u"集計"_s + window.key());
        ui.dialogs().on(u"FrmExp3"_s, [&](QDialog& dialog) {
            dialog.show();
            dialog.findChild<QWidget*>(u"rKind"_s)
                ->findChildren<QRadioButton*>()
                .at(int(EstimateExportKind::Csv))
                ->click();
            ui.dialogs().answerFile(u"SaveDialog"_s, file);
            dialog.findChild<QPushButton*>(u"BtnOk"_s)->click();
            dialog.reject();
            return dialog.result();
        });
        window.findChild<QPushButton*>(u"BtnTxt1"_s)->click();
        return text::fromCp932(rova::test::readFile(file + u".csv"_s)).split(u"\r\n"_s);
    }

    /// The place of 税抜金額 among the material-totals export's header items.
    static int materialTotalsNetPlace()
    {
        const auto& items = exports::totalsHeaderSourceItems();
        const auto netItem = std::find_if(items.begin(), items.end(),
            [](const exports::ExportItem& item) { return item.field == QLatin1String(fld::fKin); });
        return int(netItem - items.begin());
    }

    /// The estimate printed on a cover layout holding print items 11 to 13 alone.
    Wholes printedCover(const QString& key)
    {
        formats::ReportLayout layout = reports::test::layoutOf('1', 0, 20);
        for (int code : {11, 12, 13})
            layout.itemLabels.push_back(reports::test::itemLabelOf(
                reports::test::placeOf(1, 1, 300 * (code - 10), 0, 280), code, 1));
        const QString path = QFileInfo(estimatesFolder(), u"cover.rp5"_s).filePath();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formats::encodeReportLayout(layout));
        file.close();
        reports::ReportPrintRequest request;
        request.estimateKey = key;
        request.layoutPath = path;
        std::vector<print::RecordedPage> pages;
        reports::runEstimateReport(
            *dbm, request, std::make_unique<reports::test::KeptPages>(pages));
        return pages.empty() ? Wholes{} : printedWholes(pages.front());
    }

    /// The three figures on the estimate workbook's cover (C9 to C11).
    Wholes workbookCover(const QString& key)
    {
        exports::ExcelExportOptions options;
        const sheet::Workbook book = exports::writeEstimateWorkbook(
            exports::readEstimateWorkbookData(*dbm, key), options, true);
        return cellWholes(book.sheet(0), {"C9", "C10", "C11"});
    }

    /// The three figures on the estimate workbook's cover as the cells hold them.
    std::vector<double> workbookCoverNumbers(const QString& key)
    {
        exports::ExcelExportOptions options;
        const sheet::Workbook book = exports::writeEstimateWorkbook(
            exports::readEstimateWorkbookData(*dbm, key), options, true);
        std::vector<double> numbers;
        for (const char* cell : {"C9", "C10", "C11"})
            numbers.push_back(book.sheet(0).cell(QString::fromLatin1(cell)).number().value_or(-1));
        return numbers;
    }

    static std::vector<double> doublesOf(const Wholes& wholes)
    {
        return std::vector<double>(wholes.begin(), wholes.end());
    }

    /// The values of 税抜金額, 消費税 and 税込金額 on the field workbook's sheet 件名.
    Wholes fieldsWorkbook(const exports::EstimateExportData& data)
    {
        const sheet::Workbook book = exports::estimateFieldsWorkbook(
            data, exports::test::choices(EstimateExportKind::Fields), {});
        return cellWholes(book.sheet(0), {"B3", "B4", "B5"});
    }

    /// 見積金額, 消費税 and 税込金額 of 金額表示, opened from the window's 見積書 menu.
    Wholes amountSummary(EstimateEditor& window)
    {
        QList<QPair<QString, QString>> rows;
        ui.dialogs().on(u"FrmKinH"_s, [&](QDialog& dialog) {
            rows = static_cast<AmountSummaryDialog&>(dialog).rows();
            dialog.findChild<QPushButton*>(u"BtClose"_s)->click();
            return dialog.result();
        });
        emit window.findChild<QMenu*>(u"MnMitumori"_s)->aboutToShow();
        window.findChild<QAction*>(u"K6"_s)->trigger();
        if (rows.size() < 13)
            return {};
        return wholesOf(
            {wholeShown(rows[0].second), wholeShown(rows[11].second), wholeShown(rows[12].second)});
    }

    /// 当月売上額 and 消費税 of the invoice details behind 請求項目.
    Wholes invoiceDetails(EstimateEditor& window)
    {
        double sales = 0;
        double tax = 0;
        ui.dialogs().on(u"FrSeikyu"_s, [&](QDialog& dialog) {
            sales = wholeShown(dialog.findChild<QLineEdit*>(u"EdKin"_s)->text());
            tax = wholeShown(dialog.findChild<QLineEdit*>(u"EdZei"_s)->text());
            dialog.findChild<QPushButton*>(u"Button1"_s)->click();
            return dialog.result();
        });
        showPage(window, "Tbs1");
        window.findChild<QPushButton*>(u"BtSei"_s)->click();
        return wholesOf({sales, tax});
    }

    /// The title list's foot of the saved estimate file `path` alone (its yen amounts).
    Wholes titleList(const QString& path)
    {
        const auto pages = reports::test::titleListOf(*dbm, path, estimatesFolder());
        return pages.empty() ? Wholes{}
                             : ascending(printedWholes(pages.front(), QString(QChar(0x00A5))));
    }

    static double wholeShown(QString text) { return text.remove(u',').toDouble(); }

    rova::test::UiScript ui;
};

TEST_F(CoverFiguresTest, EveryTextOutputWritesTheFiguresOfTheTaxMode)
{
    const auto main = showMain();
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        const auto [window, figures] = open(*main, mode);
        if (mode == 3) {
            EXPECT_NE(figures.tax.toText(), u"0"_s);
        }
        const QStringList plain{
            figures.withoutTax.toText(), figures.tax.toText(), figures.withTax.toText()};
        const exports::EstimateExportData data
            = exports::readEstimateExportData(*dbm, window->key());

        expectTextExportsState(data, plain);
        const QStringList body = exports::estimateMailBody(
            *dbm, window->key(), exports::test::choices(EstimateExportKind::Csv), {});
        EXPECT_EQ(body.mid(2, 3), plain) << "mail body";
        const QString page = text::fromCp932(
            exports::estimateHtml(data, exports::test::choices(EstimateExportKind::Html), {}));
        for (const model::Currency& figure : {figures.withoutTax, figures.tax, figures.withTax})
            EXPECT_TRUE(page.contains(text::FormatFloat(u",0"_s, figure.toDouble())))
                << figure.toText().toStdString();
        window->document().setModified(false);
    }
}

TEST_F(CoverFiguresTest, EveryPrintAndWindowShowsTheFiguresOfTheTaxMode)
{
    const auto main = showMain();
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        const auto [window, figures] = open(*main, mode);
        const Wholes expected = wholesOf(figures);
        const QString key = window->key();
        EXPECT_EQ(printedCover(key), expected) << "print";
        EXPECT_EQ(workbookCover(key), expected) << "estimate workbook";
        EXPECT_EQ(fieldsWorkbook(exports::readEstimateExportData(*dbm, key)), expected)
            << "field workbook";
        EXPECT_EQ(amountSummary(*window), expected) << "金額表示";
        EXPECT_EQ(invoiceDetails(*window), Wholes(expected.begin(), expected.begin() + 2))
            << "invoice details";
        window->findChild<QAction*>(u"Save1"_s)->trigger();
        EXPECT_FALSE(window->document().isModified());
        // The title list's foot, whose places the layout decides, is compared as a set.
        EXPECT_EQ(titleList(window->document().filePath()), ascending(expected)) << "title list";
        window->document().setModified(false);
    }
}

// Figures of fourteen and fifteen digits, in every tax mode, are written to the yen by every
// output: exactly the figures of the tax mode's rule, never a fraction of a yen nor one yen off.
TEST_F(CoverFiguresTest, EveryOutputWritesWideFiguresToTheYen)
{
    const auto main = showMain();
    const struct {
        int mode;
        Wholes figures; // 税抜金額, 消費税, 税込金額
        qint64 linesNet; // what the lines' own net amounts sum to
    } cases[] = {
        {1, {68722784341731, 6872278434173, 75595062775904}, 68722784341731},
        {2, {68722784341574, 157, 68722784341731}, 68722784341574},
        {3, {718294051929595, 71829405192960, 790123457122555}, 718294051931050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EstimateEditor& window = openSettled(*main,
            writeEstimate(QStringLiteral("広%1.qi6").arg(c.mode), estimateOfWideFigures(c.mode)));
        const QString key = window.key();
        QStringList plain;
        for (const qint64 figure : c.figures)
            plain << QString::number(figure);
        const exports::EstimateExportData data = exports::readEstimateExportData(*dbm, key);
        expectTextExportsState(data, plain);
        EXPECT_EQ(exports::estimateMailBody(
                      *dbm, key, exports::test::choices(EstimateExportKind::Csv), {})
                      .mid(2, 3),
            plain)
            << "mail body";
        const QString page = text::fromCp932(
            exports::estimateHtml(data, exports::test::choices(EstimateExportKind::Html), {}));
        for (const qint64 figure : c.figures)
            EXPECT_TRUE(page.contains(
                u"<td>"_s + model::groupedDigits(QString::number(figure)) + u"</td>"_s))
                << figure;
        EXPECT_EQ(printedCover(key), c.figures) << "print";
        EXPECT_EQ(workbookCoverNumbers(key), doublesOf(c.figures)) << "estimate workbook";
        EXPECT_EQ(fieldsWorkbook(data), c.figures) << "field workbook";
        EXPECT_EQ(amountSummary(window), c.figures) << "金額表示";
        EXPECT_EQ(
            materialTotalsCsv(window).value(materialTotalsNetPlace()), QString::number(c.linesNet))
            << "material totals";
        window.findChild<QAction*>(u"Save1"_s)->trigger();
        EXPECT_EQ(titleList(window.document().filePath()), ascending(c.figures)) << "title list";
        window.document().setModified(false);
    }
}

// In tax mode 3 the lines' own net amounts, which the material totals sum, differ from the net
// of the total with tax by the roundings: the material-totals export's 税抜金額 is the amount of
// its own 合計 row and of the page's total, fKin − fZei.
TEST_F(CoverFiguresTest, TheMaterialTotalsExportStatesTheNetAmountOfItsRows)
{
    const auto main = showMain();
    const auto [window, figures] = open(*main, 3);
    const QStringList lines = materialTotalsCsv(*window);

    const QString total = window->materialTotalsRows().back().value(model::TotalsAmount);
    EXPECT_EQ(textOf(*window, "LKin2"), total);
    const auto& items = exports::totalsHeaderSourceItems();
    const auto netItem = std::find_if(items.begin(), items.end(),
        [](const exports::ExportItem& item) { return item.field == QLatin1String(fld::fKin); });
    ASSERT_NE(netItem, items.end());
    EXPECT_EQ(lines.value(int(netItem - items.begin())), QString(total).remove(u',')) << "税抜金額";
    EXPECT_NE(figures.withoutTax.toText(), QString(total).remove(u','))
        << "the estimate must show the two nets apart";
    window->document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
