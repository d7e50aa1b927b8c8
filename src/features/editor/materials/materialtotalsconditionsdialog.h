#pragma once

#include "features/editor/materials/materialtotalsrun.h"

#include <QDialog>
#include <QIcon>

#include <functional>
#include <vector>

class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace rova::editor {

/// A node of the work-item tree the conditions dialog offers: the work item's number and its
/// text ("  3 基礎工事"), with the work items below it.
struct ConditionsTreeNode {
    int kouNo = 0;
    QString text;
    std::vector<ConditionsTreeNode> children;
};

/// TFrmJyou (材料集計条件設定): which work items the material totals count, the quantity
/// labour hours come from and how compound lines count. Every node starts chosen unless a
/// choice was kept; Space, the two node buttons, 全て選択 and 全て解除 change a node with its
/// subtree; OK keeps the choice, empty when every node is chosen.
class MaterialTotalsConditionsDialog : public QDialog {
    Q_OBJECT
public:
    MaterialTotalsConditionsDialog(
        const ConditionsTreeNode& root, const MaterialTotalsConditions& conditions, QWidget* owner);

    /// Shows the dialog modally; on OK `conditions` takes the choices. False on Cancel.
    static bool askConditions(const ConditionsTreeNode& root, MaterialTotalsConditions& conditions,
        QWidget* owner);

    /// The choices: the work items of the chosen nodes in tree order, each once (a sub-item
    /// several lines refer to has a node below each of them).
    MaterialTotalsConditions conditions() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addNodes(QTreeWidgetItem* parent, const ConditionsTreeNode& node);
    /// The node's own choice and its picture.
    void showChosen(QTreeWidgetItem& item, bool chosen);
    /// The node with its subtree.
    void setChosen(QTreeWidgetItem* item, bool chosen);
    /// Runs `change` of the nodes' choices, then shows them and their count.
    void changeChoices(const std::function<void()>& change);
    void forEachNode(const std::function<void(QTreeWidgetItem*)>& visit) const;
    void showCount();

    /// The pictures of a chosen and an unchosen node, made once for every node.
    QIcon chosenIcon_;
    QIcon unchosenIcon_;
    QTreeWidget* tree_ = nullptr;
    QLabel* count_ = nullptr;
    QRadioButton* labourFromCost_ = nullptr;
    QRadioButton* compoundAtMaster_ = nullptr;
};

} // namespace rova::editor
