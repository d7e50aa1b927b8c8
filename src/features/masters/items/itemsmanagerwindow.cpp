/*
 * Builds and runs the items manager dialog. The constructor lays out a tab widget of four pages,
 * one shared navigator and a two-panel status bar, and FormCreate then opens the kind, formula and
 * master-list tables and attaches the rule objects that react to them. A page change goes through
 * pageChanged or showPage: the page being left first pushes its changes into the items page
 * (classification selector, master selector), and then PgcHinChange points the navigator at the
 * new page's table and refreshes the count panel. shownPage_ remembers the page last prepared,
 * because QTabWidget reports only the new index. FormClose runs from done and again from the
 * destructor, and closed_ lets only the first call save layouts and release tables in a fixed
 * order.
 */
#include "features/masters/items/itemsmanagerwindow.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/masters/items/itemsmasterfolders.h"
#include "features/masters/items/itemsmasterlistrules.h"
#include "features/masters/items/itemspage.h"
#include "features/masters/items/mastergridpage.h"
#include "features/masters/rules/classificationrules.h"
#include "features/masters/rules/itemkindrules.h"
#include "formats/itemworkfiles.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/os/registry.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Width of the second status panel (index 1), where ShowItemCounts and the items page write the
// counts.
constexpr int kCountPanelWidth = 260;

// Registry value holding whether the picture panel was shown; read in FormCreate and written in
// FormClose.
const QString kPictureShown = u"HinPic"_s;

} // namespace

ItemsManagerWindow::ItemsManagerWindow(
    documents::DataModule& dataModule, const QString& registryFile, QWidget* owner)
    : QDialog(owner)
    , tables_(dataModule)
    , registryFile_(registryFile)
{
    const controls::FormBuilder form(this, "FrmHin", u"品名管理"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setSizeGripEnabled(true);
    resize(1000, 640);
    pages_ = form.make<QTabWidget>("PgcHin");
    navigator_ = form.make<ui::DbNavigator>("DBNav1");
    statusBar_ = form.make<QStatusBar>("StatusBar1");
    statusBar_->setSizeGripEnabled(false);
    // Two panels: index 0 for the guide and index 1, kCountPanelWidth wide, for the counts.
    status_ = std::make_unique<ui::StatusPanels>(*statusBar_, QList<int>{0, kCountPanelWidth});
    QPushButton* close = form.cancelButton("BtnClose");
    close->setText(u"閉じる"_s);
    // Must come after navigator_ and status_ exist, because ItemsPageContext takes references to
    // both.
    buildPages();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(form.row({static_cast<QWidget*>(navigator_), controls::stretch, close}));
    layout->addWidget(statusBar_);
    // Tab-bar switches go through pageChanged; showPage blocks this signal and runs the same steps
    // itself.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    followCountsOfPages();
    // Runs last, so the pages already exist when the rule callbacks that reach itemsPage_ are
    // made.
    FormCreate();
}

// The pages and the navigator go before the tables they show.
ItemsManagerWindow::~ItemsManagerWindow()
{
    // Runs FormClose through ui::guarded before the widgets are deleted; closed_ makes it do
    // nothing when done already ran it.
    ui::guarded([this] { FormClose(); });
    delete pages_;
    delete navigator_;
}

QString ItemsManagerWindow::workFolder() const
{
    // The clipboard and set-row undo and redo files live in the folder the data module maps to the
    // work alias.
    return tables_.dataModule().AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

void ItemsManagerWindow::buildPages()
{
    // The items page gets the shared tables, navigator, status panels and the work-file names.
    itemsPage_ = new ItemsPage(
        ItemsPageContext{tables_, *navigator_, *status_, formats::ItemWorkFiles(workFolder())},
        pages_);
    classificationsPage_ = makeClassificationsPage();
    itemKindsPage_ = makeItemKindsPage();
    itemsMastersPage_ = makeItemsMastersPage();
    // Tabs are added in ItemsManagerPage order, because currentPage and showPage convert between
    // the enum and the tab index by a plain cast.
    pages_->addTab(itemsPage_, u"品名編集"_s);
    pages_->addTab(classificationsPage_, u"分類登録"_s);
    pages_->addTab(itemKindsPage_, u"品種登録"_s);
    pages_->addTab(itemsMastersPage_, u"品名ﾏｽﾀ管理"_s);
}

// Opening: the clipboard of an earlier session goes, the kinds, formulas and master list open,
// the grid takes the items font, and the items page opens its tables.
void ItemsManagerWindow::FormCreate()
{
    const formats::ItemWorkFiles files(workFolder());
    QFile::remove(files.clipboard());
    // Only the kinds, formula and master-list tables open here; the items page opens its own item
    // tables in open below.
    tables_.TblHsy().open();
    tables_.TblFuku().open();
    tables_.TblHik().open();
    // The rule objects are held in unique_ptrs so that FormClose can drop them in order, before
    // the tables they watch close.
    itemKindRules_ = std::make_unique<ItemKindRules>(tables_.TblHsy(), tables_.TblFuku());
    // When the classifications change, the items page rebuilds its classification selector through
    // this callback.
    classificationRules_ = std::make_unique<ClassificationRules>(tables_.TblHme(),
        tables_.dataModule().itemsSession(), [this] { itemsPage_->FillClassificationCombo(); });
    // After a master-list row is posted or deleted, the count panel and the master-in-use name are
    // shown again.
    listRules_ = std::make_unique<ItemsMasterListRules>(tables_, *itemsPage_, [this] {
        ShowItemCounts();
        ShowCurrentMasterName();
    });
    folders_ = std::make_unique<ItemsMasterFolders>(tables_, *itemsPage_, this);
    applyItemsFont();
    // Layouts load after the font is set and before the items page opens its tables.
    loadColumnLayouts();
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    // The picture button starts unchecked when the registry holds no HinPic value.
    itemsPage_->open(registry.readBool(kPictureShown, false));
    ShowCurrentMasterName();
}

// HinFont names the items grid's font (empty: the window's); HinFSize its size, read only
// with a font and "9" when missing.
void ItemsManagerWindow::applyItemsFont()
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    const QString family = registry.readString(u"HinFont"_s);
    // Without a family the grid keeps its font, and HinFSize is not read.
    if (family.isEmpty())
        return;
    QFont font = itemsPage_->grid().font();
    font.setFamily(family);
    // A size text that does not parse to a positive number, e.g. "abc" giving 0, leaves the point
    // size as it was.
    if (const int size = registry.readString(u"HinFSize"_s, u"9"_s).toInt(); size > 0)
        font.setPointSize(size);
    itemsPage_->grid().setFont(font);
}

void ItemsManagerWindow::showPage(ItemsManagerPage page)
{
    // The enum values are the tab indexes, Items 0 through ItemsMasters 3.
    const int index = int(page);
    // If the page is already current, no leave step runs; only the prepare and focus steps do.
    if (pages_->currentIndex() != index) {
        // Blocks currentChanged so that pageChanged does not run the leave and prepare steps a
        // second time; they run here instead.
        const QSignalBlocker blocker(pages_);
        leavePage(ItemsManagerPage(shownPage_));
        pages_->setCurrentIndex(index);
    }
    // Set before PgcHinChange, so the next leave step knows which page was shown.
    shownPage_ = index;
    PgcHinChange();
    pageGrid(page).setFocus();
}

// The grid of a page: where the keys go when the window opens on that page.
controls::RecordGrid& ItemsManagerWindow::pageGrid(ItemsManagerPage page) const
{
    // ItemsMasters breaks out of the switch, so every path, including a value outside the enum,
    // returns a grid.
    switch (page) {
    case ItemsManagerPage::Items:
        return itemsPage_->grid();
    case ItemsManagerPage::Classifications:
        return classificationsPage_->grid();
    case ItemsManagerPage::ItemKinds:
        return itemKindsPage_->grid();
    case ItemsManagerPage::ItemsMasters:
        break;
    }
    return itemsMastersPage_->grid();
}

ItemsManagerPage ItemsManagerWindow::currentPage() const
{
    // Valid only because the tabs were added in the enum's order.
    return ItemsManagerPage(pages_->currentIndex());
}

void ItemsManagerWindow::pageChanged(int index)
{
    // shownPage_ still holds the previous page here, since the signal carries only the new index.
    leavePage(ItemsManagerPage(shownPage_));
    shownPage_ = index;
    PgcHinChange();
}

// Leaving the items page ends row-select mode, leaving the classifications rebuilds the
// classification selector, and leaving the master list refills the master selector and falls back
// to the first listed master when the one in use is no longer listed.
void ItemsManagerWindow::leavePage(ItemsManagerPage page)
{
    switch (page) {
    case ItemsManagerPage::Items:
        itemsPage_->leave();
        break;
    case ItemsManagerPage::Classifications:
        itemsPage_->FillClassificationCombo();
        break;
    case ItemsManagerPage::ItemKinds:
        break;
    case ItemsManagerPage::ItemsMasters:
        itemsPage_->fillMasterSelector();
        itemsPage_->switchToListedMaster();
        break;
    }
}

void ItemsManagerWindow::PgcHinChange()
{
    // The shared navigator is pointed at the current page's table; the bool passed to prepare
    // differs only for the classifications.
    switch (currentPage()) {
    case ItemsManagerPage::Items:
        itemsPage_->prepare();
        // Only the three grid pages reach ShowItemCounts below.
        return; // the page writes its own counts
    case ItemsManagerPage::Classifications:
        classificationsPage_->prepare(*navigator_, false); // the delete asks itself
        break;
    case ItemsManagerPage::ItemKinds:
        itemKindsPage_->prepare(*navigator_, true);
        break;
    case ItemsManagerPage::ItemsMasters:
        // The master-in-use name is refreshed before the master-list grid is prepared.
        ShowCurrentMasterName();
        itemsMastersPage_->prepare(*navigator_, true);
        break;
    }
    ShowItemCounts();
}

// The count of a classification, kind or master-list page follows its table: rows posted,
// deleted or cancelled there show at once. (The items page writes its own counts.)
void ItemsManagerWindow::followCountsOfPages()
{
    // Each handler compares the navigator's source, so only the shown page's table writes the
    // count and changes to a hidden page's table are ignored.
    for (db::DataSource* source : {&tables_.DsrHme(), &tables_.DsrHsy(), &tables_.DsrHik()})
        connect(source, &db::DataSource::dataSetChanged, this, [this, source] {
            if (navigator_->dataSource() == source)
                ShowItemCounts();
        });
}

void ItemsManagerWindow::ShowItemCounts()
{
    db::DataSource* source = navigator_->dataSource();
    // With no navigator source or no data set, the count panel is cleared.
    if (!source || !source->dataSet()) {
        status_->setText(1, QString());
        return;
    }
    db::DataSet& rows = *source->dataSet();
    // E.g. 12 rows give "登録件数 12 件"; a closed data set gives the closed-file text instead.
    status_->setText(1,
        rows.active() ? u"登録件数 "_s + QString::number(rows.recordCount()) + u" 件"_s
                      : u"ﾌｧｲﾙは閉じています"_s);
}

// The master in use as its number and name, or "未選択".
void ItemsManagerWindow::ShowCurrentMasterName()
{
    // The first settings record's fHikCD holds the number of the master in use, which is looked up
    // in the master list by fCD; fHikCD 3 matching a list row named A shows "3 A".
    db::Table& settings = tables_.dataModule().TblDrv();
    db::Table& list = tables_.TblHik();
    QString text = u"未選択"_s;
    if (settings.active() && !settings.isEmpty() && list.active()) {
        settings.first();
        const db::Field& number = settings.field(fld::fHikCD);
        // A null number, or one the list does not hold, leaves the default text.
        if (!number.isNull() && list.locate(QString::fromLatin1(fld::fCD), {number.asInteger()}))
            text = QString::number(number.asInteger()) + u' ' + list.field(fld::fMei).asString();
    }
    masterInUse_->setText(text);
}

void ItemsManagerWindow::done(int result)
{
    // Closing by accept, reject or the close button runs FormClose before the dialog ends; the
    // destructor's later call then does nothing.
    FormClose();
    QDialog::done(result);
}

void ItemsManagerWindow::loadColumnLayouts()
{
    // The item kinds grid keeps its built-in columns when loadItemKindsGrid gives no saved layout.
    itemsPage_->loadColumnLayout();
    if (auto columns
        = itemsPage_->gridLayouts().loadItemKindsGrid(itemKindsPage_->builtInColumns()))
        itemKindsPage_->grid().setColumns(std::move(*columns));
}

void ItemsManagerWindow::saveColumnLayouts()
{
    itemsPage_->saveColumnLayout();
    // Saves the items grid and the item kinds grid layouts.
    itemsPage_->gridLayouts().saveItemKindsGrid(itemKindsPage_->grid().columns());
}

// Closing: the column layouts are kept (unless they were reset) and so is the picture panel's
// state, the tables close, the data module's items show the changes, and the clipboard and
// set-row undo files go.
void ItemsManagerWindow::FormClose()
{
    // The second call, from the destructor after done, returns here.
    if (closed_)
        return;
    closed_ = true;
    // When the layout was reset during the session, the save is skipped so that the reset
    // survives.
    if (!itemsPage_->layoutSaveSkipped())
        saveColumnLayouts();
    os::Registry(QString::fromLatin1(os::Registry::programSection), registryFile_)
        .writeBool(kPictureShown, itemsPage_->pictureShown());
    tables_.closeItemTables(); // a row being edited is posted under the item rules
    // The item edit rules are dropped after the item tables have closed.
    itemsPage_->releaseTables();
    // The rules detach before the tables they watch close; ItemsMasterListRules clears the list's
    // event handlers in its destructor.
    classificationRules_.reset();
    listRules_.reset();
    for (db::Table* table : {&tables_.TblHsy(), &tables_.TblFuku(), &tables_.TblHik()})
        table->close();
    itemKindRules_.reset();
    // The data module's own items table is refreshed only when open, so that it picks up the edits
    // made here.
    if (db::Table& items = tables_.dataModule().TblHin(); items.active())
        items.refresh();
    const formats::ItemWorkFiles files(workFolder());
    for (const QString& path : {files.clipboard(), files.setRowUndo(), files.setRowRedo()})
        QFile::remove(path);
}

} // namespace rova::masters
