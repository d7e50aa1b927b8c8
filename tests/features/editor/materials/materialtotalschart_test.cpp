// The chart window of the material totals as it shows: the pie's marks whole beside it.
#include "features/editor/materials/materialtotalschart.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

/// The chart laid out as it shows, its marks placed (and cut short where they have no room).
void laidOut(QChartView& pie)
{
    QCoreApplication::processEvents();
    pie.grab(); // painted as on the screen
}

/// The marks of the pie's slices that the chart does not show whole.
QStringList cutMarks(const QChartView& pie)
{
    QStringList shown;
    for (QGraphicsItem* item : pie.scene()->items())
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            text && !pie.chart()->legend()->isAncestorOf(text))
            shown << text->toPlainText();
    QStringList cut;
    const auto* slices = qobject_cast<const QPieSeries*>(pie.chart()->series().value(0));
    for (const QPieSlice* slice : slices->slices())
        if (!shown.contains(slice->label()))
            cut << slice->label();
    return cut;
}

// Long names on both sides of the pie show whole wherever 凡例位置 puts the legend.
TEST(MaterialTotalsChartTest, ThePiesMarksShowWholeWhereverTheLegendStands)
{
    MaterialTotalsChartData data;
    data.slices
        = {{u"鉄骨・鋼材類"_s, 3000}, {u"木材・合板類"_s, 2500}, {u"コンクリート二次製品"_s, 500},
            {u"労務費"_s, 2000}, {u"諸経費"_s, 1000}, {u"その他１"_s, 800}, {u"その他"_s, 200}};
    data.materials = 6000;
    data.total = 10000;
    data.materialLabel = u"材料費　60%"_s;
    data.expenseLabel = u"経費　40%"_s;
    MaterialTotalsChart chart(data, nullptr, nullptr);
    chart.show();
    auto& pie = *chart.findChild<QChartView*>(u"Chart1"_s);
    for (const char* side : {"right", "top", "bottom", "left"}) {
        SCOPED_TRACE(side);
        laidOut(pie);
        EXPECT_EQ(cutMarks(pie).join(u", ").toStdString(), "");
        chart.findChild<QPushButton*>(u"Button1"_s)->click(); // 凡例位置: the next side
    }
    rova::test::screenshotIfAsked(chart, u"material-totals-chart-marks"_s);
}

} // namespace
} // namespace rova::editor::test
