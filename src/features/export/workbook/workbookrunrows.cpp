/*
 * Writes the rows of one page for WorkbookRun: the titles row, each line, the footer, and the
 * frame of merges, heights, fonts and borders around them. writePage calls writeTitlesRow, then
 * writeLine for each line at row_, then writeFooter and writeFrame with the page's titles and
 * footer rows. A line's kind picks which cells it fills and whether its amount joins
 * runningTotal_, which the footer and the next page's brought-forward row print. Layout columns
 * set to 0 are absent and their cells are skipped.
 */
#include "features/export/workbook/workbookcells.h"
#include "features/export/workbook/workbookrun.h"

namespace rova::exports {

namespace {

using sheet::BorderLine;
using sheet::Edge;
using sheet::HorizontalAlignment;

constexpr int kB = 2;
// Kinds 0 to 7 are priced lines; kind 8 and above, and negative kinds, are title rows that show
// only the name.
constexpr int kPriceTextKind = 7;
constexpr int kFirstTitleKind = 8;
constexpr BorderLine kHairline{1, 1};
constexpr BorderLine kThin{1, 2};

// Kinds 4 and 5 show an amount but no quantity, unit or price.
bool showsQuantity(int kind)
{
    return kind < kFirstTitleKind && kind != 4 && kind != 5;
}

bool addsToTotal(int kind)
{
    // Kinds 5 and 6 show an amount that stays out of the running total.
    return (kind >= 0 && kind <= 4) || kind == kPriceTextKind;
}

// Lump sum: quantity exactly 1 (its scaled value equals Scale) with the unit 式, blanks around it
// trimmed.
bool isLumpSum(const model::Currency& quantity, const QString& unit)
{
    return quantity.scaled() == model::Currency::Scale && unit.trimmed() == u"式";
}

} // namespace

// `WriteDetailHeaderRow`.
void WorkbookRun::writeTitlesRow(int row)
{
    // Without a print header every title is empty, so only the 仕様 title is written.
    const WorkbookPrintHeader none;
    const WorkbookPrintHeader& h = printHeader_ ? *printHeader_ : none;
    const std::pair<int, QString> titles[] = {{kB, h.name},
        {layout_.specColumn, QStringLiteral("仕 様")}, {layout_.quantityColumn, h.quantity},
        {layout_.unitColumn, h.unit}, {layout_.priceColumn, h.price},
        {layout_.amountColumn, h.amount}, {layout_.remarkColumn, h.remark}};
    for (const auto& [column, text] : titles)
        if (column != 0 && !text.isEmpty())
            sheet_->setText(at(row, column), text);
    const sheet::CellRange whole = span(row, kB, layout_.lastColumn);
    sheet_->setHorizontal(whole, HorizontalAlignment::Center);
    if (options_.speedFirst)
        sheet_->setHorizontal(span(row, kB, kB), HorizontalAlignment::Left);
    if (options_.borders)
        sheet_->borderAround(whole, kThin);
    if (layout_.titlesRowFontSize > 0)
        sheet_->setFontSize(whole, layout_.titlesRowFontSize);
}

// In tax-included mode a figure that fromDouble cannot convert prints as zero.
model::Currency WorkbookRun::lineAmount(const WorkbookLine& line) const
{
    if (taxIncluded_)
        return model::Currency::fromDouble(line.taxIncludedAmount).value_or(model::Currency());
    return decimalOf(line.amount, QStringLiteral("金額 %1").arg(line.name));
}

void WorkbookRun::writeLine(const WorkbookLine& line)
{
    writeName(line.name);
    // Title rows end here, so they neither show figures nor change the total.
    if (line.kind >= kFirstTitleKind || line.kind < 0)
        return;
    if (showsQuantity(line.kind)) {
        const model::Currency quantity =
            decimalOf(line.quantity, QStringLiteral("数量 %1").arg(line.name));
        setPatternedNumber(*sheet_, at(row_, layout_.quantityColumn), quantity, 3);
        if (!line.unit.isEmpty())
            sheet_->setText(at(row_, layout_.unitColumn), line.unit);
        const sheet::CellRef price = at(row_, layout_.priceColumn);
        if (line.kind == kPriceTextKind) {
            if (!line.priceText.isEmpty())
                sheet_->setText(price, line.priceText);
        } else if (!(options_.blankLumpSumPrice && isLumpSum(quantity, line.unit))) {
            const model::Currency value = taxIncluded_
                ? model::Currency::fromDouble(line.taxIncludedPrice).value_or(model::Currency())
                : decimalOf(line.unitPrice, QStringLiteral("単価 %1").arg(line.name));
            setPatternedNumber(*sheet_, price, value, 1);
        }
    }
    const model::Currency amount = lineAmount(line);
    const sheet::CellRef amountCell = at(row_, layout_.amountColumn);
    if (line.kind == kPriceTextKind) {
        if (!line.amountText.isEmpty())
            sheet_->setText(amountCell, line.amountText);
    } else {
        setPatternedNumber(*sheet_, amountCell, amount, 0);
    }
    if (layout_.remarkColumn != 0 && !line.remark.isEmpty())
        sheet_->setText(at(row_, layout_.remarkColumn), line.remark);
    // Kind 7 shows its amount as text but still adds its numeric amount; the sum is taken on
    // scaled integers.
    if (addsToTotal(line.kind))
        runningTotal_ = model::Currency::fromScaled(runningTotal_.scaled() + amount.scaled());
}

// The name in B; in a split layout the part after the first "_" in the 仕様 (item details) column;
// else, with `HinUBFlg`, the first "_" shown as a blank.
void WorkbookRun::writeName(const QString& name)
{
    QString shown = name;
    const qsizetype underscore = name.indexOf(u'_');
    if (layout_.specColumn != 0) {
        if (underscore >= 0) {
            shown = name.left(underscore);
            const QString details = name.mid(underscore + 1);
            if (!details.isEmpty())
                sheet_->setText(at(row_, layout_.specColumn), details);
        }
    } else if (underscoreAsSpace_ && underscore >= 0) {
        // Only the first underscore changes: "A_B_C" shows as "A B_C"; in a split layout it
        // becomes "A" in B and "B_C" as details, and "_X" leaves B empty.
        shown[underscore] = u' ';
    }
    if (!shown.isEmpty())
        sheet_->setText(at(row_, kB), shown);
}

void WorkbookRun::writeFooter(int row, bool last)
{
    if (layout_.footerLabelMergeTo != 0 && !options_.speedFirst)
        sheet_->merge(span(row, kB, layout_.footerLabelMergeTo));
    QString label = last ? options_.totalText : options_.carryForwardText;
    // A found header's own non-empty label wins over the option text; a header kept from an
    // earlier item is not used here.
    if (printHeaderFound_ && printHeader_) {
        const QString& own = last ? printHeader_->total : printHeader_->carryForward;
        if (!own.isEmpty())
            label = own;
    }
    if (!label.isEmpty())
        sheet_->setText(at(row, kB), label);
    sheet_->setHorizontal(span(row, kB, kB), HorizontalAlignment::Center);
    if (layout_.footerLabelFontSize > 0)
        sheet_->setFontSize(span(row, kB, kB), layout_.footerLabelFontSize);
    // The footer prints the item's total so far, so a carry-forward footer shows the sum of all
    // its pages up to this one.
    setPatternedNumber(*sheet_, at(row, layout_.amountColumn), runningTotal_, 0);
    if (layout_.lineFontSize > 0)
        sheet_->setFontSize(span(row, layout_.amountColumn, layout_.amountColumn),
            layout_.lineFontSize);
}

void WorkbookRun::writeFrame(int titlesRow, int footerRow)
{
    const int lastColumn = layout_.lastColumn;
    const int lastRemark = layout_.remarkColumn != 0 ? layout_.remarkColumn : layout_.amountColumn;
    if (options_.borders) {
        sheet_->borderAround(span(footerRow, kB, lastColumn), kThin);
        sheet_->setBorder(span(footerRow, layout_.amountColumn, lastRemark), Edge::Left, kHairline);
    }
    if (!options_.speedFirst) {
        // Some layouts merge the footer row too; others stop merging at the last line row.
        const int lastMerged = layout_.rowMergesThroughFooter ? footerRow : footerRow - 1;
        for (int row = titlesRow; row <= lastMerged; ++row) {
            sheet_->merge(span(row, kB, layout_.nameMergeTo));
            if (layout_.remarkMergeTo != 0)
                sheet_->merge(span(row, layout_.remarkColumn, layout_.remarkMergeTo));
        }
    }
    sheet_->setRowHeight(titlesRow, footerRow + (layout_.frameHeightBelowFooter ? 1 : 0),
        layout_.frameRowHeight);
    // Line font applies only when at least one row lies between the titles and the footer.
    if (layout_.lineFontSize > 0 && footerRow - 1 > titlesRow)
        sheet_->setFontSize({{titlesRow + 1, kB}, {footerRow - 1, lastColumn}},
            layout_.lineFontSize);
    if (options_.borders)
        writeFrameBorders(titlesRow, footerRow);
    sheet_->setVertical({{titlesRow, kB}, {footerRow, layout_.verticalCenterTo}},
        sheet::VerticalAlignment::Center);
    for (const int column : layout_.textColumns)
        sheet_->setNumberFormat({{titlesRow, column}, {footerRow, column}}, kTextFormat);
}

void WorkbookRun::writeFrameBorders(int titlesRow, int footerRow)
{
    const int firstLine = titlesRow + 1;
    const int lastColumn = layout_.lastColumn;
    const int firstInner = layout_.specColumn != 0 ? layout_.specColumn : layout_.quantityColumn;
    const int lastInner = layout_.remarkColumn != 0 ? layout_.remarkColumn : layout_.amountColumn;
    // Outer side edges go on line rows only; the titles and footer rows get theirs from
    // borderAround.
    if (footerRow - 1 >= firstLine) {
        sheet_->setBorder({{firstLine, kB}, {footerRow - 1, kB}}, Edge::Left, kThin);
        sheet_->setBorder(
            {{firstLine, lastColumn}, {footerRow - 1, lastColumn}}, Edge::Right, kThin);
    }
    sheet_->setBorder({{titlesRow, firstInner}, {footerRow - 1, lastInner}}, Edge::Left, kHairline);
    // Hairlines go under every line row but the last, which meets the footer's thin top: titles at
    // 10 and footer at 31 give hairlines under rows 11 to 29.
    if (footerRow - 2 >= firstLine)
        sheet_->setBorder({{firstLine, kB}, {footerRow - 2, lastColumn}}, Edge::Bottom, kHairline);
}

} // namespace rova::exports
