/*
 * Implements the shared master dialog. The constructor names the table, builds the layout (button
 * row, row above the grid, grid row, status bar) and then attaches the table: it hooks the count
 * and the delete refusal to table events, opens the table, joins the data source to the navigator
 * and the grid, and gives the grid its columns. A subclass sets pick buttons, the pick action and
 * the refusal after the base constructor; pick mode hides the maintenance controls and makes the
 * grid select rows without editing. done() closes the table, and the destructor detaches the grid
 * and the source.
 */
#include "controls/mastertabledialog.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "platform/abort.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace rova::controls {

MasterTableDialog::MasterTableDialog(db::Session& session, const QString& alias,
    const QString& tableName, QAnyStringView formName, const QString& title,
    std::vector<MasterColumn> columns, QWidget* owner)
    : QDialog(owner)
    , table_(session)
    , columns_(std::move(columns))
{
    // Alias and table name are set before attachTable opens the table, and buildLayout runs first
    // because attachTable uses grid_ and navigator_.
    table_.setDatabaseName(alias);
    table_.setTableName(tableName);
    buildLayout(formName, title);
    attachTable();
}

MasterTableDialog::~MasterTableDialog()
{
    // Members are destroyed before the QDialog base deletes its child widgets, so the grid would
    // outlive source_ and table_; detaching here avoids that.
    grid_->setDataSource(nullptr);
    source_.setDataSet(nullptr);
}

void MasterTableDialog::buildLayout(QAnyStringView formName, const QString& title)
{
    const FormBuilder form(this, formName, title);
    navigator_ = form.make<ui::DbNavigator>("DBNav1");
    grid_ = form.make<RecordGrid>("DBGrd1");
    closeButton_ = form.button("Button1", QStringLiteral("閉じる"), [this] { reject(); });
    statusBar_ = form.make<QStatusBar>("StBar1");
    statusBar_->setSizeGripEnabled(false);
    // Panel 0 takes the input hint and panel 1 the count.
    panels_ = std::make_unique<ui::StatusPanels>(*statusBar_, QList<int>{0, 150});
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addWidget(navigator_);
    buttonRow_->addStretch();
    buttonRow_->addWidget(closeButton_);
    aboveGrid_ = new QHBoxLayout;
    gridRow_ = new QHBoxLayout;
    // The grid takes the row's spare width, and the row takes the spare height at 808.
    gridRow_->addWidget(grid_, 1);
    layout_ = new QVBoxLayout(this);
    // A bottom margin of 0 keeps the status bar on the window's bottom edge.
    layout_->setContentsMargins(4, 4, 4, 0);
    layout_->addLayout(buttonRow_);
    layout_->addLayout(aboveGrid_);
    layout_->addLayout(gridRow_, 1);
    layout_->addWidget(statusBar_);
    resize(640, 400);
}

void MasterTableDialog::placeButtonsBelowGrid()
{
    // A second call returns here, because the row has already left layout_.
    if (layout_->indexOf(buttonRow_) < 0)
        return;
    layout_->removeItem(buttonRow_);
    // removeItem does not clear the layout's parent, and QWidget::setLayout does not take a layout
    // that still has one.
    buttonRow_->setParent(nullptr);
    auto* panel = FormBuilder(this).make<QWidget>("PaBottom");
    buttonRow_->setContentsMargins(0, 4, 0, 4);
    panel->setLayout(buttonRow_);
    // Inserting at the status bar's index puts the panel below the grid row and above the bar.
    layout_->insertWidget(layout_->indexOf(statusBar_), panel);
}

void MasterTableDialog::attachTable()
{
    std::vector<ui::GridColumn> columns;
    for (const MasterColumn& column : columns_) {
        ui::GridColumn gridColumn;
        gridColumn.fieldName = QString::fromLatin1(column.field);
        gridColumn.width = column.width;
        gridColumn.imeMode = column.ime;
        gridColumn.pickList = column.pickList;
        columns.push_back(gridColumn);
    }
    // Hooks are set before open, so posts and deletes made afterwards refresh the count.
    table_.events().afterPost = [this](db::Table&) { showCount(); };
    table_.events().afterDelete = [this](db::Table&) { showCount(); };
    table_.events().beforeDelete = [this](db::Table&) { beforeDelete(); };
    table_.open();
    // The source gets the table before the navigator and the grid are joined to it, and the grid
    // gets its columns only after it has its source.
    source_.setDataSet(&table_);
    navigator_->setDataSource(&source_);
    grid_->setDataSource(&source_);
    grid_->setColumns(std::move(columns));
    grid_->events().onColEnter = [this](ui::DataGrid& grid) { showHintOf(grid.selectedField()); };
    grid_->events().onDblClick = [this](ui::DataGrid& grid) {
        // RowSelect is set only by setPickMode, so a double click does nothing in maintenance mode
        // or without a pick action.
        if (grid.hasOption(ui::DataGridOption::RowSelect) && pick_)
            pick_();
    };
    showCount();
    // The first configured column's hint is shown at start; a null result from findField is
    // ignored by showHintOf.
    if (!columns_.empty())
        showHintOf(table_.findField(QString::fromLatin1(columns_.front().field)));
}

QPushButton* MasterTableDialog::addPickButton(
    QAnyStringView name, const QString& text, std::function<void()> onClick)
{
    const FormBuilder form(this);
    QPushButton* button = form.button(name, text, std::move(onClick));
    // Visibility follows the current mode, so a button added after setPickMode shows at once.
    button->setVisible(pickMode_);
    pickButtons_.push_back(button);
    buttonRow_->addWidget(button);
    return button;
}

void MasterTableDialog::setPickMode(const QString& caption)
{
    pickMode_ = true;
    setWindowTitle(caption);
    navigator_->hide();
    // The bar's height is read before it hides, and the dialog shrinks by that amount.
    const int barHeight = statusBar_->sizeHint().height();
    statusBar_->hide();
    resize(width(), height() - barHeight);
    closeButton_->hide();
    for (QPushButton* button : pickButtons_)
        button->show();
    if (!pickButtons_.empty())
        pickButtons_.front()->setDefault(true);
    // Adds RowSelect and removes Editing, keeping the grid's other options as they were.
    grid_->setOptions((grid_->options() | ui::DataGridOption::RowSelect)
        & ~ui::DataGridOptions(ui::DataGridOption::Editing));
}

QString MasterTableDialog::hint() const
{
    return panels_->text(0);
}

QString MasterTableDialog::countText() const
{
    // Once the label exists, it holds the count in place of panel 1.
    return countLabel_ ? countLabel_->text() : panels_->text(1);
}

void MasterTableDialog::showCountAboveGrid(QAnyStringView name)
{
    // The label is made only once; later calls only refresh the count.
    if (!countLabel_) {
        countLabel_ = FormBuilder(this).make<QLabel>(name);
        aboveGrid_->insertWidget(0, countLabel_);
        aboveGrid_->addStretch();
        panels_->panel(1).hide();
    }
    showCount();
}

void MasterTableDialog::setCloseCaption(const QString& caption)
{
    closeButton_->setText(caption);
}

void MasterTableDialog::setCountText(const QString& text)
{
    if (countLabel_)
        countLabel_->setText(text);
    else
        panels_->setText(1, text);
}

void MasterTableDialog::showCount()
{
    // The count is the table's recordCount at the time of the call.
    setCountText(QStringLiteral("登録件数 %1 件").arg(table_.recordCount()));
}

void MasterTableDialog::showHintOf(const db::Field* field)
{
    if (!field)
        return;
    // Every column is checked, so when several columns match the field, the last one with a hint
    // wins.
    for (const MasterColumn& column : columns_) {
        if (field->fieldName() == QLatin1String(column.field) && !column.hint.isEmpty())
            panels_->setText(0, column.hint);
    }
}

QBoxLayout& MasterTableDialog::aboveGrid() const
{
    return *aboveGrid_;
}

QBoxLayout& MasterTableDialog::gridRow() const
{
    return *gridRow_;
}

void MasterTableDialog::beforeDelete()
{
    if (!refuseDelete_)
        return;
    // A refusal shows the warning, then throws Abort out of the beforeDelete event, so the delete
    // goes no further than this hook.
    if (const std::optional<QString> refusal = refuseDelete_(table_)) {
        ui::Messages::warning(*refusal);
        throw Abort();
    }
}

void MasterTableDialog::done(int result)
{
    // The table closes however the dialog ends (OK, reject or 閉じる), before the base class finishes
    // closing.
    table_.close();
    QDialog::done(result);
}

} // namespace rova::controls
