// The calculators of 単価・原価処理: each dialog works out a value the selected price or cost
// cell of the current line takes by the result rule.

#include "features/editor/ranges/rangecommands.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/amounts/labourcostdialog.h"
#include "features/editor/amounts/totalcalculatordialog.h"
#include "features/editor/amounts/valuecalculatordialog.h"
#include "features/editor/editorengine.h"
#include "features/editor/ranges/rangecalculatordialog.h"
#include "model/engine/estimatetables.h"
#include "model/moneyoutofrange.h"
#include "model/settingsrow.h"
#include "platform/db/table.h"

namespace rova::editor {

// The lines are fetched fresh from the engine tables on each call, for the document's key and the
// shown work item.
std::vector<model::LineRow> RangeCommands::shownLines()
{
    return engine_.scope().tables.lines(document_.key(), shownWorkItem());
}

void RangeCommands::rangeTimesPercent()
{
    const int count = highestLine();
    // The range dialog starts filled with the whole work item. For example, 12 lines give 1 to 12.
    const std::optional<LineRange> range = RowRangeDialog::askRange(
        {count, QStringLiteral("1"), QString::number(count), {}}, hooks_.owner());
    if (!range)
        return;
    RangeCalculatorDialog dialog(shownLines(), *range, engine_.context(), hooks_.owner());
    // applyResult runs only when the calculator returns a value; a cancel leaves the line as it
    // was.
    if (const std::optional<double> result = CalculatorDialog::ask(dialog))
        applyResult(*result);
}

void RangeCommands::totalTimesPercent()
{
    db::Table& lines = document_.lines();
    // The current line number is 0 when the table has no rows, and that is what the dialog
    // receives.
    const int current = lines.isEmpty() ? 0 : lines.field(fld::fGyoNo).asInteger();
    const model::SettingsRow settings = documents::CurrentSettings();
    TotalCalculatorDialog dialog(shownLines(), current,
        {settings.text(fld::fBunMei1), settings.text(fld::fBunMei2)}, engine_.context(),
        hooks_.owner());
    if (const std::optional<double> result = CalculatorDialog::ask(dialog))
        applyResult(*result);
}

// The labour rate goes with the price or the cost the cell took.
void RangeCommands::labourCost()
{
    LabourCostDialog dialog(shownLines(), engine_.context(), hooks_.owner());
    const std::optional<double> result = CalculatorDialog::ask(dialog);
    if (!result)
        return;
    // The column is read before applyResult writes the result, so the rate field matches the
    // column that received the result.
    const bool price = priceColumnSelected();
    applyResult(*result);
    document_.lines()
        .field(price ? fld::fRouTan : fld::fRouGen)
        .setAsFloat(model::checkedCurrency(dialog.labourRate()).toDouble());
}

void RangeCommands::valueTimesPercent(const QString& item)
{
    db::Table& lines = document_.lines();
    // The price and cost are passed as text and the list price as an optional; a null list price
    // becomes nullopt.
    LineValues values{lines.field(fld::fMTan).asString(), lines.field(fld::fMGen).asString(),
        lines.field(fld::fTeiTan).asOptionalFloat(), {}};
    for (std::size_t n = 0; n < values.masterFactors.size(); ++n)
        values.masterFactors[n]
            = lines.field(fld::numbered(fld::fMKake, int(n) + 1)).asOptionalFloat();
    ValueCalculatorDialog dialog(values, engine_.context(), hooks_.owner());
    // The mode is set before the dialog runs, so it opens on the value that item names.
    dialog.SetValueMode(item);
    if (const std::optional<double> result = CalculatorDialog::ask(dialog))
        applyResult(*result);
}

} // namespace rova::editor
