#include "features/editor/amounts/amountsettingdialog.h"

#include "features/editor/amounts/amountdisplay.h"
#include "features/editor/amounts/amountsettingfile.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace rova::editor {

namespace {

/// The number in a box; an empty box counts as 0.
int boxNumber(const QLineEdit& box)
{
    return box.text().trimmed().toInt();
}

} // namespace

AmountSettingDialog::AmountSettingDialog(const model::EngineScope& scope,
    const AmountSettingDefaults& defaults, const QString& settingsFile, Hooks hooks, QWidget* owner)
    : QDialog(owner)
    , scope_(scope)
    , defaults_(defaults)
    , settingsFile_(settingsFile)
    , hooks_(std::move(hooks))
{
    buildLayout();
    loadSettingsFile();
}

// Without a readable kinset.dat the bands come from the settings.
void AmountSettingDialog::loadSettingsFile()
{
    const std::optional<AmountSettingFile> file = AmountSettingFile::read(settingsFile_);
    if (!file) {
        restoreDefaultBands();
        return;
    }
    for (std::size_t n = 0; n < bands_.size(); ++n)
        bands_[n]->setCurrentIndex(file->bands[n]);
    if (!file->hasExclusions)
        return;
    for (std::size_t n = 0; n < kinds_.size(); ++n) {
        kinds_[n]->setText(file->exclusionTexts[2 * n]);
        codes_[n]->setText(file->exclusionTexts[2 * n + 1]);
    }
}

void AmountSettingDialog::restoreDefaultBands()
{
    for (std::size_t n = 0; n < bands_.size(); ++n) {
        const int code = std::clamp(defaults_.bands[n], 0, highestBandCode(int(n)));
        bands_[n]->setCurrentIndex(code);
    }
}

void AmountSettingDialog::LoadCurrentTotals(int kouNo)
{
    kouNo_ = kouNo;
    AmountSettingOptions measured;
    amount_ = AmountRescale(scope_, measured).totals(kouNo);
    measured.measure = AmountMeasure::Cost;
    cost_ = AmountRescale(scope_, measured).totals(kouNo);
    showCurrentTotal();
}

AmountMeasure AmountSettingDialog::measure() const
{
    return measure_->currentIndex() == 1 ? AmountMeasure::Cost : AmountMeasure::Amount;
}

void AmountSettingDialog::showCurrentTotal()
{
    showAmount(*current_, (measure() == AmountMeasure::Amount ? amount_ : cost_).current);
}

bool AmountSettingDialog::refuse(QLineEdit& box, const QString& message)
{
    ui::Messages::error(message);
    box.setFocus();
    return false;
}

bool AmountSettingDialog::validateAndSave()
{
    if (targetBox_->text().trimmed().isEmpty())
        targetBox_->setText(QStringLiteral("0"));
    const double target = targetBox_->text().trimmed().toDouble();
    if (target == 0)
        return refuse(*targetBox_, QStringLiteral("\r\n設定金額を入力してください"));
    AmountSettingOptions options;
    for (std::size_t n = 0; n < kinds_.size(); ++n) {
        const int kind = boxNumber(*kinds_[n]);
        const int code = boxNumber(*codes_[n]);
        if (!kinds_[n]->text().trimmed().isEmpty() && (kind < 100 || kind > 9999))
            return refuse(
                *kinds_[n], QStringLiteral("\r\n品種コードは100から9999の値で入力してください"));
        if (!codes_[n]->text().trimmed().isEmpty() && (code < 1001 || code > 90999))
            return refuse(
                *codes_[n], QStringLiteral("\r\n品名コードは1001から90999の値で入力してください"));
        options.exclusions.kinds[n] = kind;
        options.exclusions.codes[n] = code;
    }
    for (std::size_t n = 0; n < bands_.size(); ++n)
        options.bands[n] = bands_[n]->currentIndex();
    options.measure = measure();
    options.adjustmentKind = defaults_.adjustmentKind;
    options.adjustmentCode = defaults_.adjustmentCode;
    options_ = options;
    target_ = target;
    saveSettingsFile();
    return true;
}

// A settings file that cannot be written only costs the next use its choices: the command
// goes on, and says so once it went through (tellSettingsFileFailure). A command that stops
// with a box of its own (a refusal on a full disk) shows that one box alone.
void AmountSettingDialog::saveSettingsFile()
{
    AmountSettingFile file;
    file.bands = options_.bands;
    for (std::size_t n = 0; n < kinds_.size(); ++n) {
        file.exclusionTexts[2 * n] = kinds_[n]->text().trimmed();
        file.exclusionTexts[2 * n + 1] = codes_[n]->text().trimmed();
    }
    settingsFileFailure_.clear();
    if (!settingsFile_.isEmpty())
        file.write(settingsFile_, &settingsFileFailure_);
}

void AmountSettingDialog::tellSettingsFileFailure()
{
    const QString failure = std::exchange(settingsFileFailure_, QString());
    if (!failure.isEmpty())
        ui::Messages::warning(failure);
}

bool AmountSettingDialog::usable(const AmountRatio& ratio)
{
    if (ratio.outcome == AmountRatio::Outcome::Ratio)
        return true;
    settingsFileFailure_.clear();
    if (ratio.outcome == AmountRatio::Outcome::NothingChanges)
        ui::Messages::information(amountRatioMessage(ratio.outcome));
    else
        refuse(*targetBox_, amountRatioMessage(ratio.outcome));
    return false;
}

// The rescaling is one undo step: one refused (a price or a total beyond the range) leaves
// the estimate and the undo of the command before as they were.
void AmountSettingDialog::confirm()
{
    if (!validateAndSave())
        return;
    AmountRescale rescale(scope_, options_);
    const AmountRatio ratio = rescale.ratio(kouNo_, target_);
    if (!usable(ratio))
        return;
    {
        const ui::BusyCursor busy;
        hooks_.undoStep([&] {
            rescale.setAdjustmentLine(adjustment_);
            rescale.apply(kouNo_, ratio.ratio, target_);
            return true;
        });
    }
    adjustment_ = rescale.adjustmentLine();
    if (hooks_.showChanged)
        hooks_.showChanged();
    tellSettingsFileFailure();
    accept();
}

// 試算 and 新規見積書: the preview's 確定 runs OK on the estimate; a new estimate closes the
// dialog.
void AmountSettingDialog::runTrial(bool newEstimate)
{
    if (!hooks_.trial || !validateAndSave())
        return;
    const std::optional<bool> outcome = hooks_.trial(*this, newEstimate);
    if (outcome && *outcome)
        return confirm();
    tellSettingsFileFailure();
    if (outcome)
        accept();
}

} // namespace rova::editor
