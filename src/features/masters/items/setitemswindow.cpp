/*
 * A modeless dialog for set items. The upper read-only grid lists items whose fSetFlg is "1"; the
 * lower editable grid and the navigator work on the rows of the selected set. A record change in
 * the upper source calls followSet, which posts a pending row edit and ranges the rows table to
 * the selected set's code. The tables open on each show and close in the destructor, and
 * SetRowRules is created only once both are open. The lower grid's name column is read from a
 * separate items cursor by the row's fHinCD.
 */
#include "features/masters/items/setitemswindow.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "features/masters/items/navigatorbuttons.h"
#include "features/masters/rules/itemtablecursor.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/guarded.h"

#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

using ui::DataGridOption;

// IME defaults to closed and the column to editable.
ui::GridColumn column(const char* field, const QString& title, int width,
    ui::ImeMode ime = ui::ImeMode::Closed, bool readOnly = false)
{
    ui::GridColumn made;
    made.fieldName = QString::fromLatin1(field);
    made.title = title;
    made.width = width;
    made.imeMode = ime;
    made.readOnly = readOnly;
    return made;
}

// Only the database alias and table name are set here; the tables are opened by openTables.
void pointAt(db::Table& table, const char* name)
{
    table.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table.setTableName(QString::fromLatin1(name));
}

} // namespace

SetItemsWindow::SetItemsWindow(db::Session& itemsSession, SetRowHooks hooks,
    std::function<int()> currentItem, QWidget* owner)
    : QDialog(owner)
    , session_(itemsSession)
    , hooks_(std::move(hooks))
    , currentItem_(std::move(currentItem))
    , sets_(itemsSession)
    , rows_(itemsSession)
{
    const controls::FormBuilder form(this, "FrmSet1", u"ｾｯﾄ品番登録"_s);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    // Closing the window deletes it, which runs the destructor and closes the tables.
    setAttribute(Qt::WA_DeleteOnClose);
    pointAt(sets_, model::schema::kItemsTable);
    sets_.setFilter([](db::Table& t) { return t.field(fld::fSetFlg).asString() == u"1"_s; });
    pointAt(rows_, model::schema::kSetRowsTable);
    setsSource_.setDataSet(&sets_);
    rowsSource_.setDataSet(&rows_);
    // The rules get the set the rows are ranged to, not the upper grid's selection, so a row
    // posted during a switch counts for the set it was entered in.
    hooks_.currentSet = [this] { return rangedSet_; };
    auto* splitter = form.make<QSplitter>("Panel1", Qt::Vertical);
    splitter->addWidget(makeSetGrid());
    splitter->addWidget(makeRowGrid());
    navigator_ = form.make<ui::DbNavigator>("DBNav2");
    navigator_->setVisibleButtons(kAllNineButtons);
    navigator_->setDataSource(&rowsSource_);
    navigator_->setConfirmDelete(true);
    QPushButton* close = form.button("BtnClose", u"閉じる"_s, [this] { this->close(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(form.row({static_cast<QWidget*>(navigator_), controls::stretch, close}));
    // Only a dataChanged without a field makes the rows follow; a change to a single field is
    // ignored.
    connect(&setsSource_, &db::DataSource::dataChanged, this, ui::guard([this](db::Field* field) {
        if (!field)
            followSet();
    }));
    connect(&setsSource_, &db::DataSource::dataSetChanged, this, ui::guard([this] { followSet(); }));
    resize(560, 520);
}

SetItemsWindow::~SetItemsWindow()
{
    ui::guarded([this] { closeTables(); });
}

controls::RecordGrid* SetItemsWindow::makeSetGrid()
{
    setGrid_ = controls::named(new controls::RecordGrid(this), "DBGrd8");
    setGrid_->setOptions(DataGridOption::Titles | DataGridOption::ColLines | DataGridOption::RowLines
        | DataGridOption::RowSelect | DataGridOption::AlwaysShowSelection
        | DataGridOption::ColumnResize);
    // Both upper columns are read-only: a set is only picked here, not edited.
    setGrid_->setDataSource(&setsSource_);
    setGrid_->setColumns({column(fld::fCD, u"ｾｯﾄ品番"_s, 80, ui::ImeMode::Closed, true),
        column(fld::fMei, u"名  称"_s, 360, ui::ImeMode::Hiragana, true)});
    return setGrid_;
}

controls::RecordGrid* SetItemsWindow::makeRowGrid()
{
    rowGrid_ = controls::named(new controls::RecordGrid(this), "DBGrd7");
    rowGrid_->setOptions(DataGridOption::Editing | DataGridOption::Titles
        | DataGridOption::ColLines | DataGridOption::RowLines | DataGridOption::Indicator
        | DataGridOption::Tabs | DataGridOption::AlwaysShowSelection
        | DataGridOption::CancelOnExit);
    rowGrid_->setDataSource(&rowsSource_);
    // The name column is read-only, and its text comes from childName rather than from the rows
    // table.
    ui::GridColumn name = column(fld::fMei2, u"名  称"_s, 280, ui::ImeMode::Hiragana, true);
    name.lookupText = [this] { return childName(); };
    // Of the four columns, only the item code and the multiplier can be edited.
    rowGrid_->setColumns({column(fld::fGyo, u"行"_s, 40, ui::ImeMode::Closed, true),
        column(fld::fHinCD, u"品ｺｰﾄﾞ"_s, 80), name, column(fld::fBai, u"倍数"_s, 60)});
    return rowGrid_;
}

void SetItemsWindow::openTables()
{
    // When the tables are already open, a later show neither reopens them nor rebuilds the rules.
    if (sets_.active())
        return;
    sets_.open();
    rows_.open();
    // names_ is a cursor separate from sets_, so name lookups do not move the upper grid.
    names_ = itemsMasterCursor(session_, model::schema::kItemsTable);
    names_->open();
    // The rules are created last, on the open rows table, and closeTables drops them before the
    // tables close.
    rules_ = std::make_unique<SetRowRules>(rows_, session_, hooks_);
    followSet();
}

void SetItemsWindow::closeTables()
{
    // A pending row edit is posted, not cancelled, before the tables close.
    if (rows_.active() && rows_.isEditing())
        rows_.post();
    rules_.reset();
    names_.reset();
    rows_.close();
    sets_.close();
}

void SetItemsWindow::refreshTables()
{
    if (!sets_.active())
        return;
    // After both reads, the range is set again for the current set.
    sets_.refresh();
    rows_.refresh();
    followSet();
}

bool SetItemsWindow::selectSet(int code)
{
    // Returns false when the tables are closed or code is not among the filtered set items.
    return sets_.active() && sets_.findKey({code});
}

// Every show: the tables open and the manager's current item is selected when it is a set
// item.
void SetItemsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] {
        // currentItem_ gives 0 when the manager's item is not a set item, and the selection then
        // stays as it was.
        openTables();
        if (const int item = currentItem_(); item != 0)
            selectSet(item);
    });
}

// The set rows follow the selected set item; a row being edited is posted first, into the set
// it was entered for.
void SetItemsWindow::followSet()
{
    if (!rows_.active())
        return;
    if (rows_.isEditing())
        rows_.post();
    rangedSet_ = currentSet();
    // Both range ends take the same code, which limits the rows to one set; for example, set 1200
    // gives {1200}..{1200}, and an empty upper table gives 0.
    rows_.setRange({rangedSet_}, {rangedSet_});
}

int SetItemsWindow::currentSet()
{
    if (!sets_.active() || sets_.isEmpty())
        return 0;
    const db::Field& code = sets_.field(fld::fCD);
    // A null code counts as 0, the same as an empty table.
    return code.isNull() ? 0 : code.asInteger();
}

QString SetItemsWindow::childName()
{
    const db::Field& child = rows_.field(fld::fHinCD);
    // The text is empty when there is no name cursor, the code is null, or focusOnItem does not
    // find the code.
    if (!names_ || child.isNull() || !focusOnItem(*names_, child.asInteger()))
        return {};
    return names_->field(fld::fMei).asString();
}

} // namespace rova::masters
