#pragma once

#include "menumerger.h"

#include <QMainWindow>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace rova::ui {

class StatusPanels;

/// Base of the MDI main window: the MDI area, its child windows, the menu
/// merging of the active child, tool bars whose layout the caller stores,
/// and fixed-width status-bar panels.
class MdiFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    QMdiArea& mdiArea() const { return *area_; }

    /// Adds a child window (the frame's MDI area owns it) and shows it.
    QMdiSubWindow* addChild(QWidget* child);
    /// The widget of the current child window, or null.
    QWidget* activeChild() const;
    /// The child window whose objectName is `name`, or null.
    QWidget* findChildWindow(const QString& name) const;
    /// Every child window in creation order.
    QList<QWidget*> childWindows() const;

    void cascade();
    void tile();
    /// The child window after the current one in creation order becomes the current one
    /// (after the last, the first); the previous one likewise.
    void activateNextChild();
    void activatePreviousChild();
    /// Lines up the minimised child windows along the bottom of the area.
    void arrangeIcons();

    /// The menu bar merging; the frame sets the child menus on activation.
    MenuMerger& menuMerger() { return merger_; }

    /// Layout of the tool bars (positions, visibility), for the caller to store.
    QByteArray saveToolBarLayout() const;
    bool restoreToolBarLayout(const QByteArray& layout);

    /// Creates the status bar's panels (see StatusPanels) once.
    StatusPanels& createStatusPanels(const QList<int>& widths);
    StatusPanels& statusPanels() const { return *panels_; }

signals:
    /// The current child window changed; null when none is left.
    void activeChildChanged(QWidget* child);

private:
    void subWindowActivated(QMdiSubWindow* window);

    QMdiArea* area_;
    MenuMerger merger_;
    std::unique_ptr<StatusPanels> panels_;
};

} // namespace rova::ui
