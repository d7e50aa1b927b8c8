#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatedocument.h"
#include "documents/gridlayouts.h"
#include "features/editor/codes/automasterupdate.h"
#include "features/editor/codes/codeentrywiring.h"
#include "features/editor/codes/itemnumbersearch.h"
#include "features/editor/cover/coderegistration.h"
#include "features/editor/cover/covercoderules.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/cover/covervaluerules.h"
#include "features/editor/editorengine.h"
#include "features/editor/editorhost.h"
#include "features/editor/grid/detailgrid.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/gridguides.h"
#include "features/editor/grid/gridkeys.h"
#include "features/editor/grid/linecells.h"
#include "features/editor/grid/linefieldsettings.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/materialguideaccess.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/postinghandlers.h"
#include "features/editor/posting/totalscheck.h"
#include "features/editor/ranges/labourfactorchoicedialog.h"
#include "features/editor/ranges/rangecommands.h"
#include "features/editor/window/editcommands.h"
#include "features/editor/window/editormenus.h"
#include "features/editor/window/linecommands.h"
#include "model/gridlayoutno.h"
#include "model/settingsmirrors.h"
#include "model/totalsgrid.h"
#include "platform/db/transaction.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace rova::editor {

namespace {

constexpr int kCurrentGeneration = 600;
constexpr int kFirstColumnWithoutRealFile = 15;
constexpr int kColumnsWithoutRealFile = 12;

} // namespace

EstimateEditor::EstimateEditor(
    EditorHost& host, documents::EstimateDocument& document, const QString& registryFile)
    : host_(host)
    , document_(document)
    , registryFile_(registryFile)
    , engine_(std::make_unique<EditorEngine>(document))
{
    // Building the window is no change of the estimate.
    const bool modified = document.isModified();
    setObjectName(document.key());
    setWindowTitle(document.caption());
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildPages();
    engine_->services().setLabourFactorChooser([this](const model::LabourFactorRequest& request) {
        return LabourFactorChoiceDialog::chooseSlot(request, document_.dataModule().TblHsy(), this);
    });
    makeParts();
    watchPrintFlags();
    setUpEditing();
    makeEditCommands();
    makeRangeCommands();
    makeMenus();
    makeCoverRules();
    document.setModified(modified);
    document.setView(this);
    connect(&document, &documents::EstimateDocument::captionChanged, this,
        [this](const QString& caption) { setWindowTitle(caption); });
    // A save also forgets the lines marked in the grid.
    connect(&document, &documents::EstimateDocument::saved, this, ui::guard([this] {
        cover_->showHeaderDates();
        detail_->grid().selectedRows().clear();
    }));
    // The frame's hierarchy and input-mode buttons follow the current line and its state.
    connect(&document.lineSource(), &db::DataSource::stateChanged, this,
        ui::guard([this] { host_.refreshCommands(); }));
    connect(
        &document.lineSource(), &db::DataSource::dataChanged, this, [this](const db::Field* field) {
            if (!field)
                ui::guarded([this] { host_.refreshCommands(); });
        });
    // The status bar's input guide follows the focus however it moves inside the window: a
    // click or key, a pick in a guide, a message box closing, another window closing.
    connect(qApp, &QApplication::focusChanged, this,
        ui::guard([this](QWidget*, QWidget* now) {
            if (now && isAncestorOf(now))
                refreshInputGuide(now);
        }));
}

void EstimateEditor::refreshInputGuide()
{
    refreshInputGuide(focusWidget());
}

// The input guide of the focused box of the cover page or of the detail grid's column; the
// other controls have none, and the panels say nothing of a field left elsewhere.
void EstimateEditor::refreshInputGuide(const QWidget* focused)
{
    if (cover_->showInputGuideOf(focused))
        return;
    QWidget& grid = detail_->grid();
    if (focused && (focused == &grid || grid.isAncestorOf(focused))) {
        keys_->showColumnInputGuide();
        return;
    }
    host_.statusPanels().setText(0, QString());
    host_.statusPanels().setText(1, QString());
}

// The handlers go before the document's cursors do; the document then still knows what the
// window shows for a backup copy that waited for the event loop.
EstimateEditor::~EstimateEditor()
{
    disconnect(&document_.lineSource(), nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    codeRules_.reset();
    valueRules_.reset();
    rangeCommands_.reset();
    cells_.reset();
    codeEntry_.reset();
    posting_.reset();
    keys_.reset();
    navigator_.reset();
    document_.setView(nullptr);
}

const QString& EstimateEditor::key() const
{
    return document_.key();
}

QList<ui::GroupedMenu> EstimateEditor::menusToMerge() const
{
    return menus_->groupedMenus();
}

// ---- creation ----

void EstimateEditor::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PgcMis"));
    cover_ = new CoverPage(document_, host_, state_);
    connect(
        &cover_->invoiceButton(), &QPushButton::clicked, this, ui::guard([this] { BtSeiClick(); }));
    detail_ = new DetailPage(document_.lineSource());
    pages_->addTab(cover_, QStringLiteral("表紙"));
    pages_->addTab(detail_, QStringLiteral("明細"));
    totals_ = new MaterialTotalsPage(document_, *engine_,
        {[this] { runFileCommand(EditorHost::FileCommand::Print); },
            [this] { host_.triggerCommand(QStringLiteral("MnLstHat")); },
            [this] { host_.refreshCommands(); },
            [this] { return RecalcWholeEstimate(0); },
            [this] { runFileCommand(EditorHost::FileCommand::MaterialTotalsExport); },
            [this] { return host_.programPrinter(); }});
    pages_->addTab(totals_, QStringLiteral("材料集計"));
    layout->addWidget(pages_);
    resize(760, 480);
    connect(pages_, &QTabWidget::currentChanged, this, ui::guard([this] { pageChanged(); }));
}

// The controllers of the detail page; they reach each other through the window.
void EstimateEditor::makeParts()
{
    grid_ = std::make_unique<DetailGrid>(detail_->grid(), document_, registryFile_);
    navigator_ = std::make_unique<WorkItemNavigator>(document_, *engine_, state_, *detail_, host_,
        WorkItemNavigator::Hooks{
            [this] { showDetailPage(); },
            [this] { keys_->endCellEdit(); },
        });
    guides_ = std::make_unique<GridGuides>(host_);
    keys_ = std::make_unique<GridKeys>(detail_->grid(), *grid_, document_, state_, *navigator_,
        host_.statusPanels(), *guides_, [this] { return tableInput(); });
}

void EstimateEditor::setUpEditing()
{
    applyTableInputDefault();
    db::Table& lines = document_.lines();
    LineFieldSettings::apply(lines);
    const model::SettingsRow settings = documents::CurrentSettings();
    LineFieldSettings::applyClassTitles(lines, settings);
    cover_->setupHeader();
    grid_->applyInitialColumns();
    if (settings.text(fld::fYusen) == QLatin1String("2"))
        setTreeVisible(false);
    posting_ = std::make_unique<PostingHandlers>(document_, *engine_, state_,
        PostingHandlers::Hooks{
            [this] { navigator_->RebuildWorkItemTree(); },
            [this](int code) { navigator_->enterSubItem(code); },
            [this](int kouNo, int gyoNo) { navigator_->showWorkItemAt(kouNo, gyoNo); },
            [this] { keys_->endCellEdit(); },
            [this] { enterCodeColumn(); },
            [this](const QString& text) { host_.statusPanels().setText(0, text); },
            [this] { keys_->returnToColumn(grid_->codeColumn()); },
            [this] { writeLineBackToItemsMaster(); },
            [this] { registerNewCodes(); },
            [this] { headerPosted(); },
        });
    codeEntry_ = std::make_unique<CodeEntryWiring>(document_, engine_->scope(), state_,
        registryFile_, *this,
        CodeEntryWiring::Hooks{
            [this](int kouNo, int gyoNo) { navigator_->showWorkItemAt(kouNo, gyoNo); },
            [this] { keys_->endCellEdit(); },
            [this] { detail_->grid().viewport()->update(); },
            [this] {
                return compoundPrices();
            },
        });
    attachCells();
}

// Line mode selects whole rows and marks several; table input edits cells in place.
void EstimateEditor::applyTableInputDefault()
{
    const int tableInputDefault = document_.mirrors().TableInputDefault;
    const bool tableInput = tableInputDefault != 0;
    state_.cellEditActive = tableInput;
    grid_->setInputMode(tableInput);
    switches_.tableInput = tableInput;
    host_.setCommandChecked(QStringLiteral("SpDEdit"), tableInputDefault == 1);
}

// The display and input handlers of the line's cells, and the grid's own handlers.
void EstimateEditor::attachCells()
{
    documents::DataModule& dbm = document_.dataModule();
    LineCellHooks hooks;
    hooks.tableInput = [this] { return tableInput(); };
    hooks.currentColumn = [this] { return detail_->grid().selectedIndex(); };
    hooks.columnShown = [this](const QString& name) { return grid_->columnOf(name) >= 0; };
    hooks.defaultCodeForLine = [this] { posting_->DefaultCodeForLine(); };
    hooks.classifyCosts = [this] { posting_->ClassifyCosts(); };
    hooks.calcCompoundPrice = [this](int source) { posting_->amounts().CalcCompoundPrice(source); };
    hooks.showInputGuide = [this](int guide) { keys_->showInputGuide(guide); };
    hooks.searchItemNumber = [this, &dbm](const QString& text) {
        return guides_->searchItemNumber(
            text, [&dbm](const QString& typed) { return FindItemByNumber(dbm.TblHin(), typed); });
    };
    hooks.showClassificationInGuide
        = [this](int code) { guides_->showClassificationInGuide(code); };
    hooks.showItemInGuide = [this](int code) { guides_->showInMaterialGuide(code); };
    hooks.codeGuideFollow
        = [this](int list, int code) { guides_->follow(list, QString::number(code)); };
    hooks.compoundPriceEditMode = [this] { return compoundEditMode(); };
    cells_ = std::make_unique<LineCells>(document_.lines(), document_.header(),
        document_.workItems(), state_,
        LineCellMasters{
            dbm.TblTan(), dbm.TblKom(), dbm.TblHsy(), dbm.TblHat(), dbm.TblHme(), dbm.TblHin()},
        document_.mirrors(), std::move(hooks));
    cells_->attach();
    keys_->attach();
}

void EstimateEditor::positionOnEstimate()
{
    document_.positionOnEstimate();
    posting_->refreshContext();
}

// ---- showing a document ----

void EstimateEditor::showOpened()
{
    const bool modified = document_.isModified();
    grid_->applyDetailColumns(document_.detailColumns());
    if (document_.isDosFile())
        grid_->removeDosColumns();
    // Command-line mode without its real file: the grid goes without twelve of its columns.
    if (document_.openMode() == documents::OpenMode::CommandLine && document_.filePath().isEmpty())
        grid_->removeColumns(kFirstColumnWithoutRealFile, kColumnsWithoutRealFile);
    applyLoadedView();
    if (document_.openMode() == documents::OpenMode::CommandLine || document_.isDosFile()) {
        pages_->setCurrentWidget(detail_);
        pages_->setCurrentWidget(cover_);
    }
    positionOnEstimate();
    RefreshCoverLabels();
    // Estimates flagged for it (and command-line mode) are recalculated as the 再計算
    // command does when the open command runs it: compound prices kept.
    if (document_.needsRecalculationCommand())
        recalculateAsOpened();
    if (document_.settleGridLayouts())
        ApplyGridLayout(CurrentLayoutNo());
    FillTreeAndShowTop();
    ShowListPriceTotal();
    document_.setModified(modified);
}

// A current-generation file brings the tree's visibility and the grid pattern it was saved
// with.
void EstimateEditor::applyLoadedView()
{
    if (document_.generation() < kCurrentGeneration)
        return;
    const formats::ViewState& view = document_.loadedView();
    if (view.treeHidden)
        setTreeVisible(false);
    if (view.layoutNo < 2)
        switches_.pattern = 0;
    else if (view.layoutNo > 10 && view.layoutNo <= 15)
        switches_.pattern = view.layoutNo - 10;
}

void EstimateEditor::showNew()
{
    pages_->setCurrentWidget(cover_);
    positionOnEstimate();
    RefreshCoverLabels();
    ApplyGridLayout(model::glEstimate);
    FillTreeAndShowTop();
    document_.setModified(false);
}

// Refreshes the pages after an estimate was loaded or created; the header table stands on the
// estimate's header row.
void EstimateEditor::RefreshCoverLabels()
{
    cover_->showCodeMeanings();
    switches_.autoMaster = host_.isCommandChecked(QStringLiteral("SpAuto"));
    const bool invoice = document_.header().field(fld::fPHyo).asString() == QLatin1String("2");
    cover_->setInvoice(invoice);
    ShowTaxIncludedTotals(document_.header().field(fld::fZSyori).asInteger());
    grid_->applyFonts();
    cover_->applyFont(registryFile_);
    cover_->showHeaderDates();
    const model::SettingsRow settings = documents::CurrentSettings();
    for (int n = 1; n <= 5; ++n) {
        const QString name = settings.text(fld::numbered(fld::fMeiPat, n));
        if (!name.isEmpty())
            namePattern(n, name);
    }
}

void EstimateEditor::ApplySettings(bool active)
{
    const model::RecordSettings before = engine_->context().recordSettings();
    posting_->refreshContext();
    LineFieldSettings::applyClassTitles(document_.lines(), documents::CurrentSettings());
    grid_->retitleColumns();
    RefreshCoverLabels();
    // A settling refused (an amount the new settings take beyond the money range) is shown
    // and leaves this estimate as it was; the other windows still follow the settings.
    if (engine_->context().recordSettings() != before)
        ui::guarded([this, active] {
            K11Click(active ? RecalcCaller::Settings : RecalcCaller::SettingsBehind);
        });
}

// ---- the grid's layout ----

int EstimateEditor::CurrentLayoutNo() const
{
    const db::Table& header = document_.header();
    return layoutNoShown(
        header.active() && header.field(fld::fPHyo).asString().trimmed() == QLatin1String("2"));
}

int EstimateEditor::layoutNoShown(bool invoice) const
{
    if (compoundEditMode())
        return model::glCompoundInput;
    if (invoice)
        return model::glInvoice;
    if (const int pattern = switches_.pattern)
        return model::glUser1 + pattern - 1;
    return model::glEstimate;
}

void EstimateEditor::ApplyGridLayout(int layoutNo)
{
    grid_->ApplyGridLayout(layoutNo);
    showDetailTabCaption();
    ShowListPriceTotal();
}

void EstimateEditor::showDetailTabCaption()
{
    const int checked = switches_.pattern;
    const QString name = checked
        ? documents::CurrentSettings().text(fld::numbered(fld::fMeiPat, checked))
        : QString();
    pages_->setTabText(
        pages_->indexOf(detail_), documents::GridLayouts::DetailTabCaption(checked, name));
}

formats::ViewState EstimateEditor::viewState() const
{
    return {!treeVisible(), CurrentLayoutNo()};
}

std::vector<documents::GridLayoutColumn> EstimateEditor::gridColumns() const
{
    return grid_->layoutColumns();
}

// ---- the detail page ----

void EstimateEditor::ShowWorkItem(int kouNo)
{
    navigator_->ShowWorkItem(kouNo);
}

void EstimateEditor::FillTreeAndShowTop()
{
    navigator_->FillTreeAndShowTop();
}

bool EstimateEditor::RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption)
{
    return recalcAndShow([&] { return posting_->RecalcWorkItem(kouNo, taxMode, compoundOption); });
}

bool EstimateEditor::RecalcWholeEstimate(int compoundOption)
{
    return recalcAndShow([&] { return posting_->RecalcWholeEstimate(compoundOption); });
}

// The work item is shown as the tables hold it once the command's transaction has ended: made,
// or taken back (a refusal, or a commit that failed) as it was.
bool EstimateEditor::recalcAndShow(const std::function<bool()>& recalc)
{
    const auto show = [this] { navigator_->ShowWorkItem(state_.shownWorkItem); };
    try {
        const bool done = recalc();
        db::Transaction::whenEnded(show);
        return done;
    } catch (...) {
        db::Transaction::whenEnded(show);
        throw;
    }
}

void EstimateEditor::refreshContext()
{
    posting_->refreshContext();
}

bool EstimateEditor::CheckTotalsConsistency()
{
    return editor::CheckTotalsConsistency(engine_->scope());
}

void EstimateEditor::enterCodeColumn()
{
    const int column = grid_->codeColumn();
    if (column >= 0)
        detail_->grid().setSelectedIndex(column);
}

void EstimateEditor::showDetailPage()
{
    pages_->setCurrentWidget(detail_);
}

// ---- commands of the 見積書 menu and the frame's buttons ----

namespace {

// The commands that print or write the estimate out.
bool isOutput(EditorHost::FileCommand command)
{
    using C = EditorHost::FileCommand;
    switch (command) {
    case C::Print:
    case C::ExcelExport:
    case C::TextExport:
    case C::Mail:
    case C::PurchaseOrderExport:
    case C::MaterialTotalsExport:
        return true;
    default:
        return false;
    }
}

// 印刷 and 見積書ﾃｷｽﾄ出力 stop while the totals disagree with the lines (the check has said so).
bool stoppedByTotalsCheck(EstimateEditor& editor, EditorHost::FileCommand command)
{
    switch (command) {
    case EditorHost::FileCommand::TextExport:
    case EditorHost::FileCommand::Print:
        return editor.CheckTotalsConsistency();
    default:
        return false;
    }
}

} // namespace

// The file commands read the estimate as the window shows it: the cover page's input, and
// for an output also the line being edited, go into the estimate first, so the totals check
// and the output see what the user typed. 印刷 and 見積書ﾃｷｽﾄ出力 open nothing while the totals
// disagree with the lines.
void EstimateEditor::runFileCommand(EditorHost::FileCommand command)
{
    if (!fileCommandAllowed(command))
        return;
    if (isOutput(command))
        postPendingInput();
    else
        postHeaderInput();
    if (stoppedByTotalsCheck(*this, command))
        return;
    if (command == EditorHost::FileCommand::Convert && !mayConvert())
        return;
    host_.runFileCommand(command, *this);
}

void EstimateEditor::postPendingInput()
{
    document_.postPendingEdits();
}

bool EstimateEditor::materialTotalsShown() const
{
    return pages_->currentIndex() == 2;
}

std::vector<QStringList> EstimateEditor::materialTotalsRows() const
{
    return totals_->grid().rows();
}

model::MaterialTotalsFigures EstimateEditor::materialTotalsFigures() const
{
    model::MaterialTotalsFigures figures = model::TotalsGrid(materialTotalsRows()).totalsFigures();
    figures.workItemNames = totals_->totals().workItemNames;
    return figures;
}

int EstimateEditor::materialTotalsSupplier() const
{
    return totals_->supplierCode();
}

bool EstimateEditor::purchaseOrderPrintable() const
{
    return materialTotalsShown() && totals_->orderPrintable();
}

// 材料集計表(&Z): the material totals page, its totals (started when it holds none), then its
// 印刷... button.
// Showing the page starts the totals when it holds none: cancelled conditions end the command
// there, without asking a second time.
void EstimateEditor::printMaterialTotals()
{
    if (shownPage() != Page::MaterialTotals) {
        pages_->setCurrentIndex(2);
        if (shownPage() != Page::MaterialTotals) // the page left may have refused
            return;
        if (!totals_->grid().holdsTotals())
            return;
    }
    totals_->printTotals();
}

EstimateEditor::Page EstimateEditor::shownPage() const
{
    return Page(std::clamp(pages_->currentIndex(), 0, 2));
}

void EstimateEditor::showGuidesOfFocusedField()
{
    if (shownPage() == Page::Cover)
        cover_->enterBox(focusWidget());
    else if (shownPage() == Page::Details)
        keys_->columnEntered();
}

void EstimateEditor::showPageFromMenu(int index)
{
    pages_->setCurrentIndex(index);
}

bool EstimateEditor::canGoUp() const
{
    return commandAllowed(QStringLiteral("MnUeKai"));
}

bool EstimateEditor::canGoDown() const
{
    return commandAllowed(QStringLiteral("MnSitaKai"));
}

void EstimateEditor::goUpOneLevel()
{
    if (canGoUp())
        navigator_->showParentWorkItem();
    host_.refreshCommands();
}

void EstimateEditor::goDownOneLevel()
{
    if (canGoDown())
        keys_->enterSubItem();
    host_.refreshCommands();
}

// 表形式で入力 is not switched off while a line is being edited.
void EstimateEditor::switchTableInput()
{
    if (switches_.tableInput && document_.lines().isEditing()) {
        ui::Messages::warning(QStringLiteral("\r\n明細編集中は切換はできません"));
    } else {
        switches_.tableInput = !switches_.tableInput;
        keys_->switchTableInput(switches_.tableInput, detailPageShown());
    }
    host_.setCommandChecked(QStringLiteral("SpDEdit"), switches_.tableInput);
    host_.refreshCommands();
}

bool EstimateEditor::canSwitchTableInput() const
{
    return commandAllowed(QStringLiteral("MnDEdit"));
}

bool EstimateEditor::detailPageShown() const
{
    return pages_->currentWidget() == detail_;
}

// ---- what the frame asks ----

bool EstimateEditor::tableInput() const
{
    return switches_.tableInput;
}

bool EstimateEditor::treeVisible() const
{
    return !detail_->tree().isHidden();
}

void EstimateEditor::setTreeVisible(bool visible)
{
    detail_->tree().setVisible(visible);
}

void EstimateEditor::setAutoMaster(bool on)
{
    switches_.autoMaster = on;
}

// ｵｰﾄﾏｽﾀ: the line being posted writes its item data back to the items master in use, in the
// post's transaction. The material guide reads the master through a connection of its own: it
// lists the items again once the post has ended, kept or taken back.
void EstimateEditor::writeLineBackToItemsMaster()
{
    if (!switches_.autoMaster)
        return;
    const model::SettingsRow settings = documents::CurrentSettings();
    const AutoMasterRules rules{settings.integer(fld::fHikCD), settings.integer(fld::fAColor),
        engine_->context(), state_.typedPrices};
    if (!AutoMasterWriteBack(document_.lines(), document_.dataModule().TblHin(), rules))
        return;
    QMetaObject::invokeMethod(this, ui::guard([this] {
        if (MaterialGuideAccess* guide = host_.materialGuide())
            guide->refreshItems();
    }), Qt::QueuedConnection);
}

void EstimateEditor::handleApplicationKey(const QWidget& target, int& key)
{
    if (!isAncestorOf(&target))
        return;
    // The number pad's Enter is Enter: estimators type quantities and prices there.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && state_.errorColumn == LinePostingState::NoErrorColumn) {
        QWidget* focus = focusWidget();
        const controls::RecordGrid& grid = detail_->grid();
        const bool inGrid = focus && (focus == &grid || grid.isAncestorOf(focus));
        if (inGrid && state_.cellEditActive) {
            const bool inserting = document_.lineSource().state() == db::DataSet::State::Insert;
            key = tableInput() && !inserting ? Qt::Key_Down : Qt::Key_Tab;
        } else if (!inGrid
            && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QRadioButton*>(focus))) {
            key = Qt::Key_Tab;
        }
    }
    state_.rememberKey(key);
}

void EstimateEditor::handleApplicationMouse()
{
    QWidget* focus = focusWidget();
    const controls::RecordGrid& grid = detail_->grid();
    if (focus && (focus == &grid || grid.isAncestorOf(focus)))
        state_.lastKey = 0;
}

// ---- the window ----

// 閉じる: the window closes as by its close box, with the same questions.
void EstimateEditor::closeWindow()
{
    (parentWidget() ? parentWidget() : this)->close();
}

// The frame asks to save a changed estimate; a refusal keeps the window open.
void EstimateEditor::closeEvent(QCloseEvent* event)
{
    if (ui::guarded([this] { host_.editorClosing(*this); }) != ui::Outcome::Done)
        event->ignore();
    else
        event->accept();
}

void EstimateEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    const QWidget* focus = QApplication::focusWidget();
    const controls::RecordGrid& grid = detail_->grid();
    linesHadFocus_ = focus && (focus == &grid || grid.isAncestorOf(focus));
}

// The lines take the keys back at once, while the window is still the frame's current one: a
// window the frame restores before it puts another one in front (a new estimate made over a
// maximised one) then has them again when it comes back to the front. And once more after the
// frame has activated the window (it gives the keys to the first control), unless another
// window is in front by then: taking them would bring this one back to the front.
void EstimateEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(linesHadFocus_, false))
        return;
    giveLinesTheKeysInFront();
    QTimer::singleShot(0, this, [this] { giveLinesTheKeysInFront(); });
}

void EstimateEditor::giveLinesTheKeysInFront()
{
    if (detailPageShown() && host_.isFrontWindow(*this))
        detail_->grid().setFocus(Qt::OtherFocusReason);
}

void EstimateEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
}

} // namespace rova::editor
