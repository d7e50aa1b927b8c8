#include "mdiframe.h"

#include "guarded.h"
#include "mergeablemenus.h"
#include "statuspanels.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

namespace rova::ui {

namespace {
// Version tag of the saved tool-bar layouts; a layout of another version is refused.
constexpr int toolBarLayoutVersion = 1;

/// Moves a window the area placed partly outside itself back in: the whole window where it
/// fits, else its top-left corner, so its caption and the tabs below it stay in sight.
void keepInside(QMdiSubWindow& window, const QSize& area)
{
    const QRect placed = window.geometry();
    window.move(std::clamp(placed.x(), 0, std::max(0, area.width() - placed.width())),
        std::clamp(placed.y(), 0, std::max(0, area.height() - placed.height())));
}
} // namespace

MdiFrame::MdiFrame(QWidget* parent)
    : QMainWindow(parent)
    , area_(new QMdiArea(this))
    , merger_(*menuBar())
{
    area_->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this,
        guard([this](QMdiSubWindow* w) { subWindowActivated(w); }));
}

MdiFrame::~MdiFrame() = default;

QMdiSubWindow* MdiFrame::addChild(QWidget* child)
{
    QMdiSubWindow* window = area_->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The child's own commands take the window keys (Ctrl+F4 closes it with its questions):
    // the system menu's copies of them would make every such key ambiguous and dead.
    if (QMenu* menu = window->systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcut(QKeySequence());
    child->show();
    if (!window->isMaximized())
        keepInside(*window, area_->viewport()->size());
    return window;
}

QWidget* MdiFrame::activeChild() const
{
    QMdiSubWindow* window = area_->currentSubWindow();
    return window ? window->widget() : nullptr;
}

QWidget* MdiFrame::findChildWindow(const QString& name) const
{
    for (QWidget* child : childWindows()) {
        if (child->objectName() == name)
            return child;
    }
    return nullptr;
}

QList<QWidget*> MdiFrame::childWindows() const
{
    QList<QWidget*> children;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (window->widget())
            children.append(window->widget());
    }
    return children;
}

void MdiFrame::cascade()
{
    area_->cascadeSubWindows();
}

void MdiFrame::tile()
{
    area_->tileSubWindows();
}

void MdiFrame::activateNextChild()
{
    area_->activateNextSubWindow();
}

void MdiFrame::activatePreviousChild()
{
    area_->activatePreviousSubWindow();
}

void MdiFrame::arrangeIcons()
{
    const int areaWidth = area_->viewport()->width();
    int x = 0;
    int bottom = area_->viewport()->height();
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > areaWidth) {
            x = 0;
            bottom -= size.height();
        }
        window->move(x, bottom - size.height());
        x += size.width();
    }
}

QByteArray MdiFrame::saveToolBarLayout() const
{
    return saveState(toolBarLayoutVersion);
}

bool MdiFrame::restoreToolBarLayout(const QByteArray& layout)
{
    return restoreState(layout, toolBarLayoutVersion);
}

StatusPanels& MdiFrame::createStatusPanels(const QList<int>& widths)
{
    panels_ = std::make_unique<StatusPanels>(*statusBar(), widths);
    return *panels_;
}

void MdiFrame::subWindowActivated(QMdiSubWindow* window)
{
    QWidget* child = window ? window->widget() : nullptr;
    const auto* menus = dynamic_cast<const MergeableMenus*>(child);
    merger_.setChildMenus(menus ? menus->menusToMerge() : QList<GroupedMenu>{});
    emit activeChildChanged(child);
}

} // namespace rova::ui
