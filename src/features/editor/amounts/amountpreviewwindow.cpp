/*
 * Shows what an amount change would do before it is confirmed, comparing an estimate (sourceKey)
 * with its changed copy (copyKey). The top panel shows both header totals and their difference;
 * the tree lists the estimate's work items, and choosing one shows its reference-line prices and a
 * grid of its lines with before and after figures. costs_ switches every figure between amounts
 * and costs, and shown_ holds the number of the work item on show so a repeated selection is not
 * redrawn. The constructor builds all widgets before filling anything, since the show methods
 * write into them.
 */
#include "features/editor/amounts/amountpreviewwindow.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "documents/estimaterows.h"
#include "features/editor/amounts/amountdisplay.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatetables.h"
#include "model/engine/workitemtree.h"
#include "model/largestfigures.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/celltext.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

using P = model::TotalsVector;

// Recurses through children, so the widget tree mirrors the node tree to any depth.
void addTreeNodes(QTreeWidgetItem* parent, const std::vector<model::WorkItemNode>& nodes)
{
    for (const model::WorkItemNode& node : nodes)
        addTreeNodes(new QTreeWidgetItem(parent, {node.text}), node.children);
}

QString figure(double value)
{
    return text::FormatFloat(QStringLiteral(",#.###;;#"), value);
}

/// What a column of the line grid shows of the copy's line.
enum class NewValue { None, Price, Amount, Cost, CostAmount };

/// The grid's columns: the estimate's field (none for a figure of the copy), title, which
/// measure shows it (-1 both, 0 amounts, 1 costs), the kind of figure it shows (none for a
/// text).
struct LineColumn {
    const char* field;
    const char* title;
    int measure;
    model::FigureKind figure;
    // Columns with no field take this figure from the copy's line.
    NewValue copied = NewValue::None;

    // Decides both numeric formatting and right alignment in fillLines.
    bool number() const { return figure != model::FigureKind::None; }
};

using K = model::FigureKind;

// Each before column is followed by its after column, which has no field and reads the copy.
constexpr LineColumn Columns[] = {{fld::fGyoNo, "行", -1, K::None},
    {fld::fHinCD, "コード", -1, K::None}, {fld::fMei, "品名", -1, K::None},
    {fld::fMSu, "数量", -1, K::Quantity}, {fld::fTani, "単位", -1, K::None},
    {fld::fMTan, "単価（前）", 0, K::Price}, {nullptr, "単価（後）", 0, K::Price, NewValue::Price},
    {fld::fKin, "金額（前）", 0, K::Amount}, {nullptr, "金額（後）", 0, K::Amount, NewValue::Amount},
    {fld::fMGen, "原価（前）", 1, K::Price}, {nullptr, "原価（後）", 1, K::Price, NewValue::Cost},
    {fld::fGen, "原価金額（前）", 1, K::Amount},
    {nullptr, "原価金額（後）", 1, K::Amount, NewValue::CostAmount}};

/// The figure of the copy's line a column shows; empty without a line.
QString copiedFigure(const std::optional<model::LineRow>& line, NewValue value)
{
    // A missing copy line leaves all after cells empty.
    if (!line)
        return {};
    switch (value) {
    case NewValue::Price:
        return figure(model::decimalTextValue(line->mTan));
    case NewValue::Amount:
        return figure(line->amounts[P::Amount]);
    case NewValue::Cost:
        return figure(model::decimalTextValue(line->mGen));
    case NewValue::CostAmount:
        return figure(line->amounts[P::Cost]);
    case NewValue::None:
        break;
    }
    return {};
}

/// The number of a tree node: the root is 0, other nodes the number in their first three
/// characters.
int nodeNumber(const QTreeWidgetItem* node)
{
    // "012 Foundation" gives 12; text that is not a number gives 0, the same as the root.
    return node && node->parent() ? node->text(0).left(3).trimmed().toInt() : 0;
}

} // namespace

AmountPreviewWindow::AmountPreviewWindow(
    const Estimates& estimates, bool costs, int workItem, QWidget* owner)
    : QDialog(owner)
    , estimates_(estimates)
    , costs_(costs)
{
    buildLayout();
    auto* root = new QTreeWidgetItem(tree_, {estimates_.rootText});
    // Filling the tree before selectWorkItem lets it find the node for workItem.
    FillPreviewWorkItemTree(root);
    root->setExpanded(true);
    ShowPreviewTotals();
    // Selecting a node fires currentItemChanged, which shows that work item.
    selectWorkItem(workItem);
}

void AmountPreviewWindow::buildLayout()
{
    const controls::FormBuilder form(this, "FrSisan", QStringLiteral("金額設定プレビュー"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    tree_ = form.make<QTreeWidget>("TreeView1");
    tree_->setHeaderHidden(true);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // Redrawing is skipped when the chosen node has the number already shown.
        if (node && nodeNumber(node) != shown_)
            ShowPreviewWorkItem(nodeNumber(node));
    });
    auto* splitter = controls::named(new QSplitter(this), "Splitter1");
    splitter->addWidget(tree_);
    splitter->addWidget(makeLinePanel());
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeTopPanel());
    layout->addWidget(splitter, 1);
    resize(900, 520);
}

QWidget* AmountPreviewWindow::makeTopPanel()
{
    auto* panel = new QWidget(this);
    const controls::FormBuilder form = controls::FormBuilder(this).inside(panel);
    oldTotal_ = makeAmountDisplay(panel, "EdOldKin");
    newTotal_ = makeAmountDisplay(panel, "EdNewKin");
    difference_ = makeAmountDisplay(panel, "EdHasu");
    measure_ = form.label("StTan", QString());
    measure_->setAlignment(Qt::AlignCenter);
    measure_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    measure_->setMinimumWidth(90);
    oldCaption_ = form.label("Label1", QString());
    QPushButton* confirm = form.defaultButton("Button1", QStringLiteral("確定"));
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = form.cancelButton("Button2");
    cancel->setText(QStringLiteral("キャンセル"));
    auto* layout = form.row(
        {measure_, oldCaption_, oldTotal_, form.label("Label2", QStringLiteral("（訂正後）")),
            newTotal_, form.label("Label3", QStringLiteral("処理金額")), difference_,
            form.button("BtDsp", QStringLiteral("金額表示切替"), [this] { switchMeasure(); }),
            controls::stretch, confirm, cancel});
    panel->setLayout(layout);
    return panel;
}

QWidget* AmountPreviewWindow::makeLinePanel()
{
    auto* panel = new QWidget(this);
    const controls::FormBuilder form = controls::FormBuilder(this).inside(panel);
    workItemNo_ = form.label("LKouNo7", QString());
    workItemName_ = form.label("LKouName7", QString());
    oldItemCaption_ = form.label("Label4", QString());
    newItemCaption_ = form.label("Label5", QString());
    oldItem_ = makeAmountDisplay(panel, "EdOldKin2");
    newItem_ = makeAmountDisplay(panel, "EdNewKin2");
    itemDifference_ = makeAmountDisplay(panel, "EdHasu2");
    lines_ = form.make<QTableWidget>("MeiGrd1");
    lines_->setColumnCount(int(std::size(Columns)));
    lines_->setItemDelegate(new ui::CellTextDelegate(lines_));
    QStringList titles;
    for (const LineColumn& column : Columns)
        titles << QString::fromUtf8(column.title);
    lines_->setHorizontalHeaderLabels(titles);
    for (int column = 0; column < int(std::size(Columns)); ++column)
        ui::fitColumnTo(*lines_, column, model::largestFigure(Columns[column].figure));
    lines_->verticalHeader()->hide();
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(form.row({workItemNo_, workItemName_, controls::stretch}));
    layout->addLayout(form.row({oldItemCaption_, oldItem_, newItemCaption_, newItem_,
        form.label("Label6", QStringLiteral("処理金額")), itemDifference_}));
    layout->addWidget(lines_, 1);
    return panel;
}

// The estimate's tree as the detail page shows it: every reference line adds its sub-item
// with the sub-item's own references below it.
void AmountPreviewWindow::FillPreviewWorkItemTree(QTreeWidgetItem* root)
{
    const model::WorkItemTree tree
        = model::workItemTreeBelow(estimates_.tables, estimates_.sourceKey, 0);
    // A tree cut short warns once through the services but still shows the nodes it has.
    if (tree.cut)
        estimates_.services.warnOnce(model::WorkItemTreeCutMessage.toString());
    addTreeNodes(root, tree.nodes);
}

void AmountPreviewWindow::selectWorkItem(int kouNo)
{
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    QTreeWidgetItem* chosen = root;
    // kouNo 0 skips the search and keeps the root; otherwise the first node with that number wins,
    // and no match also keeps the root.
    for (QTreeWidgetItemIterator it(root); kouNo != 0 && *it; ++it) {
        if ((*it)->parent() && nodeNumber(*it) == kouNo) {
            chosen = *it;
            break;
        }
    }
    tree_->setCurrentItem(chosen);
    // Shows the item directly only if the change signal has not already done so.
    if (shown_ < 0)
        ShowPreviewWorkItem(nodeNumber(chosen));
}

std::pair<double, double> AmountPreviewWindow::headerTotals() const
{
    const int position = costs_ ? P::Cost : P::Amount;
    const auto total = [&](const QString& key) {
        const auto header = estimates_.tables.header(key);
        // An estimate with no header counts as 0.
        return header ? header->totals[position] : 0.0;
    };
    return {total(estimates_.sourceKey), total(estimates_.copyKey)};
}

void AmountPreviewWindow::showDifference(
    QLineEdit& before, QLineEdit& after, QLineEdit& difference, std::pair<double, double> values)
{
    showAmount(before, values.first);
    showAmount(after, values.second);
    // The difference is after minus before: 1,000 before and 1,200 after show 200.
    showAmount(difference, values.second - values.first);
}

void AmountPreviewWindow::ShowPreviewTotals()
{
    showDifference(*oldTotal_, *newTotal_, *difference_, headerTotals());
    const QString measure = costs_ ? QStringLiteral("原価金額") : QStringLiteral("見積金額");
    oldCaption_->setText(measure + QStringLiteral("（訂正前）"));
    oldItemCaption_->setText(measure + QStringLiteral("（訂正前）"));
    newItemCaption_->setText(measure + QStringLiteral("（訂正後）"));
    measure_->setText(measure);
    measure_->setStyleSheet(costs_ ? QStringLiteral("color: white; background: green;")
                                   : QStringLiteral("color: white; background: blue;"));
    for (int column = 0; column < int(std::size(Columns)); ++column) {
        const int shownFor = Columns[column].measure;
        // Columns with measure -1 always show; the others show only for their measure, 0 for
        // amounts and 1 for costs.
        lines_->setColumnHidden(column, shownFor >= 0 && shownFor != (costs_ ? 1 : 0));
    }
}

void AmountPreviewWindow::switchMeasure()
{
    costs_ = !costs_;
    ShowPreviewTotals();
    // The current work item is redrawn so its figures follow the new measure.
    const int kouNo = shown_;
    shown_ = -1;
    ShowPreviewWorkItem(kouNo);
}

void AmountPreviewWindow::ShowPreviewWorkItem(int kouNo)
{
    const ui::BusyCursor busy;
    shown_ = kouNo;
    workItemNo_->setText(QString::number(kouNo));
    // The root has no reference line, so it repeats the header totals.
    if (kouNo == 0) {
        workItemName_->setText(estimates_.rootText);
        showDifference(*oldItem_, *newItem_, *itemDifference_, headerTotals());
    } else {
        const auto before = estimates_.tables.referenceLine(estimates_.sourceKey, kouNo);
        const auto after = estimates_.tables.referenceLine(estimates_.copyKey, kouNo);
        const auto price = [this](const std::optional<model::LineRow>& line) {
            if (!line)
                return 0.0;
            // A missing reference line counts as 0; the price is the cost or the unit price by
            // measure.
            return model::decimalTextValue(costs_ ? line->mGen : line->mTan);
        };
        // The name always comes from the estimate, not the copy.
        workItemName_->setText(before ? before->mei : QString());
        showDifference(*oldItem_, *newItem_, *itemDifference_, {price(before), price(after)});
    }
    fillLines(kouNo);
}

// TblMei7: the estimate's lines of the work item; the new figures from the copy's line of
// the same numbers (TblMei8), empty when it has none.
void AmountPreviewWindow::fillLines(int kouNo)
{
    db::Table source(estimates_.session);
    documents::OpenWorkTable(source, model::schema::kLinesTable);
    // The range limits the table to this estimate's lines of this work item.
    source.setRange({estimates_.sourceKey, kouNo}, {estimates_.sourceKey, kouNo});
    lines_->setRowCount(0);
    for (source.first(); !source.eof(); source.next()) {
        const int row = lines_->rowCount();
        lines_->insertRow(row);
        const int gyoNo = source.field(fld::fGyoNo).asInteger();
        // The copy's line is looked up by the same work item and line numbers; none leaves its
        // after cells empty.
        const auto copy = estimates_.tables.line(estimates_.copyKey, kouNo, gyoNo);
        for (int column = 0; column < int(std::size(Columns)); ++column) {
            const LineColumn& shown = Columns[column];
            QString text;
            if (!shown.field)
                text = copiedFigure(copy, shown.copied);
            else if (shown.number())
                text = figure(source.field(shown.field).asString().toDouble());
            else
                text = source.field(shown.field).asString();
            auto* item = new QTableWidgetItem(text);
            if (shown.number())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lines_->setItem(row, column, item);
        }
    }
}

} // namespace rova::editor
