/*
 * Ties a code edit, a name label and a table of master rows together for one filter code. Picking
 * a row fills the edit and the label. Leaving the edit checks its text against the rows and
 * reports a code that is not found. setCode loads a stored code, and code reads it back, giving 0
 * for an empty or unknown entry. The showing_ flag stops the table's current-cell signal from
 * rewriting the edit while setCode moves the table.
 */
#include "features/masters/estimatelist/filtercodepicker.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/estimatelist/editleavecheck.h"
#include "platform/ui/celltext.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace rova::masters {

FilterCodePicker::FilterCodePicker(const controls::FormBuilder& form, FilterCodeGroup group)
    : QObject(form.parent())
    , group_(std::move(group))
    , edit_(form.make<QLineEdit>(group_.editName))
    , label_(form.label(group_.labelName, {}))
    , list_(form.make<QTableWidget>(group_.listName))
{
    // A maxDigits of 0 leaves the edit without a digit filter or a length limit.
    if (group_.maxDigits > 0) {
        controls::DigitKeyFilter::install(*edit_, controls::kItemCodeDigits);
        edit_->setMaxLength(group_.maxDigits);
    }
    edit_->setMaximumWidth(60);
    list_->setItemDelegate(new ui::CellTextDelegate(list_));
    // The check runs when the edit is left, and reports an unknown code there.
    EditLeaveCheck::install(*edit_, [this] { return check(); });
    fillList();
    connect(list_, &QTableWidget::currentCellChanged, this,
        ui::guard([this](int row) { showRow(row); }));
    connect(list_, &QTableWidget::cellClicked, this, ui::guard([this](int row) { rowClicked(row); }));
}

void FilterCodePicker::fillList()
{
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->setColumnCount(int(group_.titles.size()));
    list_->setHorizontalHeaderLabels(group_.titles);
    list_->setRowCount(int(group_.rows.size()));
    for (int row = 0; row < int(group_.rows.size()); ++row) {
        const QStringList& cells = group_.rows[std::size_t(row)].cells;
        for (int column = 0; column < cells.size(); ++column)
            list_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    list_->resizeColumnsToContents();
    list_->setMaximumHeight(140);
}

void FilterCodePicker::showRow(int row)
{
    // Rows out of range are ignored, such as -1 when the table has no current cell.
    if (showing_ || row < 0 || row >= int(group_.rows.size()))
        return;
    const FilterMasterRow& master = group_.rows[std::size_t(row)];
    edit_->setText(QString::number(master.code));
    label_->setText(master.name);
}

void FilterCodePicker::rowClicked(int row)
{
    // A click fills only an empty edit, so a click never replaces a typed code.
    if (edit_->text().isEmpty())
        showRow(row);
}

int FilterCodePicker::rowOf(const QString& text) const
{
    bool number = false;
    const int code = text.trimmed().toInt(&number);
    // Text that is not a whole number after trimming matches no row. Otherwise the first row with
    // that code wins; for example, " 12" finds code 12.
    for (int row = 0; number && row < int(group_.rows.size()); ++row) {
        if (group_.rows[std::size_t(row)].code == code)
            return row;
    }
    return -1;
}

void FilterCodePicker::setCode(int code)
{
    // Code 0 clears both the edit and the label, matching what code() returns for no choice.
    if (code == 0) {
        edit_->clear();
        label_->clear();
        return;
    }
    edit_->setText(QString::number(code));
    const int row = rowOf(edit_->text());
    // An unknown stored code stays in the edit, with an empty label and no row selected.
    label_->setText(row >= 0 ? group_.rows[std::size_t(row)].name : QString());
    if (row >= 0) {
        showing_ = true;
        list_->setCurrentCell(row, 0);
        showing_ = false;
    }
}

int FilterCodePicker::code() const
{
    const int row = rowOf(edit_->text());
    // Returns the row's own code, so an edit text that names no row gives 0.
    return row >= 0 ? group_.rows[std::size_t(row)].code : 0;
}

bool FilterCodePicker::check()
{
    // An empty edit is accepted and counts as no code.
    if (edit_->text().isEmpty()) {
        label_->clear();
        return true;
    }
    const int row = rowOf(edit_->text());
    if (row >= 0) {
        // Moving the table to the row also fills the edit and label through showRow, as showing_
        // is false here.
        list_->setCurrentCell(row, 0);
        showRow(row);
        return true;
    }
    label_->clear();
    ui::Messages::error(QStringLiteral("\r\n") + group_.codeName + edit_->text()
        + QStringLiteral(" が見つかりません。"));
    return false;
}

} // namespace rova::masters
