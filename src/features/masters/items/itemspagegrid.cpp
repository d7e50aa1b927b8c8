// The items grid of the items page: its columns, guides, keys, painting and context menu.

#include "features/masters/items/itemspage.h"

#include "controls/recordgrid.h"
#include "features/masters/items/itemgridcolumns.h"
#include "features/masters/items/itemsmanagertables.h"
#include "model/schema/fieldnames.h"
#include "model/storedcolor.h"
#include "platform/db/datasource.h"
#include "platform/ui/griddrawcell.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

namespace rova::masters {

namespace {

bool ctrlAlone(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        == Qt::ControlModifier;
}

bool clipboardHoldsText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

void ItemsPage::attachGrid()
{
    grid_->setDataSource(&context_.tables.DsrHin());
    grid_->setColumns(ItemGridColumns::builtIn());
    grid_->events().onColEnter = [this](ui::DataGrid&) { DBGrd5ColEnter(); };
    grid_->events().onColExit = [this](ui::DataGrid&) { DBGrd5ColExit(); };
    grid_->events().onKeyDown = [this](ui::DataGrid&, int& key, Qt::KeyboardModifiers modifiers) {
        DBGrd5KeyDown(key, modifiers);
    };
    grid_->events().onDrawColumnCell
        = [this](ui::DataGrid&, ui::GridDrawCell& cell) { DBGrd5DrawColumnCell(cell); };
    // The ellipsis button of the unit and kind columns opens the picker, as F1 does.
    grid_->events().onEditButtonClick = [this](ui::DataGrid&) { pickIntoColumn(); };
    // The counts follow the items: a row posted, deleted or cancelled shows at once.
    connect(&context_.tables.DsrHin(), &db::DataSource::dataSetChanged, this,
        ui::guard([this] { ShowItemCounts(); }));
}

void ItemsPage::showGuide()
{
    if (rowSelect_)
        return;
    const db::Field* field = grid_->selectedField();
    context_.status.setText(0, field ? ItemGridColumns::guide(field->fieldName()) : QString());
}

// The cell editor stays open in the text columns (AlwaysShowEditor), in cell mode only.
void ItemsPage::DBGrd5ColEnter()
{
    showGuide();
    const db::Field* field = grid_->selectedField();
    ui::DataGridOptions options = grid_->options();
    options.setFlag(ui::DataGridOption::AlwaysShowEditor,
        !rowSelect_ && field && ItemGridColumns::isTextColumn(field->fieldName()));
    grid_->setOptions(options);
}

void ItemsPage::DBGrd5ColExit()
{
    ui::DataGridOptions options = grid_->options();
    options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
    grid_->setOptions(options);
}

// F1 in the unit or kind column opens the picker; Ctrl+Delete deletes; Ctrl+C, Ctrl+V, Ctrl+X and
// Ctrl+Z act on whole items in row-selection mode and are left to the cell editor in cell mode. A
// handled key is consumed.
void ItemsPage::DBGrd5KeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier && !rowSelect_) {
        key = 0;
        pickIntoColumn();
        return;
    }
    if (!ctrlAlone(modifiers))
        return;
    if (key == Qt::Key_Delete) {
        key = 0;
        deleteRows();
        return;
    }
    if (!rowSelect_)
        return;
    switch (key) {
    case Qt::Key_C:
        key = 0;
        copy();
        break;
    case Qt::Key_V:
        key = 0;
        paste();
        break;
    case Qt::Key_X:
        key = 0;
        cut();
        break;
    case Qt::Key_Z:
        key = 0;
        if (undoAvailable_ > 0)
            runUndo();
        break;
    default:
        break;
    }
}

// Marked rows in row-selection mode get a black brush; while "ｵｰﾄﾏｽﾀ表示" is down, items the
// editor registered automatically show their text in their colour (not in the focused cell).
void ItemsPage::DBGrd5DrawColumnCell(ui::GridDrawCell& cell)
{
    if (rowSelect_ && cell.marked) {
        cell.background = Qt::black;
        cell.foreground = Qt::white;
    } else if (autoMasterButton_->isChecked() && !cell.focused) {
        const db::Field& colour = context_.tables.TblHin().field(fld::fColor);
        if (!colour.isNull())
            cell.foreground = model::StoredColor::toQColor(colour.asInteger());
    }
    grid_->defaultDrawColumnCell(cell);
}

// The menu's items follow the mode when it opens.
void ItemsPage::PopMn1Popup()
{
    rowSelectItem_->setChecked(rowSelect_);
    const bool editor = grid_->inplaceEditor() != nullptr;
    const bool selection = grid_->SelLength() > 0;
    undoItem_->setEnabled(rowSelect_ ? undoAvailable_ > 0 : grid_->CanUndo() != 0);
    for (QAction* item : clipboardItems_) {
        const QString name = item->objectName();
        bool enabled = rowSelect_;
        if (!rowSelect_)
            enabled = name == u"Paste1" ? editor && clipboardHoldsText()
                : name == u"SelectAll1" ? editor
                                        : selection;
        item->setEnabled(enabled);
    }
}

} // namespace rova::masters
