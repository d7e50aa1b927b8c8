/*
 * Reads and writes one estimate's grid layouts as rows of the layout table, keyed by the estimate
 * key, the layout number and a position counted from 1. ApplyGridLayout walks a layout's rows into
 * GridLayoutColumn values, taking titles from the line table and colours from the row-number look.
 * LoadGridLayoutFile and SaveGridLayout both write positions 1, 2, … through writeRow, then drop
 * the leftover rows with deleteRowsFrom, inside one transaction. Every call that touches the
 * shared table opens it through a TableOpenScope, so the caller hands over a closed cursor. The
 * static helpers supply the defaults a layout file lacks: read-only, left alignment and input
 * method, by field name.
 */
#include "documents/gridlayouts.h"
#include "model/schema/fieldnames.h"

#include "formats/columnlayoutfilereader.h"
#include "model/storedcolor.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/db/transaction.h"
#include "platform/os/registry.h"

#include <QFileInfo>

#include <stdexcept>

namespace rova::documents {

namespace {

// Fields that a column loaded from a default layout file marks read-only; listed compares names
// without regard to case.
constexpr const char* ReadOnlyByDefault[]
    = {fld::fGen, fld::fGyoKu, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen, fld::fKeihi,
        fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2,
        fld::fKake1, fld::fTeiKin, fld::fFTanCD, fld::fFSiki1, fld::fFSiki2};
// Fields whose titles are left-aligned when loaded from a file; every other loaded column gets a
// centred title.
constexpr const char* LeftAlignedByDefault[] = {fld::fMei, fld::fBikou, fld::fBikou2, fld::fHatMei};
// Fields whose cells use Hiragana input; imeModeOf also accepts any name beginning with fKaMei.
constexpr const char* HiraganaFields[] = {fld::fMei, fld::fBikou, fld::fHatMei};

// The array size is a template parameter, so lists of any length need no separate count. The
// search is linear and returns at the first case-insensitive match; with no match the result is
// false.
template <std::size_t N> bool listed(const char* const (&names)[N], const QString& field)
{
    for (const char* name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The two tax-included price columns, which ApplyGridLayout drops unless the tax mode is Included.
bool isTaxIncludedField(const QString& field)
{
    return field.compare(fld::fSouTan, Qt::CaseInsensitive) == 0
        || field.compare(fld::fSouKin, Qt::CaseInsensitive) == 0;
}

bool isRowNumberField(const QString& field)
{
    return field.compare(fld::fGyoNo, Qt::CaseInsensitive) == 0;
}

} // namespace

// The second arguments are the values handed to StoredColor::fromBytes and readBool for these
// three settings: white, maroon and not bold.
GridLayouts::RowNumberLook GridLayouts::RowNumberLook::read(const os::Registry& registry)
{
    using model::StoredColor;
    return {
        StoredColor::fromBytes(
            registry.readBinary(QStringLiteral("GyoFColor")), StoredColor::clWhite),
        StoredColor::fromBytes(
            registry.readBinary(QStringLiteral("GyoBColor")), StoredColor::clMaroon),
        registry.readBool(QStringLiteral("GyoBold"), false),
    };
}

// Only a reference to the table is kept, so the table must outlive this object; misNo_ is the
// first key part of every row this class reads or writes.
GridLayouts::GridLayouts(db::Table& layoutTable, const QString& misNo)
    : table_(layoutTable)
    , misNo_(misNo)
{
}

std::optional<std::vector<GridLayoutColumn>> GridLayouts::ApplyGridLayout(
    int layoutNo, model::TaxMode taxMode, const db::DataSet& lineTable, const RowNumberLook& look)
{
    db::TableOpenScope opened(table_);
    // The range limits first/next/eof to this estimate's rows of this layout, in key order and
    // therefore in position order.
    table_.setRange({misNo_, layoutNo}, {misNo_, layoutNo});
    // An empty range gives nullopt, not an empty vector; an empty vector still results when every
    // row is a tax-included column and the tax mode is not Included.
    if (table_.isEmpty())
        return std::nullopt;
    std::vector<GridLayoutColumn> columns;
    for (table_.first(); !table_.eof(); table_.next()) {
        const QString name = table_.field(fld::fFldName).asString();
        if (isTaxIncludedField(name) && taxMode != model::TaxMode::Included)
            continue;
        const db::Field* lineField = lineTable.findField(name);
        GridLayoutColumn column;
        // A field the line table knows takes that table's spelling of its name and its display
        // label; an unknown one keeps the stored name, trimmed, and stays untitled.
        column.fieldName = lineField ? lineField->fieldName() : name.trimmed();
        column.title = lineField ? lineField->displayName() : QString();
        column.width = table_.field(fld::fWidth).asInteger();
        column.readOnly = table_.field(fld::fRead).asBoolean();
        column.titleAlignment = table_.field(fld::fTAlign).asInteger();
        column.imeMode = imeModeOf(name);
        // Only the row-number column takes the registry look; hasColours tells the grid to apply
        // fontColour and colour, which otherwise stay 0.
        if (isRowNumberField(name)) {
            column.fontColour = look.fontColour;
            column.colour = look.colour;
            column.hasColours = true;
            column.bold = look.bold;
        }
        columns.push_back(column);
    }
    return columns;
}

bool GridLayouts::hasLayout(int layoutNo)
{
    db::TableOpenScope opened(table_);
    // The layout counts as present exactly when its row at position 1 exists.
    return table_.findKey({misNo_, layoutNo, 1});
}

bool GridLayouts::LoadGridLayoutFile(const QString& fileName, int layoutNo)
{
    // A missing file returns before the table is opened, so the existing rows stay.
    if (!QFileInfo::exists(fileName))
        return false;
    formats::ColumnLayoutFileReader reader;
    // The file is read before the table scope and the transaction begin, so a read error throws
    // with nothing written.
    if (!reader.read(fileName))
        throw std::runtime_error(reader.errorString().toStdString());
    if (reader.columns().isEmpty())
        return false;
    db::TableOpenScope opened(table_);
    db::Transaction transaction;
    // After the loop, position is one past the last written row. For example, three loaded columns
    // leave it at 4, and rows 4, 5, … of an older, longer layout are then deleted.
    int position = 1;
    for (const model::ColumnLayoutEntry& entry : reader.columns()) {
        GridLayoutColumn column;
        column.fieldName = entry.field;
        column.width = entry.width;
        column.readOnly = isReadOnlyByDefault(entry.field);
        column.titleAlignment = isLeftAlignedByDefault(entry.field) ? GridLayoutColumn::AlignLeft
                                                                    : GridLayoutColumn::AlignCentre;
        // Passing withColours false means an overwritten row keeps its stored font and cell
        // colours, because a file carries none.
        writeRow(layoutNo, position++, column, false);
    }
    deleteRowsFrom(layoutNo, position);
    // Commit is reached only after every row has been written and the tail has been deleted.
    transaction.commit();
    return true;
}

void GridLayouts::SaveGridLayout(int layoutNo, const std::vector<GridLayoutColumn>& columns)
{
    db::TableOpenScope opened(table_);
    db::Transaction transaction;
    int position = 1;
    // Positions follow the vector's order, so the grid's left-to-right column order becomes
    // positions 1, 2, ….
    for (const GridLayoutColumn& column : columns)
        writeRow(layoutNo, position++, column, true);
    deleteRowsFrom(layoutNo, position);
    transaction.commit();
}

// Updates or inserts by key: an existing row at this position is edited in place, and a new row
// gets its three key fields first. Title, bold and input method are never stored; only the name,
// width, read-only flag, alignment and, with withColours, the two colours.
void GridLayouts::writeRow(
    int layoutNo, int position, const GridLayoutColumn& column, bool withColours)
{
    if (table_.findKey({misNo_, layoutNo, position})) {
        table_.edit();
    } else {
        table_.append();
        table_.field(fld::fMisNo).setAsString(misNo_);
        table_.field(fld::fPHyo).setAsInteger(layoutNo);
        table_.field(fld::fNo).setAsInteger(position);
    }
    table_.field(fld::fFldName).setAsString(column.fieldName);
    table_.field(fld::fWidth).setAsInteger(column.width);
    table_.field(fld::fRead).setAsBoolean(column.readOnly);
    table_.field(fld::fTAlign).setAsInteger(column.titleAlignment);
    if (withColours) {
        table_.field(fld::fFColor).setAsInteger(column.fontColour);
        table_.field(fld::fCColor).setAsInteger(column.colour);
    }
    table_.post();
}

// Deletes consecutive positions from `position` and stops at the first gap. For example, with rows
// 1 to 5 and then 7, a call from 4 deletes 4 and 5, fails to find 6, and leaves 7.
void GridLayouts::deleteRowsFrom(int layoutNo, int position)
{
    while (table_.findKey({misNo_, layoutNo, position++}))
        table_.deleteRecord();
}

// For example, (3, "A") gives "明細 [A]", while 0, 6 or a negative pattern gives the bare caption
// and ignores the name.
QString GridLayouts::DetailTabCaption(int checkedPattern, const QString& patternName)
{
    const QString caption = QStringLiteral("明細");
    if (checkedPattern < 1 || checkedPattern > 5)
        return caption;
    return caption + QStringLiteral(" [") + patternName + QStringLiteral("]");
}

bool GridLayouts::isReadOnlyByDefault(const QString& fieldName)
{
    return listed(ReadOnlyByDefault, fieldName);
}

bool GridLayouts::isLeftAlignedByDefault(const QString& fieldName)
{
    return listed(LeftAlignedByDefault, fieldName);
}

ui::ImeMode GridLayouts::imeModeOf(const QString& fieldName)
{
    // The prefix test uses fKaMei case-insensitively; every field that is neither listed nor
    // prefixed gets Closed.
    if (listed(HiraganaFields, fieldName) || fieldName.startsWith(fld::fKaMei, Qt::CaseInsensitive))
        return ui::ImeMode::Hiragana;
    return ui::ImeMode::Closed;
}

} // namespace rova::documents
