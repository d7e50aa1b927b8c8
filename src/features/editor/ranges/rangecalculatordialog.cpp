/*
 * A range calculator dialog that multiplies one of seven range sums by a typed factor. The
 * constructor builds the widgets, then SumRangeTotals computes all seven sums for the range into
 * sums_ and calls compute. Changing the combo choice or the factor text only reruns compute on the
 * cached sums. 範囲変更 asks for a new range in place and recomputes the sums only when that succeeds.
 * The result box is filled through the base class's showProduct and showNoResult.
 */
#include "features/editor/ranges/rangecalculatordialog.h"
#include "model/largestfigures.h"

#include "controls/formbuilder.h"
#include "features/editor/amounts/calculatorkeyfilter.h"
#include "features/editor/amounts/calculatorsums.h"
#include "platform/text/numberformat.h"
#include "platform/ui/figurelabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// The same pattern formats the sum label and the result box.
const QString SumFormat = QStringLiteral("#,##0.####");
// The key filter limits the factor box to this many characters.
constexpr int FactorLength = 5;
/// The choices taken as a percentage: 見積計 and 原価計.
constexpr int EstimateTotal = 0;
// These are indices into Combo1's items and into sums_; they must follow the item order given in
// build.
constexpr int CostTotal = 3;

} // namespace

RangeCalculatorDialog::RangeCalculatorDialog(std::vector<model::LineRow> lines, LineRange range,
    const model::EstimateContext& context, QWidget* owner)
    : CalculatorDialog(context, owner)
    , lines_(std::move(lines))
    , range_(range)
{
    build();
    // The sums must exist before compute reads them, so SumRangeTotals calls compute itself.
    SumRangeTotals();
}

void RangeCalculatorDialog::build()
{
    const controls::FormBuilder form(this, "FrmKei1", QStringLiteral("単価・原価計算（範囲×％）"));
    first_ = form.label("LStrGyo", QString());
    last_ = form.label("LEndGyo", QString());
    choice_ = form.comboBox("Combo1",
        {QStringLiteral("見積計"), QStringLiteral("見積数"), QStringLiteral("歩掛計(見積 )"),
            QStringLiteral("原価計"), QStringLiteral("原価数"), QStringLiteral("歩掛計(原価 )"),
            QStringLiteral("定価金額計")});
    sum_ = valueLabel(form, "LSu", model::largestMoneyFigure());
    factor_ = form.make<QLineEdit>("Edit3");
    CalculatorKeyFilter::install(*factor_, FactorLength, {});
    operator_ = form.label("LSiki", QString());
    ui::FigureLabel* result = valueLabel(form, "LKin", model::largestMoneyFigure(1));
    // The result label becomes the result box, with the same format as the sum.
    makeResultBox(result, SumFormat);
    QPushButton* change = form.button("Button3", QStringLiteral("範囲変更"), [this] { changeRange(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({QStringLiteral("範囲"), first_, form.label("Label2", QStringLiteral("～")),
        last_, form.label("Label3", QStringLiteral("行")), controls::stretch, change}));
    layout->addLayout(form.row({choice_, sum_, form.label("Label4", QStringLiteral("×")), factor_,
        operator_, result}));
    layout->addLayout(buttonRow(form));
    connect(choice_, &QComboBox::currentIndexChanged, this, ui::guard([this] { compute(); }));
    connect(factor_, &QLineEdit::textChanged, this, ui::guard([this] { compute(); }));
    setFixedSize(sizeHint());
}

bool RangeCalculatorDialog::percentChosen() const
{
    return choice_->currentIndex() == EstimateTotal || choice_->currentIndex() == CostTotal;
}

void RangeCalculatorDialog::SumRangeTotals()
{
    first_->setText(QString::number(range_.first));
    last_->setText(QString::number(range_.last));
    sums_ = editor::SumRangeTotals(lines_, range_.first, range_.last);
    compute();
}

// An empty box empties the result; a lone "-" or a text that is no number leaves it.
void RangeCalculatorDialog::compute()
{
    // An index of -1 (no current item) is clamped to 0. The combo index selects the matching sum,
    // so the item order in build must match the order SumRangeTotals returns.
    const double sum = sums_[std::size_t(std::max(0, choice_->currentIndex()))];
    sum_->setText(text::FormatFloat(SumFormat, sum));
    // The operator label switches between the percent form and the plain form whenever the choice
    // changes.
    operator_->setText(percentChosen() ? QStringLiteral("％＝") : QStringLiteral("＝"));
    if (factor_->text().isEmpty()) {
        showNoResult();
        return;
    }
    // The sum is passed as formatted text together with the raw factor text.
    showProduct(sumText(sum), factor_->text(), percentChosen());
}

void RangeCalculatorDialog::changeRange()
{
    // The new range is limited by the number of lines held. range_ is updated in place, and the
    // sums are recomputed only when the dialog returns true.
    if (RowRangeDialog::changeRange(range_, int(lines_.size()), this))
        SumRangeTotals();
}

} // namespace rova::editor
