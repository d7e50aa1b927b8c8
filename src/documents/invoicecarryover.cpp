#include "documents/invoicecarryover.h"
#include "model/schema/fieldnames.h"

#include "documents/estimaterows.h"
#include "model/currency.h"
#include "model/moneysum.h"
#include "model/rowvalues.h"
#include "model/schema/tablenames.h"
#include "model/taxfigures.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <stdexcept>
#include <vector>

namespace rova::documents {

namespace {

/// Codes above this one are items and special lines; 1 to 999 refer to work items.
constexpr qint64 kLastWorkItemCode = 999;
/// The title line of a work item.
constexpr qint64 kWorkItemTitleCode = 91000;
/// A line without a code: neither a reference nor a title.
constexpr qint64 kNoCode = -1;

struct LineKey {
    int kouNo = 0;
    int gyoNo = 0;
    qint64 code = 0;
};

/// The lines of the estimate in key order with their codes; a code that is no number ends
/// the carry-over before anything changed.
std::vector<LineKey> readLines(db::Table& lines, const QString& key)
{
    std::vector<LineKey> found;
    lines.setRange({key}, {key});
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString text = lines.field(fld::fHinCD).asString().trimmed();
        bool number = false;
        const qint64 code = text.isEmpty() ? kNoCode : text.toLongLong(&number);
        if (!text.isEmpty() && !number)
            throw std::runtime_error(
                QStringLiteral("'%1' は整数ではありません").arg(text).toStdString());
        found.push_back({lines.field(fld::fKouNo).asInteger(),
            lines.field(fld::fGyoNo).asInteger(), code});
    }
    lines.cancelRange();
    return found;
}

bool keeps(const LineKey& line, CarryOverChoice choice)
{
    if (choice != CarryOverChoice::KeepWorkItems)
        return false;
    return (line.code >= 0 && line.code <= kLastWorkItemCode) || line.code == kWorkItemTitleCode;
}

/// The invoice's amount with tax, as the window and the prints show it; nothing for an
/// unknown tax mode.
model::Currency invoiceTotal(const db::Table& header)
{
    const std::optional<model::TaxFigures> figures
        = model::taxFiguresOf(model::headerTaxFieldsOf(header));
    return figures ? figures->withTax : model::Currency();
}

// The balance is summed whole; one beyond the money range is refused by the field, naming it.
void carryBalance(db::Table& header, double now)
{
    header.edit();
    const model::MoneySum balance
        = model::MoneySum(model::moneyOf(header.field(fld::fZenSei).asFloat()))
        - model::moneyOf(header.field(fld::fNyukin).asFloat()) + invoiceTotal(header);
    header.field(fld::fZenSei).setAsFloat(balance.toDouble());
    header.field(fld::fNyukin).setAsFloat(0);
    header.field(fld::fCrDate).setAsDateTime(now);
    header.field(fld::fEdDate).clear();
    header.field(fld::fPrDate).clear();
    header.post();
}

/// Deletes the lines that go and numbers the ones that stay 1, 2, … per work item.
void keepLines(db::Table& lines, const QString& key, const std::vector<LineKey>& found,
    CarryOverChoice choice)
{
    int workItem = -1;
    int next = 0;
    for (const LineKey& line : found) {
        if (!lines.findKey({key, line.kouNo, line.gyoNo}))
            continue;
        if (!keeps(line, choice)) {
            lines.deleteRecord();
            continue;
        }
        if (line.kouNo != workItem) {
            workItem = line.kouNo;
            next = 0;
        }
        lines.edit();
        lines.field(fld::fGyoNo).setAsInteger(++next);
        lines.post();
    }
}

void deleteWorkItemsBelowTop(db::Table& workItems, const QString& key)
{
    workItems.setRange({key}, {key});
    workItems.first();
    while (!workItems.eof()) {
        if (workItems.field(fld::fKouNo).asInteger() != 0)
            workItems.deleteRecord();
        else
            workItems.next();
    }
    workItems.cancelRange();
}

} // namespace

CarryOverChoice carryOverChoiceOf(int stored)
{
    return stored == 0 ? CarryOverChoice::DeleteEverything : CarryOverChoice::KeepWorkItems;
}

bool CarryOverInvoiceRows(
    db::Session& session, const QString& key, CarryOverChoice choice, double now)
{
    db::Table header(session);
    db::Table workItems(session);
    db::Table lines(session);
    OpenWorkTable(header, model::schema::kHeaderTable);
    OpenWorkTable(workItems, model::schema::kWorkItemsTable);
    OpenWorkTable(lines, model::schema::kLinesTable);
    if (!header.findKey({key}))
        return false;
    const std::vector<LineKey> found = readLines(lines, key);
    db::Transaction transaction;
    carryBalance(header, now);
    keepLines(lines, key, found, choice);
    if (choice == CarryOverChoice::DeleteEverything)
        deleteWorkItemsBelowTop(workItems, key);
    transaction.commit();
    return true;
}

} // namespace rova::documents
