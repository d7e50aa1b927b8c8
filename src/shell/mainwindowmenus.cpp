// Menus and tool bars built from the command table, and the view commands of the main window.

#include "shell/mainwindow.h"

#include "features/editor/window/estimateeditor.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"
#include "shell/mainwindowlayout.h"
#include "shell/toolbuttonicons.h"
#include "shell/tooltipswitch.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace rova::shell {

namespace {

constexpr int kBandGap = 13; ///< the band's own width beside its tool bar's

const QString& toolBarItem(int number)
{
    return MainWindowLayout::toolBar(number).viewItem;
}

const MenuLayout* findSubMenu(const QString& id)
{
    return controls::findMenuLayout(MainWindowLayout::subMenus(), id);
}

/// The ｳｲﾝﾄﾞｳ menu's item of window `number` (from 1): "&1 caption" to "&9 caption", the
/// caption alone after; an "&" of the caption shows as itself.
QString windowListItem(int number, QString caption)
{
    caption.replace(u'&', QStringLiteral("&&"));
    return number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption;
}

} // namespace

// ---- building ----

QAction* MainWindow::command(const QString& name) const
{
    return commands_.action(name);
}

void MainWindow::addCommand(controls::Command command)
{
    commands_.add(std::move(command));
}

void MainWindow::refreshCommands()
{
    commands_.refresh();
}

QList<controls::CommandEntry> MainWindow::commandListing() const
{
    QList<controls::CommandEntry> entries = commands_.listing();
    if (const editor::EstimateEditor* window = activeEditor())
        entries += window->commandListing();
    return entries;
}

void MainWindow::forwardToEditor(const std::function<void(editor::EstimateEditor&)>& command)
{
    if (editor::EstimateEditor* window = qobject_cast<editor::EstimateEditor*>(activeChild()))
        command(*window);
}

// Every menu of the bar brings its commands up to date before it opens.
void MainWindow::buildMenus()
{
    QList<ui::GroupedMenu> menus;
    for (const MenuLayout& layout : MainWindowLayout::menuBar()) {
        QMenu* menu = buildMenu(layout, menuBar());
        menuBar()->addMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, ui::guard([this] { refreshCommands(); }));
        menus.append({menu, layout.group});
    }
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("MnView"));
    connect(view, &QMenu::aboutToShow, this, ui::guard([this] { updateViewMenu(); }));
    QMenu* windows = menuBar()->findChild<QMenu*>(QStringLiteral("Window1"));
    connect(windows, &QMenu::aboutToShow, this,
        ui::guard([this, windows, ownItems = windows->actions().size()] {
            buildWindowList(*windows, ownItems);
        }));
    menuMerger().setFrameMenus(menus);
}

QMenu* MainWindow::buildMenu(const MenuLayout& layout, QWidget* parent)
{
    auto* menu = new QMenu(layout.title, parent);
    menu->setObjectName(layout.id);
    for (const QString& item : layout.items) {
        if (item == QLatin1String(controls::kMenuSeparator))
            menu->addSeparator();
        else if (const MenuLayout* sub = findSubMenu(item))
            menu->addMenu(buildMenu(*sub, menu));
        else
            menu->addAction(&commands_.place(item));
    }
    return menu;
}

// The list of open windows follows the menu's own items, the first nine numbered 1 to 9 as
// their keys.
void MainWindow::buildWindowList(QMenu& menu, qsizetype ownItems)
{
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = ownItems; i < actions.size(); ++i)
        delete actions[i];
    int number = 0;
    for (QMdiSubWindow* window : mdiArea().subWindowList(QMdiArea::CreationOrder)) {
        QAction* item = menu.addAction(windowListItem(++number, window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == mdiArea().currentSubWindow());
        connect(item, &QAction::triggered, this,
            [this, window] { mdiArea().setActiveSubWindow(window); });
    }
}

void MainWindow::buildToolBars()
{
    toolTips_ = new TooltipSwitch(this);
    for (int number = 1; number <= ToolBarLayout::kBandCount; ++number) {
        const ToolBarButtons& layout = MainWindowLayout::toolBar(number);
        auto* bar = new BandToolBar(layout.title, this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(number));
        bar->setMovable(false);
        bar->setIconSize(QSize(kToolIconSize, kToolIconSize));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolBars_[number - 1] = bar;
        for (const QString& id : layout.buttons) {
            QAction& action = commands_.place(id);
            action.setIcon(toolButtonIcon(id));
            bar->addAction(&action);
            bar->widgetForAction(&action)->setObjectName(id);
            toolTips_->watch(*bar->widgetForAction(&action));
        }
    }
    layoutBands();
}

// ---- enabling ----

void MainWindow::DisableEstimateButtons()
{
    command(QStringLiteral("SpTree"))->setChecked(false);
    refreshCommands();
}

void MainWindow::EnableEstimateButtons()
{
    refreshCommands();
}

// ---- tool-bar layout ----

ToolBarLayout MainWindow::currentToolBarLayout() const
{
    ToolBarLayout info;
    info.showCaptions = command(QStringLiteral("MnShowCap"))->isChecked();
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        info.bands[i] = {bandBars_[i], bandBar(i).bandWidth() + kBandGap, bandBreaks_[i],
            command(toolBarItem(bandBars_[i]))->isChecked()};
    }
    return info;
}

void MainWindow::applyToolBarLayout(const ToolBarLayout& info)
{
    if (info.showCaptions)
        setCaptionsShown(true);
    std::array<int, ToolBarLayout::kBandCount> order = bandBars_;
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        const int number = info.bands[i].toolBarNo;
        if (number >= 1 && number <= ToolBarLayout::kBandCount)
            order[i] = number;
    }
    // A record that names one tool bar twice cannot be laid out; the order stays.
    if (std::is_permutation(order.begin(), order.end(), bandBars_.begin()))
        bandBars_ = order;
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        const ToolBand& band = info.bands[i];
        bandBreaks_[i] = band.startsRow;
        bandBar(i).setBandWidth(band.width > kBandGap ? band.width - kBandGap : 0);
        command(toolBarItem(bandBars_[i]))->setChecked(band.visible);
    }
    layoutBands();
}

ToolBarLayout MainWindow::standardToolBarLayout()
{
    ToolBarLayout info;
    info.bands = {{{1, 172, false, true}, {2, 346, false, true}, {3, 190, false, true},
        {5, 197, false, true}, {4, 788, true, true}}};
    return info;
}

// Puts the tool bars into the tool-bar area in band order, with the row breaks.
void MainWindow::layoutBands()
{
    for (QToolBar* bar : toolBars_) {
        if (toolBarArea(bar) != Qt::NoToolBarArea)
            removeToolBar(bar);
    }
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        if (i > 0 && bandBreaks_[i])
            addToolBarBreak(Qt::TopToolBarArea);
        QToolBar* bar = toolBar(bandBars_[i]);
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(command(toolBarItem(bandBars_[i]))->isChecked());
    }
}

// ---- view commands ----

// 表示 → ﾂｰﾙ ﾊﾞｰ: a band shown or hidden. A band squeezed by a window too narrow for its row
// keeps its width (it takes it again as soon as there is room); when the change leaves the
// band after a hidden one, or a band just shown, squeezed, the band before the changed one
// gives up the room beyond its buttons. The first band's change touches no other band.
void MainWindow::toggleToolBar(int number)
{
    const bool shown = command(toolBarItem(number))->isChecked();
    toolBar(number)->setVisible(shown);
    const auto changed = int(std::ranges::find(bandBars_, number) - bandBars_.begin());
    const int looked = shown ? changed : changed + 1;
    if (changed == 0 || looked >= ToolBarLayout::kBandCount)
        return;
    layout()->activate();
    if (bandBar(looked).squeezed())
        bandBar(changed - 1).setBandWidth(bandBar(changed - 1).buttonsWidth());
}

void MainWindow::setCaptionsShown(bool shown)
{
    command(QStringLiteral("MnShowCap"))->setChecked(shown);
    for (QToolBar* bar : toolBars_)
        bar->setToolButtonStyle(shown ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    toolTips_->setShown(!shown);
}

void MainWindow::setStatusBarShown(bool shown)
{
    command(QStringLiteral("MnStatus"))->setChecked(shown);
    statusBar()->setVisible(shown);
}

// The menu item and the tool button show the tree alike.
void MainWindow::setTreeShown(bool shown)
{
    command(QStringLiteral("MnTree"))->setChecked(shown);
    command(QStringLiteral("SpTree"))->setChecked(shown);
    forwardToEditor([shown](editor::EstimateEditor& window) { window.setTreeVisible(shown); });
}

// ｵｰﾄﾏｽﾀ: the status bar says it is on, and the active estimate window's menu item follows.
void MainWindow::setAutoMasterShown(bool on)
{
    statusPanels().setText(2, on ? QStringLiteral("ｵｰﾄﾏｽﾀ ON") : QString());
    forwardToEditor([on](editor::EstimateEditor& window) { window.setAutoMaster(on); });
}

// 標準に戻す: the standard band layout without captions; the guide windows' stored places,
// fonts, colours and column layouts are forgotten.
void MainWindow::restoreStandardLayout()
{
    setCaptionsShown(false);
    applyToolBarLayout(standardToolBarLayout());
    // The guides go first: freeing the material guide writes its layout files, which are
    // then deleted, so the guides made again start from the standard look and layout.
    const auto [hadMaterialGuide, hadCodeGuide] = freeGuides();
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    for (const char* value :
        {"Gide2Rect", "ZaiFont", "ZaiFSize", "ZaiFColor", "ZaiFSColor", "ZaiBColor", "Gide2Col",
            "Gide1Rect", "CodeFont", "CodeFSize", "CodeFColor", "CodeFSColor", "CodeBColor"})
        registry.deleteValue(QString::fromLatin1(value));
    const QString folder = workFolder();
    for (int n = 1; !folder.isEmpty() && n <= 5; ++n)
        QFile::remove(QDir(folder).filePath(QStringLiteral("Q8zaicol%1.dat").arg(n)));
    showGuidesAgain(hadMaterialGuide, hadCodeGuide);
}

void MainWindow::updateViewMenu()
{
    if (editor::EstimateEditor* window = activeEditor())
        command(QStringLiteral("MnTree"))->setChecked(window->treeVisible());
}

} // namespace rova::shell
