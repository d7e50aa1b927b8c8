// The material guide's widgets: the top bar, the search panel and the four views.

#include "features/editor/guides/materialguidewindow.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "model/largestfigures.h"
#include "platform/db/datasource.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/guarded.h"
#include "platform/ui/imemode.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Appends an auto-raised tool button to the bar's layout, which must already exist.
QToolButton* speedButton(QWidget& bar, const char* name, const QString& caption, bool checkable)
{
    auto* button = new QToolButton(&bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar.layout()->addWidget(button);
    return button;
}

// A grid column for field with its title and width; leastWidth is left as a default-built
// GridColumn has it.
ui::GridColumn column(const char* field, const QString& title, int width)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = title;
    c.width = width;
    return c;
}

} // namespace

ui::GridColumn MaterialGuideWindow::priceColumn(const char* field, const QString& title)
{
    // Also sets the least width for price figures, which keptColumns copies onto kept columns of
    // this field.
    ui::GridColumn price = column(field, title, model::figureColumnWidth(70, model::FigureKind::Price));
    price.leastWidth = model::leastFigureColumnWidth(model::FigureKind::Price);
    return price;
}

void MaterialGuideWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    searchPanel_ = buildSearchPanel();
    layout->addWidget(searchPanel_);
    // Pages are added in the order of the view buttons in buildTopBar (ﾊﾟﾈﾙ, 表, 分類/品名, 品種), whose
    // index i is passed as View(i).
    views_ = new QStackedWidget(this);
    views_->setObjectName(QStringLiteral("Panel2"));
    views_->addWidget(buildPanelView());
    // guideSource_ is dereferenced here and classSource_, paneSource_ and kindSource_ in the view
    // builders, so all must exist before build runs.
    table_ = makeGrid("HinGrd1", *guideSource_);
    views_->addWidget(table_);
    views_->addWidget(buildTwoPaneView());
    views_->addWidget(buildKindTreeView());
    layout->addWidget(views_, 1);
    // Starts hidden; 検索 on the bar and 終了 on the panel both toggle it.
    searchPanel_->hide();
}

QWidget* MaterialGuideWindow::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel3"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    // Each handler is wrapped in ui::guard and connected with this as context.
    const auto onClick = [this](QToolButton* button, auto handler) {
        connect(button, &QToolButton::clicked, this, ui::guard(std::move(handler)));
    };
    onClick(speedButton(*bar, "SpBtn1", QStringLiteral("分類"), false),
        [this] { ShowItemInGuide(0); });
    onClick(speedButton(*bar, "SpBtn2", QStringLiteral("検索"), false),
        [this] { toggleSearchPanel(); });
    auto* viewGroup = new QButtonGroup(bar);
    const std::pair<const char*, const char*> views[] = {
        {"SpChg", "ﾊﾟﾈﾙ"}, {"SpGrid", "表"}, {"SpView4", "分類/品名"}, {"SpView5", "品種"}};
    // The four view buttons are checkable members of one button group under ids 0 to 3; ﾊﾟﾈﾙ
    // starts checked.
    for (int i = 0; i < 4; ++i) {
        QToolButton* button
            = speedButton(*bar, views[i].first, QString::fromUtf8(views[i].second), true);
        viewGroup->addButton(button, i);
        onClick(button, [this, i] { setView(View(i)); });
    }
    viewGroup->button(0)->setChecked(true);
    // ＋ cycles the panel columns 1 to 5 upward: panelColumns() % 5 + 1 turns 2 into 3 and 5 into
    // 1.
    onClick(speedButton(*bar, "SpBtn4", QStringLiteral("＋"), false),
        [this] { setPanelColumns(panelColumns() % 5 + 1); });
    // － cycles downward: (n + 3) % 5 + 1 turns 3 into 2 and 1 into 5.
    onClick(speedButton(*bar, "SpBtn5", QStringLiteral("－"), false),
        [this] { setPanelColumns((panelColumns() + 3) % 5 + 1); });
    auto* sortGroup = new QButtonGroup(bar);
    QToolButton* byCode = speedButton(*bar, "SpSortCD", QStringLiteral("品ｺｰﾄﾞ順"), true);
    QToolButton* byNumber = speedButton(*bar, "SpSortHin", QStringLiteral("品番順"), true);
    sortGroup->addButton(byCode);
    sortGroup->addButton(byNumber);
    byCode->setChecked(true);
    // Both order buttons start disabled, with 品ｺｰﾄﾞ順 checked.
    byCode->setEnabled(false);
    byNumber->setEnabled(false);
    onClick(byCode, [this] { setItemOrder(fld::fCD); });
    onClick(byNumber, [this] { setItemOrder(fld::fHinban); });
    QToolButton* editItems = speedButton(*bar, "SpeedButton1", QStringLiteral("品交換"), false);
    // Enabled only when the frame supplies editItems, so clicking cannot call an empty hook.
    editItems->setEnabled(bool(hooks_.editItems));
    onClick(editItems, [this] { hooks_.editItems(); });
    row->addStretch(1);
    return bar;
}

QWidget* MaterialGuideWindow::buildSearchPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    const controls::FormBuilder form(panel);
    // Each box gets its max length and is added to searchEdits_ in creation order.
    const auto edit = [&](const char* name, int length) {
        auto* box = form.make<QLineEdit>(name);
        box->setMaxLength(length);
        searchEdits_ << box;
        return box;
    };
    // The 64 matches the length ItemSearch pads the prefix range to.
    QLineEdit* prefix = edit("Edit1", 64);
    QLineEdit* part1 = edit("Edit2", 6);
    QLineEdit* part2 = edit("Edit3", 6);
    QLineEdit* part3 = edit("Edit4", 6);
    QLineEdit* lower = edit("Edit5", 12);
    QLineEdit* upper = edit("Edit6", 12);
    QLineEdit* name = edit("EdMei", 80);
    // The code and price boxes are typed into with the input method closed, and the name box in
    // hiragana.
    for (QLineEdit* box : {prefix, part1, part2, part3, lower, upper})
        ui::setImeMode(*box, ui::ImeMode::Closed);
    ui::setImeMode(*name, ui::ImeMode::Hiragana);
    QPushButton* start = form.button("Button1", QStringLiteral("検索開始"), [this] { startSearch(); });
    start->setDefault(true);
    start->setAutoDefault(true);
    QPushButton* end = form.button("Button2", QStringLiteral("終了"), [this] { toggleSearchPanel(); });
    // Enter in any box starts the search, as well as the default button.
    for (QLineEdit* box : std::as_const(searchEdits_))
        connect(box, &QLineEdit::returnPressed, this, ui::guard([this] { startSearch(); }));
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->addLayout(form.row({form.caption(QStringLiteral("品番の頭文字"), prefix), prefix,
        form.caption(QStringLiteral("含まれる文字"), part1), part1, part2, part3}));
    rows->addLayout(form.row({form.caption(QStringLiteral("単　価"), lower), lower,
        form.label("Label6", QStringLiteral("～")), upper,
        form.caption(QStringLiteral("品名"), name), name, start, end}));
    return panel;
}

QWidget* MaterialGuideWindow::buildPanelView()
{
    panels_ = new ui::DbCtrlGrid(this);
    panels_->setObjectName(QStringLiteral("DBCtrGrd2"));
    panels_->setOrientation(ui::DbCtrlGrid::Orientation::Horizontal);
    panels_->setColCount(2);
    panels_->setRowCount(4);
    // The panels follow the window's size; they never hold the window at its size.
    panels_->setMinimumSize(1, 1);
    panels_->setPanelFactory([this](QWidget& panel) { buildPanel(panel); });
    panels_->setDataSource(guideSource_.get());
    // The panel index and whether it is the current panel are passed on to paintPanel.
    panels_->events().onPaintPanel
        = [this](ui::DbCtrlGrid&, int index, bool current) { paintPanel(index, current); };
    panels_->events().onDblClick = [this](ui::DbCtrlGrid&) { pickOrReturn(guideSource_->dataSet()); };
    // Esc and Enter are consumed by setting key to 0. Esc hands the focus back to the frame, and
    // Enter picks, or hands the focus back when the list is empty.
    panels_->events().onKeyDown = [this](ui::DbCtrlGrid&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            focusFrame();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            pickOrReturn(guideSource_->dataSet());
        }
    };
    return panels_;
}

void MaterialGuideWindow::buildPanel(QWidget& panel)
{
    // Both labels take the panel's full height; the code label is codeWidth_ wide, starting at x
    // 2.
    const int height = panels_->panelSize().height();
    auto* code = new ui::DbLabel(&panel);
    code->setObjectName(QStringLiteral("DBText1"));
    code->setDataField(QString::fromLatin1(fld::fCD));
    code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    code->setGeometry(2, 0, codeWidth_, height);
    auto* name = new ui::DbLabel(&panel);
    name->setObjectName(QStringLiteral("DBText2"));
    name->setDataField(QString::fromLatin1(fld::fMei));
    // The name label starts 8 pixels right of the code label and takes the rest of the panel
    // width, at least 10: with codeWidth_ 40 on a 200-wide panel it starts at 50 and is 150 wide.
    const int left = code->x() + codeWidth_ + 8;
    name->setGeometry(left, 0, std::max(10, panels_->panelSize().width() - left), height);
}

QWidget* MaterialGuideWindow::buildTwoPaneView()
{
    twoPane_ = new QSplitter(this);
    twoPane_->setObjectName(QStringLiteral("PaGid4"));
    classGrid_ = makeGrid("HmeGrd1", *classSource_);
    classGrid_->setColumns(
        {column(fld::fCD, QStringLiteral("ｺｰﾄﾞ"), 36), column(fld::fMei, QStringLiteral("分類"), 120)});
    paneGrid_ = makeGrid("ZaiGrd1", *paneSource_);
    paneGrid_->setColumns({column(fld::fCD, QStringLiteral("ｺｰﾄﾞ"), 48),
        column(fld::fHinsyu, QStringLiteral("品種"), 36),
        column(fld::fHinban, QStringLiteral("品番"), 90),
        column(fld::fMei, QStringLiteral("品　名"), 160),
        column(fld::fTani, QStringLiteral("単位"), 36),
        priceColumn(fld::fTanka, QStringLiteral("単価")),
        priceColumn(fld::fGenka, QStringLiteral("原価"))});
    twoPane_->addWidget(classGrid_);
    twoPane_->addWidget(paneGrid_);
    // Only the item list stretches when the splitter resizes; 160 and 480 are starting widths
    // until applyPaneWidths sets the kept ones.
    twoPane_->setStretchFactor(1, 1);
    twoPane_->setSizes({160, 480});
    return twoPane_;
}

QWidget* MaterialGuideWindow::buildKindTreeView()
{
    kindPane_ = new QSplitter(this);
    kindPane_->setObjectName(QStringLiteral("PaGid5"));
    kindTree_ = new QTreeWidget(kindPane_);
    kindTree_->setObjectName(QStringLiteral("TreeView1"));
    kindTree_->setHeaderHidden(true);
    kindTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each change of the current node runs kindNodeChanged through ui::guard.
    connect(kindTree_, &QTreeWidget::currentItemChanged, this,
        ui::guard([this] { kindNodeChanged(); }));
    kindGrid_ = makeGrid("DbGrdHin1", *kindSource_);
    std::vector<ui::GridColumn> columns{column(fld::fCD, QStringLiteral("ｺｰﾄﾞ"), 48),
        column(fld::fHinban, QStringLiteral("品番"), 90),
        column(fld::fMei, QStringLiteral("品　名"), 160),
        column(fld::fTani, QStringLiteral("単位"), 36),
        priceColumn(fld::fTanka, QStringLiteral("単価")),
        priceColumn(fld::fGenka, QStringLiteral("原価"))};
    // Adds five 50-pixel columns, 歩掛1 to 歩掛5, for fKake1 to fKake5.
    const char* factors[] = {fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5};
    for (int i = 0; i < 5; ++i)
        columns.push_back(column(factors[i], QStringLiteral("歩掛%1").arg(i + 1), 50));
    kindGrid_->setColumns(columns);
    // A title click passes the column index to sortKindItems.
    kindGrid_->events().onTitleClick = [this](ui::DataGrid&, int c) { sortKindItems(c); };
    kindPane_->addWidget(kindTree_);
    kindPane_->addWidget(kindGrid_);
    kindPane_->setStretchFactor(1, 1);
    kindPane_->setSizes({160, 480});
    return kindPane_;
}

ui::DataGrid* MaterialGuideWindow::makeGrid(const char* name, db::DataSource& source)
{
    auto* grid = new ui::DataGrid(this);
    grid->setObjectName(QString::fromLatin1(name));
    // Rows are selected whole, the selection stays shown without focus, and the columns can be
    // resized.
    grid->setOptions(ui::DataGridOption::Titles | ui::DataGridOption::RowSelect
        | ui::DataGridOption::AlwaysShowSelection | ui::DataGridOption::ColLines
        | ui::DataGridOption::RowLines | ui::DataGridOption::ColumnResize);
    grid->setDataSource(&source);
    // Every grid made here gets the same Esc, Enter and double-click handling.
    bindListKeys(*grid);
    return grid;
}

// Esc hands the focus back; Enter and a double click pick (an empty list hands it back).
void MaterialGuideWindow::bindListKeys(ui::DataGrid& grid)
{
    // g is the grid the event came from, so one lambda serves every grid and picks from that
    // grid's own data set.
    grid.events().onKeyDown = [this](ui::DataGrid& g, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            focusFrame();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            pickOrReturn(g.dataSet());
        }
    };
    grid.events().onDblClick = [this](ui::DataGrid& g) { pickOrReturn(g.dataSet()); };
}

} // namespace rova::editor
