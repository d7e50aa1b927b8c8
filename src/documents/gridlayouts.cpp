#include "documents/gridlayouts.h"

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

constexpr const char* ReadOnlyByDefault[] = {"fGen", "fGyoKu", "fZai", "fZGen", "fRoumu", "fRGen",
    "fKeihi", "fKGen", "fEKei", "fEGen", "fEKei1", "fEGen1", "fEKei2", "fEGen2", "fKake1",
    "fTeiKin", "fFTanCD", "fFSiki1", "fFSiki2"};
constexpr const char* LeftAlignedByDefault[] = {"fMei", "fBikou", "fBikou2", "fHatMei"};
constexpr const char* HiraganaFields[] = {"fMei", "fBikou", "fHatMei"};

template <std::size_t N> bool listed(const char* const (&names)[N], const QString& field)
{
    for (const char* name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isTaxIncludedField(const QString& field)
{
    return field.compare(u"fSouTan", Qt::CaseInsensitive) == 0
        || field.compare(u"fSouKin", Qt::CaseInsensitive) == 0;
}

bool isRowNumberField(const QString& field)
{
    return field.compare(u"fGyoNo", Qt::CaseInsensitive) == 0;
}

constexpr int TaxIncludedMode = 3;

} // namespace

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

GridLayouts::GridLayouts(db::Table& layoutTable, const QString& misNo)
    : table_(layoutTable)
    , misNo_(misNo)
{
}

std::optional<std::vector<GridLayoutColumn>> GridLayouts::ApplyGridLayout(
    int layoutNo, int taxMode, const db::DataSet& lineTable, const RowNumberLook& look)
{
    db::TableOpenScope opened(table_);
    table_.setRange({misNo_, layoutNo}, {misNo_, layoutNo});
    if (table_.isEmpty())
        return std::nullopt;
    std::vector<GridLayoutColumn> columns;
    for (table_.first(); !table_.eof(); table_.next()) {
        const QString name = table_.field(QStringLiteral("fFldName")).asString();
        if (isTaxIncludedField(name) && taxMode != TaxIncludedMode)
            continue;
        const db::Field* lineField = lineTable.findField(name);
        if (!lineField)
            continue;
        GridLayoutColumn column;
        column.fieldName = lineField->fieldName();
        column.title = lineField->displayName();
        column.width = table_.field(QStringLiteral("fWidth")).asInteger();
        column.readOnly = table_.field(QStringLiteral("fRead")).asBoolean();
        column.titleAlignment = table_.field(QStringLiteral("fTAlign")).asInteger();
        column.imeMode = imeModeOf(name);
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

bool GridLayouts::LoadGridLayoutFile(const QString& fileName, int layoutNo)
{
    if (!QFileInfo::exists(fileName))
        return false;
    formats::ColumnLayoutFileReader reader;
    if (!reader.read(fileName))
        throw std::runtime_error(reader.errorString().toStdString());
    if (reader.columns().isEmpty())
        return false;
    db::TableOpenScope opened(table_);
    db::Transaction transaction;
    int position = 1;
    for (const model::ColumnLayoutEntry& entry : reader.columns()) {
        GridLayoutColumn column;
        column.fieldName = entry.field;
        column.width = entry.width;
        column.readOnly = isReadOnlyByDefault(entry.field);
        column.titleAlignment = isLeftAlignedByDefault(entry.field) ? GridLayoutColumn::AlignLeft
                                                                    : GridLayoutColumn::AlignCentre;
        writeRow(layoutNo, position++, column, false);
    }
    deleteRowsFrom(layoutNo, position);
    transaction.commit();
    return true;
}

void GridLayouts::SaveGridLayout(int layoutNo, const std::vector<GridLayoutColumn>& columns)
{
    db::TableOpenScope opened(table_);
    db::Transaction transaction;
    int position = 1;
    for (const GridLayoutColumn& column : columns)
        writeRow(layoutNo, position++, column, true);
    deleteRowsFrom(layoutNo, position);
    transaction.commit();
}

void GridLayouts::writeRow(
    int layoutNo, int position, const GridLayoutColumn& column, bool withColours)
{
    if (table_.findKey({misNo_, layoutNo, position})) {
        table_.edit();
    } else {
        table_.append();
        table_.field(QStringLiteral("fMisNo")).setAsString(misNo_);
        table_.field(QStringLiteral("fPHyo")).setAsInteger(layoutNo);
        table_.field(QStringLiteral("fNo")).setAsInteger(position);
    }
    table_.field(QStringLiteral("fFldName")).setAsString(column.fieldName);
    table_.field(QStringLiteral("fWidth")).setAsInteger(column.width);
    table_.field(QStringLiteral("fRead")).setAsBoolean(column.readOnly);
    table_.field(QStringLiteral("fTAlign")).setAsInteger(column.titleAlignment);
    if (withColours) {
        table_.field(QStringLiteral("fFColor")).setAsInteger(column.fontColour);
        table_.field(QStringLiteral("fCColor")).setAsInteger(column.colour);
    }
    table_.post();
}

void GridLayouts::deleteRowsFrom(int layoutNo, int position)
{
    while (table_.findKey({misNo_, layoutNo, position++}))
        table_.deleteRecord();
}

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
    if (listed(HiraganaFields, fieldName) || fieldName.startsWith(u"fKaMei", Qt::CaseInsensitive))
        return ui::ImeMode::Hiragana;
    return ui::ImeMode::Closed;
}

} // namespace rova::documents
