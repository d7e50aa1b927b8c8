/*
 * Shows the material guide window, which browses the items master. Four queries read from that
 * database: the classifications, the items of one classification or of a search, the items of the
 * two-pane view's current classification, and the items of one kind. The panel and table views
 * share `guideSource_`. `listClassification`, `showClassificationList` and `startSearch` switch it
 * between the classifications and `items_`, and they keep `listsItems_` and
 * `listedClassification_` in step with it. An item code carries its classification in its
 * thousands, so code / 1000 gives the classification, while codes from 1 to 90 name
 * classifications directly. `setView` saves the layouts, switches the page and carries the current
 * item into the new view.
 */
#include "features/editor/guides/materialguidewindow.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/editor/guides/kindtree.h"
#include "features/editor/guides/wheelrows.h"
#include "model/settingsrow.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace rova::editor {

namespace {

// Each classification owns a block of 1000 item codes: classification 12 holds codes 12000 to
// 12999, and the `+ 999` bounds below close that block.
constexpr int kItemsPerClassification = 1000;
// In ShowItemInGuide, codes 1 to 90 name classifications and larger codes name items; a code from
// 91 to 999 falls into the item branch with classification 0.
constexpr int kLastClassification = 90;
constexpr int kMaxPanelColumns = 5;
// Reserved from both the width and the height of the views before fitPanels divides them into
// panels.
constexpr int kScrollBar = 20;

/// Makes the row whose `field` holds `value` current; false (no move) when none does.
bool locateRow(db::DataSet& set, const char* field, int value)
{
    // An inactive set is never scanned and its current row is left alone.
    if (!set.active())
        return false;
    const int rows = set.recordCount();
    int found = -1;
    // The scan stops at the first match, so when codes repeat the earliest row is chosen.
    for (int row = 0; row < rows && found < 0; ++row) {
        db::DataSet::RowView view(set, row);
        if (set.field(field).asInteger() == value)
            found = row;
    }
    // When nothing matches, the set stays on the row it was on.
    if (found >= 0)
        set.moveTo(found);
    return found >= 0;
}

// Callers treat 0 as "no code": it is returned for an inactive or empty set.
int currentCode(const db::DataSet& set)
{
    if (!set.active() || const_cast<db::DataSet&>(set).isEmpty())
        return 0;
    return set.field(fld::fCD).asInteger();
}

} // namespace

MaterialGuideWindow::MaterialGuideWindow(documents::DataModule& dbm, Hooks hooks, QWidget* parent)
    : GuideWindow(hooks.window, parent)
    , dbm_(dbm)
    , hooks_(std::move(hooks))
    , classes_(std::make_unique<db::Query>(dbm.itemsSession()))
    , items_(std::make_unique<db::Query>(dbm.itemsSession()))
    , paneItems_(std::make_unique<db::Query>(dbm.itemsSession()))
    , kindItems_(std::make_unique<db::Query>(dbm.itemsSession()))
    , guideSource_(std::make_unique<db::DataSource>())
    , classSource_(std::make_unique<db::DataSource>())
    , paneSource_(std::make_unique<db::DataSource>())
    , kindSource_(std::make_unique<db::DataSource>())
    , itemOrder_(fld::fCD)
{
    setObjectName(QStringLiteral("FrmGid2"));
    setWindowTitle(QStringLiteral("材料 ｶﾞｲﾄﾞ"));
    // All four queries read from the database that TblHin reports, so they follow the items master
    // in use.
    const QString itemsMaster = dbm.TblHin().databaseName();
    for (db::Query* query : {classes_.get(), items_.get(), paneItems_.get(), kindItems_.get()})
        query->setDatabaseName(itemsMaster);
    // Both sources start on the classifications, so the panels and the table first list
    // classifications.
    guideSource_->setDataSet(classes_.get());
    classSource_->setDataSet(classes_.get());
    paneSource_->setDataSet(paneItems_.get());
    kindSource_->setDataSet(kindItems_.get());
    build();
    resize(640, 160);
    // In the two-pane view, moving through the classifications reads that classification's items
    // again.
    classes_->events().afterScroll = [this](db::DataSet&) {
        if (view_ == View::TwoPane)
            refreshPaneItems();
    };
    // A missing items master is reported; the guide stays empty until the master exists.
    ui::guarded([this] { openClassifications(); });
    LoadGuideLayouts();
    lookChanged();
    // The lambda asks `guideSource_` at each wheel event, so it follows the switches between
    // `classes_` and `items_`.
    const auto shownList = [this] { return guideSource_->dataSet(); };
    WheelRows::install(*panels_, shownList);
    WheelRows::install(*table_, shownList);
    WheelRows::install(*classGrid_, [this] { return classes_.get(); });
    WheelRows::install(*paneGrid_, [this] { return paneItems_.get(); });
}

MaterialGuideWindow::~MaterialGuideWindow()
{
    // The layouts of the view being closed are kept in the layout files.
    ui::guarded([this] { SaveGuideLayouts(); });
}

// ---- looks ----

void MaterialGuideWindow::lookChanged()
{
    // The selected colour equals the background, so colour does not mark the current panel;
    // paintPanel passes `current` to the text painting instead.
    panels_->setColor(backgroundColor());
    panels_->setSelectedColor(backgroundColor());
    LayoutItemGuideTexts();
}

void MaterialGuideWindow::LayoutItemGuideTexts()
{
    // The code field is as wide as "99999" plus 2 pixels, enough for a five-digit code such as
    // 12345.
    codeWidth_ = QFontMetrics(font()).horizontalAdvance(QStringLiteral("99999")) + 2;
    fitPanels();
    // Setting the factory again rebuilds the panels through buildPanel, which uses the new
    // `codeWidth_`.
    panels_->setPanelFactory([this](QWidget& panel) { buildPanel(panel); });
}

void MaterialGuideWindow::paintPanel(int panelIndex, bool current)
{
    paintPanelTexts(*panels_->panel(panelIndex), current);
}

int MaterialGuideWindow::panelColumns() const
{
    return panels_->colCount();
}

void MaterialGuideWindow::setPanelColumns(int count)
{
    // An out-of-range count is clamped: 0 becomes 1, and 9 becomes 5.
    panels_->setColCount(std::clamp(count, 1, kMaxPanelColumns));
    fitPanels();
}

// FormResize: as many rows of panels as the client area holds, across its width.
void MaterialGuideWindow::fitPanels()
{
    // Example: a font 16 high gives panels 24 high; a view 300 high leaves 280, so 11 rows fit; a
    // view 640 wide with 3 columns gives (640 − 20) / 3 = 206 wide, with 60 as the least width.
    const int height = 8 + characterHeight(font());
    const int client = views_->height() - kScrollBar;
    const int rows = client > 20 ? std::max(1, client / height) : 1;
    const int width = std::max(60, (views_->width() - kScrollBar) / panels_->colCount());
    // Row count and panel size change only when they differ, so a resize that changes neither does
    // not rebuild the panels.
    if (rows != panels_->rowCount())
        panels_->setRowCount(rows);
    if (panels_->panelSize() != QSize(width, height)) {
        panels_->setPanelSize({width, height});
        panels_->setPanelFactory([this](QWidget& panel) { buildPanel(panel); });
    }
}

void MaterialGuideWindow::resizeEvent(QResizeEvent* event)
{
    GuideWindow::resizeEvent(event);
    ui::guarded([this] { fitPanels(); });
}

void MaterialGuideWindow::showMasterName()
{
    db::Table& masters = dbm_.TblHik();
    // The items-master list is opened only for this lookup, and it is closed again only when it
    // was closed before.
    const bool wasOpen = masters.active();
    if (!wasOpen)
        masters.open();
    const int inUse = documents::CurrentSettings().integer(fld::fHikCD);
    // When the master in use has no row, the caption stays as it was.
    if (masters.findKey({inUse}))
        setWindowTitle(QStringLiteral("材料 ｶﾞｲﾄﾞ [") + masters.field(fld::fMei).asString()
            + QLatin1Char(']'));
    if (!wasOpen)
        masters.close();
}

void MaterialGuideWindow::followItemsMaster(bool masterSwitched)
{
    if (!masterSwitched) {
        // With the same master in use, every active list is read again and stays on its current
        // code.
        for (db::Query* query : {classes_.get(), items_.get(), paneItems_.get(), kindItems_.get()})
            reopenKeepingRow(*query);
        return;
    }
    const QString itemsMaster = dbm_.TblHin().databaseName();
    for (db::Query* query : {classes_.get(), items_.get(), paneItems_.get(), kindItems_.get()}) {
        // Closing matters here: openClassifications does nothing for an open query, so without the
        // close the classifications of the old master would stay.
        query->close();
        query->setDatabaseName(itemsMaster);
    }
    showMasterName();
    openClassifications();
    // A switched master always starts from its classification list.
    ShowItemInGuide(0);
    if (view_ == View::TwoPane)
        refreshPaneItems();
    else if (view_ == View::KindTree)
        kindNodeChanged();
}

// A list read again stays on the row of the same code where that row is still there.
void MaterialGuideWindow::reopenKeepingRow(db::Query& query)
{
    // A closed query stays closed.
    if (!query.active())
        return;
    // The code is taken before the close, because the close loses the current row.
    const int code = currentCode(query);
    query.close();
    query.open();
    locateRow(query, fld::fCD, code);
}

// ---- showing and focus ----

void MaterialGuideWindow::showWithoutFocus()
{
    show();
}

void MaterialGuideWindow::focusList()
{
    show();
    raise();
    activateWindow();
    // This array must keep the order of View, because `view_` indexes it.
    QWidget* lists[] = {panels_, table_, paneGrid_, kindGrid_};
    lists[int(view_)]->setFocus(Qt::OtherFocusReason);
}

void MaterialGuideWindow::pressPanelView()
{
    findChild<QToolButton*>(QStringLiteral("SpChg"))->click();
}

// ---- lists ----

void MaterialGuideWindow::openClassifications()
{
    // The classifications are read once; followItemsMaster closes the query so that they are read
    // again.
    if (classes_->active())
        return;
    // These are the three columns that tableDesignColumns lays out for the classification list.
    classes_->setSql(QStringLiteral("select %1, %2, %3 from %4 order by %1")
                         .arg(QLatin1String(fld::fCD), QLatin1String(fld::fMei),
                             QLatin1String(fld::fHinsyu), dbm_.TblHme().tableName()));
    classes_->open();
}

// The items of classification `classification` in the item order.
void MaterialGuideWindow::listItemsOf(int classification)
{
    items_->close();
    // Old bindings are cleared because startSearch fills the same query with its own SQL and
    // parameters.
    items_->clearBindings();
    items_->setSql(
        QStringLiteral("select %1 from %2 i where i.%3 between :lo and :hi order by i.%4")
            .arg(ItemListColumns(dbm_.TblHme().tableName()), dbm_.TblHin().tableName(),
                QLatin1String(fld::fCD), QLatin1String(itemOrder_)));
    // Example: classification 7 binds 7000 and 7999.
    items_->bind(QStringLiteral("lo"), {classification * kItemsPerClassification});
    items_->bind(QStringLiteral("hi"), {classification * kItemsPerClassification + 999});
    items_->open();
    // A value of 0 or more marks a listed classification, as opposed to -1 for a search.
    listedClassification_ = classification;
}

// The panel and table views show items (of a classification or a search) from now on.
void MaterialGuideWindow::listClassification(int classification)
{
    // Listing the classification that is already shown reads nothing again, so the current item is
    // kept.
    const bool same = listsItems_ && listedClassification_ == classification;
    if (!same)
        listItemsOf(classification);
    if (!listsItems_) {
        // The classification columns are saved before the source changes, and then the item
        // columns are loaded in their place.
        SaveGuideLayouts();
        guideSource_->setDataSet(items_.get());
        listsItems_ = true;
        showTableColumns();
    }
    for (const char* name : {"SpSortCD", "SpSortHin", "SpChg"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(true);
}

void MaterialGuideWindow::showClassificationList()
{
    if (listsItems_) {
        SaveGuideLayouts();
        guideSource_->setDataSet(classes_.get());
        listsItems_ = false;
        showTableColumns();
    }
    auto* byCode = findChild<QToolButton*>(QStringLiteral("SpSortCD"));
    // Classifications are always ordered by code, so the sort buttons are fixed to "by code" and
    // disabled, and the next item list starts in code order.
    byCode->setChecked(true);
    byCode->setEnabled(false);
    findChild<QToolButton*>(QStringLiteral("SpSortHin"))->setEnabled(false);
    itemOrder_ = fld::fCD;
}

// The table view's columns: those of the classifications or of the items, as last kept.
void MaterialGuideWindow::showTableColumns()
{
    LoadItemGridLayout(listsItems_);
}

// The table view's own columns when no layout was kept: one per field of what it lists.
std::vector<ui::GridColumn> MaterialGuideWindow::tableDesignColumns(bool items) const
{
    const auto column = [](const char* field, const char* title, int width) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    if (!items)
        return {column(fld::fCD, "ｺｰﾄﾞ", 40), column(fld::fMei, "名称1", 200),
            column(fld::fHinsyu, "品種", 40)};
    return {column(fld::fCD, "ｺｰﾄﾞ", 48), column(fld::fHinsyu, "品種", 36),
        column(fld::fHinban, "品番", 100), column(fld::fMei, "品名", 180),
        column(fld::fTani, "単位", 36), priceColumn(fld::fTanka, QStringLiteral("単価")),
        priceColumn(fld::fGenka, QStringLiteral("原価"))};
}

void MaterialGuideWindow::ShowItemInGuide(int code)
{
    // Zero or a negative code returns the panels and table to the classification list.
    if (code <= 0) {
        showClassificationList();
        return;
    }
    if (code <= kLastClassification) {
        // The kind tree has no classification to move to, so the window only beeps.
        if (view_ == View::KindTree) {
            ui::Beep::sound();
            return;
        }
        openClassifications();
        locateRow(*classes_, fld::fCD, code);
        // The two-pane view only moves to the classification, while the single views list its
        // items.
        if (view_ != View::TwoPane)
            listClassification(code);
        return;
    }
    // Example: item 12345 belongs to classification 12.
    const int classification = code / kItemsPerClassification;
    openClassifications();
    if (view_ == View::KindTree) {
        // The item's kind node is selected first, and then the item is looked for among that
        // kind's items.
        kindtree::SelectKindNode(*kindTree_, kindOfItem(code));
        locateRow(*kindItems_, fld::fCD, code);
        return;
    }
    const bool classFound = locateRow(*classes_, fld::fCD, classification);
    if (view_ == View::TwoPane) {
        // The item is looked for among the pane's items only when its classification exists.
        if (classFound)
            locateRow(*paneItems_, fld::fCD, code);
        return;
    }
    listClassification(classification);
    locateRow(*items_, fld::fCD, code);
}

// The kind of an item, or of its classification when the item has none.
int MaterialGuideWindow::kindOfItem(int code)
{
    // A separate query reads the item row, so the shown lists keep their rows.
    db::Query query(dbm_.itemsSession());
    query.setDatabaseName(dbm_.TblHin().databaseName());
    query.setSql(QStringLiteral("select %1 from %2 i where i.%3 = :code")
                     .arg(ItemListColumns(dbm_.TblHme().tableName()), dbm_.TblHin().tableName(),
                         QLatin1String(fld::fCD)));
    query.bind(QStringLiteral("code"), {code});
    query.open();
    if (!query.isEmpty())
        return query.field(fld::fHinsyu).asInteger();
    // The classification's kind is used only when no item has this code.
    return kindOfClassification(code / kItemsPerClassification);
}

int MaterialGuideWindow::kindOfClassification(int classification)
{
    db::Query query(dbm_.itemsSession());
    query.setDatabaseName(dbm_.TblHme().databaseName());
    query.setSql(
        QStringLiteral("select %1 from %2 where %3 = :code")
            .arg(QLatin1String(fld::fHinsyu), dbm_.TblHme().tableName(), QLatin1String(fld::fCD)));
    query.bind(QStringLiteral("code"), {classification});
    query.open();
    // A missing classification gives kind 0.
    return query.isEmpty() ? 0 : query.field(fld::fHinsyu).asInteger();
}

int MaterialGuideWindow::currentItemCode() const
{
    switch (view_) {
    case View::Panels:
    case View::Table:
        // While the classifications are listed, the panel and table views have no current item.
        return listsItems_ ? currentCode(*items_) : 0;
    case View::TwoPane:
        return currentCode(*paneItems_);
    case View::KindTree:
        return currentCode(*kindItems_);
    }
    return 0;
}

int MaterialGuideWindow::currentClassification() const
{
    return currentCode(*classes_);
}

// The two-pane view's items follow its current classification.
void MaterialGuideWindow::refreshItems()
{
    for (db::Query* list : {items_.get(), paneItems_.get(), kindItems_.get()}) {
        // Lists that are closed are not opened; the classification query is not read again here.
        if (list && list->active()) {
            list->close();
            list->open();
        }
    }
}

void MaterialGuideWindow::refreshPaneItems()
{
    paneItems_->close();
    paneItems_->clearBindings();
    // The pane's items are always in code order, whatever `itemOrder_` holds.
    paneItems_->setSql(
        QStringLiteral("select %1 from %2 i where i.%3 between :lo and :hi order by i.%3")
            .arg(ItemListColumns(dbm_.TblHme().tableName()), dbm_.TblHin().tableName(),
                QLatin1String(fld::fCD)));
    // With no current classification this is 0, and codes 0 to 999 are listed.
    const int classification = currentClassification();
    paneItems_->bind(QStringLiteral("lo"), {classification * kItemsPerClassification});
    paneItems_->bind(QStringLiteral("hi"), {classification * kItemsPerClassification + 999});
    paneItems_->open();
}

void MaterialGuideWindow::setItemOrder(const char* field)
{
    // The classification list has no item order to change.
    if (!listsItems_)
        return;
    itemOrder_ = field;
    const int code = currentCode(*items_);
    // The listed classification or the search runs again in the new order, and the same item is
    // found again afterwards.
    if (listedClassification_ >= 0) {
        listItemsOf(listedClassification_);
    } else {
        startSearch();
    }
    locateRow(*items_, fld::fCD, code);
    (view_ == View::Table ? static_cast<QWidget*>(table_) : panels_)->setFocus();
}

// ---- views ----

void MaterialGuideWindow::setView(View view)
{
    // The current item is taken before switching: in the two-pane and kind-tree views from their
    // items; in the panel and table views only while items are listed, otherwise 0.
    const int code = view_ == View::TwoPane || view_ == View::KindTree ? currentItemCode()
        : listsItems_                                                  ? currentCode(*items_)
                                                                       : 0;
    // The kind selects the tree node: the item's kind, or the current classification's kind when
    // there is no item.
    const int kind = code ? kindOfItem(code) : kindOfClassification(currentClassification());
    // The layouts are saved while `view_` still names the view being left.
    SaveGuideLayouts();
    view_ = view;
    views_->setCurrentIndex(int(view));
    applyPaneWidths();
    // Like the lists in focusList, these buttons follow the order of View.
    static const char* const buttons[] = {"SpChg", "SpGrid", "SpView4", "SpView5"};
    findChild<QToolButton*>(QString::fromLatin1(buttons[int(view)]))->setChecked(true);
    const bool single = view == View::Panels || view == View::Table;
    // SpBtn1 works only in the panel and table views, SpBtn4 and SpBtn5 only in the panel view,
    // and the sort buttons only in a single view that lists items.
    findChild<QToolButton*>(QStringLiteral("SpBtn1"))->setEnabled(single);
    for (const char* name : {"SpBtn4", "SpBtn5"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(view == View::Panels);
    for (const char* name : {"SpSortCD", "SpSortHin"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(single && listsItems_);
    if (view == View::TwoPane) {
        if (code)
            locateRow(*classes_, fld::fCD, code / kItemsPerClassification);
        refreshPaneItems();
        if (code)
            locateRow(*paneItems_, fld::fCD, code);
        paneGrid_->setFocus();
    } else if (view == View::KindTree) {
        ui::BusyCursor busy;
        FillKindTree();
        kindtree::SelectKindNode(*kindTree_, kind);
        if (code)
            locateRow(*kindItems_, fld::fCD, code);
        kindGrid_->setFocus();
    } else {
        // The pane's items are not needed in the single views; ShowItemInGuide lists the carried
        // item's classification there.
        paneItems_->close();
        if (code)
            ShowItemInGuide(code);
    }
}

void MaterialGuideWindow::FillKindTree()
{
    // Kinds come from the masters session, not from the items session.
    db::Query kinds(dbm_.mastersSession());
    kinds.setDatabaseName(dbm_.TblHsy().databaseName());
    kinds.setSql(
        QStringLiteral("select %1, %2 from %3")
            .arg(QLatin1String(fld::fCD), QLatin1String(fld::fMei), dbm_.TblHsy().tableName()));
    kinds.open();
    std::vector<std::pair<int, QString>> rows;
    for (kinds.first(); !kinds.eof(); kinds.next())
        rows.emplace_back(kinds.field(fld::fCD).asInteger(), kinds.field(fld::fMei).asString());
    // No tree signals fire while the tree is rebuilt; they fire again once `quiet` goes out of
    // scope.
    const QSignalBlocker quiet(kindTree_);
    kindtree::FillKindTree(*kindTree_, rows);
}

void MaterialGuideWindow::kindNodeChanged()
{
    const QTreeWidgetItem* node = kindTree_->currentItem();
    // With no node, or with text that gives no kind, nothing is read and the kind's items stay as
    // they were.
    if (const std::optional<int> kind = node ? kindtree::kindOfText(node->text(0)) : std::nullopt)
        QueryItemsOfKind(*kind);
}

// The items of a kind, and the items without a kind in the classifications of that kind.
void MaterialGuideWindow::QueryItemsOfKind(int kind)
{
    // First the classifications of this kind are found, so that their items without a kind can be
    // added.
    db::Query classes(dbm_.itemsSession());
    classes.setDatabaseName(dbm_.TblHme().databaseName());
    classes.setSql(
        QStringLiteral("select %1 from %2 where %3 = :kind")
            .arg(QLatin1String(fld::fCD), dbm_.TblHme().tableName(), QLatin1String(fld::fHinsyu)));
    classes.bind(QStringLiteral("kind"), {kind});
    classes.open();
    kindItems_->close();
    kindItems_->clearBindings();
    QStringList ranges;
    for (classes.first(); !classes.eof(); classes.next()) {
        const int c = classes.field(fld::fCD).asInteger();
        // Each classification gets numbered parameters. Example: classifications 3 and 7 give
        // `:lo0`/`:hi0` = 3000/3999 and `:lo1`/`:hi1` = 7000/7999.
        const QString lo = QStringLiteral(":lo%1").arg(ranges.size());
        const QString hi = QStringLiteral(":hi%1").arg(ranges.size());
        ranges << QStringLiteral("%1 between %2 and %3").arg(QLatin1String(fld::fCD), lo, hi);
        kindItems_->bind(lo, {c * kItemsPerClassification});
        kindItems_->bind(hi, {c * kItemsPerClassification + 999});
    }
    QStringList columns;
    for (const char* field :
        {fld::fHinsyu, fld::fCD, fld::fHinban, fld::fMei, fld::fTani, fld::fTanka, fld::fGenka,
            fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5})
        columns << QString::fromLatin1(field);
    const QString kindField = QString::fromLatin1(fld::fHinsyu);
    QString sql
        = QStringLiteral("select %1 from %2 where %3 = :kind")
              .arg(columns.join(QStringLiteral(", ")), dbm_.TblHin().tableName(), kindField);
    // When no classification has this kind, only items that carry the kind are listed.
    if (!ranges.isEmpty())
        sql += QStringLiteral(" or (coalesce(%1, 0) = 0 and (%2))")
                   .arg(kindField, ranges.join(QStringLiteral(" or ")));
    // `kindOrder_` is empty until a column title is clicked, and then the query has no order by.
    if (!kindOrder_.isEmpty())
        sql += QStringLiteral(" order by ") + kindOrder_;
    kindItems_->bind(QStringLiteral("kind"), {kind});
    kindItems_->setSql(sql);
    kindItems_->open();
}

// A click on a title of the kind's items sorts them by that column.
void MaterialGuideWindow::sortKindItems(int column)
{
    // The clicked column's field becomes the sort key, and the current node's kind is read again;
    // text that gives no kind is read as kind 0.
    kindOrder_ = kindGrid_->columns().at(size_t(column)).fieldName;
    if (const QTreeWidgetItem* node = kindTree_->currentItem())
        QueryItemsOfKind(kindtree::kindOfText(node->text(0)).value_or(0));
}

// ---- picking ----

void MaterialGuideWindow::pickOrReturn(db::DataSet* shown)
{
    // A missing, closed or empty list picks nothing and only gives the focus back to the frame.
    if (!shown || !shown->active() || shown->isEmpty()) {
        focusFrame();
        return;
    }
    PickGuideItem();
}

void MaterialGuideWindow::PickGuideItem()
{
    // On the classification list, picking lists the classification's items instead of handing out
    // a code.
    if ((view_ == View::Panels || view_ == View::Table) && !listsItems_) {
        ShowItemInGuide(currentClassification());
        return;
    }
    const int code = currentItemCode();
    // The focus goes back to the frame only when the pick hook exists and accepts the code; code 0
    // picks nothing.
    if (code && hooks_.pick && hooks_.pick(code))
        focusFrame();
}

// ---- search ----

std::optional<int> MaterialGuideWindow::searchItemNumber(const QString& text)
{
    // Only the first box is replaced; text left in the other boxes still narrows the search.
    searchEdits_[0]->setText(text);
    startSearch();
    // A code is returned only for a search that found exactly one item.
    if (!listsItems_ || listedClassification_ >= 0 || items_->recordCount() != 1)
        return std::nullopt;
    items_->first();
    // The one number found begins with the text (ASCII letters of any case): of the same
    // length it is the text.
    if (items_->field(fld::fHinban).asString().size() != text.size())
        return std::nullopt;
    return items_->field(fld::fCD).asInteger();
}

ItemSearchBoxes MaterialGuideWindow::searchBoxes() const
{
    ItemSearchBoxes boxes;
    // `searchEdits_` must hold seven edits: prefix, three "contains" boxes, lower price, upper
    // price and name.
    boxes.prefix = searchEdits_[0]->text();
    for (int i = 0; i < 3; ++i)
        boxes.contains[i] = searchEdits_[1 + i]->text();
    boxes.lowerPrice = searchEdits_[4]->text();
    boxes.upperPrice = searchEdits_[5]->text();
    boxes.name = searchEdits_[6]->text();
    return boxes;
}

void MaterialGuideWindow::toggleSearchPanel()
{
    if (searchPanel_->isHidden()) {
        searchPanel_->show();
        // The window grows and shrinks by the panel's height, so the views keep their size.
        resize(width(), height() + searchPanel_->sizeHint().height());
        searchEdits_[0]->setFocus();
        return;
    }
    // Hiding the panel while a search is listed returns to the classification list.
    if (listsItems_ && listedClassification_ < 0)
        ShowItemInGuide(0);
    searchPanel_->hide();
    resize(width(), height() - searchPanel_->sizeHint().height());
    focusList();
}

void MaterialGuideWindow::startSearch()
{
    findChild<QToolButton*>(QStringLiteral("SpSortCD"))->setEnabled(true);
    const ItemSearchBoxes boxes = searchBoxes();
    // Empty boxes end a listed search; they do not list everything.
    if (boxes.empty()) {
        if (listsItems_ && listedClassification_ < 0)
            ShowItemInGuide(0);
        return;
    }
    const ItemSearch search = ItemSearch::fromBoxes(boxes);
    if (!search.valid()) {
        // An invalid search leaves the lists as they were.
        ui::Messages::warning(QStringLiteral("\r\n") + search.error());
        return;
    }
    items_->close();
    search.applyTo(*items_, dbm_.TblHin().tableName(), dbm_.TblHme().tableName(), itemOrder_);
    items_->open();
    // -1 makes setItemOrder and the search panel treat the listing as a search.
    listedClassification_ = -1;
    if (!listsItems_) {
        SaveGuideLayouts();
        guideSource_->setDataSet(items_.get());
        listsItems_ = true;
        showTableColumns();
    }
    // Search results are only shown in the single views, so the two-pane and kind-tree views give
    // way to the table.
    if (view_ == View::TwoPane || view_ == View::KindTree)
        setView(View::Table);
    for (const char* name : {"SpChg", "SpSortHin"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(true);
}

} // namespace rova::editor
