// The items master list: pages of items, classification by classification.

#include "features/reports/lists/itemsmasterreport.h"

#include "features/reports/estimate/itemnumbers.h"
#include "model/currency.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/print/canvas.h"
#include "platform/text/datetimeformat.h"
#include "platform/text/numberformat.h"

namespace rova::reports {

// The report keeps references to both tables, so both must outlive it. It moves the items table's
// cursor forward but owns neither table.
ItemsMasterReport::ItemsMasterReport(
    db::Table& items, db::Table& classifications, ItemsMasterListFacts facts)
    : items_(items)
    , classifications_(classifications)
    , facts_(std::move(facts))
{
}

int ItemsMasterReport::classificationOf() const
{
    // A classification is the item code divided by 1000 using integer division. Code 12345 falls
    // in classification 12, and codes 12000 to 12999 share one run of pages.
    return items_.field(fld::fCD).asInteger() / 1000;
}

bool ItemsMasterReport::classificationRowsLeft() const
{
    // The end of the items is tested first, so no field is read past the last record. An item of
    // another classification counts as no item for this page.
    return !items_.eof() && classificationOf() == pageClassification_;
}

int ItemsMasterReport::detailPattern() const
{
    return tables().drawnPattern(BandRow::Detail, effectivePattern());
}

int ItemsMasterReport::footPattern() const
{
    return tables().drawnPattern(BandRow::PageFoot, effectivePattern());
}

RunResult ItemsMasterReport::PrintItemsMasterList(std::unique_ptr<print::PageSink> printer)
{
    // With no item in the range, the run is never started, so not even an empty page with headers
    // is produced.
    if (items_.eof())
        return RunResult::Finished;
    // drawPage is the page callback; its result tells the run whether another page follows.
    return run([this](ReportForm&) { return drawPage(); }, std::move(printer));
}

// One page of the current classification; true while items remain.
bool ItemsMasterReport::drawPage()
{
    // This is captured before the header is drawn, because DrawItemsPageHeader looks the
    // classification up by it and every row test compares against it.
    pageClassification_ = classificationOf();
    DrawItemsPageHeader();
    const int pattern = effectivePattern();
    // Rows start below the page header and column heading bands of the effective pattern.
    double y = margins().top + tables().height(BandRow::PageHeader, pattern)
        + tables().height(BandRow::ColumnHeading, pattern);
    for (int row = 1; row <= tables().rows(pattern);
         ++row, y += tables().height(BandRow::Detail, pattern)) {
        // Once the page's items are used up, rows for which emptyRowsUnseen(y) holds are skipped.
        // The for-step still adds the detail height, so the foot lands where a full page would put
        // it.
        if (!classificationRowsLeft() && emptyRowsUnseen(y))
            continue;
        // If placeRow refuses a row, drawPage ends with false, so no further page is asked for.
        if (!placeRow())
            return false;
        DrawItemRow(y, row);
        // The cursor moves only past an item this row printed, so the first item of the next
        // classification stays current and starts the next page. Example: with 3 rows per page and
        // 4 items in classification 12, the first page prints three items and a second page prints
        // the fourth.
        if (classificationRowsLeft())
            items_.next();
    }
    DrawItemsFooter(y);
    // True while any item remains, whether it continues this classification or starts another.
    return !items_.eof();
}

void ItemsMasterReport::DrawItemsPageHeader()
{
    // Positions the classifications table on the page's classification so that codes 127 and 128
    // read its fields. It must run before FillItemsHeaderCodes.
    classifications_.findKey({pageClassification_});
    const int pattern = effectivePattern();
    FillItemsHeaderCodes(1, tables().drawnPattern(BandRow::PageHeader, pattern));
    fillPageNumbers();
    drawPageTop(margins().top);
}

void ItemsMasterReport::DrawItemRow(double y, int rowNumber)
{
    // Detail labels use band 2, so detail pattern 1 gives band pattern 21 and label prefix
    // "KPr21".
    const int bandPattern = 20 + detailPattern();
    // Every detail label is blanked first, so a row without an item shows nothing from the
    // previous row, and a price skipped by SetMasterPriceItem stays empty.
    blankItems(QStringLiteral("KPr") + QString::number(bandPattern), detailPattern());
    // The row number (code 24) is written on every row, including rows without an item.
    controls().setCaption(itemLabelName(bandPattern, 24), QString::number(rowNumber));
    if (classificationRowsLeft())
        FillItemCodes(bandPattern);
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    DrawBand(Carrier::DetailBand, 2, y, detailPattern());
}

void ItemsMasterReport::text(int bandPattern, int code, const QString& value)
{
    controls().setCaption(itemLabelName(bandPattern, code), value);
}

void ItemsMasterReport::FillItemCodes(int bandPattern)
{
    text(bandPattern, 25, items_.field(fld::fHinban).asString());
    fillItemName(bandPattern, items_.field(fld::fMei).asString());
    text(bandPattern, 28, items_.field(fld::fTani).asString());
    // The three price fields go to codes 29, 46 and 325 through SetMasterPriceItem, which may
    // leave them blank.
    SetMasterPriceItem(bandPattern, 29, fld::fTanka);
    SetMasterPriceItem(bandPattern, 46, fld::fGenka);
    SetMasterPriceItem(bandPattern, 325, fld::fTeika);
    text(bandPattern, 67, items_.field(fld::fHinsyu).asString());
    text(bandPattern, 68, items_.field(fld::fCD).asString());
    fillLabourFactors(bandPattern);
    fillNumbers(bandPattern);
    fillSetFlag(bandPattern);
    fillRowPicture(bandPattern, items_.field(fld::fImage).asBytes());
    text(bandPattern, 306, items_.field(fld::fURL).asString());
    text(bandPattern, 305, items_.field(fld::fTiiki).asString());
    text(bandPattern, 177, items_.field(fld::fExpCD1).asString());
    text(bandPattern, 301, items_.field(fld::fExpCD2).asString());
}

void ItemsMasterReport::fillLabourFactors(int bandPattern)
{
    const QString pattern = QStringLiteral("0.0000;;#");
    const std::pair<int, const char*> factors[] = {{129, fld::fKake1}, {130, fld::fKake2},
        {174, fld::fKake3}, {175, fld::fKake4}, {300, fld::fKake5}};
    for (const auto& [code, field] : factors)
        text(bandPattern, code, text::FormatFloat(pattern, items_.field(field).asFloat()));
}

void ItemsMasterReport::fillNumbers(int bandPattern)
{
    text(bandPattern, 76, text::FormatFloat(QStringLiteral("#"), items_.field(fld::fRi1).asFloat()));
    text(bandPattern, 78, text::FormatFloat(QStringLiteral("#"), items_.field(fld::fRi2).asFloat()));
    text(bandPattern, 277,
        text::FormatFloat(QStringLiteral("0.##;;#"), items_.field(fld::fHokyu).asFloat()));
}

void ItemsMasterReport::fillSetFlag(int bandPattern)
{
    // The value is trimmed so a padded "1" or "2" still matches; any other value writes an empty
    // text.
    const QString flag = items_.field(fld::fSetFlg).asString().trimmed();
    text(bandPattern, 176,
        flag == u"1"       ? QStringLiteral("ｾｯﾄ")
            : flag == u"2" ? QStringLiteral("子品番")
                           : QString());
}

void ItemsMasterReport::SetMasterPriceItem(int bandPattern, int code, const char* field)
{
    const model::Currency value = model::Currency::fromScaled(items_.field(field).asCurrency());
    // When blankZeroPrices is set, a zero price writes nothing and the label stays as DrawItemRow
    // blanked it.
    if (pageSetup().blankZeroPrices && value == model::Currency())
        return;
    SetItemNumber(controls(), bandPattern, code, value, facts_.unitPriceDecimals,
        {pageSetup().splitDecimals, pageSetup().trimDecimals, pageSetup().blankZeroPrices});
}

void ItemsMasterReport::DrawItemsFooter(double y)
{
    // The foot band (3) receives the same header codes as the page header.
    FillItemsHeaderCodes(3, footPattern());
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    // Backgrounds, the band, then the line and detail grids are drawn in this order at y, the
    // position after the last row.
    FillPageGridBackgrounds(3, footPattern(), y);
    DrawBand(Carrier::DetailBand, 3, y, footPattern());
    PrintPageLineGrids();
    PrintPageDetailGrids();
}

void ItemsMasterReport::FillItemsHeaderCodes(int band, int bandPattern)
{
    // Band and pattern combine as band*10+pattern: page header band 1 with pattern 2 gives 12, and
    // foot band 3 with pattern 1 gives 31.
    const int bp = band * 10 + bandPattern;
    // The date is taken at midnight of facts_.today; codes 41 and 42 get its month and day as
    // plain numbers.
    const QDateTime today(facts_.today, QTime(0, 0));
    text(bp, 39, text::FormatDateTime(QStringLiteral("ggg"), today));
    text(bp, 40, text::FormatDateTime(QStringLiteral("e"), today));
    text(bp, 41, QString::number(facts_.today.month()));
    text(bp, 42, QString::number(facts_.today.day()));
    text(bp, 98, facts_.masterCode);
    text(bp, 127, classifications_.field(fld::fMei).asString());
    text(bp, 128, classifications_.field(fld::fHinsyu).asString());
    // Items in range over items in the master, for example "120/450".
    text(bp, 131,
        QStringLiteral("%1/%2").arg(facts_.itemsInRange).arg(facts_.itemsInMaster));
    text(bp, 132, facts_.masterName);
}

} // namespace rova::reports
