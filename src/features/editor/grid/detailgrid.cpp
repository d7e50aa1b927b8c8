/*
 * Connects the detail grid's columns to the estimate's line table and the stored grid layouts.
 * Layout columns, taken from the built-in defaults, from a file's layout rows or from GridLayouts,
 * pass through setGridColumns into grid columns; layoutColumns converts them back for storing. A
 * column named after no line field is served by LineLookups. Fonts come from the current settings
 * and the row-number column's look from the registry, and the column titles can be refreshed from
 * the fields' display names.
 */
#include "features/editor/grid/detailgrid.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/gridlayouts.h"
#include "features/editor/grid/linefieldsettings.h"
#include "features/editor/grid/linelookups.h"
#include "formats/row.h"
#include "model/columncatalogue.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "model/storedcolor.h"
#include "platform/os/registry.h"
#include "platform/ui/datagridmodel.h"

#include <QHeaderView>

namespace rova::editor {

namespace {

/// The columns the grid starts with: what every generation shows, then the class amounts to
/// the supply rate (which DOS files lack), then the tax-included columns.
constexpr const char* kInitialColumns[] = {fld::fGyoNo, fld::fHinCD, fld::fMei, fld::fMSu,
    fld::fGSu, fld::fTani, fld::fMTan, fld::fMGen, fld::fKin, fld::fGen, fld::fKake, fld::fHinban,
    fld::fHinsyu, fld::fGyoKu, fld::fBikou, fld::fURL, fld::fImage, fld::fZai, fld::fZGen,
    fld::fRoumu, fld::fRGen, fld::fKeihi, fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1,
    fld::fEGen1, fld::fEKei2, fld::fEGen2, fld::fHatCD, fld::fRitsu1, fld::fRitsu2, fld::fDate,
    fld::fTiiki, fld::fHokyu, fld::fSouTan, fld::fSouKin};

/// The initial columns DOS files have no values for: positions 17 to 34.
constexpr int kFirstDosLessColumn = 17;
// Zero-based indexes 17 to 34 of kInitialColumns, fZai through fHokyu: 17 + 18 − 1 = 34.
constexpr int kDosLessColumns = 18;
/// DOS files drop the tax-included columns found among the first 34.
constexpr int kDosTaxColumnsSearched = 34;

// The column that gets the row-number look from the registry in applyRowNumberLook.
const QString kRowNumberField = fld::fGyoNo;

bool isField(const ui::GridColumn& column, const QString& name)
{
    // Layouts may carry a field name in any case, so names are compared without regard to case.
    return column.fieldName.compare(name, Qt::CaseInsensitive) == 0;
}

Qt::Alignment titleAlignmentOf(int stored)
{
    switch (stored) {
    case documents::GridLayoutColumn::AlignLeft:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case documents::GridLayoutColumn::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        // Any other stored value, e.g. an unknown code read from a file, is shown centred.
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

int storedTitleAlignment(Qt::Alignment alignment)
{
    // The right bit is tested first and left is the fallback, so a column that titleAlignmentOf
    // built from a stored value maps back to that value.
    if (alignment & Qt::AlignRight)
        return documents::GridLayoutColumn::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return documents::GridLayoutColumn::AlignCentre;
    return documents::GridLayoutColumn::AlignLeft;
}

/// A layout row of a file's detail columns (Q7Grid fields) as a layout column.
documents::GridLayoutColumn layoutColumnOfRow(const formats::Row& row)
{
    const auto integer = [&row](const char* name) {
        // A value that is missing or not an integer reads as 0.
        const auto* value = std::get_if<qint64>(&row.value(QLatin1String(name)));
        return value ? int(*value) : 0;
    };
    documents::GridLayoutColumn column;
    if (const auto* name = std::get_if<QString>(&row.value(fld::fFldName)))
        column.fieldName = name->trimmed();
    column.width = integer(fld::fWidth);
    column.readOnly = integer(fld::fRead) != 0;
    column.titleAlignment = integer(fld::fTAlign);
    return column;
}

/// Points a closed cursor at the grid-layout work table (Q7Grid).
void useLayoutTable(db::Table& table)
{
    table.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table.setTableName(QString::fromLatin1(model::schema::kGridLayoutTable));
}

/// The column of `name` as a default layout file gives it: the catalogue's width, the
/// field's default read-only state and title alignment.
documents::GridLayoutColumn defaultColumn(const QString& name)
{
    documents::GridLayoutColumn column;
    column.fieldName = name;
    const int index = model::ColumnCatalogue::indexOfField(name);
    // A name the catalogue does not know gets a width of 64.
    column.width = index >= 0 ? model::ColumnCatalogue::columns()[index].defaultWidth() : 64;
    column.readOnly = documents::GridLayouts::isReadOnlyByDefault(name);
    column.titleAlignment = documents::GridLayouts::isLeftAlignedByDefault(name)
        ? documents::GridLayoutColumn::AlignLeft
        : documents::GridLayoutColumn::AlignCentre;
    return column;
}

} // namespace

DetailGrid::DetailGrid(
    controls::RecordGrid& grid, documents::EstimateDocument& document, const QString& registryFile)
    : grid_(grid)
    , document_(document)
    , registryFile_(registryFile)
    , lookups_(std::make_unique<LineLookups>(document.lines(), document.dataModule().TblHat(),
          document.dataModule().TblHsy(), document.dataModule().TblFuk()))
{
}

// Defined here, where LineLookups is a complete type, so that the unique_ptr member can destroy
// it.
DetailGrid::~DetailGrid() = default;

// Line mode selects whole rows and marks several; table input edits cells in place.
void DetailGrid::setInputMode(bool tableInput)
{
    using ui::DataGridOption;
    ui::DataGridOptions options = DataGridOption::Titles | DataGridOption::ColumnResize
        | DataGridOption::ColLines | DataGridOption::RowLines | DataGridOption::Tabs
        | DataGridOption::CancelOnExit;
    // Table input adds cell editing; line mode adds whole-row and multiple selection instead.
    options |= tableInput ? ui::DataGridOptions(DataGridOption::Editing)
                          : (DataGridOption::RowSelect | DataGridOption::MultiSelect);
    grid_.setOptions(options);
}

int DetailGrid::columnOf(const QString& name) const
{
    // Hidden columns are skipped, so a look-up column without a text reports -1; codeColumn below
    // finds fHinCD even when hidden.
    const auto& columns = grid_.columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].visible && isField(columns[i], name))
            return int(i);
    return -1;
}

int DetailGrid::codeColumn() const
{
    const auto& columns = grid_.columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (isField(columns[i], fld::fHinCD))
            return int(i);
    return -1;
}

// ---- columns of the grid ----

ui::GridColumn DetailGrid::gridColumnOf(const documents::GridLayoutColumn& layout) const
{
    ui::GridColumn column;
    column.fieldName = layout.fieldName;
    column.title = layout.title;
    if (column.title.isEmpty())
        if (const db::Field* field = document_.lines().findField(layout.fieldName))
            column.title = field->displayName();
    column.titleAlignment = titleAlignmentOf(layout.titleAlignment);
    if (LineFieldSettings::rightAligned(layout.fieldName))
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    column.width = layout.width;
    column.leastWidth = model::ColumnCatalogue::leastWidthOf(layout.fieldName);
    column.readOnly = layout.readOnly;
    column.imeMode = documents::GridLayouts::imeModeOf(layout.fieldName);
    // Without stored colours the column keeps the grid's defaults.
    if (layout.hasColours) {
        column.color = model::StoredColor::toQColor(layout.colour);
        column.fontColor = model::StoredColor::toQColor(layout.fontColour);
    }
    column.bold = layout.bold;
    return column;
}

documents::GridLayoutColumn DetailGrid::layoutColumnOf(const ui::GridColumn& column)
{
    documents::GridLayoutColumn layout;
    layout.fieldName = column.fieldName;
    layout.width = column.width;
    layout.readOnly = column.readOnly;
    layout.titleAlignment = storedTitleAlignment(column.titleAlignment);
    // An unset grid colour is stored as the window defaults clWindowText and clWindow rather than
    // as an invalid value.
    layout.fontColour = column.fontColor.isValid()
        ? model::StoredColor::fromQColor(column.fontColor)
        : model::StoredColor::clWindowText;
    layout.colour = column.color.isValid() ? model::StoredColor::fromQColor(column.color)
                                           : model::StoredColor::clWindow;
    return layout;
}

// Every column of the layout stays: a look-up shows its master's value, and a name the grid
// cannot show at all stays hidden, so that storing the layout again keeps it.
void DetailGrid::setGridColumns(const std::vector<documents::GridLayoutColumn>& columns)
{
    std::vector<ui::GridColumn> gridColumns;
    for (const documents::GridLayoutColumn& layout : columns) {
        ui::GridColumn column = gridColumnOf(layout);
        if (!document_.lines().findField(layout.fieldName)) {
            column.lookupText = lookups_->textOf(layout.fieldName);
            // The column is visible only when LineLookups supplies a text for it; otherwise it is
            // kept hidden.
            column.visible = bool(column.lookupText);
            if (column.title.isEmpty())
                column.title = LineLookups::title(layout.fieldName);
        }
        gridColumns.push_back(std::move(column));
    }
    grid_.setColumns(std::move(gridColumns));
}

void DetailGrid::applyInitialColumns()
{
    std::vector<documents::GridLayoutColumn> columns;
    for (const char* name : kInitialColumns)
        columns.push_back(defaultColumn(QString::fromLatin1(name)));
    setGridColumns(columns);
}

void DetailGrid::applyDetailColumns(const std::vector<formats::Row>& rows)
{
    // An empty row list leaves the grid's current columns in place.
    if (rows.empty())
        return;
    std::vector<documents::GridLayoutColumn> columns;
    for (const formats::Row& row : rows)
        columns.push_back(layoutColumnOfRow(row));
    setGridColumns(columns);
}

void DetailGrid::removeColumns(int first, int count)
{
    std::vector<ui::GridColumn> columns = grid_.columns();
    // Both ends are clamped: with 20 columns, removeColumns(17, 18) removes the last 3, and a
    // start beyond the end removes nothing.
    const auto from = columns.begin() + std::min<int>(first, int(columns.size()));
    columns.erase(from, from + std::min<int>(count, int(columns.end() - from)));
    grid_.setColumns(std::move(columns));
}

void DetailGrid::removeDosColumns()
{
    // The tax-included columns are searched after the 18 are gone, only among the first 34 that
    // remain.
    removeColumns(kFirstDosLessColumn, kDosLessColumns);
    std::vector<ui::GridColumn> columns = grid_.columns();
    const int searched = std::min<int>(kDosTaxColumnsSearched, int(columns.size()));
    const auto end
        = std::remove_if(columns.begin(), columns.begin() + searched, [](const ui::GridColumn& c) {
              return isField(c, fld::fSouTan) || isField(c, fld::fSouKin);
          });
    // remove_if keeps the order of the remaining columns; the erase only spans the searched range,
    // so columns after position 34 stay.
    columns.erase(end, columns.begin() + searched);
    grid_.setColumns(std::move(columns));
}

std::vector<documents::GridLayoutColumn> DetailGrid::layoutColumns() const
{
    std::vector<documents::GridLayoutColumn> columns;
    for (const ui::GridColumn& column : grid_.columns())
        columns.push_back(layoutColumnOf(column));
    return columns;
}

// ---- stored layouts ----

void DetailGrid::ApplyGridLayout(int layoutNo)
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    // The header's fZSyori value selects the tax mode that GridLayouts applies the layout under.
    const auto taxMode = model::TaxMode(document_.header().field(fld::fZSyori).asInteger());
    db::Table table(*document_.header().session());
    useLayoutTable(table);
    // When GridLayouts returns no columns, the grid keeps its present ones.
    if (const auto columns = documents::GridLayouts(table, document_.key())
                                 .ApplyGridLayout(layoutNo, taxMode, document_.lines(),
                                     documents::GridLayouts::RowNumberLook::read(registry)))
        setGridColumns(*columns);
}

// ---- fonts and settings ----

void DetailGrid::applyFonts()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    QFont font = grid_.font();
    const QString name = settings.text(fld::fFName);
    // Empty or zero settings keep the grid's current family and size.
    if (!name.isEmpty() && name != font.family())
        font.setFamily(name);
    const int size = settings.integer(fld::fFSize);
    if (size > 0 && size != font.pointSize())
        font.setPointSize(size);
    // The grid and its header are only refreshed when the font really changed.
    if (font != grid_.font()) {
        grid_.setFont(font);
        grid_.horizontalHeader()->setFont(font);
    }
    // The row-number look is applied after the font, on every call.
    applyRowNumberLook();
}

void DetailGrid::applyRowNumberLook()
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    const documents::GridLayouts::RowNumberLook look
        = documents::GridLayouts::RowNumberLook::read(registry);
    for (int i = 0; i < grid_.columnCount(); ++i) {
        if (!isField(grid_.columns()[std::size_t(i)], kRowNumberField))
            continue;
        // The model's column is changed in place and then applied, without rebuilding the column
        // list.
        ui::GridColumn& column = grid_.gridModel().column(i);
        column.fontColor = model::StoredColor::toQColor(look.fontColour);
        column.color = model::StoredColor::toQColor(look.colour);
        column.bold = look.bold;
        grid_.applyColumn(i);
        grid_.viewport()->update();
    }
}

bool DetailGrid::loadLayoutFileOnce(int layoutNo, const QString& fileName)
{
    db::Table table(*document_.header().session());
    useLayoutTable(table);
    documents::GridLayouts layouts(table, document_.key());
    // Loads the file only when the layout number is not yet in the table, so true means it was
    // loaded by this call and false covers both an existing layout and a failed load.
    return !layouts.hasLayout(layoutNo) && layouts.LoadGridLayoutFile(fileName, layoutNo);
}

void DetailGrid::MarkCompoundTitles(bool compoundPrices)
{
    for (int i = 0; i < grid_.columnCount(); ++i) {
        ui::GridColumn& column = grid_.gridModel().column(i);
        if (!isField(column, fld::fMTan) && !isField(column, fld::fMGen))
            continue;
        if (const db::Field* field = document_.lines().findField(column.fieldName))
            column.title = field->displayName() + (compoundPrices ? QStringLiteral("（複合）") : QString());
    }
    // The edited columns are handed back to the grid as a whole.
    grid_.setColumns(grid_.columns());
}

void DetailGrid::retitleColumns()
{
    for (int i = 0; i < grid_.columnCount(); ++i) {
        ui::GridColumn& column = grid_.gridModel().column(i);
        // Look-up columns, which have no line field, keep their titles.
        if (const db::Field* field = document_.lines().findField(column.fieldName))
            column.title = field->displayName();
    }
    grid_.setColumns(grid_.columns());
}

} // namespace rova::editor
