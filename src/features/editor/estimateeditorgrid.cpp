// The detail grid's columns of the estimate editor window: its initial columns, the stored
// layouts it shows and stores, the columns older files bring, and its fonts.

#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "documents/gridlayouts.h"
#include "formats/row.h"
#include "model/columncatalogue.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "model/storedcolor.h"
#include "platform/os/registry.h"
#include "platform/ui/datagridmodel.h"

#include <QAction>
#include <QHeaderView>
#include <QTabWidget>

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
// With the start at 17, the 18 removed columns are positions 17 through 34. In kInitialColumns
// these run from fZai to fHokyu, which leaves fSouTan and fSouKin right behind them.
constexpr int kDosLessColumns = 18;
/// DOS files drop the tax-included columns found among the first 34.
constexpr int kDosTaxColumnsSearched = 34;

/// The titles of the other classes when the settings give them no names.
constexpr std::pair<const char*, const char*> kOtherClassTitles[] = {{fld::fEKei1, "その他１"},
    {fld::fEGen1, "その他１原価"}, {fld::fEKei2, "その他２"}, {fld::fEGen2, "その他２原価"}};

// This is the line-number column. applyRowNumberLook finds it by name, so it is restyled wherever
// the layout puts it.
const QString kRowNumberField = fld::fGyoNo;

// Names are compared without regard to case, so a stored layout that spells a field in other case
// still matches it.
bool isField(const ui::GridColumn& column, const QString& name)
{
    return column.fieldName.compare(name, Qt::CaseInsensitive) == 0;
}

// Only the two stored left and right values map to themselves. Any other stored number, including
// an unknown one, gives a centred title.
Qt::Alignment titleAlignmentOf(int stored)
{
    switch (stored) {
    case documents::GridLayoutColumn::AlignLeft:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case documents::GridLayoutColumn::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

// Right is tested before centre. An alignment with neither flag, such as AlignLeft alone or no
// flag at all, is stored as left.
int storedTitleAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return documents::GridLayoutColumn::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return documents::GridLayoutColumn::AlignCentre;
    return documents::GridLayoutColumn::AlignLeft;
}

/// A layout row of a file's detail columns (Q7Grid fields) as a layout column.
documents::GridLayoutColumn layoutColumnOf(const formats::Row& row)
{
    // A value that is missing or not held as qint64 reads as 0. A row without fWidth therefore
    // gives width 0, and a row without fRead gives an editable column.
    const auto integer = [&row](const char* name) {
        const auto* value = std::get_if<qint64>(&row.value(QLatin1String(name)));
        return value ? int(*value) : 0;
    };
    documents::GridLayoutColumn column;
    // The name is taken only when the row holds it as a string, and it is trimmed. Otherwise the
    // field name stays empty, and setGridColumns later drops the column.
    if (const auto* name = std::get_if<QString>(&row.value(fld::fFldName)))
        column.fieldName = name->trimmed();
    column.width = integer(fld::fWidth);
    column.readOnly = integer(fld::fRead) != 0;
    // The raw stored number is kept here. titleAlignmentOf turns it into a Qt alignment only when
    // the grid column is built.
    column.titleAlignment = integer(fld::fTAlign);
    return column;
}

/// Points a closed cursor at the grid-layout work table (Q7Grid).
void useLayoutTable(db::Table& table)
{
    // Only the database and table names are set; the cursor stays closed. ApplyGridLayout hands
    // the table to GridLayouts, which reads the layouts from it.
    table.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table.setTableName(QString::fromLatin1(model::schema::kGridLayoutTable));
}

} // namespace

// ---- columns of the grid ----

ui::GridColumn EstimateEditor::gridColumnOf(const documents::GridLayoutColumn& layout) const
{
    ui::GridColumn column;
    column.fieldName = layout.fieldName;
    column.title = layout.title;
    // When the layout has no title, the lines' display name for the field is used. The title stays
    // empty if the lines have no such field.
    if (column.title.isEmpty())
        if (const db::Field* field = document_.lines().findField(layout.fieldName))
            column.title = field->displayName();
    column.titleAlignment = titleAlignmentOf(layout.titleAlignment);
    // Only fields listed in RightAlignedLineFields get right-aligned cells. All others keep the
    // GridColumn default.
    if (RightAlignedLineFields.contains(layout.fieldName, Qt::CaseInsensitive))
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    column.width = layout.width;
    column.readOnly = layout.readOnly;
    column.imeMode = documents::GridLayouts::imeModeOf(layout.fieldName);
    // Colours are copied only when the layout carries them. Otherwise the column keeps its default
    // colours.
    if (layout.hasColours) {
        column.color = model::StoredColor::toQColor(layout.colour);
        column.fontColor = model::StoredColor::toQColor(layout.fontColour);
    }
    return column;
}

// Neither the title nor the IME mode is stored. On the way back, gridColumnOf takes the title from
// the field's display name and the IME mode from the field name.
documents::GridLayoutColumn EstimateEditor::layoutColumnOf(const ui::GridColumn& column)
{
    documents::GridLayoutColumn layout;
    layout.fieldName = column.fieldName;
    layout.width = column.width;
    layout.readOnly = column.readOnly;
    layout.titleAlignment = storedTitleAlignment(column.titleAlignment);
    // A column without a valid colour is stored with the window-text and window system colours, so
    // a stored layout always has both.
    layout.fontColour = column.fontColor.isValid()
        ? model::StoredColor::fromQColor(column.fontColor)
        : model::StoredColor::clWindowText;
    layout.colour = column.color.isValid() ? model::StoredColor::fromQColor(column.color)
                                           : model::StoredColor::clWindow;
    return layout;
}

// Layout columns naming a field the lines lack are dropped, and the remaining columns keep their
// order. For example, a layout listing fSouTan shows no such column when the lines have no fSouTan
// field.
void EstimateEditor::setGridColumns(const std::vector<documents::GridLayoutColumn>& columns)
{
    std::vector<ui::GridColumn> gridColumns;
    for (const documents::GridLayoutColumn& layout : columns) {
        if (document_.lines().findField(layout.fieldName))
            gridColumns.push_back(gridColumnOf(layout));
    }
    DBGrd1->setColumns(std::move(gridColumns));
}

void EstimateEditor::applyInitialColumns()
{
    const QList<model::CatalogueColumn>& catalogue = model::ColumnCatalogue::columns();
    std::vector<documents::GridLayoutColumn> columns;
    for (const char* name : kInitialColumns) {
        documents::GridLayoutColumn column;
        column.fieldName = QString::fromLatin1(name);
        const int index = model::ColumnCatalogue::indexOfField(column.fieldName);
        // When the catalogue does not know the field, the width falls back to 64.
        column.width = index >= 0 ? catalogue[index].defaultWidth : 64;
        column.readOnly = documents::GridLayouts::isReadOnlyByDefault(column.fieldName);
        column.titleAlignment = documents::GridLayouts::isLeftAlignedByDefault(column.fieldName)
            ? documents::GridLayoutColumn::AlignLeft
            : documents::GridLayoutColumn::AlignCentre;
        columns.push_back(column);
    }
    setGridColumns(columns);
}

void EstimateEditor::applyDetailColumns(const std::vector<formats::Row>& rows)
{
    // With no rows the grid keeps the columns it already has, so a file without stored detail
    // columns changes nothing.
    if (rows.empty())
        return;
    std::vector<documents::GridLayoutColumn> columns;
    // The rows give the column order.
    for (const formats::Row& row : rows)
        columns.push_back(::rova::editor::layoutColumnOf(row));
    setGridColumns(columns);
}

void EstimateEditor::removeDosColumns()
{
    std::vector<ui::GridColumn> columns = DBGrd1->columns();
    // The start is clamped to the size. A grid of 17 columns or fewer loses nothing in the first
    // erase.
    const auto first = columns.begin() + std::min<int>(kFirstDosLessColumn, int(columns.size()));
    // Take the 37 initial columns: indexes 17 to 34 are erased and 19 remain, with fSouTan and
    // fSouKin now at 17 and 18.
    columns.erase(first, first + std::min<int>(kDosLessColumns, int(columns.end() - first)));
    // Only the first 34 remaining columns, or all of them if fewer, are searched. A matching
    // column beyond that point stays.
    const int searched = std::min<int>(kDosTaxColumnsSearched, int(columns.size()));
    const auto end
        = std::remove_if(columns.begin(), columns.begin() + searched, [](const ui::GridColumn& c) {
              return isField(c, fld::fSouTan) || isField(c, fld::fSouKin);
          });
    // remove_if has moved the kept columns forward inside the searched range. This erase drops the
    // leftover tail of that range and leaves later columns alone.
    columns.erase(end, columns.begin() + searched);
    DBGrd1->setColumns(std::move(columns));
}

std::vector<documents::GridLayoutColumn> EstimateEditor::gridLayoutColumns() const
{
    std::vector<documents::GridLayoutColumn> columns;
    // This walks the grid's columns in order, giving the layout that a store would save.
    for (const ui::GridColumn& column : DBGrd1->columns())
        columns.push_back(layoutColumnOf(column));
    return columns;
}

// ---- stored layouts ----

int EstimateEditor::CurrentLayoutNo() const
{
    // The invoice layout wins whenever the header is open and fPHyo reads "2", whatever pattern is
    // checked.
    if (document_.header().active()
        && document_.header().field(fld::fPHyo).asString().trimmed() == QLatin1String("2"))
        return model::glInvoice;
    // The user patterns are searched from 5 down to 1. For example, MnPat[3] checked gives glUser1
    // + 2. With only MnPat[0] checked, the estimate layout is used.
    for (int n = 5; n >= 1; --n) {
        if (MnPat[n]->isChecked())
            return model::glUser1 + n - 1;
    }
    return model::glEstimate;
}

void EstimateEditor::ApplyGridLayout(int layoutNo)
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    // The tax mode comes from the header's fZSyori as an integer and is passed to GridLayouts with
    // the lines.
    const auto taxMode = model::TaxMode(document_.header().field(fld::fZSyori).asInteger());
    db::Table table(*document_.header().session());
    useLayoutTable(table);
    // The columns are replaced only when GridLayouts returns a layout. If it does not, the grid
    // keeps its current columns.
    if (const auto columns = documents::GridLayouts(table, key())
                                 .ApplyGridLayout(layoutNo, taxMode, document_.lines(),
                                     documents::GridLayouts::RowNumberLook::read(registry)))
        setGridColumns(*columns);
    // The tab caption is refreshed in both cases.
    showDetailTabCaption();
}

void EstimateEditor::showDetailTabCaption()
{
    int checked = 0;
    // The loop stops at the first checked user pattern. checked stays 0 when only the standard
    // pattern is checked, and the name is then empty.
    for (int n = 1; n <= 5 && checked == 0; ++n) {
        if (MnPat[n]->isChecked())
            checked = n;
    }
    const QString name = checked
        ? documents::CurrentSettings().text(fld::numbered(fld::fMeiPat, checked))
        : QString();
    PgcMis->setTabText(
        PgcMis->indexOf(Tbs2), documents::GridLayouts::DetailTabCaption(checked, name));
}

// ---- fonts and settings ----

void EstimateEditor::applyGridFonts()
{
    // An empty font name or a size of 0 or less leaves that part of the current font as it is.
    const model::SettingsRow settings = documents::CurrentSettings();
    QFont font = DBGrd1->font();
    const QString name = settings.text(fld::fFName);
    if (!name.isEmpty() && name != font.family())
        font.setFamily(name);
    const int size = settings.integer(fld::fFSize);
    if (size > 0 && size != font.pointSize())
        font.setPointSize(size);
    // The font is set only when it changed. The header gets the same font so that titles match the
    // cells.
    if (font != DBGrd1->font()) {
        DBGrd1->setFont(font);
        DBGrd1->horizontalHeader()->setFont(font);
    }
    // The row-number look is applied again after any font change.
    applyRowNumberLook();
}

void EstimateEditor::applyRowNumberLook()
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile_);
    const documents::GridLayouts::RowNumberLook look
        = documents::GridLayouts::RowNumberLook::read(registry);
    // Every column named fGyoNo is restyled, not only the first one found.
    for (int i = 0; i < DBGrd1->columnCount(); ++i) {
        if (!isField(DBGrd1->columns()[std::size_t(i)], kRowNumberField))
            continue;
        // The model column is changed in place, and applyColumn then pushes the change to the
        // view.
        ui::GridColumn& column = DBGrd1->gridModel().column(i);
        column.fontColor = model::StoredColor::toQColor(look.fontColour);
        column.color = model::StoredColor::toQColor(look.colour);
        DBGrd1->applyColumn(i);
        DBGrd1->viewport()->update();
    }
}

void EstimateEditor::ApplySettings()
{
    // The other classes get their default labels first, and setupClassLabels runs after them. Any
    // label it sets therefore replaces these.
    for (const auto& [field, title] : kOtherClassTitles)
        document_.lines()
            .field(QString::fromLatin1(field))
            .setDisplayLabel(QString::fromUtf8(title));
    setupClassLabels();
    // Each grid title is taken again from its field's current display name. A column whose field
    // the lines lack keeps its old title.
    for (int i = 0; i < DBGrd1->columnCount(); ++i) {
        ui::GridColumn& column = DBGrd1->gridModel().column(i);
        if (const db::Field* field = document_.lines().findField(column.fieldName))
            column.title = field->displayName();
    }
    // Passing the grid its own columns makes it apply the new titles.
    DBGrd1->setColumns(DBGrd1->columns());
    RefreshCoverLabels();
}

} // namespace rova::editor
