/*
 * Shows a modal dialog with a pie of the given slices and, below it, a one-bar percent strip of
 * materials against expenses, under a tool bar. The constructor builds the tool bar, the pie and
 * the strip in that order; buildPie sets slices_ and pie_, which the tool bar's handlers use
 * afterwards. Each handler flips one flag through toggle and applies it to the pie chart. The
 * pie's size is recomputed by pieSizeForMarks whenever the plot area changes or the labels are
 * switched, so the labels keep room beside it.
 */
#include "features/editor/materials/materialtotalschart.h"

#include "controls/formbuilder.h"
#include "controls/hiddenwhile.h"
#include "controls/programprinter.h"
#include "features/editor/materials/chartprint.h"
#include "platform/text/numberformat.h"
#include "platform/ui/modalrunner.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHorizontalPercentBarSeries>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace rova::editor {

namespace {

const QString kTitle = QStringLiteral("金額集計グラフ");

QString sliceLabel(const QString& name, double percentage)
{
    // percentage is a fraction from 0 to 1, so 0.253 is shown as 25.3 %.
    return name + u' ' + text::FormatFloat(QStringLiteral("##0.# %"), percentage * 100);
}

/// The pie's share of the plot area at which every mark still fits beside it, at most the usual
/// 70 %. A mark's arm leaves the pie's edge at the middle of its slice and goes on outwards by a
/// part of the radius; the mark's text then reaches sideways by its width, the more so the
/// nearer the slice lies to three or nine o'clock.
qreal pieSizeForMarks(const QPieSeries& slices, const QRectF& plot)
{
    constexpr qreal kUsualSize = 0.7;
    constexpr qreal kSmallest = 0.2;
    constexpr qreal kGap = 8;
    const QList<QPieSlice*> all = slices.slices();
    const qreal side = std::min(plot.width(), plot.height());
    // Only the first slice is checked, because setLabelsVisible switches all the slices together.
    if (all.isEmpty() || side <= 0 || !all.first()->isLabelVisible())
        return kUsualSize;
    qreal radius = side / 2 * kUsualSize;
    for (const QPieSlice* slice : all) {
        // The angles run in degrees clockwise from twelve o'clock. The sine of the middle angle is
        // therefore the slice's sideways part: 1 at three o'clock and 0 at twelve or six.
        const qreal middle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
        const qreal across = std::abs(std::sin(middle)) * (1 + slice->labelArmLengthFactor());
        const qreal width
            = QFontMetricsF(slice->labelFont()).horizontalAdvance(slice->label()) + kGap;
        if (across > 0)
            radius = std::min(radius, (plot.width() / 2 - width) / across);
    }
    // A label wider than half the plot makes the radius negative, and the clamp then holds the
    // size at 0.2.
    return std::clamp(2 * radius / side, kSmallest, kUsualSize);
}

} // namespace

MaterialTotalsChart::MaterialTotalsChart(
    const MaterialTotalsChartData& data, controls::ProgramPrinter* printer, QWidget* owner)
    : QDialog(owner)
    , printer_(printer)
{
    const controls::FormBuilder form(this, "FrmChr", QStringLiteral("グラフ表示"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    // The pie takes all spare height, because the strip has a fixed height.
    layout->addWidget(buildPie(data), 1);
    layout->addWidget(buildBar(data));
    resize(640, 560);
}

void MaterialTotalsChart::showChart(
    const MaterialTotalsChartData& data, controls::ProgramPrinter* printer, QWidget* owner)
{
    // The dialog lives on the stack until ModalRunner::run returns.
    MaterialTotalsChart chart(data, printer, owner);
    ui::ModalRunner::run(chart);
}

QWidget* MaterialTotalsChart::buildToolBar()
{
    auto* bar = controls::named(new QWidget(this), "ToolBar1");
    const controls::FormBuilder form(bar);
    QPushButton* view = form.button("b3D", QStringLiteral("2D(&D)"));
    QPushButton* title = form.button("bTitle", QStringLiteral("ﾀｲﾄﾙ無し(&T)"));
    QPushButton* legend = form.button("bLegend", QStringLiteral("凡例無し(&H)"));
    QPushButton* marks = form.button("bMark", QStringLiteral("ﾏｰｶｰ無し(&M)"));
    // Each caption names what the next click does. shadowed_ starts true with the caption 2D, and
    // toggle flips the flag and the caption together.
    form.onClicked(view, [this, view] {
        toggle(view, QStringLiteral("2D(&D)"), QStringLiteral("3D(&D)"), shadowed_);
        pie_->chart()->setDropShadowEnabled(shadowed_);
    });
    form.onClicked(title, [this, title] {
        toggle(title, QStringLiteral("ﾀｲﾄﾙ無し(&T)"), QStringLiteral("ﾀｲﾄﾙ有り(&T)"), titled_);
        pie_->chart()->setTitle(titled_ ? kTitle : QString());
    });
    form.onClicked(legend, [this, legend] {
        toggle(legend, QStringLiteral("凡例無し(&H)"), QStringLiteral("凡例有り(&H)"), legendShown_);
        pie_->chart()->legend()->setVisible(legendShown_);
    });
    form.onClicked(marks, [this, marks] {
        toggle(marks, QStringLiteral("ﾏｰｶｰ無し(&M)"), QStringLiteral("ﾏｰｶｰ有り(&M)"), marksShown_);
        slices_->setLabelsVisible(marksShown_);
        // Showing or hiding the labels changes the room they need; with the labels hidden the pie
        // returns to its usual size.
        slices_->setPieSize(pieSizeForMarks(*slices_, pie_->chart()->plotArea()));
    });
    QPushButton* print
        = form.button("bPrint", QStringLiteral("印刷(&P)..."), [this] { bPrintClick(); });
    // The button is disabled without a printer, so bPrintClick is never reached with a null
    // printer_.
    print->setEnabled(printer_ != nullptr);
    QPushButton* close = form.button("bClose", QStringLiteral("閉じる(&C)"), [this] { reject(); });
    auto* layout = form.row({view, title,
        form.button("Button1", QStringLiteral("凡例位置(&I)"), [this] { moveLegend(); }), legend,
        marks, print, form.button("bCopy", QStringLiteral("ｺﾋﾟｰ(&B)"), [this] { copyPie(); }),
        close, controls::stretch});
    layout->setContentsMargins(0, 0, 0, 0);
    bar->setLayout(layout);
    return bar;
}

QChartView* MaterialTotalsChart::buildPie(const MaterialTotalsChartData& data)
{
    slices_ = new QPieSeries;
    slices_->setObjectName(QStringLiteral("Series1"));
    for (const auto& [name, value] : data.slices)
        slices_->append(name, value);
    // Labels are set only after every slice is appended, because each percentage depends on the
    // total of all slices.
    for (QPieSlice* slice : slices_->slices())
        slice->setLabel(sliceLabel(slice->label(), slice->percentage()));
    slices_->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->setTitle(kTitle);
    chart->addSeries(slices_);
    chart->setDropShadowEnabled(shadowed_);
    chart->legend()->setAlignment(Qt::AlignRight);
    // The marks beside the pie show whole whatever room the title and the legend leave.
    connect(chart, &QChart::plotAreaChanged, this,
        [this](const QRectF& plot) { slices_->setPieSize(pieSizeForMarks(*slices_, plot)); });
    pie_ = controls::named(new QChartView(chart, this), "Chart1");
    pie_->setRenderHint(QPainter::Antialiasing);
    return pie_;
}

QChartView* MaterialTotalsChart::buildBar(const MaterialTotalsChartData& data)
{
    auto* materials = new QBarSet(data.materialLabel);
    materials->setObjectName(QStringLiteral("Series2"));
    materials->append(data.materials);
    materials->setColor(Qt::red);
    auto* expenses = new QBarSet(data.expenseLabel);
    expenses->setObjectName(QStringLiteral("Series3"));
    // A percent series draws each set as its share of their sum, so the strip compares materials
    // with the total less materials.
    expenses->append(data.total - data.materials);
    expenses->setColor(Qt::green);
    auto* shares = new QHorizontalPercentBarSeries;
    shares->append(materials);
    shares->append(expenses);
    // Width 1 fills the whole category, so the strip spans the full height of the chart.
    shares->setBarWidth(1);
    auto* chart = new QChart;
    chart->addSeries(shares);
    // The shares' texts stand beside the strip.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins({0, 0, 0, 0});
    auto* view = controls::named(new QChartView(chart, this), "Chart2");
    view->setFixedHeight(70);
    return view;
}

void MaterialTotalsChart::toggle(
    QPushButton* button, const QString& on, const QString& off, bool& state)
{
    state = !state;
    button->setText(state ? on : off);
}

// 凡例位置: the legend goes to the next side, left, right, top, bottom and left again.
void MaterialTotalsChart::moveLegend()
{
    static constexpr Qt::Alignment kSides[]
        = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom};
    // legendSide_ starts at 1, matching the right alignment buildPie sets, so the first click
    // moves the legend to the top.
    legendSide_ = (legendSide_ + 1) % 4;
    pie_->chart()->legend()->setAlignment(kSides[legendSide_]);
}

// 印刷: the window hides while the printer is chosen and the pie prints over a whole page.
void MaterialTotalsChart::bPrintClick()
{
    const controls::HiddenWhile hidden(*this);
    printer_->reset();
    // The printer is reset before its dialog, and the page prints only when that dialog returns
    // true.
    if (printer_->ShowPrinterDialog())
        printChartPage(*pie_->chart(), *printer_, this, kTitle);
}

// ｺﾋﾟｰ: the pie as a picture on white.
void MaterialTotalsChart::copyPie()
{
    QImage image(pie_->size(), QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so the image is filled white before the view paints
    // on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    pie_->render(&painter);
    // The painter is ended before the image is handed to the clipboard.
    painter.end();
    QApplication::clipboard()->setImage(image);
}

} // namespace rova::editor
