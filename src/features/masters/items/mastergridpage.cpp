/*
 * Builds a master page: one editable grid on the page's data source under a header row, with
 * optional read-only lists placed beside the grid in the body row or below it in the main column.
 * The page keeps its own PageColumn list, so showGuide can look up the guide for status panel 0
 * and the editor flag by field name, even when the grid's columns were reordered or hidden.
 * pickOnDoubleClick wires a list to write into the grid's current row. prepare hands the page's
 * source to the shared navigator and shows the current column's guide.
 */
#include "features/masters/items/mastergridpage.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "features/masters/items/navigatorbuttons.h"
#include "model/schema/fieldnames.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/statuspanels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::masters {

namespace {

using ui::DataGridOption;

// Options of the page's editable grid; AlwaysShowEditor is not among them and is switched per
// column by showGuide.
const ui::DataGridOptions kEditOptions = DataGridOption::Titles | DataGridOption::Indicator
    | DataGridOption::ColumnResize | DataGridOption::ColLines | DataGridOption::RowLines
    | DataGridOption::Editing | DataGridOption::Tabs | DataGridOption::AlwaysShowSelection;

// Options of the pick lists: row selection with no editing, indicator or tabs; addList also marks
// every list column read-only.
const ui::DataGridOptions kListOptions = DataGridOption::Titles | DataGridOption::ColLines
    | DataGridOption::RowLines | DataGridOption::RowSelect | DataGridOption::AlwaysShowSelection;

} // namespace

MasterGridPage::MasterGridPage(const char* pageName, const char* gridName, db::DataSource& source,
    std::vector<PageColumn> columns, ui::StatusPanels& status, QWidget* parent)
    : QWidget(parent)
    , source_(source)
    , columns_(std::move(columns))
    , status_(status)
{
    setObjectName(QString::fromLatin1(pageName));
    const controls::FormBuilder form(this);
    grid_ = form.make<controls::RecordGrid>(gridName);
    grid_->setOptions(kEditOptions);
    grid_->setDataSource(&source_);
    // The grid starts with the page's own columns, copied in order from columns_.
    grid_->setColumns(builtInColumns());
    // Entering a column shows its guide and sets the editor flag; leaving one clears
    // AlwaysShowEditor, so the next column starts with the editor closed unless its PageColumn
    // says otherwise.
    grid_->events().onColEnter = [this](ui::DataGrid&) { showGuide(); };
    grid_->events().onColExit = [this](ui::DataGrid&) {
        grid_->setOptions(
            grid_->options() & ~ui::DataGridOptions(DataGridOption::AlwaysShowEditor));
    };
    // main_ holds header_ on top, then body_ with the grid at stretch 1; horizontal lists join
    // body_ right of the grid, vertical ones go into main_ below it with stretch 1.
    main_ = new QVBoxLayout(this);
    header_ = new QHBoxLayout;
    main_->addLayout(header_);
    body_ = new QHBoxLayout;
    body_->addWidget(grid_, 1);
    main_->addLayout(body_, 1);
}

controls::RecordGrid* MasterGridPage::addList(const char* name, db::DataSource& source,
    std::vector<ui::GridColumn> columns, Qt::Orientation placement)
{
    auto* list = controls::named(new controls::RecordGrid(this), name);
    list->setOptions(kListOptions);
    list->setDataSource(&source);
    // Each list column is forced read-only, whatever the caller passed.
    for (ui::GridColumn& column : columns)
        column.readOnly = true;
    list->setColumns(std::move(columns));
    if (placement == Qt::Horizontal)
        body_->addWidget(list);
    else
        main_->addWidget(list, 1);
    return list;
}

void MasterGridPage::pickOnDoubleClick(
    controls::RecordGrid& list, const char* listField, const char* targetField)
{
    // The handler keeps a reference to list and the two raw name pointers, so all three must stay
    // valid as long as the list can be double-clicked.
    list.events().onDblClick = [this, &list, listField, targetField](ui::DataGrid&) {
        const db::Field* target = grid_->selectedField();
        // Writing needs a db::Table behind the page's source; with any other data set the double
        // click does nothing.
        auto* table = dynamic_cast<db::Table*>(source_.dataSet());
        db::DataSet* picked = list.dataSet();
        // Nothing is written when the grid has no current field, the list is empty, or the current
        // column is not targetField.
        if (!target || !table || !picked || picked->isEmpty()
            || !fld::sameField(target->fieldName(), targetField))
            return;
        // edit() puts the grid's current row into edit before the value is set; the row is not
        // posted here.
        table->edit();
        table->field(targetField).setValue(picked->field(listField).value());
        grid_->setFocus();
    };
}

void MasterGridPage::prepare(ui::DbNavigator& navigator, bool confirmDelete)
{
    // The navigator is retargeted to this page's source each time the page is chosen, with all
    // nine buttons visible.
    navigator.setDataSource(&source_);
    navigator.setConfirmDelete(confirmDelete);
    navigator.setVisibleButtons(kAllNineButtons);
    showGuide();
}

std::vector<ui::GridColumn> MasterGridPage::builtInColumns() const
{
    std::vector<ui::GridColumn> columns;
    for (const PageColumn& column : columns_)
        columns.push_back(column.column);
    return columns;
}

// The guide follows the column's field, as a kept layout may order and hide the columns.
void MasterGridPage::showGuide()
{
    // An out-of-range index, such as -1 with no current column, leaves the status text and grid
    // options unchanged.
    const int index = grid_->selectedIndex();
    if (index < 0 || index >= grid_->columnCount())
        return;
    const QString& field = grid_->columns()[std::size_t(index)].fieldName;
    // Field names match case-insensitively; a column missing from columns_ keeps the previous
    // guide and editor flag.
    const auto found = std::find_if(columns_.cbegin(), columns_.cend(), [&](const PageColumn& c) {
        return c.column.fieldName.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (found == columns_.cend())
        return;
    const PageColumn& column = *found;
    status_.setText(0, column.guide);
    ui::DataGridOptions options = grid_->options();
    // setFlag both sets and clears the flag, so it always follows the current column's PageColumn.
    options.setFlag(DataGridOption::AlwaysShowEditor, column.editorAlwaysShown);
    grid_->setOptions(options);
}

} // namespace rova::masters
