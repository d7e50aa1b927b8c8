/*
 * Builds the 再計算 dialog: a checkbox that turns on compound-price recalculation and three radio
 * buttons that choose the value source, enabled only while the checkbox is ticked. askRecalcOption
 * runs the dialog modally and maps its state to one code through RecalcOption: 0 when the box is
 * unticked, otherwise 1 to 3 for the checked radio button.
 */
#include "features/editor/amounts/recalcoptionsdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::editor {

RecalcOptionsDialog::RecalcOptionsDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrSai1", QStringLiteral("再計算"));
    auto* group
        = controls::named(new QGroupBox(QStringLiteral("複合単価ｵﾌﾟｼｮﾝ"), this), "GroupBox1");
    const controls::FormBuilder inGroup = form.inside(group);
    compound_ = inGroup.make<QCheckBox>("CbFuku1", QStringLiteral("複合単価を再計算する"));
    const char* names[] = {"RbFuk1", "RbFuk2", "RbFuk3"};
    const QString captions[]
        = {QStringLiteral("ﾏｽﾀ値"), QStringLiteral("ﾏｽﾀ値または入力値（ﾏｽﾀ値が0なら入力値を使用）"),
            QStringLiteral("入力値（見積書の入力値を使用）")};
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(compound_);
    groupLayout->addWidget(
        inGroup.label("Label2", QStringLiteral("複合値計算で使用する単価、原価、歩掛")));
    for (int n = 0; n < 3; ++n) {
        sources_[n] = inGroup.make<QRadioButton>(names[n], captions[n]);
        // The sources start disabled; the toggled connection below enables them together with the
        // checkbox.
        sources_[n]->setEnabled(false);
        groupLayout->addWidget(sources_[n]);
    }
    // The first source is preselected, so a ticked checkbox always has a source.
    sources_[0]->setChecked(true);
    connect(compound_, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* source : sources_)
            source->setEnabled(on);
    });
    const auto buttons = form.okCancel("Button1", "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form.label("Label1",
        QStringLiteral("見積書の明細金額を初期設定（端数処理など）に従い、全て再計算します。")));
    layout->addWidget(group);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

std::optional<int> RecalcOptionsDialog::askRecalcOption(QWidget* owner)
{
    RecalcOptionsDialog dialog(owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.RecalcOption();
}

int RecalcOptionsDialog::RecalcOption() const
{
    // An unticked box gives 0, whatever radio button is checked.
    if (!compound_->isChecked())
        return 0;
    for (int n = 0; n < 3; ++n) {
        // Example: ticked with RbFuk2 checked returns 2.
        if (sources_[n]->isChecked())
            return n + 1;
    }
    // If no radio button reports checked, 1 is returned, the same as the first source.
    return 1;
}

} // namespace rova::editor
