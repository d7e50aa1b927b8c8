// The chart window's 印刷(&P)...: the window hides while the printer is chosen, the pie prints
// as one page over the whole paper, and the window comes back whatever the answer.
#include "controls/programprinter.h"
#include "features/editor/materials/materialtotalschart.h"
#include "platform/print/imagepagesink.h"
#include "support/fakeprinters.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

MaterialTotalsChartData chartData()
{
    MaterialTotalsChartData data;
    data.slices = {{u"鋼材"_s, 301}, {u"木材"_s, 500}, {u"労務費"_s, 200}};
    data.materials = 801;
    data.total = 1001;
    data.materialLabel = u"材料費　80%"_s;
    data.expenseLabel = u"経費　20%"_s;
    return data;
}

class ChartPrintTest : public ::testing::Test {
protected:
    /// Clicks 印刷 with the printer dialog answered by `answer` (noting whether the chart
    /// was hidden meanwhile and the page range and copies it started on).
    void clickPrint(MaterialTotalsChart& chart, int answer)
    {
        ui.dialogs().on("PrtDlg1", [&, answer](QDialog& d) {
            hiddenMeanwhile = !chart.isVisible();
            copiesShown = d.findChild<QSpinBox*>(u"EdCopies"_s)->value();
            toPageShown = d.findChild<QSpinBox*>(u"EdToPage"_s)->value();
            d.findChild<QComboBox*>(u"CbPrinter"_s)->setCurrentText(u"Office"_s);
            return answer;
        });
        auto* print = chart.findChild<QPushButton*>(u"bPrint"_s);
        ASSERT_TRUE(print->isEnabled());
        print->click();
    }

    rova::test::FakePrinters printers{{u"Office"_s}};
    rova::test::TempDir temp;
    rova::test::UiScript ui;
    controls::ProgramPrinter printer;
    bool hiddenMeanwhile = false;
    int copiesShown = 0;
    int toPageShown = -1;
};

} // namespace

TEST_F(ChartPrintTest, PrintsThePieAsOnePageOverTheWholePaper)
{
    const QString pages = temp.file(u"chart"_s);
    printers.sinkFor = [&pages](const QString&, int) {
        return std::make_unique<print::ImagePageSink>(pages, 100);
    };
    MaterialTotalsChart chart(chartData(), &printer, nullptr);
    chart.show();
    // Copies and a page range left in the print dialog: 印刷 starts on pages 0 to 0, one copy.
    ui.dialogs().on("PrtDlg1", [](QDialog& d) {
        d.findChild<QSpinBox*>(u"EdCopies"_s)->setValue(3);
        d.findChild<QSpinBox*>(u"EdToPage"_s)->setValue(2);
        return int(QDialog::Accepted);
    });
    printer.ShowPrinterDialog();

    clickPrint(chart, QDialog::Accepted);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(copiesShown, 1);
    EXPECT_EQ(toPageShown, 0);
    EXPECT_TRUE(chart.isVisible()) << "the window comes back";
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].printer, u"Office"_s);

    const QImage page(pages + u"-001.png"_s);
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(QFile::exists(pages + u"-002.png"_s)) << "one page";
    EXPECT_LT(page.width(), page.height()) << "the printer's paper, upright";
    // The chart reaches from the paper's left edge to its right one.
    const QImage row = page.copy(0, page.height() / 2, page.width(), 1);
    int first = page.width();
    int last = -1;
    for (int x = 0; x < row.width(); ++x)
        if (row.pixelColor(x, 0) != Qt::white) {
            first = std::min(first, x);
            last = x;
        }
    EXPECT_LT(first, page.width() / 4);
    EXPECT_GT(last, page.width() / 2);
    rova::test::screenshotIfAsked(page, u"material-totals-chart-print"_s);
}

TEST_F(ChartPrintTest, CancelPrintsNothingAndTheWindowComesBack)
{
    MaterialTotalsChart chart(chartData(), &printer, nullptr);
    chart.show();
    clickPrint(chart, QDialog::Rejected);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(chart.isVisible());
    EXPECT_TRUE(printers.jobs().empty());

    MaterialTotalsChart withoutPrinter(chartData(), nullptr, nullptr);
    EXPECT_FALSE(withoutPrinter.findChild<QPushButton*>(u"bPrint"_s)->isEnabled());
}

} // namespace rova::editor::test
