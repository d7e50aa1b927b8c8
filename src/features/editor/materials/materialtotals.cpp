/*
 * Turns the counted lines, already sorted by kind and code, into the text rows of the material
 * totals grid. The rows hold item rows (details view only), kind and kind-group subtotals, the
 * material subtotal, cost-class subtotals for expenses, the expense total and the grand total. A
 * Builder walks the lines once with a cursor, position_, and a 1-based row counter, r_. runGroup,
 * runKind and runItemRow nest, and each stops when the next line's group, kind or item differs.
 * Every merged row is added to the running sums of each open level, so a level's subtotal row is
 * written when that level ends. The same run also collects the class and kind-group totals that
 * the chart reads.
 */
#include "features/editor/materials/materialtotals.h"

#include "model/engine/decimaltext.h"
#include "model/engine/lumpsumunit.h"
#include "model/rowvalues.h"
#include "platform/text/numberformat.h"

namespace rova::editor {

namespace {

// Item kinds from 9900 up are expenses. They get cost-class subtotals instead of kind and group
// subtotals, and they also add to the expense total.
constexpr int kExpenseGroup = 99;
// 100 is not below kExpenseGroup, so the end of the lines reads like the start of the expenses.
// The material subtotal row therefore follows the last material group even when no expense line
// comes after it.
constexpr int kEndGroup = 100; ///< the group after the last line
// Differs from every class costClassOf returns (1 to 5), so closeCostClass always closes the open
// class after the last line.
constexpr int kClassAtEnd = 9; ///< the cost class after the last line

/// Amount, cost amount, labour hours and list-price amount of a run of rows, exactly.
struct Sums {
    model::MoneySum amount;
    model::MoneySum cost;
    model::MoneySum labour;
    model::MoneySum list;

    // Rolls one merged row into a running level; runItemRow calls it once for each open level.
    void add(const Sums& other)
    {
        amount += other.amount;
        cost += other.cost;
        labour += other.labour;
        list += other.list;
    }
};

/// A stored figure (a price, a quantity) as the exact decimal its double stands for.
model::ExactDecimal exact(double value)
{
    return model::ExactDecimal(model::moneyOf(value));
}

QString quantityText(const model::ExactDecimal& value)
{
    return text::FormatDecimal(QStringLiteral("#,##0.###"), value.toText());
}

QString amountText(const model::MoneySum& value)
{
    return text::FormatDecimal(QStringLiteral("#,##0"), value.toText());
}

QString masterText(double value)
{
    return text::FormatDecimal(QStringLiteral("#,##0.#"), model::moneyOf(value).toText());
}

// The profit rate is a ratio shown at one decimal, no money figure.
QString rateText(const model::MoneySum& amount, const model::MoneySum& cost)
{
    // A zero amount gives "0.0" instead of dividing by zero. For example, amount 1000 and cost 800
    // give (1000 − 800) / 1000 × 100 = 20.0.
    return amount.isZero() ? QStringLiteral("0.0")
                           : text::FormatFloat(QStringLiteral("##0.0"),
                                 (amount - cost).toDouble() / amount.toDouble() * 100);
}

bool isLumpSum(const MaterialTotalsLine& line)
{
    // Both stored quantities must be exactly 1 and the unit a lump-sum unit. Only then does the
    // row show quantity 1 with its amounts as unit price and cost.
    return line.storedQuantity == 1 && line.storedCostQuantity == 1
        && model::isLumpSumUnit(line.unit);
}

QString classLabel(int costClass, const MaterialTotalsSettings& settings)
{
    // Classes 3 and 4 take their labels from the settings' names; class 5 and any other value get
    // the last label.
    switch (costClass) {
    case 1:
        return QStringLiteral("労　務　費　小　計");
    case 2:
        return QStringLiteral("諸　経　費　小　計");
    case 3:
        return settings.otherClass1 + QStringLiteral("　小　計");
    case 4:
        return settings.otherClass2 + QStringLiteral("　小　計");
    default:
        return QStringLiteral("そ　の　他　小　計");
    }
}

/// One run over the lines, writing rows as the grid's row counter `r` moves.
class Builder {
public:
    Builder(const std::vector<MaterialTotalsLine>& lines, const MaterialTotalsSettings& settings)
        : lines_(lines)
        , settings_(settings)
        , details_(settings.view == MaterialTotalsView::Details)
    {
        result_.view = settings.view;
    }

    MaterialTotalsResult run();

private:
    const MaterialTotalsLine* current() const
    {
        // Returns null once position_ passes the last line, and every look-ahead below treats that
        // as the end.
        return position_ < lines_.size() ? &lines_[position_] : nullptr;
    }
    // For example, item kind 1203 is group 12.
    int groupOfCurrent() const { return current() ? current()->itemKind / 100 : kEndGroup; }
    int classOfCurrent() const
    {
        // The code text is read as an integer, then placed in a class by the settings' ranges.
        return current() ? costClassOf(model::decimalTextInt(current()->code), settings_)
                         : kClassAtEnd;
    }
    QString kindName(int kind) const
    {
        const auto found = settings_.kindNames.find(kind);
        // An unknown kind gets an empty name.
        return found == settings_.kindNames.end() ? QString() : found->second;
    }

    void set(int row, int column, const QString& text);
    void writeTotals(int row, const Sums& sums);
    void runGroup();
    void runKind(bool expense);
    void runItemRow(bool expense);
    Sums mergeItemRow(const MaterialTotalsLine& first, bool lumpSum,
        model::ExactDecimal& quantity, model::ExactDecimal& costQuantity,
        std::vector<GatheredLine>& gathered);
    Sums lineSums(const MaterialTotalsLine& line) const;
    void writeItemColumns(int row, const MaterialTotalsLine& line);
    void writeItemFigures(int row, bool lumpSum, const MaterialTotalsLine& first,
        const model::ExactDecimal& quantity, const model::ExactDecimal& costQuantity,
        const Sums& sums);
    void closeCostClass();
    void addClassTotals(int costClass, const Sums& sums);

    double priceOf(const MaterialTotalsLine& line) const
    {
        return line.compound && settings_.compoundAtMasterPrices ? line.masterPrice
                                                                 : line.unitPrice;
    }
    double costOf(const MaterialTotalsLine& line) const
    {
        return line.compound && settings_.compoundAtMasterPrices ? line.masterCost
                                                                 : line.unitCost;
    }
    /// An amount from its exact product, rounded to whole units by the amount rounding.
    model::MoneySum amountOf(const model::ExactDecimal& product) const
    {
        // Rounds to zero decimal places by the amount rounding. When roundedWide gives no value,
        // the amount becomes 0.
        return model::MoneySum::ofScaled(
            product.roundedWide(settings_.amountRounding, 0).value_or(0));
    }

    // These are references, so a Builder must not outlive the lines and settings it was given.
    const std::vector<MaterialTotalsLine>& lines_;
    const MaterialTotalsSettings& settings_;
    const bool details_;
    MaterialTotalsResult result_;
    std::size_t position_ = 0;
    // The 1-based number of the next free row; set puts row r at rows[r − 1].
    int r_ = 1;
    // Running totals, each reset when its level starts: all rows, expense rows, the current group,
    // the open cost class and the current kind.
    Sums grand_, expense_, group_, class_, kind_;
    int costClass_ = 0;
    // Index 0 is materials and 1 to 5 are the cost classes. classWritten_ marks the classes that
    // got a subtotal row, so run leaves the others' entries empty.
    std::array<Sums, 6> classTotals_;
    std::array<bool, 6> classWritten_{};
};

MaterialTotalsResult Builder::run()
{
    // With no lines there are no rows, not even a grand total.
    if (!current())
        return result_;
    bool lastExpense = false;
    while (current()) {
        // Only the last group decides, so the expense total row appears only when the lines end in
        // an expense group.
        lastExpense = groupOfCurrent() >= kExpenseGroup;
        runGroup();
    }
    if (lastExpense) {
        set(r_, MtName, QStringLiteral("経　費　合　計"));
        writeTotals(r_++, expense_);
    }
    set(r_, MtName, QStringLiteral("合　  　    計"));
    writeTotals(r_++, grand_);
    // Sets the row count to end at the grand total row. gathered gets the same length, so every
    // row has an entry, empty for rows that are not item rows.
    result_.rows.resize(std::size_t(r_ - 1), QStringList());
    result_.gathered.resize(result_.rows.size());
    for (int c = 0; c < 6; ++c)
        if (classWritten_[std::size_t(c)]) {
            const Sums& sums = classTotals_[std::size_t(c)];
            // Class c fills entries 3c to 3c + 2; for example, class 2 fills 6, 7 and 8.
            result_.costClassTotals[std::size_t(3 * c)] = sums.amount.toText();
            result_.costClassTotals[std::size_t(3 * c + 1)] = sums.cost.toText();
            result_.costClassTotals[std::size_t(3 * c + 2)] = (sums.amount - sums.cost).toText();
        }
    result_.amount = grand_.amount;
    result_.costAmount = grand_.cost;
    return std::move(result_);
}

void Builder::set(int row, int column, const QString& text)
{
    // Grows the rows on demand and pads each to MtColumns cells, so cells can be set in any order.
    if (result_.rows.size() < std::size_t(row))
        result_.rows.resize(std::size_t(row), QStringList());
    QStringList& cells = result_.rows[std::size_t(row - 1)];
    while (cells.size() < MtColumns)
        cells << QString();
    cells[column] = text;
}

void Builder::writeTotals(int row, const Sums& sums)
{
    set(row, MtAmount, amountText(sums.amount));
    set(row, MtCostAmount, amountText(sums.cost));
    set(row, MtProfit, amountText(sums.amount - sums.cost));
    set(row, MtProfitRate, rateText(sums.amount, sums.cost));
    set(row, MtLabour, text::FormatDecimal(QStringLiteral("#,##0.0000"), sums.labour.toText()));
    set(row, MtListAmount, amountText(sums.list));
}

void Builder::runGroup()
{
    // Starts as the group's header row, where the kind view writes the group subtotal.
    int totalRow = r_;
    group_ = {};
    class_ = {};
    const int group = groupOfCurrent();
    const bool expense = group >= kExpenseGroup;
    // The first expense line's class opens the first cost class.
    if (expense)
        costClass_ = classOfCurrent();
    set(r_, MtCode, QString::number(group * 100));
    if (settings_.kindNames.count(group * 100))
        set(r_, MtName, kindName(group * 100));
    // When the first kind is xx00, its kind row shares the header row, because runKind writes on
    // the same r_. Otherwise the header takes a row of its own.
    if (current()->itemKind % 100 != 0)
        ++r_;
    while (current() && groupOfCurrent() == group)
        runKind(expense);
    // Expense groups get no group subtotal; their totals appear in the class rows and the expense
    // total.
    if (expense)
        return;
    if (details_) {
        totalRow = r_;
        set(totalRow, MtName, QStringLiteral("品  種  小  計"));
    } else {
        --r_; // the kind view writes the subtotal into the group's first row
    }
    writeTotals(totalRow, group_);
    // Appends one amount, cost and profit triple per material group, in the order the groups are
    // written.
    result_.kindGroupTotals << group_.amount.toText() << group_.cost.toText()
                            << (group_.amount - group_.cost).toText();
    // In the details view this moves past the subtotal row. In the kind view it undoes the --r_
    // above, because the subtotal went into the header row.
    ++r_;
    // grand_ holds only material rows at this point, because expense lines come after all material
    // lines. It therefore also becomes class 0's entry.
    if (groupOfCurrent() >= kExpenseGroup) {
        set(r_, MtName, QStringLiteral("材　料　費　小　計"));
        writeTotals(r_++, grand_);
        addClassTotals(0, grand_);
    }
}

void Builder::runKind(bool expense)
{
    kind_ = {};
    const int kind = current()->itemKind;
    set(r_, MtCode, QString::number(kind));
    set(r_, MtName, kindName(kind));
    // In the kind view an expense kind takes no row of its own. Its code is cleared, and the row
    // is reused by the next kind or overwritten by the class subtotal label.
    if (details_ || !expense)
        ++r_;
    else
        set(r_, MtCode, QString());
    while (current() && current()->itemKind == kind)
        runItemRow(expense);
    // Kind xx00 gets no kind subtotal, and neither does any expense kind.
    if (expense || kind % 100 == 0)
        return;
    if (details_)
        set(r_, MtName, QStringLiteral("小　分　類  計"));
    else
        --r_;
    writeTotals(r_++, kind_);
}

void Builder::runItemRow(bool expense)
{
    // In the details view the first line supplies the descriptive columns; any merged lines add
    // only to the figures.
    const MaterialTotalsLine& first = *current();
    if (details_)
        writeItemColumns(r_, first);
    const bool lumpSum = isLumpSum(first);
    model::ExactDecimal quantity;
    model::ExactDecimal costQuantity;
    std::vector<GatheredLine> gathered;
    const Sums row = mergeItemRow(first, lumpSum, quantity, costQuantity, gathered);
    if (details_) {
        // gathered grows to the current row so that index r_ − 1 exists; rows skipped in between
        // get empty lists.
        result_.gathered.resize(std::size_t(r_));
        result_.gathered[std::size_t(r_ - 1)] = std::move(gathered);
        writeItemFigures(r_++, lumpSum, first, quantity, costQuantity, row);
    }
    grand_.add(row);
    group_.add(row);
    kind_.add(row);
    // Material rows stop here. Expense rows also feed the expense and class totals and may close
    // the class.
    if (!expense)
        return;
    expense_.add(row);
    class_.add(row);
    closeCostClass();
}

// The first line and every following one of the same item that merges with it; the row's
// amount and cost come from the summed quantity when more than one line merged.
Sums Builder::mergeItemRow(const MaterialTotalsLine& first, bool lumpSum,
    model::ExactDecimal& quantity, model::ExactDecimal& costQuantity,
    std::vector<GatheredLine>& gathered)
{
    const double price = priceOf(first);
    const double cost = costOf(first);
    // A following line merges only if it has the same kind and code. A lump-sum row takes only
    // lump-sum lines, whatever their prices; any other row needs the same chosen price and cost.
    const auto merges = [&](const MaterialTotalsLine& line) {
        if (line.itemKind != first.itemKind || line.code != first.code)
            return false;
        return lumpSum ? isLumpSum(line) : priceOf(line) == price && costOf(line) == cost;
    };
    Sums sums;
    int count = 0;
    // The loop consumes at least the first line and leaves position_ on the first line that does
    // not merge.
    do {
        const MaterialTotalsLine& line = *current();
        quantity += line.quantity;
        costQuantity += line.costQuantity;
        sums.add(lineSums(line));
        gathered.push_back({line.kouNo, line.gyoNo,
            lumpSum || (line.unitPrice == price && line.unitCost == cost)});
        ++count;
        ++position_;
    } while (current() && merges(*current()));
    // Takes the amount and cost from the summed quantity, rounded once. For example, two lines of
    // 0.5 at price 3 whose amounts each came to 2 would sum to 4, but the row shows 1 × 3 = 3.
    // Labour and list amounts keep the per-line sums.
    if (count > 1 && !lumpSum) {
        sums.amount = amountOf(quantity * exact(price));
        sums.cost = amountOf(
            (settings_.costsUseEstimateQuantity ? quantity : costQuantity) * exact(cost));
    }
    return sums;
}

// A line counted once keeps its stored amounts (a compound line at its master prices has them
// computed); one counted through link quantities has each figure computed from its price times
// the multiplied quantity. Every product is exact, rounded once.
Sums Builder::lineSums(const MaterialTotalsLine& line) const
{
    const model::ExactDecimal price = exact(priceOf(line));
    const model::ExactDecimal cost = exact(costOf(line));
    const model::ExactDecimal& m = line.quantity;
    const model::ExactDecimal& g = line.costQuantity;
    const bool useEstimate = settings_.costsUseEstimateQuantity;
    Sums sums;
    // Multiplied quantities equal to the stored ones mean the link quantities left the line
    // unchanged.
    if (m == exact(line.storedQuantity) && g == exact(line.storedCostQuantity)) {
        const bool master = line.compound && settings_.compoundAtMasterPrices;
        sums.amount
            = master ? amountOf(m * price) : model::MoneySum(model::moneyOf(line.amount));
        sums.cost = master ? amountOf((useEstimate ? m : g) * cost)
                           : model::MoneySum(model::moneyOf(line.costAmount));
        sums.list = model::MoneySum(model::moneyOf(line.listAmount));
    } else {
        // For example, a stored quantity of 2 under a link quantity of 3 gives m = 6. The amount
        // is then 6 × price, rounded once.
        sums.amount = amountOf(m * price);
        sums.cost = amountOf((useEstimate ? m : g) * cost);
        sums.list = amountOf(m * exact(line.listPrice));
    }
    const model::ExactDecimal labour
        = (settings_.labourFromCostQuantity ? g : m) * exact(line.labourFactor);
    sums.labour = model::MoneySum::ofScaled(
        labour.roundedWide(model::RoundingMode::HalfAwayFromZero, 4).value_or(0));
    return sums;
}

void Builder::writeItemColumns(int row, const MaterialTotalsLine& line)
{
    set(row, MtCode, line.code);
    set(row, MtName, line.name);
    set(row, MtUnit, line.unit);
    set(row, MtMasterPrice, masterText(line.masterPrice));
    set(row, MtMasterCost, masterText(line.masterCost));
    set(row, MtPartNumber, line.partNumber);
    set(row, MtExternalCode1, line.externalCode1);
    set(row, MtExternalCode2, line.externalCode2);
    set(row, MtListPrice, masterText(line.listPrice));
    set(row, MtItemKind, QString::number(line.itemKind));
}

void Builder::writeItemFigures(int row, bool lumpSum, const MaterialTotalsLine& first,
    const model::ExactDecimal& quantity, const model::ExactDecimal& costQuantity,
    const Sums& sums)
{
    // A lump-sum row shows quantity 1 with its amounts as unit price and cost. Other rows show the
    // summed quantities and the first line's chosen price and cost.
    const model::ExactDecimal one = model::ExactDecimal::whole(1);
    const auto figure = [](const model::MoneySum& sum) {
        return text::FormatDecimal(QStringLiteral("#,##0.###"), sum.toText());
    };
    set(row, MtQuantity, quantityText(lumpSum ? one : quantity));
    set(row, MtCostQuantity, quantityText(lumpSum ? one : costQuantity));
    set(row, MtUnitPrice, lumpSum ? figure(sums.amount) : quantityText(exact(priceOf(first))));
    set(row, MtUnitCost, lumpSum ? figure(sums.cost) : quantityText(exact(costOf(first))));
    writeTotals(row, sums);
}

// After an expense row: when the next line belongs to another cost class (or there is none),
// the subtotal of the class so far.
void Builder::closeCostClass()
{
    // position_ already points past this row's lines, so this is the next line's class.
    const int next = classOfCurrent();
    if (next == costClass_)
        return;
    set(r_, MtName, classLabel(costClass_, settings_));
    writeTotals(r_++, class_);
    addClassTotals(costClass_, class_);
    // A class that comes back later starts again from zero. Its later subtotal adds to the same
    // classTotals_ entry.
    class_ = {};
    costClass_ = next;
}

// Every subtotal row of a class adds to its entry: a class whose lines are interrupted by
// another class's has more than one row.
void Builder::addClassTotals(int costClass, const Sums& sums)
{
    classTotals_[std::size_t(costClass)].add(sums);
    classWritten_[std::size_t(costClass)] = true;
}

} // namespace

int costClassOf(int code, const MaterialTotalsSettings& settings)
{
    // Range n sits at index n − 1. The first match wins, so a code in range 1 or 2 is class 1 even
    // if a later range also holds it.
    const auto inRange = [&](int n) { return settings.costRanges[std::size_t(n - 1)].contains(code); };
    if (inRange(1) || inRange(2))
        return 1;
    if (inRange(3) || inRange(4))
        return 2;
    // Classes 3 and 4 apply only when their names are set; otherwise those codes fall through to
    // class 5.
    if (!settings.otherClass1.isEmpty() && (inRange(5) || inRange(6)))
        return 3;
    if (!settings.otherClass2.isEmpty() && (inRange(7) || inRange(8)))
        return 4;
    return 5;
}

MaterialTotalsResult buildMaterialTotals(
    const std::vector<MaterialTotalsLine>& lines, const MaterialTotalsSettings& settings)
{
    // The temporary Builder lives until run returns, so its references stay valid.
    return Builder(lines, settings).run();
}

} // namespace rova::editor
