// The title list: a row per listed estimate, read into the work tables for its row alone.

#include "features/reports/lists/titlelistreport.h"

#include "documents/coveritemsourcereader.h"
#include "documents/datamodule.h"
#include "documents/notestimatefilewarning.h"
#include "features/reports/form/coveritems.h"
#include "features/reports/lists/masterlistsources.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatereader.h"
#include "formats/worktablestore.h"
#include "model/engine/dbestimatetables.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/print/canvas.h"
#include "platform/text/datetimeformat.h"
#include "platform/text/numberformat.h"

namespace rova::reports {

using model::codeOf;
using model::moneyOf;
using model::MoneySum;
using model::textOf;

TitleListReport::TitleListReport(
    documents::DataModule& dataModule, TitleListSource source, QDate today)
    : module_(dataModule)
    , source_(std::move(source))
    , today_(today)
{
}

// Every item of this report goes through here: the label is named from band pattern and item code.
// The same code therefore reaches a different label in the header (11, 12), the row (20 plus the
// pattern) or the foot (30 plus the pattern).
void TitleListReport::text(int bandPattern, int code, const QString& value)
{
    controls().setCaption(itemLabelName(bandPattern, code), value);
}

void TitleListReport::path(int bandPattern, int code, const QString& value)
{
    text(bandPattern, code, value);
    // The caption is set first; the elide flag is set only when a label of that name exists, so a
    // layout without the item is left as it is.
    if (LayoutLabel* label = controls().label(itemLabelName(bandPattern, code)))
        label->elideMiddle = true;
}

void TitleListReport::amount(int bandPattern, int code, const model::MoneySum& value)
{
    // All money items go through amountText, so row and foot amounts are formatted alike.
    text(bandPattern, code, amountText(value));
}

RunResult TitleListReport::PrintTitleList(std::unique_ptr<print::PageSink> printer)
{
    // Resets the cursor, so each call to PrintTitleList starts again at the first estimate.
    next_ = 0;
    // An empty list returns before any rows are cleared or any output is opened, so no page is
    // made.
    if (source_.estimates.empty())
        return RunResult::Finished;
    // Removes any rows left under the temporary key before the first estimate is read into it.
    clearTemporaryRows();
    // Each page is drawn by drawPage, whose result tells whether listed estimates remain.
    return run([this](ReportForm&) { return drawPage(); }, std::move(printer));
}

// A page of row slots; true while listed estimates remain.
bool TitleListReport::drawPage()
{
    fillPageNumbers();
    drawPageTop(margins().top);
    const int pattern = effectivePattern();
    // Rows start below the page header and column heading bands of the effective pattern.
    double y = margins().top + tables().height(BandRow::PageHeader, pattern)
        + tables().height(BandRow::ColumnHeading, pattern);
    // slot advances only at the end of the body. A skipped file therefore continues with the same
    // slot and the next estimate, and takes no row.
    for (int slot = 1; slot <= tables().rows(pattern);) {
        if (next_ < source_.estimates.size() && skipped(source_.estimates[next_])) {
            ++next_;
            continue;
        }
        // Once every estimate has been used, the remaining slots are blank ones.
        const bool listed = next_ < source_.estimates.size();
        // A listed slot is always drawn; a blank slot is drawn only when emptyRowsUnseen(y) is
        // false.
        if (listed || !emptyRowsUnseen(y)) {
            // When placeRow fails, the page returns false at once, without drawPageEnd.
            if (!placeRow())
                return false;
            PrintTitleRow(y, listed ? &source_.estimates[next_] : nullptr);
            // next_ also moves on for blank slots and can pass the list size. Every use of next_
            // compares it with size() first.
            ++next_;
        }
        // y moves by one detail height for every slot, drawn or not, and drawPageEnd draws the
        // foot at the final y.
        y += tables().height(BandRow::Detail, pattern);
        ++slot;
    }
    drawPageEnd(y);
    // Example: with 25 estimates, none skipped, and 20 slots a page, the first page leaves next_
    // at 20 and returns true; the second page returns false.
    return next_ < source_.estimates.size();
}

// Files of other extensions take no slot.
bool TitleListReport::skipped(const TitleListEntry& entry) const
{
    // The check uses the upper-cased name, so .qi6 and .QI6 both count.
    const QString name = entry.fileName.toUpper();
    for (const char* extension : {".QIA", ".ROV", ".QI3", ".QI4", ".QI5", ".QI6"})
        if (name.endsWith(QLatin1String(extension)))
            return false;
    // Any other ending, including a name with no extension, is skipped.
    return true;
}

void TitleListReport::PrintTitleRow(double y, const TitleListEntry* entry)
{
    // Row items go to band pattern 20 plus the drawn detail pattern, for example 21 for pattern 1.
    const int pattern = tables().drawnPattern(BandRow::Detail, effectivePattern());
    // The KPr2 items are blanked first, so a row never keeps the previous row's values.
    blankItems(QStringLiteral("KPr2"), pattern);
    if (entry) {
        // Items are filled only when the file reads as an estimate; otherwise the blanked slot
        // stays empty.
        if (readEstimate(*entry))
            fillRowItems(*entry, 20 + pattern);
        // The temporary rows are deleted after every listed row, whether it was read or not, so
        // the next file reads into empty tables.
        clearTemporaryRows();
    }
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    DrawBand(Carrier::DetailBand, 2, y, pattern);
}

// The estimate under the temporary key. A file that is no estimate file (empty, or of no
// version this program reads) is named in a warning and prints as an empty slot: false. A
// file that cannot be read (gone, or damaged) ends the run with the reader's message naming
// it, so no list looks complete without it.
bool TitleListReport::readEstimate(const TitleListEntry& entry)
{
    QString folder = entry.folder;
    // A folder longer than three characters gets a '/' unless it already ends in a delimiter. For
    // example, "C:\Est" becomes "C:\Est/", while "C:\" is left as it is.
    if (folder.size() > 3 && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    const QString path = folder + entry.fileName;
    // The work tables are at the path of the work alias; the reader writes the estimate there
    // under the temporary key.
    formats::WorkTableStore tables(
        module_.AliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
    const std::unique_ptr<formats::EstimateReader> reader = formats::readerFor(tables, path);
    // A failed read goes to stopRun with the reader's message, which names the file.
    if (!reader->read(path, temporaryKey(), formats::GridLayoutRows::Skipped))
        stopRun(reader->errorString());
    // A result above 99 is taken as an estimate. Any lower value leads to the warning and an empty
    // slot.
    if (reader->result() > 99)
        return true;
    documents::warnNotEstimateFile(path);
    return false;
}

void TitleListReport::clearTemporaryRows()
{
    // Deletes the temporary key's rows through the work and masters sessions together.
    model::DbEstimateTables tables(module_.workSession(), module_.mastersSession());
    tables.deleteEstimateRows(temporaryKey());
}

void TitleListReport::fillRowItems(const TitleListEntry& entry, int bandPattern)
{
    const db::TableOpenScope open(module_.TblKen());
    // If TblKen holds no record under the temporary key, the row keeps its blanked items.
    if (!module_.TblKen().findKey({temporaryKey()}))
        return;
    // The KPr3 items of the page-foot pattern are blanked here as well; drawPageEnd fills the
    // foot's amounts again before it draws the foot.
    blankItems(
        QStringLiteral("KPr3"), tables().drawnPattern(BandRow::PageFoot, effectivePattern()));
    text(bandPattern, 161, entry.fileName);
    // The sub-folder goes through path(), so a long folder is elided in the middle.
    path(bandPattern, 159, relativeFolder(entry));
    const model::CoverItemSources sources = documents::readCoverItemSources(module_, {}, today_);
    CoverItemOptions options;
    // Report kind 6 and band 2, the detail band that PrintTitleRow draws, select which cover items
    // this row fills.
    options.reportKind = 6;
    options.zeroSuppression = pageSetup().zeroSuppression;
    options.band = 2;
    FillCoverItems(controls(), sources, options);
    // fillRowAmounts also adds this header to totals_, so the totals grow only for estimates that
    // read.
    fillRowAmounts(sources.header, bandPattern);
    // A missing memo prints as an empty text.
    text(bandPattern, 144, sources.memo.value_or(QString()));
}

// A file of the list's own folder shows "\", one of a sub-folder "\" + its path + "\".
QString TitleListReport::relativeFolder(const TitleListEntry& entry) const
{
    // An entry in the list's own folder gives an empty text.
    if (entry.folder == source_.listFolder)
        return {};
    // The part after the list folder is kept. For example, with listFolder "C:/Est", the entry
    // folder "C:/Est/Sub/" gives "/Sub/", which becomes "\Sub\".
    QString relative = entry.folder.mid(source_.listFolder.size());
    relative.replace(u'/', u'\\');
    return relative;
}

void TitleListReport::fillRowAmounts(const QVariantMap& header, int bandPattern)
{
    const TitleRowFigures figures = titleRowFiguresOf(header);
    // The totals take each row's figures as the row is filled, so every page foot shows the totals
    // up to its own last row.
    totals_.add(header, figures);
    const auto money = [&](const char* field) { return MoneySum(moneyOf(header, field)); };
    // Values of fPHyo outside 1 to 3 print an empty text; the same holds for fJyuKu below.
    const int kind = codeOf(header, fld::fPHyo);
    text(bandPattern, 163,
        kind == 1       ? QStringLiteral("見積")
            : kind == 2 ? QStringLiteral("請求")
            : kind == 3 ? QStringLiteral("その他")
                        : QString());
    const int state = codeOf(header, fld::fJyuKu);
    text(bandPattern, 162,
        state == 1       ? QStringLiteral("未定")
            : state == 2 ? QStringLiteral("受注")
            : state == 3 ? QStringLiteral("失注")
                         : QString());
    amount(bandPattern, 44, money(fld::fGenka));
    // The item codes of the row's class amounts. The foot shows the same fields under other codes:
    // 111 to 122, 309 and 310.
    const std::pair<int, const char*> classes[] = {{54, fld::fZai}, {55, fld::fZGen},
        {56, fld::fRKin}, {57, fld::fRGen}, {58, fld::fKKin}, {59, fld::fKGen}, {64, fld::fTa0Kin},
        {65, fld::fTa0Gen}, {60, fld::fTa1Kin}, {61, fld::fTa1Gen}, {62, fld::fTa2Kin},
        {63, fld::fTa2Gen}, {296, fld::fZenSei}, {297, fld::fNyukin}};
    for (const auto& [code, field] : classes)
        amount(bandPattern, code, money(field));
    const MoneySum withoutTax(figures.withoutTax);
    // Example: 100,000 without tax and a cost of 70,000 give a profit of 30,000 and a rate worked
    // from 30.
    const MoneySum profit = withoutTax - money(fld::fGenka);
    amount(bandPattern, 53, profit);
    text(bandPattern, 49, profitRate(profit, withoutTax));
    text(bandPattern, 23, textOf(header, fld::fMemo));
    text(bandPattern, 18, textOf(header, fld::fBikou));
    // Example: fZenSei 50,000 and fNyukin 20,000 give a carry-over of 30,000; with 110,000 with
    // tax, item 298 shows 140,000.
    const MoneySum carried = money(fld::fZenSei) - money(fld::fNyukin);
    amount(bandPattern, 307, carried);
    amount(bandPattern, 298, carried + figures.withTax);
}

// The profit in per cent of the amount without tax; nothing without an amount.
QString TitleListReport::profitRate(const MoneySum& profit, const MoneySum& withoutTax)
{
    // A zero base gives an empty text instead of a division by zero.
    if (withoutTax.isZero())
        return {};
    // The rate is the profit divided by the amount without tax, times 100, in double.
    return text::FormatFloat(
        QStringLiteral("0.0;;#"), profit.toDouble() / withoutTax.toDouble() * 100);
}

void TitleListReport::fillPageFoot(int bandPattern)
{
    const TitleListTotals& t = totals_;
    // Item 160 counts every listed entry, including files skipped for their extension and files
    // that read as no estimate.
    text(bandPattern, 160, QString::number(source_.estimates.size()));
    amount(bandPattern, 103, t.amount);
    amount(bandPattern, 104, t.cost);
    const std::pair<int, const char*> classes[] = {{111, fld::fZai}, {112, fld::fZGen},
        {113, fld::fRKin}, {114, fld::fRGen}, {115, fld::fKKin}, {116, fld::fKGen},
        {117, fld::fTa1Kin}, {118, fld::fTa1Gen}, {119, fld::fTa2Kin}, {120, fld::fTa2Gen},
        {121, fld::fTa0Kin}, {122, fld::fTa0Gen}, {309, fld::fZenSei}, {310, fld::fNyukin}};
    for (const auto& [code, field] : classes)
        amount(bandPattern, code, t.field(field));
    // The foot's profit and rate are worked from the running totals in the same way as a row's:
    // the amount without tax less the cost.
    amount(bandPattern, 105, t.withoutTax - t.cost);
    text(bandPattern, 106, profitRate(t.withoutTax - t.cost, t.withoutTax));
    amount(bandPattern, 166, t.withoutTax);
    amount(bandPattern, 167, t.tax);
    amount(bandPattern, 168, t.withTax);
    const MoneySum carried = t.field(fld::fZenSei) - t.field(fld::fNyukin);
    amount(bandPattern, 311, carried);
    amount(bandPattern, 312, carried + t.withTax);
}

void TitleListReport::drawPageEnd(double y)
{
    const int pattern = tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    // The foot fills band pattern 30 plus the drawn page-foot pattern, for example 31, before any
    // of it is drawn.
    fillPageFoot(30 + pattern);
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    FillPageGridBackgrounds(3, pattern, y);
    DrawBand(Carrier::DetailBand, 3, y, pattern);
    PrintPageLineGrids();
    PrintPageDetailGrids();
}

void TitleListReport::FillTitleListHeader()
{
    // The date at midnight, for FormatDateTime.
    const QDateTime today(today_, QTime(0, 0));
    // Both header patterns, 11 and 12, get the same texts.
    for (int bandPattern : {11, 12}) {
        text(bandPattern, 39, text::FormatDateTime(QStringLiteral("ggg"), today));
        text(bandPattern, 40, text::FormatDateTime(QStringLiteral("e"), today));
        text(bandPattern, 41, QString::number(today_.month()));
        text(bandPattern, 42, QString::number(today_.day()));
        path(bandPattern, 158, source_.folderText);
        // Filter items are filled only where the layout has the label. A nullopt from filterText
        // leaves the caption untouched.
        for (int code : {154, 155, 156, 157, 165, 292, 101, 102, 295})
            if (controls().contains(itemLabelName(bandPattern, code)))
                if (const std::optional<QString> filter = filterText(code))
                    text(bandPattern, code, *filter);
    }
}

namespace {

QString choiceText(int value, std::initializer_list<const char*> texts)
{
    // A value out of range falls back to the first text, which is 全て for every caller. For
    // example, an orderState of 5 shows 全て.
    if (value < 0 || value >= int(texts.size()))
        value = 0;
    return QString::fromUtf8(*(texts.begin() + value));
}

QString dateText(int yyyymmdd)
{
    // The month and day print without leading zeros.
    return QStringLiteral("%1/%2/%3")
        .arg(yyyymmdd / 10000)
        .arg(yyyymmdd / 100 % 100)
        .arg(yyyymmdd % 100);
}

/// `nameField` of the master row whose `keyField` is `code`, or `fallback` when none is, or
/// `fallbackName` when that name is empty.
std::optional<QString> masterName(const db::Table& component, const char* keyField, int code,
    const char* nameField, const char* fallbackName = nullptr)
{
    // The lookup uses a cursor of its own, so the data module's component keeps its position.
    const std::unique_ptr<db::Table> table = ownCursorOn(component);
    // When no row holds the code, the result is nullopt; filterText passes it on unless the code
    // is 0.
    if (!table->locate(QString::fromLatin1(keyField), {code}))
        return std::nullopt;
    const QString name = table->field(nameField).asString();
    // The fallback field is read only when a fallback is given and the name field is empty.
    return name.isEmpty() && fallbackName ? table->field(fallbackName).asString() : name;
}

QString generationText(const QString& generations)
{
    // The match is case-sensitive. A list holding both qi6 and qi5, or neither, shows 全て; for
    // example ".qi6.qi5.qi4.rov.qia.qi3" does.
    const bool current = generations.contains(QLatin1String("qi6"));
    const bool older = generations.contains(QLatin1String("qi5"));
    if (current && !older)
        return QStringLiteral("V6(.qi6)");
    if (older && !current)
        return QStringLiteral("V1～V5(.rov;.qia;.qi3;.qi4;.qi5)");
    return QStringLiteral("全て(.rov;.qia;.qi3;.qi4;.qi5;.qi6)");
}

} // namespace

// A code its master does not hold leaves the item as it was: nothing.
std::optional<QString> TitleListReport::filterText(int code) const
{
    const TitleListFilter& f = source_.filter;
    const QString all = QStringLiteral("全て");
    const auto named = [&](int value, std::optional<QString> name) {
        // A value of 0 shows 全て. The master lookup in the argument still runs, and its result is
        // then ignored.
        return value == 0 ? std::optional(all) : name;
    };
    switch (code) {
    case 154:
        return choiceText(f.orderState, {"全て", "未定", "受注", "失注"});
    case 155:
        return choiceText(f.kind, {"全て", "見積", "請求", "その他"});
    case 156:
        return named(f.customerCode,
            masterName(module_.TblTis(), fld::fTeiCD, f.customerCode, fld::fTei1, fld::fTei2));
    case 157:
        return named(
            f.personCode, masterName(module_.TblTnt(), fld::fTanCD, f.personCode, fld::fTMei));
    case 165:
        // A dateFrom of 0 means no date range; otherwise both ends print, joined by ～.
        return f.dateFrom == 0 ? all
                               : dateText(f.dateFrom) + QStringLiteral("～") + dateText(f.dateTo);
    case 292:
        return named(
            f.ownCompanyCode, masterName(module_.TblSya(), fld::fCD, f.ownCompanyCode, fld::fMei1));
    case 101:
    case 102: {
        // Items 101 and 102 read the current TblDrv record while the scope keeps the table open.
        const db::TableOpenScope open(module_.TblDrv());
        return module_.TblDrv().field(code == 101 ? fld::fBunMei1 : fld::fBunMei2).asString();
    }
    // The only code from FillTitleListHeader's list that reaches here is 295, the generations
    // text.
    default:
        return generationText(f.generations);
    }
}

} // namespace rova::reports
