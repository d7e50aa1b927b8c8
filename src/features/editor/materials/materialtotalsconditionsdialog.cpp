/*
 * Lets the user choose which work items the material totals count, where labour hours come from
 * and how compound lines count, and hands the choice back as MaterialTotalsConditions. The
 * constructor builds a tree from the ConditionsTreeNode with every node chosen, then applies a
 * kept choice if there is one. Each node keeps its chosen flag and its work item number as item
 * data in column 0, and its icon follows the flag. The node buttons, 全て選択, 全て解除 and Space all run
 * their change through changeChoices, which then repaints the tree and updates the count.
 * conditions() reads the flags back in tree order.
 */
#include "features/editor/materials/materialtotalsconditionsdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/guarded.h"
#include "platform/ui/modalrunner.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace rova::editor {

namespace {

// Both roles are stored in column 0: kChosenRole holds the node's chosen flag as a bool,
// kNumberRole holds its kouNo.
constexpr int kChosenRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// Both buttons share one group box parent, so the auto-exclusive radio buttons uncheck each other.
// The caller gets only the second button, and whether it is checked is the whole choice.
QGroupBox* choiceGroup(const controls::FormBuilder& form, const char* name, const QString& title,
    const char* first, const char* second, QRadioButton*& secondButton)
{
    auto* group = controls::named(new QGroupBox(title, form.parent()), name);
    auto* layout = new QVBoxLayout(group);
    auto* firstButton = new QRadioButton(QString::fromUtf8(first), group);
    secondButton = new QRadioButton(QString::fromUtf8(second), group);
    firstButton->setChecked(true);
    layout->addWidget(firstButton);
    layout->addWidget(secondButton);
    return group;
}

} // namespace

MaterialTotalsConditionsDialog::MaterialTotalsConditionsDialog(
    const ConditionsTreeNode& root, const MaterialTotalsConditions& conditions, QWidget* owner)
    : QDialog(owner)
    , chosenIcon_(style()->standardIcon(QStyle::SP_DialogApplyButton))
    , unchosenIcon_(style()->standardIcon(QStyle::SP_DialogCancelButton))
{
    const controls::FormBuilder form(this, "FrmJyou", QStringLiteral("材料集計条件設定"));
    QGroupBox* labour = choiceGroup(form, "RadioGroup1", QStringLiteral("工数計算対象"),
        "見積数で計算", "原価数で計算", labourFromCost_);
    QGroupBox* compound = choiceGroup(form, "RadioGroup2", QStringLiteral("複合単価の処理"),
        "複合単価で集計", "ﾏｽﾀｰ単価で集計", compoundAtMaster_);
    // False leaves the first button checked; true moves the check to the second button.
    labourFromCost_->setChecked(conditions.labourFromCostQuantity);
    compoundAtMaster_->setChecked(conditions.compoundAtMasterPrices);

    auto* choice = controls::named(new QGroupBox(QStringLiteral("工事項目の選択"), this), "GroupBox1");
    const controls::FormBuilder inChoice = form.inside(choice);
    tree_ = inChoice.make<QTreeWidget>("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->installEventFilter(this);
    // addNodes marks every node chosen. The first top-level node becomes current so that Space and
    // 選択/解除 have a node to act on.
    addNodes(nullptr, root);
    tree_->expandAll();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    // An empty kept list means every node is chosen, which addNodes has already done. Otherwise
    // each node is chosen only if its own number is listed. Example: with a kept list {3, 5},
    // every node numbered 3 or 5 is chosen, and a child of node 3 is chosen only if it is listed
    // too.
    if (!conditions.selectedWorkItems.empty()) {
        const std::set<int> selected(
            conditions.selectedWorkItems.begin(), conditions.selectedWorkItems.end());
        forEachNode([&](QTreeWidgetItem* item) {
            showChosen(*item, selected.contains(item->data(0, kNumberRole).toInt()));
        });
    }
    count_ = inChoice.label("lSelCnt", {});
    // Builds the slot for 選択 or 解除: it sets the current node and its whole subtree, and does
    // nothing when there is no current node.
    const auto subtree = [this](bool chosen) {
        return [this, chosen] {
            if (QTreeWidgetItem* item = tree_->currentItem())
                changeChoices([&] { setChosen(item, chosen); });
        };
    };
    // Builds the slot for 全て選択 or 全て解除: it sets each node by itself, with no recursion needed,
    // because the visit reaches every item.
    const auto all = [this](bool chosen) {
        return [this, chosen] {
            changeChoices([&] {
                forEachNode([&](QTreeWidgetItem* item) { showChosen(*item, chosen); });
            });
        };
    };
    // The count has a row of its own above the buttons: beside them it had no room.
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addLayout(inChoice.row(
        {inChoice.label("Label1", QStringLiteral("集計工事項目：")), count_, controls::stretch}));
    choiceLayout->addLayout(
        inChoice.row({inChoice.button("SpeedButton1", QStringLiteral("選択"), subtree(true)),
            inChoice.button("SpeedButton2", QStringLiteral("解除"), subtree(false)),
            controls::stretch, inChoice.button("Button4", QStringLiteral("全て選択"), all(true)),
            inChoice.button("Button5", QStringLiteral("全て解除"), all(false))}));
    choiceLayout->addWidget(tree_);
    choiceLayout->addWidget(inChoice.label(
        "Label2", QStringLiteral("↑↓：上下移動　　→：下の階層へ　　←：上の階層へ")));
    choiceLayout->addWidget(inChoice.label("Label3", QStringLiteral("スペースキー：項目の選択、解除")));

    const auto buttons = form.okCancel("Button1", "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({labour, compound}));
    layout->addWidget(choice);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // The count is shown once here, after the nodes and any kept choice are in place, because the
    // showChosen calls above do not update it.
    showCount();
    resize(460, 480);
}

// On Cancel, `conditions` is left exactly as it came in.
bool MaterialTotalsConditionsDialog::askConditions(
    const ConditionsTreeNode& root, MaterialTotalsConditions& conditions, QWidget* owner)
{
    MaterialTotalsConditionsDialog dialog(root, conditions, owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    conditions = dialog.conditions();
    return true;
}

MaterialTotalsConditions MaterialTotalsConditionsDialog::conditions() const
{
    MaterialTotalsConditions chosen;
    chosen.labourFromCostQuantity = labourFromCost_->isChecked();
    chosen.compoundAtMasterPrices = compoundAtMaster_->isChecked();
    // Example: a root 0 and its child 3 are chosen and child 5 is not, so every becomes false and
    // the list is {0, 3}. If all three were chosen, the list would be cleared and come back empty,
    // meaning all work items.
    bool every = true;
    std::set<int> named;
    forEachNode([&](QTreeWidgetItem* item) {
        const int number = item->data(0, kNumberRole).toInt();
        if (!item->data(0, kChosenRole).toBool())
            every = false;
        else if (named.insert(number).second) // a shared sub-item's further nodes name it again
            chosen.selectedWorkItems.push_back(number);
    });
    if (every)
        chosen.selectedWorkItems.clear();
    return chosen;
}

// Space toggles the current node with its subtree: an unchosen node becomes chosen, a chosen
// one unchosen.
bool MaterialTotalsConditionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Space is caught only on the tree. Returning true keeps the tree's own Space handling from
    // running as well.
    if (watched == tree_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ui::guarded([this] {
            if (QTreeWidgetItem* item = tree_->currentItem())
                changeChoices([&] { setChosen(item, !item->data(0, kChosenRole).toBool()); });
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MaterialTotalsConditionsDialog::addNodes(QTreeWidgetItem* parent, const ConditionsTreeNode& node)
{
    // The recursion walks the tree depth-first: the root becomes a top-level item, and each child
    // is added under its parent item.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, node.text);
    item->setData(0, kNumberRole, node.kouNo);
    showChosen(*item, true);
    for (const ConditionsTreeNode& child : node.children)
        addNodes(item, child);
}

void MaterialTotalsConditionsDialog::showChosen(QTreeWidgetItem& item, bool chosen)
{
    item.setData(0, kChosenRole, chosen);
    item.setIcon(0, chosen ? chosenIcon_ : unchosenIcon_);
}

void MaterialTotalsConditionsDialog::setChosen(QTreeWidgetItem* item, bool chosen)
{
    // Recursion depth equals the subtree's depth. Every descendant gets the same flag, whatever it
    // held before.
    showChosen(*item, chosen);
    for (int i = 0; i < item->childCount(); ++i)
        setChosen(item->child(i), chosen);
}

// The tree's model is quiet while the choices change: a shown tree told of each node looks
// each one up, which for a tree at its bound took a minute; it is drawn once after.
void MaterialTotalsConditionsDialog::changeChoices(const std::function<void()>& change)
{
    {
        // The blocker is scoped so that the model's signals resume before the repaint and the
        // count update below.
        const QSignalBlocker quiet(tree_->model());
        change();
    }
    // A single repaint stands in for the per-node change signals that were blocked.
    tree_->viewport()->update();
    showCount();
}

void MaterialTotalsConditionsDialog::forEachNode(
    const std::function<void(QTreeWidgetItem*)>& visit) const
{
    // QTreeWidgetItemIterator visits every item in pre-order, collapsed ones included. That order
    // is the tree order conditions() writes.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        visit(*it);
}

void MaterialTotalsConditionsDialog::showCount()
{
    int chosen = 0;
    int all = 0;
    forEachNode([&](QTreeWidgetItem* item) {
        ++all;
        chosen += item->data(0, kChosenRole).toBool() ? 1 : 0;
    });
    // The count is of nodes, not of distinct work items, so a number shared by two nodes counts
    // twice. Example: with 7 of 10 nodes chosen the label reads "7 件", and with all 10 chosen it
    // reads 全工事項目.
    count_->setText(chosen == all ? QStringLiteral("全工事項目") : QString::number(chosen) + QStringLiteral(" 件"));
}

} // namespace rova::editor
