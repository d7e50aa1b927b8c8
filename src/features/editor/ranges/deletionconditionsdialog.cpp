/*
 * A modal dialog with two checkboxes that choose which zero lines to delete. Toggling either box
 * calls enableDelete, which keeps 削除 usable only while at least one box is ticked. 削除 accepts the
 * dialog. askConditions then reads the two box states into DeletionConditions, and returns nullopt
 * when the dialog was cancelled.
 */
#include "features/editor/ranges/deletionconditionsdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

DeletionConditionsDialog::DeletionConditionsDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrDelMei", QStringLiteral("明細行削除"));
    auto* conditions
        = controls::named(new QGroupBox(QStringLiteral("削除条件"), this), "GroupBox1");
    const controls::FormBuilder inConditions = form.inside(conditions);
    zeroQuantity_ = inConditions.make<QCheckBox>("CbSu", QStringLiteral("見積数量=0"));
    // The starting ticks match the defaults in DeletionConditions. Because one box is ticked, 削除
    // starts enabled, and enableDelete first runs only on a toggle.
    zeroQuantity_->setChecked(true);
    zeroPrice_ = inConditions.make<QCheckBox>("CbTan", QStringLiteral("見積単価=0"));
    auto* boxes = new QVBoxLayout(conditions);
    boxes->addWidget(zeroQuantity_);
    boxes->addWidget(zeroPrice_);
    delete_ = form.defaultButton("BtOk", QStringLiteral("削除"));
    connect(delete_, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = form.cancelButton("Button2");
    // The caption is replaced after the form has created the cancel button.
    cancel->setText(QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    for (QCheckBox* box : {zeroQuantity_, zeroPrice_})
        connect(box, &QCheckBox::toggled, this, [this] { enableDelete(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        form.label("Label1", QStringLiteral("明細行を削除した後、見積書を再計算します。")));
    layout->addWidget(conditions);
    layout->addLayout(form.row({controls::stretch, delete_, cancel}));
    setFixedSize(sizeHint());
}

std::optional<DeletionConditions> DeletionConditionsDialog::askConditions(QWidget* owner)
{
    DeletionConditionsDialog dialog(owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // conditions() is read while the dialog still exists, just after it was accepted.
    return dialog.conditions();
}

DeletionConditions DeletionConditionsDialog::conditions() const
{
    return {zeroQuantity_->isChecked(), zeroPrice_->isChecked()};
}

void DeletionConditionsDialog::enableDelete()
{
    // For example, unticking the quantity box while the price box is unticked disables 削除; ticking
    // either box enables it again.
    delete_->setEnabled(zeroQuantity_->isChecked() || zeroPrice_->isChecked());
}

} // namespace rova::editor
