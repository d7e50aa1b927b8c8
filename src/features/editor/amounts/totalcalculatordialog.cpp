/*
 * Builds the total calculator: one of thirteen work-item totals times a typed percentage. The
 * totals are computed once in the constructor. Choosing a total or typing the percentage
 * recomputes; compute shows the chosen total in the read-only box and passes it, with the
 * percentage, to the base calculator's product.
 */
#include "features/editor/amounts/totalcalculatordialog.h"

#include "controls/formbuilder.h"
#include "features/editor/amounts/calculatorkeyfilter.h"
#include "features/editor/amounts/calculatorsums.h"
#include "model/largestfigures.h"
#include "model/rounding.h"
#include "platform/text/numberformat.h"
#include "platform/ui/figurebox.h"
#include "platform/ui/figurelabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Grouped, with up to three decimals.
const QString SumFormat = QStringLiteral("#,##0.###");
/// The sums of a work item's amounts and the result shown whole wherever they lie in the money
/// range (a top level of fifteen digits); the result keeps the decimal of a unit price.
const QString WidestSum = model::largestMoneyFigure();
const QString WidestResult = model::largestMoneyFigure(1);
constexpr int PercentLength = 5;

// The order must match SumWorkItemTotals: for each side, its total and then five classes, and last
// the list price. That makes 6 + 6 + 1 = 13 entries, so index 6 is 原価計.
QStringList choices(const std::array<QString, 2>& otherNames)
{
    QStringList list;
    for (const char* sideText : {"見積", "原価"}) {
        const QString side = QString::fromUtf8(sideText);
        list << side + QStringLiteral("計");
        for (const QString& name : {QStringLiteral("材料計"), QStringLiteral("労務費"),
                 QStringLiteral("諸経費"), otherNames[0], otherNames[1]})
            list << name + QStringLiteral("（") + side + QStringLiteral("）");
    }
    list << QStringLiteral("定価金額計");
    return list;
}

} // namespace

TotalCalculatorDialog::TotalCalculatorDialog(const std::vector<model::LineRow>& lines,
    int currentLine, const std::array<QString, 2>& otherNames,
    const model::EstimateContext& context, QWidget* owner)
    : CalculatorDialog(context, owner)
    , sums_(SumWorkItemTotals(lines, currentLine))
{
    build(otherNames);
    // Computing once at construction shows the first total before any input.
    compute();
}

void TotalCalculatorDialog::build(const std::array<QString, 2>& otherNames)
{
    const controls::FormBuilder form(this, "FrmKei2", QStringLiteral("単価・原価計算（合計×％）"));
    choice_ = form.comboBox("Combo1", choices(otherNames));
    sum_ = valueBox(form, "Edit1", WidestSum);
    percent_ = form.make<QLineEdit>("Edit3");
    CalculatorKeyFilter::install(*percent_, PercentLength, {});
    percent_->setAlignment(Qt::AlignRight);
    ui::FigureLabel* result = valueLabel(form, "LKin", WidestResult);
    makeResultBox(result, SumFormat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({choice_, sum_, form.label("Label1", QStringLiteral("×")), percent_,
        form.label("Label2", QStringLiteral("％＝")), result}));
    layout->addLayout(buttonRow(form));
    connect(choice_, &QComboBox::currentIndexChanged, this, ui::guard([this] { compute(); }));
    connect(percent_, &QLineEdit::textChanged, this, ui::guard([this] { compute(); }));
    setFixedSize(sizeHint());
}

void TotalCalculatorDialog::compute()
{
    // An index of -1 is clamped to 0.
    const double sum = sums_[std::size_t(std::max(0, choice_->currentIndex()))];
    sum_->setText(text::FormatFloat(SumFormat, sum));
    // With an empty percentage the result is cleared, but the chosen sum stays shown.
    if (percent_->text().isEmpty()) {
        showNoResult();
        return;
    }
    // sumText supplies the total as the text the product reads; true is the same flag the value
    // calculator passes for its ％＝ modes.
    showProduct(sumText(sum), percent_->text(), true);
}

} // namespace rova::editor
