#pragma once

#include <QWidget>

class QLabel;
class QSplitter;
class QTreeWidget;

namespace rova::db {
class DataSource;
}

namespace rova::controls {
class RecordGrid;
}

namespace rova::editor {

struct WorkItemPanel;

/// The detail page 明細 (Tbs2) of the estimate editor: the panel PaHead with the shown work
/// item's number, name and totals and its detail header line, and beside each other the
/// work-item tree Tree1 and the detail grid DBGrd1 on the line source. The page only shows;
/// the work-item view and the grid's controllers drive its parts.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    /// `lineSource`: the document's line source, the grid's data source.
    explicit DetailPage(db::DataSource& lineSource);

    controls::RecordGrid& grid() const { return *grid_; }
    QTreeWidget& tree() const { return *tree_; }

    /// The panel shows `panel`.
    void showPanel(const WorkItemPanel& panel);
    /// ShowTaxIncludedTotals: the tax-included total LSKin and its caption LbSKin show only
    /// while prices include the tax.
    void showTaxIncludedTotal(bool shown);
    /// The list-price total PnTei ( 定) is shown.
    void setListPriceShown(bool shown);

private:
    QWidget* buildHeaderPanel();

    QTreeWidget* tree_ = nullptr;
    controls::RecordGrid* grid_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* amountLabel_ = nullptr;
    QLabel* costLabel_ = nullptr;
    QLabel* taxIncludedLabel_ = nullptr;
    QLabel* taxIncludedCaption_ = nullptr;
    QLabel* listPriceLabel_ = nullptr;
    QWidget* listPricePanel_ = nullptr; ///< PnTei
    QLabel* lineCountLabel_ = nullptr;
    QLabel* detailHeaderLabel_ = nullptr;
    QLabel* printHeaderNoLabel_ = nullptr;
};

} // namespace rova::editor
