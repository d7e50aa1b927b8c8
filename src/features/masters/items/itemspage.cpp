// The items page of the items manager: its widgets, the two selectors and the jump.

#include "features/masters/items/itemspage.h"

#include "controls/flowlayout.h"
#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/masters/items/itemgridcolumns.h"
#include "features/masters/items/itemjump.h"
#include "features/masters/items/itempicturepanel.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/itemsmasterswitch.h"
#include "features/masters/items/selectorentries.h"
#include "features/masters/items/setitemswindow.h"
#include "features/masters/rules/itemeditrules.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Rows the classification dropdown shows before it scrolls.
constexpr int kSelectorRows = 16;

} // namespace

ItemsPage::ItemsPage(ItemsPageContext context, QWidget* parent)
    : QWidget(parent)
    , context_(std::move(context))
{
    setObjectName(u"Tbs1"_s);
    const controls::FormBuilder form(this);
    // Made first: makeToolBar connects to the grid's viewport and makeContextMenu to the grid
    // itself.
    grid_ = form.make<controls::RecordGrid>("DBGrd5");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeToolBar());
    layout->addWidget(makeSelectors());
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addWidget(makePicturePanel());
    layout->addLayout(body, 1);
    makeContextMenu();
    attachGrid();
    setRowSelectMode(false);
}

ItemsPage::~ItemsPage()
{
    delete setWindow_; // its rules call back into the page
}

QWidget* ItemsPage::makeToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(u"ToolBar1"_s);
    auto* row = new controls::FlowLayout(bar); // the captions wrap in a narrow window
    row->addWidget(addTool("SpCut", u"切り取り"_s, &ItemsPage::cut));
    row->addWidget(addTool("SpCopy", u"ｺﾋﾟｰ"_s, &ItemsPage::copy));
    row->addWidget(addTool("SpPaste", u"貼り付け"_s, &ItemsPage::paste));
    row->addWidget(addTool("SpAll", u"全選択"_s, &ItemsPage::selectAll));
    // Kept so that row-select mode can set its checked state; the menu item rowSelectItem_ runs
    // the same handler.
    rowSelectButton_ = addTool("SpGyoSel", u"行選択"_s, &ItemsPage::SpGyoSelClick);
    rowSelectButton_->setCheckable(true);
    row->addWidget(rowSelectButton_);
    row->addWidget(addTool("SpHani", u"範囲指定"_s, &ItemsPage::SpHaniClick));
    row->addWidget(addTool("SpCdAdd", u"ｺｰﾄﾞ変更"_s, &ItemsPage::SpCdAddClick));
    row->addWidget(addTool("SpClear", u"ﾃﾞｰﾀ削除"_s, &ItemsPage::SpClearClick));
    row->addWidget(addTool("SpTan1", u"単価変更"_s, &ItemsPage::SpTan1Click));
    row->addWidget(addTool("SpTan2", u"原価変更"_s, &ItemsPage::SpTan2Click));
    row->addWidget(addTool("SpTan3", u"定価変更"_s, &ItemsPage::SpTan3Click));
    row->addWidget(addTool("SpKake1", u"歩掛１変更"_s, &ItemsPage::SpKake1Click));
    row->addWidget(addTool("SpRpl", u"置換"_s, &ItemsPage::SpRplClick));
    row->addWidget(addTool("SpColEdit", u"表示設定"_s, &ItemsPage::SpColEditClick));
    row->addWidget(addTool("SpReset", u"表示を初期状態に戻す"_s, &ItemsPage::SpResetClick));
    row->addWidget(addTool("SpSet", u"ｾｯﾄ品番"_s, &ItemsPage::SpSet2Click));
    row->addWidget(addTool("BtBackUp", u"品名ﾊﾞｯｸｱｯﾌﾟ"_s, &ItemsPage::BtBackUpClick));
    autoMasterButton_ = controls::named(new QToolButton(bar), "autoMasterButton");
    autoMasterButton_->setText(u"ｵｰﾄﾏｽﾀ表示"_s);
    autoMasterButton_->setCheckable(true);
    // Toggling only repaints the grid's viewport here.
    connect(
        autoMasterButton_, &QToolButton::toggled, grid_->viewport(), qOverload<>(&QWidget::update));
    row->addWidget(autoMasterButton_);
    pictureButton_ = controls::named(new QToolButton(bar), "SpPic");
    pictureButton_->setText(u"画像表示切替"_s);
    pictureButton_->setCheckable(true);
    // Shows or hides the panel, then has it show the picture of the current item.
    connect(pictureButton_, &QToolButton::toggled, this, ui::guard([this](bool on) {
        picturePanel_->setVisible(on);
        picturePanel_->ShowItemPicture();
    }));
    row->addWidget(pictureButton_);
    return bar;
}

QToolButton* ItemsPage::addTool(const char* name, const QString& text, void (ItemsPage::*handler)())
{
    auto* button = controls::named(new QToolButton(this), name);
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    // Every tool runs its handler through ui::guard, and its caption doubles as the tooltip.
    connect(
        button, &QToolButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    return button;
}

QWidget* ItemsPage::makeSelectors()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"selectorPanel"_s);
    const controls::FormBuilder form(panel);
    classificationSelector_ = form.make<QComboBox>("Combo1");
    classificationSelector_->setMaxVisibleItems(kSelectorRows);
    classificationSelector_->setMinimumContentsLength(20);
    masterSelector_ = form.make<QComboBox>("Combo2");
    masterSelector_->setMinimumContentsLength(16);
    // Jump to an item by code or part number; see Button4Click.
    QPushButton* jump = form.button("Button4", u"品ｺｰﾄﾞ又は品番入力"_s, [this] { Button4Click(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so refilling the selectors
    // in code neither filters nor switches the master by itself.
    connect(classificationSelector_, &QComboBox::activated, this,
        ui::guard([this] { applyClassification(); }));
    connect(masterSelector_, &QComboBox::activated, this, ui::guard([this] { switchMaster(); }));
    QLabel* classificationCaption = form.label("Label1", u"分類"_s);
    QLabel* masterCaption = form.label("Label2", u"品名ﾏｽﾀ"_s);
    auto* row = form.row({classificationCaption, classificationSelector_, masterCaption,
        masterSelector_, jump, controls::stretch});
    row->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(row);
    return panel;
}

QWidget* ItemsPage::makePicturePanel()
{
    // Follows the items data source and stays hidden until the picture button is checked.
    picturePanel_ = new ItemPicturePanel(context_.tables.DsrHin(), this);
    picturePanel_->setVisible(false);
    return picturePanel_;
}

void ItemsPage::makeContextMenu()
{
    popup_ = controls::named(new QMenu(this), "PopMn1");
    rowSelectItem_ = addMenuItem("MnGyoSel", u"行選択(&S)"_s, &ItemsPage::SpGyoSelClick);
    rowSelectItem_->setCheckable(true);
    popup_->addSeparator();
    undoItem_ = addMenuItem("Undo1", u"元に戻す(&U)"_s, &ItemsPage::undo);
    popup_->addSeparator();
    clipboardItems_ = {addMenuItem("Cut1", u"切り取り(&T)"_s, &ItemsPage::cut),
        addMenuItem("Copy1", u"ｺﾋﾟｰ(&C)"_s, &ItemsPage::copy),
        addMenuItem("Paste1", u"貼り付け(&P)"_s, &ItemsPage::paste),
        addMenuItem("Delete1", u"削除(&D)"_s, &ItemsPage::deleteRows),
        addMenuItem("SelectAll1", u"すべて選択(&A)"_s, &ItemsPage::selectAll)};
    popup_->addSeparator();
    addMenuItem("MnHani", u"範囲指定(&H)"_s, &ItemsPage::SpHaniClick);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopMn1Popup runs before the menu appears at the click point.
    connect(grid_, &QWidget::customContextMenuRequested, this, ui::guard([this](const QPoint& at) {
        PopMn1Popup();
        popup_->popup(grid_->viewport()->mapToGlobal(at));
    }));
}

QAction* ItemsPage::addMenuItem(const char* name, const QString& text, void (ItemsPage::*handler)())
{
    QAction* action = popup_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, ui::guard([this, handler] { (this->*handler)(); }));
    return action;
}

void ItemsPage::open(bool pictureShown)
{
    // Order: the picture button, then the master selector from the list, then the item tables; the
    // edit rules attach only if the tables opened, and the classification selector is filled
    // either way.
    pictureButton_->setChecked(pictureShown);
    fillMasterSelector();
    if (context_.tables.openItemTables())
        attachRules();
    FillClassificationCombo();
}

// The rules go with the fields of the open items cursor: attached after every opening.
void ItemsPage::attachRules()
{
    // The hooks give the selected classification, check whether a classification code exists, and
    // follow up a set-item change: RefreshItems also refreshes the items, the set items are always
    // refreshed, and OpenSetWindow also opens the set window.
    editRules_ = std::make_unique<ItemEditRules>(context_.tables.TblHin(),
        context_.tables.dataModule().itemsSession(),
        ItemEditHooks{[this] { return selectedClassification(); },
            [this](int code) { return context_.tables.classificationExists(code); },
            [this](SetRuleFollowUp followUp) {
                if (followUp == SetRuleFollowUp::RefreshItems)
                    context_.tables.TblHin().refresh();
                refreshSetItems();
                if (followUp == SetRuleFollowUp::OpenSetWindow)
                    SpSet2Click();
            }});
}

void ItemsPage::releaseTables()
{
    // Called from the window's FormClose after the item tables have closed.
    editRules_.reset();
}

bool ItemsPage::pictureShown() const
{
    return pictureButton_->isChecked();
}

void ItemsPage::prepare()
{
    // The navigator shows the items, and its deletes are confirmed.
    context_.navigator.setDataSource(&context_.tables.DsrHin());
    context_.navigator.setConfirmDelete(true);
    setRowSelectMode(rowSelect_);
    // With the tables open, a master in use that is no longer listed is replaced by the first
    // listed one; otherwise the classification filter is applied again.
    if (context_.tables.itemTablesOpen()) {
        showGuide();
        if (!switchToListedMaster())
            applyClassification();
    }
    ShowItemCounts();
}

void ItemsPage::leave()
{
    if (rowSelect_)
        setRowSelectMode(false);
}

void ItemsPage::fillMasterSelector()
{
    db::Table& list = context_.tables.TblHik();
    masterSelector_->clear();
    if (!list.active())
        return;
    masterSelector_->addItems(SelectorEntries::masters(list));
    // When the settings master is 0 or not listed, no entry matches and the selector stays on the
    // first entry it got from addItems.
    selectMasterEntry(context_.tables.settingsMaster());
}

void ItemsPage::selectMasterEntry(int number)
{
    for (int i = 0; i < masterSelector_->count(); ++i)
        if (SelectorEntries::masterOf(masterSelector_->itemText(i)) == number) {
            masterSelector_->setCurrentIndex(i);
            return;
        }
}

bool ItemsPage::switchToListedMaster()
{
    // Returns false when nothing was switched: either the master in use is listed or the selector
    // is empty.
    if (masterInUseListed() || masterSelector_->count() == 0)
        return false;
    masterSelector_->setCurrentIndex(0);
    switchMaster();
    return true;
}

bool ItemsPage::masterInUseListed()
{
    db::Table& list = context_.tables.TblHik();
    const int number = context_.tables.settingsMaster();
    // A number of 0 counts as not listed.
    return list.active() && number != 0 && list.locate(QString::fromLatin1(fld::fCD), {number});
}

// The items shown go: whatever opens next (another master, this one copied or emptied) holds
// no item the user marked.
void ItemsPage::closeItems()
{
    grid_->selectedRows().clear();
    // The set window closes its tables before the item tables do.
    if (setWindow_)
        setWindow_->closeTables();
    context_.tables.closeItemTables(); // a row being edited is posted under the item rules
    // Dropped only after the close, because the close posts a pending edit under these rules.
    editRules_.reset();
}

void ItemsPage::reopenItems()
{
    // Opens only when the tables are not open already; the rules attach once, and a failed open
    // still refills the classification selector.
    if (context_.tables.itemTablesOpen() || context_.tables.openItemTables()) {
        if (!editRules_)
            attachRules();
        if (setWindow_)
            setWindow_->openTables();
    }
    FillClassificationCombo();
}

void ItemsPage::withItemsClosed(const std::function<void()>& work)
{
    // reopenItems runs whether work succeeds or throws; in the second case the exception is
    // rethrown.
    closeItems();
    try {
        work();
    } catch (...) {
        reopenItems();
        throw;
    }
    reopenItems();
}

void ItemsPage::repointItemsMaster(const QString& folder)
{
    const ui::BusyCursor busy;
    closeItems();
    ItemsMasterSwitch masterSwitch(context_.tables);
    // Unlike switchMaster, this keeps the remembered master number; on failure the item tables
    // stay closed and only the classification selector is refilled.
    if (masterSwitch.SwitchItemsMasterPath(QString::fromLatin1(model::schema::kItemsAlias), folder))
        reopenItems();
    else
        FillClassificationCombo();
}

void ItemsPage::switchMaster()
{
    if (masterSelector_->count() == 0)
        return;
    const ui::BusyCursor busy;
    closeItems();
    ItemsMasterSwitch masterSwitch(context_.tables);
    // The number is parsed from the selector's current text; on failure the item tables stay
    // closed and only the classification selector is refilled.
    if (masterSwitch.switchTo(SelectorEntries::masterOf(masterSelector_->currentText())))
        reopenItems();
    else
        FillClassificationCombo();
}

void ItemsPage::FillClassificationCombo()
{
    classificationSelector_->clear();
    db::Table& classifications = context_.tables.TblHme();
    if (classifications.active())
        classificationSelector_->addItems(SelectorEntries::classifications(classifications));
    else
        classificationSelector_->addItem(u"0  全分類"_s);
    // Set in code, so activated does not fire; the filter is therefore applied explicitly.
    classificationSelector_->setCurrentIndex(0);
    applyClassification();
}

int ItemsPage::selectedClassification() const
{
    return SelectorEntries::classificationOf(classificationSelector_->currentText());
}

void ItemsPage::applyClassification()
{
    db::Table& items = context_.tables.TblHin();
    if (items.active()) {
        // The old range is dropped and the rows refreshed before the new range is set.
        items.cancelRange();
        items.refresh();
        const int classification = selectedClassification();
        const model::ItemCodeRange range = model::itemCodeRange(classification);
        // Classification 0 sets no range, so every item shows; the code field's limits still come
        // from itemCodeRange(0).
        if (classification != 0)
            items.setRange({range.first}, {range.last});
        db::Field& code = items.field(fld::fCD);
        // The code field gets the same bounds as the range, which limits the codes entered in the
        // grid.
        code.setMinValue(range.first);
        code.setMaxValue(range.last);
    }
    // A new filter leaves nothing to undo.
    undoAvailable_ = 0;
    ShowItemCounts();
}

// The counts of the items; written only while the items are the shown table (another page's
// count stays when a change there rebuilds the classification selector).
void ItemsPage::ShowItemCounts()
{
    if (context_.navigator.dataSource() != &context_.tables.DsrHin())
        return;
    db::Table& items = context_.tables.TblHin();
    if (!items.active()) {
        context_.status.setText(1, u"ﾌｧｲﾙは閉じています"_s);
        return;
    }
    // The second number is TblHin2's row count, refreshed first; e.g. 40 and 1200 show as "登録件数
    // 40／1200 件".
    db::Table& all = context_.tables.TblHin2();
    if (!all.active())
        return; // the items opened a moment before it: counted once it is open too
    all.refresh();
    context_.status.setText(1,
        u"登録件数 "_s + QString::number(items.recordCount()) + u"／"_s
            + QString::number(all.recordCount()) + u" 件"_s);
}

void ItemsPage::Button4Click()
{
    QString text;
    // Nothing happens on cancel or while the item tables are closed.
    if (!ui::CommonDialogs::inputQuery(u"品ｺｰﾄﾞ入力"_s, u"品ｺｰﾄﾞ又は品番を入力してください"_s, text)
        || !context_.tables.itemTablesOpen())
        return;
    // A separate table over TblHin2's file, ordered by index ix2, serves as the lookup for part
    // numbers.
    db::Table partNumbers(context_.tables.dataModule().itemsSession());
    partNumbers.setDatabaseName(context_.tables.TblHin2().databaseName());
    partNumbers.setTableName(context_.tables.TblHin2().tableName());
    partNumbers.setIndexName(u"ix2"_s);
    partNumbers.open();
    // With no target found, nothing moves.
    if (const std::optional<ItemJumpTarget> target = resolveItemJump(text, partNumbers))
        jumpTo(target->code, target->byPartNumber);
}

void ItemsPage::jumpTo(int code, bool byPartNumber)
{
    db::Table& items = context_.tables.TblHin();
    // The jump clears the classification filter: the selector returns to index 0, the range is
    // cancelled and the code limits widen to every item code, so that findNearest can reach any
    // code.
    classificationSelector_->setCurrentIndex(0);
    items.cancelRange();
    db::Field& codeField = items.field(fld::fCD);
    codeField.setMinValue(model::kFirstItemCode);
    codeField.setMaxValue(model::kLastItemCode);
    items.findNearest({code});
    ShowItemCounts();
    // The grid lands on the part-number column when the input matched a part number, otherwise on
    // the code column.
    focusColumn(byPartNumber ? fld::fHinban : fld::fCD);
}

void ItemsPage::focusColumn(const char* field)
{
    const auto& columns = grid_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].visible && fld::sameField(columns[i].fieldName, field)) {
            grid_->setSelectedIndex(int(i));
            break;
        }
    grid_->setFocus();
}

} // namespace rova::masters
