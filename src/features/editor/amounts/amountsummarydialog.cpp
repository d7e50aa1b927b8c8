/*
 * Builds the read-only amount summary of an estimate header as title/figure rows and sizes a fixed
 * dialog to them. summaryRows reads the header's money, factor and invoice fields and formats each
 * figure; the constructor sets a 16-point font, makes the grid and close button, and hands the
 * rows to fill. fill styles the two-column table, measures both columns and colours each row;
 * titleColumnWidth and the fixed sizes depend on that font already being in place. rows() reads
 * the shown text back from the grid, and show runs the dialog modally.
 */
#include "features/editor/amounts/amountsummarydialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "features/editor/amounts/salesandtax.h"
#include "model/engine/decimaltext.h"
#include "model/exactdecimal.h"
#include "model/moneysum.h"
#include "model/rowvalues.h"
#include "model/largestfigures.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"
#include "platform/ui/celltext.h"
#include "platform/ui/modalrunner.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::editor {

namespace {

constexpr int RowHeight = 24;
constexpr int ValueColumnWidth = 126;

// Figures are shown whole with thousands separators, for example 1234567 as "1,234,567".
QString whole(const model::MoneySum& value)
{
    return text::FormatDecimal(QStringLiteral("#,##0"), value.toText());
}

QString whole(double value)
{
    // A stored double is first taken to money so that it is formatted through the same exact path
    // as the sums.
    return whole(model::MoneySum(model::moneyOf(value)));
}

/// A labour amount: the labour-factor total times the labour price A, exactly, rounded to the
/// yen by the amount rounding.
QString labourAmount(double factorTotal, double labourPrice, model::RoundingMode rounding)
{
    // The product is exact: a factor total of 2.5 times a labour price of 18000 gives 45000.
    const model::ExactDecimal product = model::ExactDecimal(model::moneyOf(factorTotal))
        * model::ExactDecimal(model::moneyOf(labourPrice));
    // A product beyond the wide range shows as 0 rather than failing.
    return whole(model::MoneySum::ofScaled(product.roundedWide(rounding, 0).value_or(0)));
}

QString factor(double value)
{
    // Up to four decimals with trailing zeros dropped: 1.25 shows as "1.25", 3.0 as "3".
    return text::FormatFloat(QStringLiteral("0.####"), value);
}

/// Rows 5 to 10 and 13 to 16 are the cost classes and labour factors (green).
bool classRow(int row)
{
    // These indexes follow the order of summaryRows: 5–10 are materials to other costs, 13–16 the
    // factor totals and labour amounts; reordering that list means updating this test.
    return (row >= 5 && row <= 10) || (row >= 13 && row <= 16);
}

QList<QPair<QString, QString>> summaryRows(
    db::Table& header, const AmountSummaryDialog::Settings& settings)
{
    const auto value = [&](const char* field) { return header.field(field).asFloat(); };
    const SalesAndTax sales = salesAndTaxOf(model::headerTaxFieldsOf(header));
    const double cost = value(fld::fGenka);
    // Profit is taken exactly as money: sales 1,000,000 less cost 750,000 gives 250,000.
    const model::MoneySum profit = model::MoneySum(model::moneyOf(sales.sales)) - model::moneyOf(cost);
    const model::RoundingMode rounding = settings.amountRounding;
    const QStringList& otherNames = settings.otherNames;
    const double labourPrice = value(fld::fRoumu1);
    // The profit margin stays empty when sales are zero, avoiding a division by zero; otherwise
    // 250,000 of 1,000,000 shows as "25%".
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("見積金額"), whole(sales.sales)},
        {QStringLiteral("見積原価"), whole(cost)},
        {QStringLiteral("定価金額"), whole(value(fld::fTeiKin))},
        {QStringLiteral("粗利益"), whole(profit)},
        {QStringLiteral("利益率"),
            sales.sales == 0
                ? QString()
                : text::FormatFloat(QStringLiteral("0.###"), profit.toDouble() / sales.sales * 100)
                    + QLatin1Char('%')},
        {QStringLiteral("材料費"), whole(value(fld::fZai))},
        {QStringLiteral("労務費"), whole(value(fld::fRKin))},
        {QStringLiteral("経費"), whole(value(fld::fKKin))},
        {otherNames.value(0), whole(value(fld::fTa1Kin))},
        {otherNames.value(1), whole(value(fld::fTa2Kin))},
        {QStringLiteral("その他"), whole(value(fld::fTa0Kin))},
        {QStringLiteral("消費税"), sales.taxIncluded ? whole(sales.tax) : QString()},
        {QStringLiteral("税込金額"), sales.taxIncluded ? whole(*sales.taxIncluded) : QString()},
        {QStringLiteral("歩掛合計"), factor(value(fld::fBuKin))},
        {QStringLiteral("(複合含む）"), factor(value(fld::fBuKin2))},
        {QStringLiteral("労務費"), labourAmount(value(fld::fBuKin), labourPrice, rounding)},
        {QStringLiteral("(複合含む）"), labourAmount(value(fld::fBuKin2), labourPrice, rounding)},
    };
    // Only a print title of "2" (an invoice) adds the four billing rows; every other header stops
    // here.
    if (header.field(fld::fPHyo).asString().trimmed() != QLatin1String("2"))
        return rows;
    const model::Currency previous = model::moneyOf(header.field(fld::fZenSei));
    const model::Currency paid = model::moneyOf(header.field(fld::fNyukin));
    // Previous invoice 500,000 less payment 300,000 carries 200,000; with 110,000 tax-included
    // sales, this month's invoice is 310,000, and without a tax-included amount only the carried
    // sum is billed.
    const model::MoneySum carried = model::MoneySum(previous) - paid;
    rows.append({QStringLiteral("前月請求額"), whole(model::MoneySum(previous))});
    rows.append({QStringLiteral("当月入金額"), whole(model::MoneySum(paid))});
    rows.append({QStringLiteral("前月繰越額"), whole(carried)});
    rows.append({QStringLiteral("当月請求額"),
        whole(carried + model::moneyOf(sales.taxIncluded.value_or(0)))});
    return rows;
}

} // namespace

AmountSummaryDialog::AmountSummaryDialog(
    db::Table& header, const Settings& settings, QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrmKinH", QStringLiteral("金額表示"));
    QFont font = this->font();
    font.setPointSize(16);
    // The font is set before fill, because titleColumnWidth measures captions with the grid's font
    // metrics.
    setFont(font);
    grid_ = form.make<QTableWidget>("StrKinH");
    auto* close = form.cancelButton("BtClose");
    close->setText(QStringLiteral("閉じる"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(grid_);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // The rows are computed once here; the dialog never rereads the header.
    fill(summaryRows(header, settings));
}

void AmountSummaryDialog::fill(const QList<QPair<QString, QString>>& rows)
{
    grid_->setColumnCount(2);
    grid_->setRowCount(int(rows.size()));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 4px; }"));
    grid_->setItemDelegate(new ui::CellTextDelegate(grid_));
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int titleWidth = titleColumnWidth(rows);
    grid_->setColumnWidth(0, titleWidth);
    // 126 pixels, widened where the 16-point figures of a large estimate need more.
    grid_->setColumnWidth(1, ValueColumnWidth);
    ui::fitColumnTo(*grid_, 1, model::largestFigure(model::FigureKind::Amount));
    for (int row = 0; row < rows.size(); ++row) {
        grid_->setRowHeight(row, RowHeight);
        auto* title = new QTableWidgetItem(rows[row].first);
        title->setBackground(palette().button());
        auto* figure = new QTableWidgetItem(rows[row].second);
        figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setForeground(Qt::white);
        // Cost-class and labour rows are dark green; all other figures are navy.
        figure->setBackground(classRow(row) ? QColor(Qt::darkGreen) : QColor(0, 0, 128));
        grid_->setItem(row, 0, title);
        grid_->setItem(row, 1, figure);
    }
    // With both scroll bars off and a fixed size, the height must hold every row; one pixel per
    // row is added to the row height, and the dialog is 40 pixels taller for the close button.
    const int height = (RowHeight + 1) * int(rows.size());
    grid_->setFixedSize(titleWidth + grid_->columnWidth(1), height);
    setFixedSize(grid_->width(), height + 40);
}

// 90 pixels, widened where the 16-point captions need more (those of the two
// "(複合含む）" rows would be cut).
int AmountSummaryDialog::titleColumnWidth(const QList<QPair<QString, QString>>& rows) const
{
    constexpr int kNarrowest = 90;
    constexpr int kPadding = 10;
    int width = kNarrowest;
    for (const auto& row : rows)
        width = std::max(width, grid_->fontMetrics().horizontalAdvance(row.first) + kPadding);
    return width;
}

QList<QPair<QString, QString>> AmountSummaryDialog::rows() const
{
    QList<QPair<QString, QString>> shown;
    for (int row = 0; row < grid_->rowCount(); ++row)
        shown.append({grid_->item(row, 0)->text(), grid_->item(row, 1)->text()});
    return shown;
}

void AmountSummaryDialog::show(db::Table& header, const Settings& settings, QWidget* owner)
{
    // The dialog lives on the stack for the modal run only.
    AmountSummaryDialog dialog(header, settings, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::editor
