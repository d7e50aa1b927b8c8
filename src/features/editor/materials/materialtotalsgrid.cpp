/*
 * Shows the rows of a material totals run in a read-only table. MaterialTotalsModel keeps the rows
 * as string lists along with the view they were made for, and TotalsCellDrawing reads those cells
 * from it to pick colours and draw the text. The grid stores its column widths in the layout's
 * pixels. It turns them into shown pixels with a ColumnWidthScale for its current font, no
 * narrower than the widest figure of the column's kind. When the user drags a column, that width
 * is turned back into layout pixels; applyingWidths_ keeps the grid's own setColumnWidth calls out
 * of that path.
 */
#include "features/editor/materials/materialtotalsgrid.h"

#include "model/largestfigures.h"
#include "model/totalscolumnfigures.h"
#include "platform/ui/celltext.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace rova::editor {

namespace {

// Indexed by column, with MtColumns captions; headerData falls back to the base class for any
// other section.
const char* const kTitles[MtColumns] = {"コード", "名    称", "見積数", "原価数", "単位",
    "単   価", "金   額", "原   価", "原価金額", "粗利益", "利益率(%)", "工　数", "ﾏｽﾀ単価",
    "ﾏｽﾀ原価", "品  番", "外部ｺｰﾄﾞ1", "外部ｺｰﾄﾞ2", "定   価", "定価金額", "品種"};

// One width for each shown column, 19 here. The hidden item kind has no entry.
constexpr int kWidths[MtShownColumns]
    = {38, 273, 53, 52, 32, 62, 71, 63, 70, 61, 55, 60, 60, 60, 97, 110, 107, 67, 63};

} // namespace

QList<int> materialTotalsColumnWidths()
{
    // The result has the 19 layout widths plus a trailing 0, one entry for each of the 20 columns.
    QList<int> widths(std::begin(kWidths), std::end(kWidths));
    widths.append(0);
    return widths;
}

namespace {

/// Texts to the left, figures to the right.
Qt::Alignment alignmentOf(int column)
{
    // The five text columns align left. This same choice also sets the delegate's text alignment
    // and each column's width scale.
    const bool text = column == MtName || column == MtUnit || column == MtPartNumber
        || column == MtExternalCode1 || column == MtExternalCode2;
    return text ? Qt::AlignLeft : Qt::AlignRight;
}

/// The pixels a cell keeps free of text: 2 on either side.
constexpr int kCellMargins = 4;

} // namespace

/// The rows of the last run as the grid's model.
class MaterialTotalsModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The model is a flat table: an index with a valid parent has no rows or columns.
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : MtColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only text and alignment are offered, and the grid sets NoEditTriggers, so nothing is
        // edited.
        if (role == Qt::DisplayRole)
            return cell(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(alignmentOf(index.column()) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < MtColumns)
            return QString::fromUtf8(kTitles[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QString cell(int row, int column) const
    {
        // A row outside the range gives an empty string, and so does a column past the row's list,
        // because QStringList::value returns an empty string there.
        return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].value(column)
                                                          : QString();
    }
    void show(const MaterialTotalsResult& totals)
    {
        beginResetModel();
        view_ = totals.view;
        // A run without rows keeps the row count and blanks each row. Example: 12 rows shown, then
        // an empty run, leaves 12 blank rows, and holdsTotals turns false because cell(0, MtCode)
        // is now empty.
        if (totals.rows.empty())
            for (QStringList& row : rows_)
                row = QStringList();
        else
            rows_ = totals.rows;
        endResetModel();
    }
    const std::vector<QStringList>& rows() const { return rows_; }
    MaterialTotalsView view() const { return view_; }

private:
    std::vector<QStringList> rows_;
    MaterialTotalsView view_ = MaterialTotalsView::Details;
};

namespace {

/// StrGrd1DrawCell: the code column on navy, the others on the grid's green; in the detail
/// view a row without quantity and unit price (headings, totals) in yellow; texts 2 pixels in.
class TotalsCellDrawing : public QStyledItemDelegate {
public:
    explicit TotalsCellDrawing(const MaterialTotalsModel& model)
        : model_(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        painter->fillRect(option.rect, column == MtCode ? QColor(Qt::darkBlue) : QColor(0, 128, 0));
        // A row counts as a heading only in the detail view and only when both its quantity and
        // unit price cells are empty. In the kinds view every row is drawn white.
        const bool heading = model_.view() == MaterialTotalsView::Details
            && model_.cell(row, MtQuantity).isEmpty() && model_.cell(row, MtUnitPrice).isEmpty();
        painter->setPen(heading ? QColor(Qt::yellow) : QColor(Qt::white));
        // The text rectangle is inset 2 pixels on the left, the right and the top, half of
        // kCellMargins on each side.
        const QRect text = option.rect.adjusted(kCellMargins / 2, 2, -kCellMargins / 2, 0);
        ui::drawCellText(
            *painter, text, alignmentOf(column) | Qt::AlignTop, model_.cell(row, column));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QColor(Qt::yellow));
            // The -1 adjustment keeps the focus frame's right and bottom edges inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    const MaterialTotalsModel& model_;
};

} // namespace

MaterialTotalsGrid::MaterialTotalsGrid()
    : model_(new MaterialTotalsModel)
{
    setObjectName(QStringLiteral("StrGrd1"));
    // Parenting the model and the delegate to the grid ties their lifetime to it; setItemDelegate
    // alone does not take ownership.
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new TotalsCellDrawing(*model_));
    itemDelegate()->setParent(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    layoutWidths_ = materialTotalsColumnWidths();
    applyWidths();
    // The item kind column still holds data, which the model serves, but is never shown.
    setColumnHidden(MtItemKind, true);
    // A width the user drags goes back into the layout's pixels.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int size) {
            // Resizes made by applyWidths, and any resize outside the shown columns, are ignored;
            // only a drag by the user updates the layout width.
            if (!applyingWidths_ && column < MtShownColumns)
                layoutWidths_[column] = widthScale(column).layout(size);
        });
}

// The widths are the layout's pixels: a column of figures holds as many digits of the grid's
// font as it held in the font of the layout, and at least the largest figure of its kind.
void MaterialTotalsGrid::applyWidths()
{
    // QScopedValueRollback sets the flag back to false when the function ends. The sectionResized
    // signal fires inside the loop below.
    const QScopedValueRollback applying(applyingWidths_, true);
    for (int column = 0; column < MtShownColumns; ++column) {
        const int largest
            = fontMetrics().horizontalAdvance(model::largestFigure(model::totalsColumnFigure(column)));
        // The shown width is the larger of the scaled layout width and a floor. Example: if the
        // largest figure measures 60 pixels and the grid line is 1, the floor is 60 + 4 + 1 = 65.
        setColumnWidth(column,
            std::max(widthScale(column).shown(layoutWidths_[column]),
                largest + kCellMargins + ui::gridLineWidth(*this)));
    }
}

ui::ColumnWidthScale MaterialTotalsGrid::widthScale(int column) const
{
    return ui::ColumnWidthScale::ofColumn(font(), alignmentOf(column));
}

void MaterialTotalsGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A font change applies the layout widths again through the new font's scale, so the layout
    // widths themselves stay as they were.
    if (event->type() == QEvent::FontChange)
        applyWidths();
}

MaterialTotalsGrid::~MaterialTotalsGrid() = default;

void MaterialTotalsGrid::showTotals(const MaterialTotalsResult& totals)
{
    model_->show(totals);
}

const std::vector<QStringList>& MaterialTotalsGrid::rows() const
{
    return model_->rows();
}

QString MaterialTotalsGrid::cell(int row, int column) const
{
    return model_->cell(row, column);
}

int MaterialTotalsGrid::cellTextWidth(int column) const
{
    // This reverses the floor applied in applyWidths. Example: a column 71 pixels wide with a
    // 1-pixel line gives its text 71 - 1 - 4 = 66.
    return columnWidth(column) - ui::gridLineWidth(*this) - kCellMargins;
}

MaterialTotalsView MaterialTotalsGrid::view() const
{
    return model_->view();
}

QList<int> MaterialTotalsGrid::columnWidths() const
{
    QList<int> widths;
    for (int column = 0; column < MtColumns; ++column)
        widths.append(isColumnHidden(column) ? 0 : layoutWidths_.value(column));
    return widths;
}

} // namespace rova::editor
