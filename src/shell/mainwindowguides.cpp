// The code guide and the material guide: created on the first open or new estimate or on
// request, shown, hidden, their bounds kept at close.

#include "shell/mainwindow.h"

#include "documents/datamodule.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/guides/codeguidewindow.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/window/codeguidepick.h"
#include "features/editor/window/estimateeditor.h"
#include "features/editor/window/materialguidepick.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QStatusBar>
#include <QTabWidget>

namespace rova::shell {

namespace {

const QString kCodeGuideRect = QStringLiteral("Gide1Rect");
const QString kMaterialGuideRect = QStringLiteral("Gide2Rect");
const QString kMaterialGuideColumns = QStringLiteral("Gide2Col");

bool guidesOnRequest(const controls::CommandState& state)
{
    return !state.commandChecked(QStringLiteral("MnAutoG"));
}

} // namespace

void MainWindow::registerGuideCommands()
{
    addCommand({.id = "MIGide1",
        .caption = "ｺｰﾄﾞｶﾞｲﾄﾞ 表示(&G)",
        .shortcut = Qt::CTRL | Qt::Key_F1,
        .enabledWhen = guidesOnRequest,
        .action = [this] { showCodeGuideOnRequest(isCommandChecked(QStringLiteral("MIGide1"))); },
        .checkable = true});
    addCommand({.id = "MIGide2",
        .caption = "材料ｶﾞｲﾄﾞ 表示(&Z)",
        .shortcut = Qt::CTRL | Qt::Key_F2,
        .enabledWhen = guidesOnRequest,
        .action =
            [this] { showMaterialGuideOnRequest(isCommandChecked(QStringLiteral("MIGide2"))); },
        .checkable = true});
}

editor::CodeGuideAccess* MainWindow::codeGuide()
{
    return codeGuide_.data();
}

editor::CodeGuideWindow* MainWindow::codeGuideWindow() const
{
    return codeGuide_.data();
}

editor::MaterialGuideAccess* MainWindow::materialGuide()
{
    return materialGuide_.data();
}

editor::MaterialGuideWindow* MainWindow::materialGuideWindow() const
{
    return materialGuide_.data();
}

// The top of the status bar in screen coordinates: a new guide's bottom edge meets it.
int MainWindow::guideBottom() const
{
    const QWidget* bar = statusBar();
    return bar->mapToGlobal(QPoint(0, 0)).y();
}

editor::GuideWindowHooks MainWindow::guideHooks(const char* menuItem)
{
    return {
        .mayClose = [this] { return !isCommandChecked(QStringLiteral("MnAutoG")); },
        .shownChanged =
            [this, menuItem](bool shown) { setCommandChecked(QString::fromLatin1(menuItem), shown); },
        .focusFrame = [this] { returnFocusToEditor(); },
    };
}

// The frame takes the focus: the active estimate window's focused control is active again.
void MainWindow::returnFocusToEditor()
{
    activateWindow();
    raise();
    if (editor::EstimateEditor* editor = activeEditor()) {
        if (QWidget* focused = editor->focusWidget())
            focused->setFocus(Qt::OtherFocusReason);
    }
}

bool MainWindow::CreateCodeGuide()
{
    if (codeGuide_ || !documents::theDataModule)
        return false;
    auto pick = [this](const editor::CodeGuideWindow& guide) {
        editor::EstimateEditor* editor = activeEditor();
        return !editor || editor::PickGuideCode(*editor, guide) != editor::GuidePick::Refused;
    };
    codeGuide_ = new editor::CodeGuideWindow(
        *documents::theDataModule, guideHooks("MIGide1"), std::move(pick), this);
    codeGuide_->setListType(0);
    ui::guarded([this] { codeGuide_->loadList(); });
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    codeGuide_->restoreBounds(registry, kCodeGuideRect, [this] { return guideBottom(); });
    applyGuideLooks();
    return true;
}

// The material guide refuses to close while guides show by themselves and the active estimate
// window shows its 明細 page.
bool MainWindow::materialGuideMayClose() const
{
    if (!isCommandChecked(QStringLiteral("MnAutoG")))
        return true;
    const editor::EstimateEditor* editor = activeEditor();
    const auto* pages = editor ? editor->findChild<QTabWidget*>(QStringLiteral("PgcMis")) : nullptr;
    return !pages || !pages->currentWidget()
        || pages->currentWidget()->objectName() != QLatin1String("Tbs2");
}

bool MainWindow::CreateMaterialGuide()
{
    if (materialGuide_ || !documents::theDataModule)
        return false;
    editor::GuideWindowHooks hooks = guideHooks("MIGide2");
    hooks.mayClose = [this] { return materialGuideMayClose(); };
    auto pick = [this](int code) {
        editor::EstimateEditor* editor = activeEditor();
        return editor && editor::PickItemCode(*editor, code);
    };
    materialGuide_ = new editor::MaterialGuideWindow(*documents::theDataModule,
        {hooks, std::move(pick), [this] { command(QStringLiteral("MnHin"))->trigger(); }}, this);
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    materialGuide_->restoreBounds(registry, kMaterialGuideRect, [this] { return guideBottom(); });
    applyGuideLooks();
    if (const int columns = registry.readInteger(kMaterialGuideColumns, 0); columns > 0)
        materialGuide_->setPanelColumns(columns);
    materialGuide_->showMasterName();
    return true;
}

// The fonts and colours of the registry (written by the settings dialog) on the guides that
// exist; a value that is missing keeps the guide's own.
void MainWindow::applyGuideLooks()
{
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    const auto lookOf = [&](const editor::GuideWindow& guide) {
        return model::SettingsRegistryValues::read(
            registry, guide.font().family(), QString::number(guide.font().pointSize()));
    };
    if (codeGuide_)
        codeGuide_->applyLook(lookOf(*codeGuide_).codeGuide);
    if (materialGuide_)
        materialGuide_->applyLook(lookOf(*materialGuide_).materialGuide);
}

// ｶﾞｲﾄﾞ自動表示 switched on: the guides follow the active estimate window's page at once (the
// field that has the focus on the cover page, the grid's column on the detail page; none on
// the material totals). A guide that refuses to close stays.
void MainWindow::automaticGuidesToggled()
{
    refreshCommands();
    editor::EstimateEditor* editor = activeEditor();
    if (!editor || !isCommandChecked(QStringLiteral("MnAutoG")))
        return;
    switch (editor->shownPage()) {
    case editor::EstimateEditor::Page::Cover:
        editor->showGuidesOfFocusedField();
        if (materialGuide_)
            materialGuide_->close();
        break;
    case editor::EstimateEditor::Page::Details:
        editor->showGuidesOfFocusedField();
        break;
    case editor::EstimateEditor::Page::MaterialTotals:
        if (codeGuide_)
            codeGuide_->close();
        if (materialGuide_)
            materialGuide_->close();
        break;
    }
}

// After a master dialog closed: the code guide reads the master again when it lists it.
void MainWindow::refreshCodeGuide(int kind)
{
    if (codeGuide_ && codeGuide_->listType() == kind)
        ui::guarded([this] { codeGuide_->reload(); });
}

// After the items manager closed: the item kinds of the code guide, and the material guide on
// the items master now in use (back to its classifications when another one was chosen).
void MainWindow::followItemsManager(bool masterSwitched)
{
    refreshCodeGuide(editor::ItemKindGuide);
    if (materialGuide_)
        ui::guarded([&] { materialGuide_->followItemsMaster(masterSwitched); });
}

// After an estimate window was made: a guide made now shows unless guides show by themselves.
void MainWindow::showNewGuides(bool codeGuideCreated, bool materialGuideCreated)
{
    const bool automatic = isCommandChecked(QStringLiteral("MnAutoG"));
    if (codeGuideCreated && !automatic)
        codeGuide_->show();
    if (codeGuideCreated)
        codeGuide_->LayoutGuideTexts();
    if (materialGuideCreated && !automatic)
        materialGuide_->show();
    if (materialGuideCreated)
        materialGuide_->LayoutItemGuideTexts();
    // The estimate window keeps the focus beside the guides.
    if (codeGuideCreated || materialGuideCreated)
        activateWindow();
}

void MainWindow::showMaterialGuideOnRequest(bool show)
{
    if (!show) {
        if (materialGuide_)
            materialGuide_->close();
        return;
    }
    CreateMaterialGuide();
    if (materialGuide_)
        materialGuide_->show();
}

void MainWindow::showCodeGuideOnRequest(bool show)
{
    if (!show) {
        if (codeGuide_)
            codeGuide_->close();
        return;
    }
    CreateCodeGuide();
    if (codeGuide_)
        codeGuide_->show();
}

// The window manager sizes the frame window after it is shown: a new guide still settling on
// the status bar follows it.
void MainWindow::guidesFollowStatusBar()
{
    if (codeGuide_)
        codeGuide_->followPlacedBottom();
    if (materialGuide_)
        materialGuide_->followPlacedBottom();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    ui::MdiFrame::moveEvent(event);
    guidesFollowStatusBar();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    ui::MdiFrame::resizeEvent(event);
    guidesFollowStatusBar();
}

// Hidden without asking: a guide refuses to close while guides show by themselves.
void MainWindow::hideGuides()
{
    if (codeGuide_)
        codeGuide_->hide();
    if (materialGuide_)
        materialGuide_->hide();
}

// At close: the guides' bounds are kept, then the guides go.
void MainWindow::saveAndFreeGuides()
{
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    if (codeGuide_) {
        codeGuide_->saveBounds(registry, kCodeGuideRect);
        delete codeGuide_;
    }
    if (materialGuide_) {
        materialGuide_->saveBounds(registry, kMaterialGuideRect);
        registry.writeInteger(kMaterialGuideColumns, materialGuide_->panelColumns());
        delete materialGuide_;
    }
}

// 標準に戻す: the guides go (the material guide writes its layout files); which existed.
std::pair<bool, bool> MainWindow::freeGuides()
{
    const std::pair<bool, bool> existed{bool(materialGuide_), bool(codeGuide_)};
    delete materialGuide_;
    delete codeGuide_;
    return existed;
}

// 標準に戻す: a guide that existed is made again with the standard look and place.
void MainWindow::showGuidesAgain(bool materialGuide, bool codeGuide)
{
    if (materialGuide && CreateMaterialGuide())
        materialGuide_->show();
    if (codeGuide && CreateCodeGuide())
        codeGuide_->show();
}

} // namespace rova::shell
