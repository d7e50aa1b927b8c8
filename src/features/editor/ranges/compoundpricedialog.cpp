/*
 * A modal dialog that works out a compound value for the current line, using either master values
 * or the line's own values. Pressing OK runs compute. compute asks LineAmounts for the value,
 * passing the price-column flag and the chosen source. If it gets no value, it shows a warning and
 * rejects, so askCompoundValue returns nullopt. Otherwise it stores the value and accepts, and
 * askCompoundValue reads value_ once the modal run has returned.
 */
#include "features/editor/ranges/compoundpricedialog.h"

#include "controls/formbuilder.h"
#include "features/editor/posting/lineamounts.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

/// Value sources of the evaluator: master values, or the line's own values.
constexpr int kMasterValues = 0;
constexpr int kInputValues = 2;

const QString kNoCompoundPrice
    = QStringLiteral("\r\nこの品種には複合単価の計算式がありません。\r\n値は変更されません。");

} // namespace

CompoundPriceDialog::CompoundPriceDialog(LineAmounts& amounts, bool priceColumn, QWidget* owner)
    : QDialog(owner)
    , amounts_(amounts)
    , priceColumn_(priceColumn)
{
    const controls::FormBuilder form(this, "FrChgFuku", QStringLiteral("複合単価に変更"));
    auto* prices = controls::named(new QGroupBox(QStringLiteral("単価"), this), "RgTan");
    const controls::FormBuilder inPrices = form.inside(prices);
    auto* fromMaster
        = inPrices.make<QRadioButton>("RgTanItem0", QStringLiteral("マスタ単価で複合値を計算"));
    fromInput_
        = inPrices.make<QRadioButton>("RgTanItem1", QStringLiteral("入力単価で複合値を計算"));
    // Master values are preselected, so pressing OK straight away computes from the master.
    fromMaster->setChecked(true);
    auto* choices = new QVBoxLayout(prices);
    choices->addWidget(fromMaster);
    choices->addWidget(fromInput_);
    const auto buttons = form.okCancel("Button1", "Button2", [this] { compute(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prices);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // The dialog is fixed at the size its layout asks for.
    setFixedSize(sizeHint());
}

std::optional<double> CompoundPriceDialog::askCompoundValue(
    LineAmounts& amounts, bool priceColumn, QWidget* owner)
{
    // The dialog lives on the stack, so value_ must be read after the modal run returns and before
    // the dialog is destroyed.
    CompoundPriceDialog dialog(amounts, priceColumn, owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.CompoundValue();
}

void CompoundPriceDialog::compute()
{
    const std::optional<double> value = amounts_.CompoundValue(
        priceColumn_, fromInput_->isChecked() ? kInputValues : kMasterValues);
    if (!value) {
        ui::Messages::warning(kNoCompoundPrice);
        // The dialog rejects rather than accepts, so the caller receives nullopt and leaves the
        // field unchanged.
        reject();
        return;
    }
    // value_ is written only on this path, so CompoundValue means something only after an accepted
    // run.
    value_ = *value;
    accept();
}

} // namespace rova::editor
