/*
 * Builds the 範囲指定でｿｰﾄ dialog: two labels show the held range, the merge box starts checked, and
 * 範囲変更 reopens the row-range dialog on that range. The range lives in `range_`, which changes only
 * through `RowRangeDialog::changeRange`, with `lineCount_` as the highest line allowed.
 */
#include "features/editor/ranges/rangesortdialog.h"

#include "controls/formbuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

RangeSortDialog::RangeSortDialog(LineRange range, int lineCount, QWidget* owner)
    : QDialog(owner)
    , range_(range)
    , lineCount_(lineCount)
{
    const controls::FormBuilder form(this, "FrmSort1", QStringLiteral("範囲指定でｿｰﾄ"));
    first_ = form.label("LStrGyo", QString());
    last_ = form.label("LEndGyo", QString());
    merge_ = form.make<QCheckBox>("CBox1", QStringLiteral("数量を集計する"));
    merge_->setChecked(true);
    QPushButton* change = form.button("Button3", QStringLiteral("範囲変更"), [this] { changeRange(); });
    const auto buttons = form.okCancel("Button1", "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({QStringLiteral("範囲"), first_, form.label("Label2", QStringLiteral("～")),
        last_, form.label("Label3", QStringLiteral("行")), controls::stretch, change}));
    layout->addWidget(merge_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // The labels are filled before the size is fixed, so the fixed size is measured with the
    // numbers in place.
    showRange();
    setFixedSize(sizeHint());
}

bool RangeSortDialog::merge() const
{
    return merge_->isChecked();
}

void RangeSortDialog::showRange()
{
    first_->setText(QString::number(range_.first));
    last_->setText(QString::number(range_.last));
}

void RangeSortDialog::changeRange()
{
    // A cancelled row-range dialog returns false and leaves `range_` and the labels unchanged.
    if (RowRangeDialog::changeRange(range_, lineCount_, this))
        showRange();
}

} // namespace rova::editor
