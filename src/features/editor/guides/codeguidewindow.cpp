/*
 * Runs the code guide window. It opens one master list through the list_ query on the data
 * module's shared DsrGid source and shows the rows as a horizontal grid of panels. Each panel has
 * a code text and a name text, and customers get a second name line. loadList picks the list from
 * type_ and skips the load when the caption already carries that list's keyword. openList sets
 * shown_, which buildPanels and fitRows read to size and bind the panels. For customers,
 * runCustomerQuery rebuilds list_ from customers_: the sort order, an optional search, and the
 * current group in groups_ when the group button is down.
 */
#include "features/editor/guides/codeguidewindow.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/guides/wheelrows.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/guarded.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// The design-time grid has four columns, except the unit list, which uses three.
constexpr int kDesignColumns = 4;
constexpr int kUnitColumns = 3;
constexpr int kDesignPanelWidth = 163;
constexpr int kMinimumWidth = 282;
constexpr int kMinimumPanelWidth = 60;
// Space kept free for a scroll bar, both in the initial size and in fitRows.
constexpr int kScrollBar = 20;


QToolButton* toolButton(QToolBar& bar, const char* name, const QString& caption)
{
    auto* button = new QToolButton(&bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(67, 20);
    bar.addWidget(button);
    return button;
}

ui::DbLabel* panelText(QWidget& panel, const char* name, const char* field)
{
    auto* text = new ui::DbLabel(&panel);
    text->setObjectName(QString::fromLatin1(name));
    if (field)
        text->setDataField(QString::fromLatin1(field));
    return text;
}

} // namespace

CodeGuideWindow::CodeGuideWindow(documents::DataModule& dbm, GuideWindowHooks hooks,
    std::function<bool(const CodeGuideWindow&)> pick, QWidget* parent)
    : GuideWindow(std::move(hooks), parent)
    , dbm_(dbm)
    , pick_(std::move(pick))
    , list_(std::make_unique<db::Query>(dbm.mastersSession()))
    , groups_(std::make_unique<db::Query>(dbm.mastersSession()))
    , groupSource_(std::make_unique<db::DataSource>())
{
    setObjectName(QStringLiteral("FrmGid"));
    setWindowTitle(QStringLiteral("ｺｰﾄﾞ ｶﾞｲﾄﾞ"));
    setMinimumWidth(kMinimumWidth);
    // The initial size is 4 * 163 + 20 = 672 pixels wide and 2 * 40 + 30 + 20 = 130 pixels high.
    resize(kDesignColumns * kDesignPanelWidth + kScrollBar, 2 * 40 + 30 + kScrollBar);
    // Both queries run on the database of the customer table; the master tables are assumed to
    // share it.
    const QString masters = dbm.TblTis().databaseName();
    list_->setDatabaseName(masters);
    groups_->setDatabaseName(masters);
    groupSource_->setDataSet(groups_.get());

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    column->addWidget(toolBar_);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    buildGroupList();
    row->addWidget(groupList_);
    panels_ = new ui::DbCtrlGrid(area);
    panels_->setObjectName(QStringLiteral("DBCtrGrd1"));
    panels_->setOrientation(ui::DbCtrlGrid::Orientation::Horizontal);
    panels_->setColCount(kDesignColumns);
    panels_->setRowCount(2);
    // The panels follow the window's size; they never hold the window at its size.
    panels_->setMinimumSize(1, 1);
    panels_->setPanelFactory([this](QWidget& panel) { buildPanels(panel); });
    panels_->setDataSource(&dbm.DsrGid());
    // Painting is delegated to paintPanelTexts from the base class, with the panel widget and
    // whether it is the current one.
    panels_->events().onPaintPanel
        = [this](ui::DbCtrlGrid&, int index, bool current) { paintPanel(index, current); };
    panels_->events().onDblClick = [this](ui::DbCtrlGrid&) { pickOrReturn(); };
    // Escape, Return and Enter are set to 0 after handling, so the grid does not also act on them.
    panels_->events().onKeyDown = [this](ui::DbCtrlGrid&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            focusFrame();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            pickOrReturn();
        }
    };
    row->addWidget(panels_, 1, Qt::AlignTop);
    // WheelRows gets a getter instead of the pointer value, so it always reaches the current
    // query.
    WheelRows::install(*panels_, [this] { return list_.get(); });
    lookChanged();
}

CodeGuideWindow::~CodeGuideWindow()
{
    // DsrGid belongs to the data module and outlives this window; it is detached only if it still
    // points at list_, which is destroyed with this window.
    db::DataSource& source = dbm_.DsrGid();
    if (source.dataSet() == list_.get())
        source.setDataSet(nullptr);
}

void CodeGuideWindow::buildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    groupButton_ = toolButton(*toolBar_, "BtGrp", QStringLiteral("グループ"));
    groupButton_->setCheckable(true);
    connect(groupButton_, &QToolButton::toggled, this,
        ui::guard([this] { groupToggled(groupButton_->isChecked()); }));
    // This array and captions below are matched by index, three entries each.
    const std::pair<const char*, CustomerListQuery::Order> sorts[] = {
        {"BtSortCD", CustomerListQuery::Order::Code},
        {"ToolButton2", CustomerListQuery::Order::FirstName},
        {"ToolButton4", CustomerListQuery::Order::SecondName},
    };
    const QString captions[] = {QStringLiteral("ｺｰﾄﾞ順"), QStringLiteral("提出先上順"),
        QStringLiteral("提出先下順")};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = toolButton(*toolBar_, sorts[i].first, captions[i]);
        // A sort button clears any search and requeries in its order; the group filter still
        // applies.
        connect(button, &QToolButton::clicked, this,
            ui::guard([this, order = sorts[i].second] { showCustomers(order); }));
    }
    toolBar_->addSeparator();
    QToolButton* search = toolButton(*toolBar_, "ToolButton5", QStringLiteral("検索"));
    connect(search, &QToolButton::clicked, this, ui::guard([this] { searchCustomers(); }));
}

void CodeGuideWindow::buildGroupList()
{
    groupList_ = new ui::DataGrid(this);
    groupList_->setObjectName(QStringLiteral("DBGrid1"));
    groupList_->setOptions(ui::DataGridOption::Titles | ui::DataGridOption::RowSelect
        | ui::DataGridOption::AlwaysShowSelection | ui::DataGridOption::ColLines
        | ui::DataGridOption::RowLines);
    groupList_->setDataSource(groupSource_.get());
    ui::GridColumn code{.fieldName = QString::fromLatin1(fld::fCD), .title = QStringLiteral("コード")};
    code.width = 38;
    ui::GridColumn name{.fieldName = QString::fromLatin1(fld::fMei), .title = QStringLiteral("名称")};
    name.width = 139;
    groupList_->setColumns({code, name});
    // Fixed to the two column widths plus 24: 38 + 139 + 24 = 201 pixels.
    groupList_->setFixedWidth(38 + 139 + 24);
    groupList_->hide();
    groupList_->events().onKeyDown = [this](ui::DataGrid&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            focusFrame();
        }
    };
}

// The three texts of a panel: the code (right-aligned), the name and, for customers, the
// second name below it.
void CodeGuideWindow::buildPanels(QWidget& panel)
{
    const int height = lineHeight();
    // Before any list is opened shown_ is null, and the texts are created without a data field.
    ui::DbLabel* code = panelText(panel, "DBText1", shown_ ? shown_->code : nullptr);
    code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    code->setGeometry(2, 0, codeWidth_, height);
    const int nameLeft = code->x() + codeWidth_ + 8;
    ui::DbLabel* name = panelText(panel, "DBText2", shown_ ? shown_->name : nullptr);
    // The name fills the panel from nameLeft to its right edge; 120 pixels is used only when no
    // grid exists yet.
    name->setGeometry(nameLeft, 0, panels_ ? panels_->panelSize().width() - nameLeft : 120, height);
    ui::DbLabel* second = panelText(panel, "DBText3", shown_ ? shown_->secondName : nullptr);
    // The second line starts 2 pixels above the bottom of the name line. It is shown only for
    // lists that have a second name.
    second->setGeometry(nameLeft, name->y() + height - 2, name->width(), height);
    second->setVisible(shown_ && shown_->secondName);
}

// 8 plus the character height: the height of one text line of a panel.
int CodeGuideWindow::lineHeight() const
{
    // With a character height of 12 this gives 20.
    return 8 + characterHeight(font());
}

void CodeGuideWindow::LayoutGuideTexts()
{
    // The code column is as wide as "9999" in the current font plus 2 pixels.
    codeWidth_ = QFontMetrics(font()).horizontalAdvance(QStringLiteral("9999")) + 2;
    // The factory is handed over again after codeWidth_ changes, as openList and fitRows do after
    // their own changes.
    panels_->setPanelFactory([this](QWidget& panel) { buildPanels(panel); });
    fitRows();
}

// FormResize: as many rows of panels as fit below the tool bar; customer panels hold two
// lines of text.
void CodeGuideWindow::fitRows()
{
    // With a character height of 12, customer panels are 16 + 24 = 40 pixels high and other panels
    // are 20.
    const int panelHeight = type_ == CustomerGuide && shown_ && shown_->secondName
        ? 16 + 2 * characterHeight(font())
        : lineHeight();
    QWidget* area = findChild<QWidget*>(QStringLiteral("Panel1"));
    const int toolBarHeight = toolBar_->isVisibleTo(this) ? toolBar_->sizeHint().height() : 0;
    // An area 130 high with a 25-pixel tool bar and 40-pixel panels gives (130 - 25 - 20) / 40 = 2
    // rows; there is never less than one.
    const int rows = std::max(1, (area->height() - toolBarHeight - kScrollBar) / panelHeight);
    const int available
        = area->width() - (groupList_->isVisibleTo(this) ? groupList_->width() : 0) - kScrollBar;
    // An area 672 wide with no group list and 4 columns gives (672 - 20) / 4 = 163, the design
    // width; the width never goes below 60.
    const int width = std::max(kMinimumPanelWidth, available / panels_->colCount());
    // The row count and panel size are set only when they actually change, so a resize that
    // changes neither rebuilds nothing.
    if (rows != panels_->rowCount())
        panels_->setRowCount(rows);
    if (panels_->panelSize() != QSize(width, panelHeight)) {
        panels_->setPanelSize({width, panelHeight});
        panels_->setPanelFactory([this](QWidget& panel) { buildPanels(panel); });
    }
}

void CodeGuideWindow::resizeEvent(QResizeEvent* event)
{
    GuideWindow::resizeEvent(event);
    // The base class handles the event first; fitRows runs guarded so an exception from layout
    // does not leave the event handler.
    ui::guarded([this] { fitRows(); });
}

void CodeGuideWindow::lookChanged()
{
    panels_->setColor(backgroundColor());
    panels_->setSelectedColor(backgroundColor());
    LayoutGuideTexts();
}

void CodeGuideWindow::paintPanel(int panelIndex, bool current)
{
    paintPanelTexts(*panels_->panel(panelIndex), current);
}

// LoadGuideList: the list of the current type, unless the caption says it is loaded.
void CodeGuideWindow::loadList()
{
    // The caption shows which list is loaded. reload resets it to the plain title so that the
    // keyword test fails and the list is read again.
    const CodeGuideSource* list = FindCodeGuideSource(type_);
    if (!list || windowTitle().contains(QString::fromUtf8(list->keyword)))
        return;
    openList(*list);
    // openList loads every customer; with the group button down, the list is narrowed again to the
    // current group.
    if (type_ == CustomerGuide && groupButton_->isChecked())
        groupChanged();
}

void CodeGuideWindow::openList(const CodeGuideSource& list)
{
    db::DataSource& source = dbm_.DsrGid();
    source.setDataSet(list_.get());
    // The source stays disabled while the query is closed and reopened, and is enabled only after
    // open succeeds.
    source.setEnabled(false);
    list_->close();
    const bool customers = list.type == CustomerGuide;
    toolBar_->setVisible(customers);
    if (!customers)
        groupList_->hide();
    else
        groupList_->setVisible(groupButton_->isChecked());
    // shown_ is set before the column count and factory change, so the rebuilt panels bind to the
    // new list's fields.
    shown_ = &list;
    panels_->setColCount(list.type == UnitGuide ? kUnitColumns : kDesignColumns);
    panels_->setPanelFactory([this](QWidget& panel) { buildPanels(panel); });
    // Bindings left over from a customer search or group filter are cleared before the plain
    // select is set.
    list_->clearBindings();
    list_->setSql(list.selectStatement(dbm_));
    list_->open();
    source.setEnabled(true);
    // The caption, and with it the loaded keyword, is set only after the query opened.
    setWindowTitle(QString::fromUtf8(list.caption));
    fitRows();
}

void CodeGuideWindow::reload()
{
    // Nothing happens until some list has been shown.
    if (!shown_)
        return;
    setWindowTitle(QStringLiteral("ｺｰﾄﾞ ｶﾞｲﾄﾞ"));
    loadList();
}

void CodeGuideWindow::showWithoutFocus()
{
    show();
}

void CodeGuideWindow::focusList()
{
    show();
    raise();
    activateWindow();
    panels_->setFocus(Qt::OtherFocusReason);
}

void CodeGuideWindow::locate(const QString& code)
{
    // Does nothing while no list is open.
    if (!list_->active() || !shown_)
        return;
    const int rows = list_->recordCount();
    for (int row = 0; row < rows; ++row) {
        // Each row is read through a RowView. The first row whose code equals `code` becomes
        // current; with no match, the current row stays.
        db::DataSet::RowView view(*list_, row);
        if (list_->field(shown_->code).asString() == code) {
            list_->moveTo(row);
            return;
        }
    }
}

QString CodeGuideWindow::currentValue(const char* field) const
{
    // Returns an empty string while the query is closed or when the statement has no such field.
    const db::Field* found = list_->active() ? list_->findField(QString::fromLatin1(field)) : nullptr;
    return found ? found->asString() : QString();
}

bool CodeGuideWindow::hasRows() const
{
    return list_->active() && !list_->isEmpty();
}

void CodeGuideWindow::pickOrReturn()
{
    // With an empty list the focus goes straight back to the frame. Otherwise it goes back only
    // when pick_ accepts the entry.
    if (!hasRows() || pick_(*this))
        focusFrame();
}

// ---- customers ----

void CodeGuideWindow::showCustomers(CustomerListQuery::Order order)
{
    customers_.order = order;
    customers_.search.reset();
    runCustomerQuery();
}

void CodeGuideWindow::groupToggled(bool down)
{
    if (down) {
        groups_->close();
        groups_->setSql(QStringLiteral("select %1, %2 from %3 order by %1")
                            .arg(QLatin1String(fld::fCD), QLatin1String(fld::fMei),
                                dbm_.TblGrp().tableName()));
        groups_->open();
        // Any earlier connection is removed first, so pressing the button again does not call
        // groupChanged twice.
        disconnect(groupSource_.get(), &db::DataSource::dataChanged, this, nullptr);
        connect(groupSource_.get(), &db::DataSource::dataChanged, this,
            ui::guard([this] { groupChanged(); }));
        groupList_->show();
        groupChanged();
    } else {
        disconnect(groupSource_.get(), &db::DataSource::dataChanged, this, nullptr);
        groups_->close();
        groupList_->hide();
        // Releasing the button lists all customers in code order with no search.
        showCustomers(CustomerListQuery::Order::Code);
    }
    // The group list's visibility changes the width available to the panels, so the panels are
    // fitted again.
    fitRows();
}

// A change of the current group lists its customers in code order.
void CodeGuideWindow::groupChanged()
{
    customers_.order = CustomerListQuery::Order::Code;
    customers_.search.reset();
    runCustomerQuery();
}

void CodeGuideWindow::searchCustomers()
{
    // A cancelled dialog leaves the list as it is.
    const std::optional<CustomerSearch> search = CustomerSearchDialog::ask(this);
    if (!search)
        return;
    // The search is combined with the current order and, when the button is down, the current
    // group.
    customers_.search = search;
    runCustomerQuery();
}

void CodeGuideWindow::runCustomerQuery()
{
    // The group filter is taken from the current row of the group list, and only while the button
    // is down and that list has rows.
    customers_.group.reset();
    if (groupButton_->isChecked() && groups_->active() && !groups_->isEmpty())
        customers_.group = groups_->field(fld::fCD).asInteger();
    db::DataSource& source = dbm_.DsrGid();
    source.setEnabled(false);
    // applyTo replaces the statement and all bindings, so nothing from the previous query remains.
    customers_.applyTo(*list_, dbm_.TblTis().tableName());
    list_->open();
    source.setEnabled(true);
}

} // namespace rova::editor
