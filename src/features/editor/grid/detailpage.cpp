/*
 * Builds the estimate editor's detail page once: a header panel of labels above a horizontal
 * splitter holding the work-item tree and the record grid on the line source. The constructor
 * creates every widget and keeps pointers to the labels that later calls change. showPanel,
 * showTaxIncludedTotal and setListPriceShown only set text or visibility on those widgets, so they
 * depend on the constructor having built the header panel first.
 */
#include "features/editor/grid/detailpage.h"

#include "controls/named.h"
#include "controls/recordgrid.h"
#include "features/editor/grid/workitempanel.h"
#include "model/largestfigures.h"
#include "platform/ui/figurelabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rova::editor {

using controls::named;

DetailPage::DetailPage(db::DataSource& lineSource)
{
    setObjectName(QStringLiteral("Tbs2"));
    auto* layout = new QVBoxLayout(this);
    // buildHeaderPanel fills the label members that showPanel and the visibility setters
    // dereference, so it must run inside the constructor.
    layout->addWidget(buildHeaderPanel());

    auto* splitter = named(new QSplitter(Qt::Horizontal), "Splitter1");
    tree_ = named(new QTreeWidget, "Tree1");
    tree_->setHeaderHidden(true);
    splitter->addWidget(tree_);
    grid_ = named(new controls::RecordGrid, "DBGrd1");
    grid_->setDataSource(&lineSource);
    splitter->addWidget(grid_);
    // Stretch factor 1 on the grid gives it any width the splitter gains, while the tree keeps its
    // size; the tree starts at 180 pixels and the grid at 580.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 580});
    // Stretch 1 lets the splitter take all the height left under the header panel, which keeps
    // only the height it needs.
    layout->addWidget(splitter, 1);
}

// The shown work item's number, name and totals above the grid, and its detail header line.
QWidget* DetailPage::buildHeaderPanel()
{
    auto* header = named(new QWidget, "PaHead");
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* totals = new QHBoxLayout;
    // A width above 0 sets a minimum width and right alignment for figures; the line count is the
    // only caller that passes one (30).
    const auto label = [](const char* name, int width = 0) {
        auto* l = named(new QLabel, name);
        if (width > 0) {
            l->setMinimumWidth(width);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return l;
    };
    // A total: 90 pixels, wider where the font needs more for the largest total, and a space
    // clear of its caption whatever its figure (the layout's spacing may be none).
    const auto total = [](const char* name) {
        auto* l = named(new ui::FigureLabel, name);
        l->setContentsMargins(l->fontMetrics().horizontalAdvance(u' '), 0, 0, 0);
        l->setMinimumWidth(90);
        l->fitTo(model::largestFigure(model::FigureKind::Amount) + u' ');
        return l;
    };
    // The lambda captures the totals row pointer by value and puts 8 pixels of space before each
    // caption. It returns the label so that the tax-included caption can be named and hidden
    // later.
    const auto caption = [totals](const char* text) {
        totals->addSpacing(8);
        auto* label = new QLabel(QString::fromUtf8(text));
        totals->addWidget(label);
        return label;
    };
    numberLabel_ = label("LKouNo");
    nameLabel_ = label("LKouName");
    nameLabel_->setMinimumWidth(160);
    titleLabel_ = label("LTitle1");
    amountLabel_ = total("LKin");
    costLabel_ = total("LGen");
    taxIncludedLabel_ = total("LSKin");
    listPriceLabel_ = total("LTKin");
    lineCountLabel_ = label("LGyo", 30);
    totals->addWidget(numberLabel_);
    totals->addWidget(nameLabel_);
    totals->addSpacing(8);
    totals->addWidget(titleLabel_);
    totals->addWidget(amountLabel_);
    caption("原価");
    totals->addWidget(costLabel_);
    // Keeping this caption lets showTaxIncludedTotal hide it together with its figure.
    taxIncludedCaption_ = named(caption("税込"), "LbSKin");
    totals->addWidget(taxIncludedLabel_);
    // The list-price caption and figure share one panel, so that setListPriceShown hides or shows
    // both with a single call.
    listPricePanel_ = named(new QWidget, "PnTei");
    auto* listPrice = new QHBoxLayout(listPricePanel_);
    // The 8-pixel left margin matches the spacing that caption() puts before the other captions.
    listPrice->setContentsMargins(8, 0, 0, 0);
    listPrice->addWidget(new QLabel(QStringLiteral("定価")));
    listPrice->addWidget(listPriceLabel_);
    totals->addWidget(listPricePanel_);
    caption("行数");
    totals->addWidget(lineCountLabel_);
    totals->addStretch();
    rows->addLayout(totals);
    auto* detailHeader = new QHBoxLayout;
    detailHeaderLabel_ = label("LMHead");
    printHeaderNoLabel_ = label("LPNo");
    detailHeader->addWidget(detailHeaderLabel_);
    detailHeader->addWidget(printHeaderNoLabel_);
    detailHeader->addStretch();
    rows->addLayout(detailHeader);
    return header;
}

void DetailPage::showTaxIncludedTotal(bool shown)
{
    taxIncludedLabel_->setVisible(shown);
    taxIncludedCaption_->setVisible(shown);
}

void DetailPage::setListPriceShown(bool shown)
{
    listPricePanel_->setVisible(shown);
}

void DetailPage::showPanel(const WorkItemPanel& panel)
{
    numberLabel_->setText(QString::number(panel.kouNo));
    nameLabel_->setText(panel.name);
    titleLabel_->setText(panel.title);
    amountLabel_->setText(panel.amount);
    costLabel_->setText(panel.cost);
    taxIncludedLabel_->setText(panel.taxIncluded);
    listPriceLabel_->setText(panel.listPrice);
    lineCountLabel_->setText(QString::number(panel.lineCount));
    detailHeaderLabel_->setText(panel.detailHeader);
    printHeaderNoLabel_->setText(panel.printHeaderNo);
    // Unlike the other labels, the print header number can also be hidden, as WorkItemPanel
    // decides.
    printHeaderNoLabel_->setVisible(panel.printHeaderNoVisible);
}

} // namespace rova::editor
