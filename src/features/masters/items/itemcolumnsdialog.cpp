/*
 * Edits a ColumnChoice built from the grid's columns and mirrors it in two lists. Each change goes
 * to choice_ first; refreshLists then rebuilds both lists from it and reselects the rows the
 * change returned. The width box writes into choice_ when it loses focus, or at OK while it has
 * focus, and its keys are filtered in eventFilter. Drops on the shown list are caught there too,
 * so ColumnChoice, not the list widget, moves the rows. OK turns the choice into grid columns and
 * hands them to the Apply callback.
 */
#include "features/masters/items/itemcolumnsdialog.h"

#include "controls/formbuilder.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/beep.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/numberboxkeys.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

bool isWidthKey(const QString& typed)
{
    // Text other than a single character passes; a single character must be a digit, Backspace,
    // Enter or Escape (0x1B).
    if (typed.size() != 1)
        return true;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == QChar(0x1B);
}

} // namespace

ItemColumnsDialog::ItemColumnsDialog(const std::vector<ui::GridColumn>& grid,
    std::vector<ui::GridColumn> builtIn, Apply apply, QWidget* owner)
    : QDialog(owner)
    , grid_(grid)
    , builtIn_(std::move(builtIn))
    , apply_(std::move(apply))
    , choice_(grid)
{
    // The lists are filled only once build has made the widgets.
    build();
    refreshLists();
}

void ItemColumnsDialog::build()
{
    const controls::FormBuilder form(this, "FrmHIni", u"表示中の品名項目設定"_s);
    offered_ = form.make<QListWidget>("LSrc1");
    shown_ = form.make<QListWidget>("LDis1");
    shown_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // InternalMove gives the drag feedback; the drop itself is taken over in eventFilter through
    // the viewport's filter.
    shown_->setDragDropMode(QAbstractItemView::InternalMove);
    shown_->viewport()->installEventFilter(this);
    up_ = form.button("BtnUp", u"↑"_s, [this] { moveUp(); });
    down_ = form.button("BtnDown", u"↓"_s, [this] { moveDown(); });
    add_ = form.button("BtnIn", u"→"_s, [this] { addOffered(); });
    remove_ = form.button("BtnOut", u"←"_s, [this] { removeShown(); });
    width_ = form.make<QLineEdit>("eHaba");
    width_->installEventFilter(this);
    QPushButton* reset = form.button("BtnRes", u"初期状態に戻す"_s, [this] { resetChoice(); });
    const auto buttons = form.okCancel("BtnViewOk", "BtnCan", [this] { confirm(); });
    // These stay off until a click or a selection shows what they would act on.
    for (QPushButton* button : {up_, down_, add_, remove_})
        button->setEnabled(false);
    connect(offered_, &QListWidget::itemClicked, this, ui::guard([this] { offeredClicked(); }));
    connect(offered_, &QListWidget::itemDoubleClicked, this, ui::guard([this] { addOffered(); }));
    // Any selection change, by click, key or drag, refreshes the width box and the buttons.
    connect(
        shown_, &QListWidget::itemSelectionChanged, this, ui::guard([this] { shownClicked(); }));
    connect(shown_, &QListWidget::itemDoubleClicked, this, ui::guard([this] { removeShown(); }));

    auto* order = form.make<QGroupBox>("GroupBox1", u"順序の変更"_s);
    order->setLayout(form.inside(order).column({up_, down_}));
    auto* widthBox = form.make<QGroupBox>("GroupBox2", u"項目の幅"_s);
    widthBox->setLayout(form.inside(widthBox).column({width_}));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form.column({form.label("Label1", u"品名項目"_s), offered_}));
    layout->addLayout(form.column({controls::stretch, add_, remove_, controls::stretch}));
    layout->addLayout(form.column({form.label("Label2", u"表示する品名項目"_s), shown_}));
    layout->addLayout(
        form.column({order, widthBox, reset, controls::stretch, buttons.ok, buttons.cancel}));
    // The dialog keeps the size its layout asks for.
    setFixedSize(sizeHint());
}

void ItemColumnsDialog::refreshLists(const QList<int>& selectedRows)
{
    // Blocking shown_'s signals keeps clear and reselect from calling shownClicked at each step,
    // which would rewrite the width box; updateMoveButtons is called directly at the end instead.
    const QSignalBlocker quiet(shown_);
    offered_->clear();
    for (int i = 0; i < ColumnChoice::offered().size(); ++i) {
        auto* item = new QListWidgetItem(ColumnChoice::offered()[i], offered_);
        if (choice_.isShown(i))
            item->setForeground(Qt::gray);
    }
    shown_->clear();
    shown_->addItems(choice_.shown());
    for (const int row : selectedRows)
        shown_->item(row)->setSelected(true);
    if (!selectedRows.isEmpty())
        shown_->setCurrentRow(selectedRows.first(), QItemSelectionModel::NoUpdate);
    updateMoveButtons();
}

QList<int> ItemColumnsDialog::selectedRows() const
{
    QList<int> rows;
    for (const QListWidgetItem* item : shown_->selectedItems())
        rows << shown_->row(item);
    // ColumnChoice's moves need ascending rows, and selectedItems promises no order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ItemColumnsDialog::offeredClicked()
{
    // The arrow works only for a column not yet shown.
    add_->setEnabled(!choice_.isShown(offered_->currentRow()));
}

void ItemColumnsDialog::addOffered()
{
    const int row = offered_->currentRow();
    if (row < 0 || choice_.isShown(row))
        return;
    choice_.add(row);
    refreshLists();
    // The column just added is now shown, so the arrow has nothing left to add.
    add_->setEnabled(false);
}

void ItemColumnsDialog::shownClicked()
{
    const int row = shown_->currentRow();
    // With Ctrl the current row can be deselected; its width is shown only while it is selected.
    if (row >= 0 && shown_->item(row)->isSelected())
        width_->setText(QString::number(choice_.widthOf(row)));
    updateMoveButtons();
}

void ItemColumnsDialog::updateMoveButtons()
{
    const QList<int> rows = selectedRows();
    const int row = shown_->currentRow();
    // Removal is judged on the current row, so "コード" is never hidden; up and down are refused at
    // the top and bottom just as ColumnChoice refuses them.
    remove_->setEnabled(!rows.isEmpty() && choice_.canRemove(row));
    up_->setEnabled(!rows.isEmpty() && !rows.contains(0));
    down_->setEnabled(!rows.isEmpty() && !rows.contains(int(choice_.shown().size()) - 1));
}

void ItemColumnsDialog::removeShown()
{
    const int row = shown_->currentRow();
    if (!choice_.canRemove(row))
        return;
    choice_.remove(row);
    refreshLists();
    // The removed column's width belongs to no selection any more.
    width_->clear();
    remove_->setEnabled(false);
}

void ItemColumnsDialog::moveUp()
{
    // The rows the move returns become the new selection, so the block stays selected for the next
    // press.
    refreshLists(choice_.moveUp(selectedRows()));
}

void ItemColumnsDialog::moveDown()
{
    refreshLists(choice_.moveDown(selectedRows()));
}

void ItemColumnsDialog::dropped(int target)
{
    refreshLists(choice_.dropOnto(selectedRows(), target));
}

// An empty or unreadable width is the number conversion's error; the width stays.
void ItemColumnsDialog::storeWidth()
{
    const int row = shown_->currentRow();
    if (row < 0 || !shown_->item(row)->isSelected())
        return;
    try {
        // setWidth's false, for a title offered nowhere, is dropped: such a width is not kept.
        choice_.setWidth(row, text::StrToInt(width_->text()));
    } catch (const text::ConvertError& error) {
        ui::Messages::error(error.message());
    }
}

void ItemColumnsDialog::resetChoice()
{
    choice_.reset();
    refreshLists();
}

void ItemColumnsDialog::confirm()
{
    // A width still being typed has had no FocusOut, so it is stored before the columns are built.
    if (width_->hasFocus())
        storeWidth();
    std::vector<ui::GridColumn> columns = choice_.apply(grid_, builtIn_);
    const auto count = columns.size();
    if (columns.empty())
        ui::Messages::error(u"\r\n品名項目の設定に失敗しました。"_s);
    else
        apply_(std::move(columns));
    // The column count is reported in every case, 0 after the failure message; only a non-empty
    // result closes the dialog.
    ui::Messages::information(QString::number(count), ui::BeepTone::None);
    if (count > 0)
        accept();
}

bool ItemColumnsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == width_) {
        // Leaving the box stores the width; a refused key beeps and is swallowed.
        if (event->type() == QEvent::FocusOut)
            ui::guarded([this] { storeWidth(); });
        if (event->type() == QEvent::KeyPress && !widthKeyAccepted(watched, event)) {
            ui::Beep::sound();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == shown_->viewport()) {
        if (event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop aims at the item under the cursor; the empty space below the rows takes none.
            const QModelIndex target = shown_->indexAt(drop->position().toPoint());
            if (!target.isValid()) {
                drop->ignore();
                return true;
            }
            if (event->type() == QEvent::Drop) {
                // IgnoreAction keeps the list from moving items itself; ColumnChoice moves them,
                // refreshLists redraws, and returning true ends the event here.
                drop->setDropAction(Qt::IgnoreAction);
                drop->accept();
                ui::guarded([this, row = target.row()] { dropped(row); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The width takes digits, Backspace, Enter and Escape, and only while a shown column is
// selected; Tab, Shift+Tab and Ctrl+A pass as in every number box.
bool ItemColumnsDialog::widthKeyAccepted(QObject*, QEvent* event)
{
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QString typed = key.text();
    // Keys without text, such as arrows, and focus moves or Ctrl+A always pass.
    if (typed.isEmpty() || ui::isFocusMoveOrSelectAll(key))
        return true;
    return !shown_->selectedItems().isEmpty() && isWidthKey(typed);
}

} // namespace rova::masters
