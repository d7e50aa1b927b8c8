/*
 * Turns a material totals result into chart data. The pie gets one slice per material kind group,
 * read from the grid rows and kindGroupTotals, then one per expense cost class that got a
 * subtotal. The strip's total and material share come from the costClassTotals amounts.
 */
#include "features/editor/materials/materialtotalschartdata.h"

#include "model/engine/decimaltext.h"
#include "platform/text/numberformat.h"

namespace rova::editor {

namespace {

double entryValue(const QString& entry)
{
    return model::decimalTextValue(entry);
}

bool isKindGroupRow(const QStringList& row)
{
    const QString code = row.value(MtCode);
    // Item rows carry a quantity and unit price, and the kind view's kind rows have codes not
    // ending in 00. Only group header rows such as 1200 pass.
    return !code.isEmpty() && row.value(MtQuantity).isEmpty() && row.value(MtUnitPrice).isEmpty()
        && code.toInt() % 100 == 0;
}

void addKindGroups(const MaterialTotalsResult& totals, MaterialTotalsChartData& data)
{
    int group = 0;
    for (const QStringList& row : totals.rows) {
        // Group 99's header starts the expense rows, so the material groups end here.
        if (row.value(MtCode) == u"9900")
            break;
        if (!isKindGroupRow(row))
            continue;
        // The nth header row takes the amount of the nth kindGroupTotals triple, at index 3n, in
        // the order runGroup appended them.
        data.slices.emplace_back(row.value(MtName), entryValue(totals.kindGroupTotals.value(3 * group)));
        ++group;
    }
}

void addCostClasses(const MaterialTotalsResult& totals, const QString& other1,
    const QString& other2, MaterialTotalsChartData& data)
{
    const QString names[] = {QStringLiteral("労務費"), QStringLiteral("諸経費"),
        other1.isEmpty() ? QStringLiteral("その他１") : other1,
        other2.isEmpty() ? QStringLiteral("その他２") : other2, QStringLiteral("その他")};
    for (int c = 1; c <= 5; ++c) {
        const QString& entry = totals.costClassTotals[std::size_t(3 * c)];
        // A class without a subtotal row has an empty entry and gets no slice.
        if (!entry.isEmpty())
            data.slices.emplace_back(names[c - 1], entryValue(entry));
    }
}

QString shareText(double share)
{
    return share == 0 ? QStringLiteral("0") : text::FormatFloat(QStringLiteral("#.#"), share);
}

} // namespace

MaterialTotalsChartData materialTotalsChartData(
    const MaterialTotalsResult& totals, const QString& otherClass1, const QString& otherClass2)
{
    MaterialTotalsChartData data;
    addKindGroups(totals, data);
    addCostClasses(totals, otherClass1, otherClass2, data);
    for (int c = 0; c < 6; ++c)
        data.total += entryValue(totals.costClassTotals[std::size_t(3 * c)]);
    data.materials = entryValue(totals.costClassTotals[0]);
    // A zero total gives share 0 rather than dividing by zero. For example, total 1000 and
    // materials 750 give 75 % and 25 %.
    const double share = data.total == 0 ? 0 : data.materials / data.total * 100;
    data.materialLabel = QStringLiteral("材料費　") + shareText(share) + u'%';
    data.expenseLabel = QStringLiteral("経費　") + shareText(data.total == 0 ? 0 : 100 - share) + u'%';
    return data;
}

} // namespace rova::editor
