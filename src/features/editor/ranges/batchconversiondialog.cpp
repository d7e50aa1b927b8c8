/*
 * Builds one of the batch conversion forms for a given kind. The form name and caption come from a
 * table, and the choices of Combo1 from the kind; the kind also decides whether the rounding
 * combo, the rounding-place box and the compound-values group are shown. In a price conversion,
 * picking a source locks or unlocks the rate and rounding-place boxes. OK runs readRange,
 * readNumbers and digitsWithinLimits in that order, and accepts only when all three pass, leaving
 * request_ filled for the caller. Any refusal shows a message and keeps the dialog open.
 */
#include "features/editor/ranges/batchconversiondialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/editor/amounts/calculatorkeyfilter.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/focusexit.h"
#include "platform/ui/messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Lengths handed to the key filters: up to 3 digits for a line number and 5 for the rate.
constexpr int LineNoLength = 3;
constexpr int RateLength = 5;
// Largest rounding place for price conversions and largest number of decimals for quantity
// conversions; a larger value makes OK refuse.
constexpr int MaxPriceDigits = 6;
constexpr int MaxQuantityDigits = 3;

struct Form {
    ConversionKind kind;
    const char* name;
    const char* caption;
};

// Price and Cost share FrmTan1, and the two single-quantity kinds share FrmTan3; only the caption
// tells them apart.
constexpr Form Forms[] = {
    {ConversionKind::Price, "FrmTan1", "単価一括変換"},
    {ConversionKind::Cost, "FrmTan1", "原価一括変換"},
    {ConversionKind::Quantities, "FrmTan2", "数量一括変換"},
    {ConversionKind::EstimateQuantity, "FrmTan3", "見積数量一括変換"},
    {ConversionKind::CostQuantity, "FrmTan3", "原価数量一括変換"},
    {ConversionKind::LabourFactor, "FrmTan4", "歩掛一括変更"},
};

const Form& formOf(ConversionKind kind)
{
    for (const Form& form : Forms)
        if (form.kind == kind)
            return form;
    // Not reached while every kind has a row; it keeps the function always returning a form.
    return Forms[0];
}

} // namespace

BatchConversionDialog::BatchConversionDialog(ConversionKind kind, int lineCount,
    std::optional<std::pair<int, int>> marked, const QString& priceRate, QWidget* owner)
    : QDialog(owner)
    , kind_(kind)
    , lineCount_(lineCount)
    , priceRate_(priceRate)
{
    request_.kind = kind;
    build();
    // With two marked rows, the range starts from their line numbers; otherwise the boxes start
    // empty and are filled on leaving them or on OK.
    if (marked) {
        first_->setText(QString::number(marked->first));
        last_->setText(QString::number(marked->second));
    }
}

bool BatchConversionDialog::priceConversion() const
{
    return kind_ == ConversionKind::Price || kind_ == ConversionKind::Cost;
}

bool BatchConversionDialog::quantityConversion() const
{
    return kind_ == ConversionKind::Quantities || kind_ == ConversionKind::EstimateQuantity
        || kind_ == ConversionKind::CostQuantity;
}

QStringList BatchConversionDialog::sources() const
{
    // For price conversions the order must follow PriceSource, since sourceChosen and readNumbers
    // cast the index to it. For the single-quantity kinds, index 1 means 原価数.
    switch (kind_) {
    case ConversionKind::Price:
    case ConversionKind::Cost:
        return {QStringLiteral("単価"), QStringLiteral("原価"),
            kind_ == ConversionKind::Price ? QStringLiteral("ﾏｽﾀｰ単価") : QStringLiteral("ﾏｽﾀｰ原価"),
            QStringLiteral("複合値"), QStringLiteral("定価")};
    case ConversionKind::Quantities:
        return {QStringLiteral("数量")};
    case ConversionKind::EstimateQuantity:
    case ConversionKind::CostQuantity:
        return {QStringLiteral("見積数"), QStringLiteral("原価数")};
    case ConversionKind::LabourFactor:
        return {QStringLiteral("歩掛")};
    }
    return {};
}

void BatchConversionDialog::build()
{
    const Form& made = formOf(kind_);
    const controls::FormBuilder form(
        this, made.name, QString::fromUtf8(made.caption), controls::FormBuilder::EnterKey::DefaultButton);
    first_ = form.make<QLineEdit>("Edit1");
    last_ = form.make<QLineEdit>("Edit2");
    digits_ = form.make<QLineEdit>("Edit4");
    for (QLineEdit* box : {first_, last_})
        controls::DigitKeyFilter::install(*box, LineNoLength);
    controls::DigitKeyFilter::install(*digits_, 1);
    // The rate starts at 100 per cent, which changes nothing; a minus sign is accepted for every
    // kind except the labour factor.
    rate_ = form.make<QLineEdit>("Edit3", QStringLiteral("100"));
    CalculatorKeyFilter::install(*rate_, RateLength,
        {.minus = kind_ != ConversionKind::LabourFactor, .singlePoint = true});
    // The input method is off so that digits are typed directly; the width fits seven zeros.
    for (QLineEdit* box : {first_, last_, rate_, digits_}) {
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    }
    // The range boxes are watched so that leaving one fills its empty bounds.
    for (QLineEdit* box : {first_, last_})
        box->installEventFilter(this);
    source_ = form.comboBox("Combo1", sources());
    // The cost-quantity conversion starts from 原価数, the estimate-quantity conversion from 見積数.
    if (kind_ == ConversionKind::CostQuantity)
        source_->setCurrentIndex(1);
    // 数量 has a single source, so its combo takes no focus.
    if (kind_ == ConversionKind::Quantities)
        source_->setFocusPolicy(Qt::NoFocus);
    digitsTitle_ = form.label("Label6",
        quantityConversion() ? QStringLiteral("小数点以下桁") : QStringLiteral("端数処理桁"));
    rounding_ = form.comboBox("Combo2",
        {QStringLiteral("四捨五入"), QStringLiteral("切り捨て"), QStringLiteral("切り上げ")});
    compoundValues_ = controls::named(
        new QGroupBox(QStringLiteral("複合値計算で使用する単価、原価、歩掛"), this), "RgFuku");
    compoundChoice_ = new QButtonGroup(compoundValues_);
    auto* choices = new QVBoxLayout(compoundValues_);
    int id = 0;
    for (const QString& text : {QStringLiteral("ﾏｽﾀ値"),
             QStringLiteral("ﾏｽﾀ値または入力値（ﾏｽﾀ値が0なら入力値を使用）"),
             QStringLiteral("入力値（見積書の入力値を使用）")}) {
        auto* choice = new QRadioButton(text, compoundValues_);
        compoundChoice_->addButton(choice, id++);
        choices->addWidget(choice);
    }
    // RgFuku starts at ﾏｽﾀ値 and disabled; sourceChosen enables it only for 複合値.
    compoundChoice_->button(0)->setChecked(true);
    compoundValues_->setEnabled(false);
    const auto buttons = form.okCancel("Button2", "Button1", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({QStringLiteral("計算範囲"), first_,
        form.label("Label2", QStringLiteral("～")), last_, form.label("Label3", QStringLiteral("行")),
        controls::stretch}));
    layout->addLayout(form.row({source_, form.label("Label4", QStringLiteral("×")), rate_,
        form.label("Label5", QStringLiteral("％")), rounding_, controls::stretch}));
    layout->addLayout(form.row({digitsTitle_, digits_, controls::stretch}));
    layout->addWidget(compoundValues_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // The rounding combo is shown only for the labour factor, and the rounding-place box for every
    // other kind.
    rounding_->setVisible(kind_ == ConversionKind::LabourFactor);
    compoundValues_->setVisible(priceConversion());
    digitsTitle_->setVisible(kind_ != ConversionKind::LabourFactor);
    digits_->setVisible(kind_ != ConversionKind::LabourFactor);
    // Only price conversions react to the source. activated fires on the user's choice, not on the
    // setCurrentIndex calls above.
    if (priceConversion())
        connect(source_, &QComboBox::activated, this,
            ui::guard([this](int index) { sourceChosen(index); }));
    setFixedSize(sizeHint());
}

// ﾏｽﾀｰ単価 and 複合値 take the estimate's price rate and no rounding place of their own.
void BatchConversionDialog::sourceChosen(int index)
{
    const auto source = PriceSource(index);
    const bool fromMaster = source == PriceSource::Master || source == PriceSource::Compound;
    compoundValues_->setEnabled(source == PriceSource::Compound);
    // The branches run only on a switch between master-type sources and typed ones, so choosing
    // 複合値 after ﾏｽﾀｰ単価 keeps the rate as set. For example, with fTRitsu " 85 " the rate becomes
    // 85, and with an empty one it becomes 100.
    if (fromMaster && !rate_->isReadOnly()) {
        rate_->setText(priceRate_.trimmed().isEmpty() ? QStringLiteral("100") : priceRate_.trimmed());
        digits_->clear();
        setRateEditable(false);
    } else if (!fromMaster && rate_->isReadOnly()) {
        digits_->clear();
        setRateEditable(true);
    }
}

void BatchConversionDialog::setRateEditable(bool editable)
{
    // The rate and the rounding place lock together; a read-only box takes no focus and is drawn
    // in the button colour.
    for (QLineEdit* box : {rate_, digits_}) {
        box->setReadOnly(!editable);
        box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        box->setBackgroundRole(editable ? QPalette::Base : QPalette::Button);
    }
}

bool BatchConversionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving either range box fills empty bounds before the base class handles the event.
    if (ui::isExitToControl(*event) && (watched == first_ || watched == last_))
        fillEmptyRange();
    return QDialog::eventFilter(watched, event);
}

void BatchConversionDialog::fillEmptyRange()
{
    // An empty first line becomes 1, and an empty last line becomes the work item's line count.
    if (first_->text().isEmpty())
        first_->setText(QStringLiteral("1"));
    if (last_->text().isEmpty())
        last_->setText(QString::number(lineCount_));
}

void BatchConversionDialog::confirm()
{
    if (readRange() && readNumbers() && digitsWithinLimits())
        accept();
}

// An empty range takes the whole work item and a last line beyond it is cut to it; line
// numbers start at 1.
bool BatchConversionDialog::readRange()
{
    fillEmptyRange();
    // A first line beyond the count is not cut, so with 20 lines a range of 25 to 30 becomes 25 to
    // 20 and is refused below.
    if (last_->text().toInt() > lineCount_)
        last_->setText(QString::number(lineCount_));
    request_.first = first_->text().toInt();
    request_.last = last_->text().toInt();
    if (request_.first < 1 || request_.last < request_.first) {
        ui::Messages::warning(QStringLiteral("\r\n行範囲指定の誤り"));
        return false;
    }
    return true;
}

bool BatchConversionDialog::readNumbers()
{
    try {
        // An empty rate means 100. A rate that StrToInt refuses, such as 12.5, which the key
        // filter lets in, shows the conversion error and moves the focus to the rate.
        request_.rate = rate_->text().isEmpty() ? 100 : text::StrToInt(rate_->text());
        // The digits are reset first, so a box emptied after an earlier refused OK leaves no old
        // value behind.
        request_.digits.reset();
        if (!digits_->text().isEmpty())
            request_.digits = text::StrToInt(digits_->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(QStringLiteral("\r\n") + error.message());
        rate_->setFocus();
        return false;
    }
    // The index is cast straight to PriceSource, with max guarding against -1; only the price
    // conversions read this source.
    request_.source = PriceSource(std::max(0, source_->currentIndex()));
    request_.compoundValues = std::max(0, compoundChoice_->checkedId());
    request_.fromCostQuantity = quantityConversion() && source_->currentIndex() == 1;
    // Combo indexes 0 to 2 map to RoundingMode values 1 to 3, following the combo's order of 四捨五入,
    // 切り捨て, 切り上げ.
    request_.factorRounding = model::RoundingMode(rounding_->currentIndex() + 1);
    return true;
}

bool BatchConversionDialog::digitsWithinLimits()
{
    // A rounding place is checked only when one was typed; without one, the context's unit-price
    // decimals or QtyDecimals apply.
    if (priceConversion() && request_.digits && *request_.digits > MaxPriceDigits) {
        ui::Messages::warning(QStringLiteral("\r\n端数処理桁は 0 から 6 の範囲が許されます"));
        return false;
    }
    if (quantityConversion() && request_.digits && *request_.digits > MaxQuantityDigits) {
        ui::Messages::warning(QStringLiteral("\r\n小数点以下桁は 0 から 3 の範囲が許されます"));
        return false;
    }
    return true;
}

} // namespace rova::editor
