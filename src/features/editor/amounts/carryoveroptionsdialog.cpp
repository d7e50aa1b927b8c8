/*
 * Builds the 請求繰越処理 dialog with two radio entries and OK/Cancel, and reports which entry was
 * picked. choose is the entry point: it constructs the dialog, runs it modally, and turns Cancel
 * into an empty result and OK into the index of the selected entry.
 */
#include "features/editor/amounts/carryoveroptionsdialog.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

CarryOverOptionsDialog::CarryOverOptionsDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrKuri1", QStringLiteral("請求繰越処理"));
    options_ = new controls::ChoiceGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ｵﾌﾟｼｮﾝ"),
        {QStringLiteral("工事項目行、内訳明細行を全て削除する"),
            QStringLiteral("工事項目行を残し、内訳明細行を削除する")},
        {QStringLiteral("0"), QStringLiteral("1")}, this);
    // Entry 0 is preselected, so pressing OK without touching the group yields 0.
    options_->setItemIndex(0);
    const auto buttons = form.okCancel("BtOk", "Button2");
    buttons.cancel->setText(QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form.label(
        "Label1", QStringLiteral("請求金額を繰越し、明細行を削除して新しい見積書を作成します")));
    layout->addWidget(options_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

int CarryOverOptionsDialog::choice() const
{
    // A negative index, meaning no entry is selected, is reported as entry 0.
    return std::max(options_->itemIndex(), 0);
}

std::optional<int> CarryOverOptionsDialog::choose(QWidget* owner)
{
    CarryOverOptionsDialog dialog(owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace rova::editor
