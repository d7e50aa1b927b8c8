#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rova::db {
class Session;
}

namespace rova::model {
class EngineServices;
class EstimateTables;
}

namespace rova::editor {

/// The preview of the amount-setting trial 金額設定プレビュー (TFrSisan): the estimate and
/// its trial copy side by side, totals before and after for the estimate and for the work
/// item chosen in the tree, and the chosen work item's lines with their prices and amounts
/// before and after. 確定 (Button1) accepts, and the amount setting then runs on the
/// estimate.
class AmountPreviewWindow : public QDialog {
    Q_OBJECT
public:
    /// What the preview compares.
    struct Estimates {
        model::EstimateTables& tables;
        db::Session& session; ///< the work tables' session (the lines are read through it)
        QString sourceKey;
        QString copyKey;
        QString rootText; ///< the construction name, else the estimate number
        model::EngineServices& services; ///< the estimate's, which say a cut tree once
    };

    /// `costs`: the measure flag (the amount dialog's measure); `workItem`: the node
    /// selected first (0 the root).
    AmountPreviewWindow(
        const Estimates& estimates, bool costs, int workItem, QWidget* owner = nullptr);

    /// ShowPreviewTotals: the estimate's totals before and after in the measure shown.
    void ShowPreviewTotals();
    /// ShowPreviewWorkItem: work item `kouNo` (0 the estimate) and its lines.
    void ShowPreviewWorkItem(int kouNo);
    int shownWorkItem() const { return shown_; }

private:
    void buildLayout();
    QWidget* makeTopPanel();
    QWidget* makeLinePanel();
    /// The work-item tree below the root node.
    void FillPreviewWorkItemTree(QTreeWidgetItem* root);
    void selectWorkItem(int kouNo);
    void switchMeasure();
    std::pair<double, double> headerTotals() const;
    void fillLines(int kouNo);
    static void showDifference(QLineEdit& before, QLineEdit& after, QLineEdit& difference,
        std::pair<double, double> values);

    Estimates estimates_;
    bool costs_ = false;
    int shown_ = -1;
    QLineEdit* oldTotal_ = nullptr; ///< EdOldKin
    QLineEdit* newTotal_ = nullptr; ///< EdNewKin
    QLineEdit* difference_ = nullptr; ///< EdHasu
    QLabel* measure_ = nullptr; ///< StTan
    QLabel* oldCaption_ = nullptr; ///< Label1
    QTreeWidget* tree_ = nullptr; ///< TreeView1
    QLabel* workItemNo_ = nullptr; ///< LKouNo7
    QLabel* workItemName_ = nullptr; ///< LKouName7
    QLabel* oldItemCaption_ = nullptr; ///< Label4
    QLabel* newItemCaption_ = nullptr; ///< Label5
    QLineEdit* oldItem_ = nullptr; ///< EdOldKin2
    QLineEdit* newItem_ = nullptr; ///< EdNewKin2
    QLineEdit* itemDifference_ = nullptr; ///< EdHasu2
    QTableWidget* lines_ = nullptr; ///< MeiGrd1
};

} // namespace rova::editor
