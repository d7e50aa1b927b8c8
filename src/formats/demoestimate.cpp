#include "formats/demoestimate.h"

#include "model/schema/fieldnames.h"
#include "model/schema/seedrows.h"

#include "model/columncatalogue.h"

#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace rova::formats {

namespace {

constexpr int kTaxRate = 10;
constexpr qint64 kCurrencyScale = 10000;
constexpr int kItemKind = 100; // the kind of classification 1 of a fresh installation

/// An item line as typed: code, name, quantity, unit, unit price and cost (whole yen, prices
/// in tens so the tax-included price is whole too).
struct Item {
    int code;
    const char16_t* name;
    qint64 quantity;
    const char16_t* unit;
    qint64 price;
    qint64 cost;
};

/// One work item below the top: its number, parent, name and item lines; or, for a work item
/// of work items, the work items it refers to (with a subtotal behind them).
struct WorkItem {
    int kouNo;
    int parent;
    const char16_t* name;
    std::vector<Item> items;
    std::vector<int> children;
};

const std::vector<WorkItem>& workItems()
{
    static const std::vector<WorkItem> items{
        {3, 2, u"舗装工事",
            {{1004, u"既設舗装撤去", 85, u"ｍ2", 1200, 900},
                {1005, u"路盤工（再生砕石 t=150）", 85, u"ｍ2", 1850, 1400},
                {1006, u"アスファルト舗装（t=50）", 85, u"ｍ2", 3200, 2500}},
            {}},
        {4, 2, u"植栽工事",
            {{1007, u"高木植栽（H=2.5m）", 3, u"本", 28000, 21000},
                {1008, u"低木植栽（H=0.5m）", 24, u"本", 2400, 1700},
                {1009, u"張芝（高麗芝）", 40, u"ｍ2", 1500, 1100}},
            {}},
        {1, 0, u"仮設工事",
            {{1001, u"仮囲い（鋼板 H=3.0m）", 24, u"ｍ", 2800, 2100},
                {1002, u"安全対策費", 1, u"式", 45000, 38000},
                {1003, u"清掃・片付け", 1, u"式", 30000, 24000}},
            {}},
        {2, 0, u"外構工事", {}, {3, 4}},
    };
    return items;
}

/// What a line or a work item carries upward.
struct Totals {
    qint64 amount = 0;
    qint64 cost = 0;
    qint64 taxIncluded = 0;
    qint64 tax = 0;

    void add(const Totals& other)
    {
        amount += other.amount;
        cost += other.cost;
        taxIncluded += other.taxIncluded;
        tax += other.tax;
    }
};

QString text(qint64 value)
{
    return QString::number(value);
}

qint64 withTax(qint64 value)
{
    return value * (100 + kTaxRate) / 100;
}

Row line(int kouNo, int gyoNo, int code, int kind, const QString& name)
{
    Row row = newLineRow();
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fGyoNo, qint64(gyoNo));
    row.set(fld::fHinCD, QString::number(code));
    row.set(fld::fSHin, qint64(code));
    row.set(fld::fGyoKu, qint64(kind));
    row.set(fld::fMei, name);
    row.set(fld::fHikCD, qint64(1));
    row.set(fld::fKake1, qint64(1));
    for (const char* zero : {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin})
        row.set(zero, QStringLiteral("0"));
    row.set(fld::fSouTan, 0.0);
    row.set(fld::fSouKin, 0.0);
    return row;
}

/// The totals of a line whose amounts count as material (its kind's class): amount and cost,
/// the same again as material, the tax-included amount.
void setTotals(Row& row, const Totals& total)
{
    row.set(fld::fKin, text(total.amount));
    row.set(fld::fGen, double(total.cost));
    row.set(fld::fZai, double(total.amount));
    row.set(fld::fZGen, double(total.cost));
    row.set(fld::fSouKin, double(total.taxIncluded));
}

/// Quantity, unit values and totals of an item or reference line.
void setAmounts(Row& row, qint64 quantity, const Totals& unit, const Totals& total)
{
    row.set(fld::fMSu, text(quantity));
    row.set(fld::fGSu, text(quantity));
    row.set(fld::fMTan, text(unit.amount));
    row.set(fld::fMGen, text(unit.cost));
    row.set(fld::fSouTan, double(unit.taxIncluded));
    setTotals(row, total);
}

Row titleLine(int kouNo, const QString& name)
{
    return line(kouNo, 1, 91000, 8, name);
}

Row itemLine(int kouNo, int gyoNo, const Item& item)
{
    Row row = line(kouNo, gyoNo, item.code, 0, QString::fromUtf16(item.name));
    row.set(fld::fHinsyu, qint64(kItemKind));
    row.set(fld::fTani, QString::fromUtf16(item.unit));
    const Totals unit{item.price, item.cost, withTax(item.price), 0};
    const Totals total{item.price * item.quantity, item.cost * item.quantity,
        withTax(item.price) * item.quantity, 0};
    setAmounts(row, item.quantity, unit, total);
    return row;
}

/// A reference to work item `code` (quantity 1): its totals as its unit values.
Row referenceLine(int kouNo, int gyoNo, int code, const QString& name, const Totals& sub)
{
    Row row = line(kouNo, gyoNo, code, 0, name);
    row.set(fld::fTani, QStringLiteral("式"));
    const Totals unit{sub.amount, sub.cost, withTax(sub.amount), 0};
    setAmounts(row, 1, unit, unit);
    row.set(fld::fMKake1, double(sub.tax));
    row.set(fld::fTanStr, QStringLiteral("0")); // the sub-item's payments
    return row;
}

/// A subtotal of lines `first` to `last`: their amounts added up.
Row subtotalLine(int kouNo, int gyoNo, int first, int last, const Totals& sum)
{
    Row row = line(kouNo, gyoNo, 91001, 5, QStringLiteral("小      計"));
    row.set(fld::fMSu, text(first));
    row.set(fld::fGSu, text(last));
    setTotals(row, sum);
    return row;
}

/// The tax on the amounts of lines `first` to `last` (`base`), in whole yen.
Row taxLine(int kouNo, int gyoNo, int first, int last, qint64 base)
{
    Row row = line(kouNo, gyoNo, 91002, 4, QStringLiteral("消 費 税"));
    row.set(fld::fMSu, text(first));
    row.set(fld::fGSu, text(last));
    row.set(fld::fMasTan, double(base));
    row.set(fld::fKin, text(base * kTaxRate / 100));
    row.set(fld::fGen, 0.0);
    return row;
}

Row workItemRow(int kouNo, int parent, const Totals& totals)
{
    Row row = newWorkItemRow();
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fFLG, qint64(1)); // the top is in use like the work items its lines refer to
    row.set(fld::fOKouNo, qint64(parent));
    row.set(fld::fPrtFlg, qint64(0));
    row.set(fld::fPNo, qint64(0));
    row.set(fld::fLayout, qint64(0));
    row.set(fld::fTKin, double(totals.amount));
    row.set(fld::fTGen, double(totals.cost));
    row.set(fld::fTZai, double(totals.amount - totals.tax));
    row.set(fld::fTZGen, double(totals.cost));
    row.set(fld::fTZei, double(totals.tax));
    row.set(fld::fTSouKin, double(totals.taxIncluded));
    return row;
}

class Builder {
public:
    EstimateContent build()
    {
        EstimateContent content;
        content.hasHeader = true;
        for (const WorkItem& item : workItems())
            totals_[item.kouNo] = addWorkItem(item);
        const Totals top = addTopLevel();
        content.header = header(top);
        content.lines = std::move(lines_);
        content.workItems = std::move(rows_);
        content.layoutRows = layoutRows();
        content.memo = QStringLiteral("現地調査済み。搬入は午前中、車両は北側通用口から。");
        content.view = {false, 1};
        content.version = 600;
        return content;
    }

private:
    /// The lines of a work item below the top: its title, then its items or its references
    /// with their subtotal. Subtotals and titles carry nothing upward.
    Totals addWorkItem(const WorkItem& item)
    {
        const QString name = QString::fromUtf16(item.name);
        lines_.push_back(titleLine(item.kouNo, name));
        Totals sum;
        int gyoNo = 2;
        for (const Item& entry : item.items) {
            lines_.push_back(itemLine(item.kouNo, gyoNo++, entry));
            sum.add(lineTotals(lines_.back()));
        }
        for (int child : item.children) {
            lines_.push_back(
                referenceLine(item.kouNo, gyoNo++, child, nameOf(child), totals_[child]));
            sum.add(lineTotals(lines_.back()));
        }
        if (!item.children.empty())
            lines_.push_back(subtotalLine(item.kouNo, gyoNo, 2, gyoNo - 1, sum));
        rows_.push_back(workItemRow(item.kouNo, item.parent, sum));
        return sum;
    }

    /// The top level: the references to the work items under it, their subtotal and the tax
    /// on them.
    Totals addTopLevel()
    {
        Totals sum;
        int gyoNo = 1;
        for (const WorkItem& item : workItems()) {
            if (item.parent != 0)
                continue;
            lines_.push_back(
                referenceLine(0, gyoNo++, item.kouNo, nameOf(item.kouNo), totals_[item.kouNo]));
            sum.add(lineTotals(lines_.back()));
        }
        const int last = gyoNo - 1;
        lines_.push_back(subtotalLine(0, gyoNo++, 1, last, sum));
        lines_.push_back(taxLine(0, gyoNo, 1, gyoNo - 1, sum.amount));
        const qint64 tax = sum.amount * kTaxRate / 100;
        sum.amount += tax;
        sum.tax += tax;
        rows_.insert(rows_.begin(), workItemRow(0, 0, {}));
        return sum;
    }

    static Totals lineTotals(const Row& row)
    {
        const auto real = [&row](const char* name) {
            const auto* value = std::get_if<double>(&row.value(name));
            return value ? qint64(*value) : 0;
        };
        return {std::get<QString>(row.value(fld::fKin)).toLongLong(), real(fld::fGen),
            real(fld::fSouKin), 0};
    }

    static QString nameOf(int kouNo)
    {
        for (const WorkItem& item : workItems()) {
            if (item.kouNo == kouNo)
                return QString::fromUtf16(item.name);
        }
        return {};
    }

    static Row header(const Totals& top)
    {
        Row h = newHeaderRow();
        h.set(fld::fMisNo2, QStringLiteral("0001"));
        h.set(fld::fSyaCD, qint64(1));
        h.set(fld::fNengo2, QStringLiteral("令和"));
        h.set(fld::fYY2, qint64(2026));
        h.set(fld::fWa2, qint64(2018)); // 令和: era year = western year - 2018
        h.set(fld::fMM2, qint64(12));
        h.set(fld::fDD2, qint64(1));
        const char16_t* const conditions[]
            = {u"工事名", u"工事場所", u"有効期限", u"備  考", u"概　要", u"支払条件"};
        for (int n = 1; n <= 6; ++n)
            h.set(fld::numbered(fld::fJyo, n), QString::fromUtf16(conditions[n - 1]));
        h.set(fld::fKMei, QStringLiteral("集会所 外構改修工事"));
        h.set(fld::fKBasyo, QStringLiteral("北町二丁目"));
        h.set(fld::fKigen, QStringLiteral("御見積後30日"));
        h.set(fld::fHarai, QStringLiteral("完成後一括"));
        h.set(fld::fTei1, QStringLiteral("北町自治会"));
        h.set(fld::fKeiCD, QStringLiteral("1"));
        h.set(fld::fKeisyo, QStringLiteral("御中"));
        h.set(fld::fPHyo, QStringLiteral("1"));
        h.set(fld::fHyodai, QStringLiteral("御見積書"));
        h.set(fld::fJyuKu, QStringLiteral("1"));
        h.set(fld::fTanKu, QStringLiteral("1"));
        h.set(fld::fTRitsu, qint64(100));
        h.set(fld::fHasu, qint64(1));
        h.set(fld::fZSyori, QStringLiteral("2"));
        h.set(fld::fZRitsu, qint64(kTaxRate));
        h.set(fld::fZHasu, QStringLiteral("1"));
        h.set(fld::fYusen, QStringLiteral("1"));
        h.set(fld::fPPatNo, QStringLiteral("1"));
        for (const model::schema::DefaultReportLayout& layout :
            model::schema::defaultReportLayouts())
            if (layout.slot > 0)
                h.set(fld::numbered(fld::fPPat, layout.slot), QString::fromUtf8(layout.baseName));
        for (int n = 1; n <= 5; ++n)
            h.set(fld::numbered(fld::fRoumu, n), QStringLiteral("0"));
        h.set(fld::fKin, top.amount * kCurrencyScale);
        h.set(fld::fGenka, top.cost * kCurrencyScale);
        h.set(fld::fZai, double(top.amount - top.tax));
        h.set(fld::fZGen, double(top.cost));
        h.set(fld::fZei, double(top.tax));
        h.set(fld::fSouKin, double(top.taxIncluded));
        h.set(fld::fNyuKu, qint64(0));
        return h;
    }

    /// The estimate layout (1): the columns a first estimate needs, at the widths of the
    /// column catalogue (a little wider where a title would be cut).
    static std::vector<Row> layoutRows()
    {
        static const std::map<QString, int> wider{{QString::fromLatin1(fld::fGyoNo), 32},
            {QString::fromLatin1(fld::fTani), 40}, {QString::fromLatin1(fld::fKin), 84},
            {QString::fromLatin1(fld::fGen), 84}};
        const char* const fields[] = {fld::fGyoNo, fld::fHinCD, fld::fMei, fld::fMSu, fld::fTani,
            fld::fMTan, fld::fKin, fld::fMGen, fld::fGen, fld::fHinban, fld::fBikou};
        std::vector<Row> rows;
        int position = 1;
        for (const char* field : fields) {
            const QString name = QString::fromLatin1(field);
            const int index = model::ColumnCatalogue::indexOfField(name);
            int width = index >= 0 ? model::ColumnCatalogue::columns()[index].defaultWidth() : 64;
            if (const auto found = wider.find(name); found != wider.end())
                width = std::max(width, found->second);
            Row row = newLayoutRow();
            row.set(fld::fPHyo, qint64(1));
            row.set(fld::fNo, qint64(position++));
            row.set(fld::fFldName, name);
            row.set(fld::fWidth, qint64(width));
            row.set(fld::fRead, qint64(0));
            row.set(fld::fTAlign, qint64(2));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::map<int, Totals> totals_;
    std::vector<Row> lines_;
    std::vector<Row> rows_;
};

} // namespace

EstimateContent demoEstimate()
{
    return Builder().build();
}

} // namespace rova::formats
