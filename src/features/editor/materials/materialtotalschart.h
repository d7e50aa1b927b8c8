#pragma once

#include "features/editor/materials/materialtotalschartdata.h"

#include <QDialog>

class QPushButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QPieSeries;
QT_END_NAMESPACE

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::editor {

/// TFrmChr (グラフ表示): the pie "金額集計グラフ" of the material kind groups and the expense
/// cost classes (Chart1), and below it the strip of the material and expense shares (Chart2);
/// the tool bar switches the shadowed view, the title, the legend's side, the legend and the
/// slice labels, prints the pie on the program's printer (`printer`; without one 印刷 is
/// disabled) and copies it to the clipboard. It reads the totals once.
class MaterialTotalsChart : public QDialog {
    Q_OBJECT
public:
    MaterialTotalsChart(
        const MaterialTotalsChartData& data, controls::ProgramPrinter* printer, QWidget* owner);

    /// Shows the chart modally (the page's ｸﾞﾗﾌ...).
    static void showChart(
        const MaterialTotalsChartData& data, controls::ProgramPrinter* printer, QWidget* owner);

private:
    QWidget* buildToolBar();
    QChartView* buildPie(const MaterialTotalsChartData& data);
    QChartView* buildBar(const MaterialTotalsChartData& data);
    void toggle(QPushButton* button, const QString& on, const QString& off, bool& state);
    void moveLegend();
    void bPrintClick();
    void copyPie();

    controls::ProgramPrinter* printer_;
    QChartView* pie_ = nullptr;
    QPieSeries* slices_ = nullptr;
    bool shadowed_ = true;
    bool titled_ = true;
    bool legendShown_ = true;
    bool marksShown_ = true;
    int legendSide_ = 1; ///< 0 left, 1 right, 2 top, 3 bottom
};

} // namespace rova::editor
