// The detail grid's columns of the estimate editor window: its initial columns, the stored
// layouts it shows and stores, the columns older files bring, and its fonts.

#include "workspace/frmmis.h"

#include "core/columncatalogue.h"
#include "core/gridlayoutno.h"
#include "core/schema/tablenames.h"
#include "core/storedcolor.h"
#include "core/trvgrid.h"
#include "estimate_files/row.h"
#include "platform/os/registry.h"
#include "platform/ui/datagridmodel.h"
#include "workspace/currentsettings.h"
#include "workspace/frmmain.h"
#include "workspace/gridlayouts.h"

#include <QAction>
#include <QHeaderView>
#include <QTabWidget>

namespace rova::workspace {

namespace {

/// The columns the grid starts with: what every generation shows, then the class amounts to
/// the supply rate (which DOS files lack), then the tax-included columns.
constexpr const char* kInitialColumns[] = {"fGyoNo", "fHinCD", "fMei", "fMSu", "fGSu", "fTani",
    "fMTan", "fMGen", "fKin", "fGen", "fKake", "fHinban", "fHinsyu", "fGyoKu", "fBikou", "fURL",
    "fImage", "fZai", "fZGen", "fRoumu", "fRGen", "fKeihi", "fKGen", "fEKei", "fEGen", "fEKei1",
    "fEGen1", "fEKei2", "fEGen2", "fHatCD", "fRitsu1", "fRitsu2", "fDate", "fTiiki", "fHokyu",
    "fSouTan", "fSouKin"};

/// The initial columns DOS files have no values for: positions 17 to 34.
constexpr int kFirstDosLessColumn = 17;
// 17 + 18 = 35, so with the initial columns fZai through fHokyu go.
constexpr int kDosLessColumns = 18;
/// DOS files drop the tax-included columns found among the first 34.
constexpr int kDosTaxColumnsSearched = 34;

/// The titles of the other classes when the settings give them no names.
constexpr std::pair<const char*, const char*> kOtherClassTitles[] = {{"fEKei1", "その他１"},
    {"fEGen1", "その他１原価"}, {"fEKei2", "その他２"}, {"fEGen2", "その他２原価"}};

// The column of this field takes the row-number colours from the registry.
const QString kRowNumberField = QStringLiteral("fGyoNo");

bool isField(const ui::GridColumn& column, const QString& name)
{
    // Case-insensitive, so "fgyono" matches fGyoNo.
    return column.fieldName.compare(name, Qt::CaseInsensitive) == 0;
}

Qt::Alignment titleAlignmentOf(int stored)
{
    switch (stored) {
    case GridLayoutColumn::AlignLeft:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case GridLayoutColumn::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    // Any stored value other than left or right shows centred.
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

int storedTitleAlignment(Qt::Alignment alignment)
{
    // Right is tested before centre; an alignment with neither is stored as left.
    if (alignment & Qt::AlignRight)
        return GridLayoutColumn::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return GridLayoutColumn::AlignCentre;
    return GridLayoutColumn::AlignLeft;
}

/// A layout row of a file's detail columns (Q7Grid fields) as a layout column.
GridLayoutColumn layoutColumnOf(const estimate_files::Row& row)
{
    const auto integer = [&row](const char* name) {
        const auto* value = std::get_if<qint64>(&row.value(QLatin1String(name)));
        // A missing or non-integer value reads as 0, so such a row gives a zero-width, writable
        // column.
        return value ? int(*value) : 0;
    };
    GridLayoutColumn column;
    if (const auto* name = std::get_if<QString>(&row.value(QStringLiteral("fFldName"))))
        column.fieldName = name->trimmed();
    column.width = integer("fWidth");
    column.readOnly = integer("fRead") != 0;
    column.titleAlignment = integer("fTAlign");
    return column;
}

/// Points a closed cursor at the grid-layout work table (Q7Grid).
void useLayoutTable(db::Table& table)
{
    table.setDatabaseName(QString::fromLatin1(core::schema::kWorkAlias));
    table.setTableName(QString::fromLatin1(core::schema::kGridLayoutTable));
}

} // namespace

// ---- columns of the grid ----

ui::GridColumn TFrmMis::gridColumnOf(const GridLayoutColumn& layout) const
{
    ui::GridColumn column;
    column.fieldName = layout.fieldName;
    column.title = layout.title;
    // Without a title of its own the column shows the line field's display name.
    if (column.title.isEmpty())
        if (const db::Field* field = TblMei.findField(layout.fieldName))
            column.title = field->displayName();
    column.titleAlignment = titleAlignmentOf(layout.titleAlignment);
    if (RightAlignedLineFields.contains(layout.fieldName, Qt::CaseInsensitive))
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    column.width = layout.width;
    column.readOnly = layout.readOnly;
    column.imeMode = GridLayouts::imeModeOf(layout.fieldName);
    // Without stored colours the column keeps the GridColumn defaults.
    if (layout.hasColours) {
        column.color = core::StoredColor::toQColor(layout.colour);
        column.fontColor = core::StoredColor::toQColor(layout.fontColour);
    }
    return column;
}

GridLayoutColumn TFrmMis::layoutColumnOf(const ui::GridColumn& column)
{
    GridLayoutColumn layout;
    layout.fieldName = column.fieldName;
    layout.width = column.width;
    layout.readOnly = column.readOnly;
    layout.titleAlignment = storedTitleAlignment(column.titleAlignment);
    // Colours the column never set are stored as clWindowText and clWindow, so a stored layout
    // always holds both.
    layout.fontColour = column.fontColor.isValid() ? core::StoredColor::fromQColor(column.fontColor)
                                                   : core::StoredColor::clWindowText;
    layout.colour = column.color.isValid() ? core::StoredColor::fromQColor(column.color)
                                           : core::StoredColor::clWindow;
    return layout;
}

void TFrmMis::setGridColumns(const std::vector<GridLayoutColumn>& columns)
{
    std::vector<ui::GridColumn> gridColumns;
    for (const GridLayoutColumn& layout : columns) {
        // Layout columns whose field the line table lacks are left out; the rest keep their order.
        if (TblMei.findField(layout.fieldName))
            gridColumns.push_back(gridColumnOf(layout));
    }
    DBGrd1->setColumns(std::move(gridColumns));
}

void TFrmMis::applyInitialColumns()
{
    const QList<core::CatalogueColumn>& catalogue = core::ColumnCatalogue::columns();
    std::vector<GridLayoutColumn> columns;
    for (const char* name : kInitialColumns) {
        GridLayoutColumn column;
        column.fieldName = QString::fromLatin1(name);
        const int index = core::ColumnCatalogue::indexOfField(column.fieldName);
        // A field the catalogue doesn't know gets width 64.
        column.width = index >= 0 ? catalogue[index].defaultWidth : 64;
        column.readOnly = GridLayouts::isReadOnlyByDefault(column.fieldName);
        column.titleAlignment = GridLayouts::isLeftAlignedByDefault(column.fieldName)
            ? GridLayoutColumn::AlignLeft
            : GridLayoutColumn::AlignCentre;
        columns.push_back(column);
    }
    setGridColumns(columns);
}

void TFrmMis::applyDetailColumns(const std::vector<estimate_files::Row>& rows)
{
    // An empty list leaves the grid's current columns.
    if (rows.empty())
        return;
    std::vector<GridLayoutColumn> columns;
    for (const estimate_files::Row& row : rows)
        columns.push_back(::rova::workspace::layoutColumnOf(row));
    setGridColumns(columns);
}

void TFrmMis::removeDosColumns()
{
    std::vector<ui::GridColumn> columns = DBGrd1->columns();
    // Both bounds are clamped to the column count, so a shorter grid loses only what it has from
    // position 17 on.
    const auto first = columns.begin() + std::min<int>(kFirstDosLessColumn, int(columns.size()));
    columns.erase(first, first + std::min<int>(kDosLessColumns, int(columns.end() - first)));
    // With the 37 initial columns: positions 17 to 34 go, leaving 19; then fSouTan and fSouKin
    // among those 19 go, leaving 17. Columns past the searched range are never removed.
    const int searched = std::min<int>(kDosTaxColumnsSearched, int(columns.size()));
    const auto end = std::remove_if(columns.begin(), columns.begin() + searched,
        [](const ui::GridColumn& c) {
            return isField(c, QStringLiteral("fSouTan")) || isField(c, QStringLiteral("fSouKin"));
        });
    columns.erase(end, columns.begin() + searched);
    DBGrd1->setColumns(std::move(columns));
}

std::vector<GridLayoutColumn> TFrmMis::gridLayoutColumns() const
{
    std::vector<GridLayoutColumn> columns;
    for (const ui::GridColumn& column : DBGrd1->columns())
        columns.push_back(layoutColumnOf(column));
    return columns;
}

// ---- stored layouts ----

int TFrmMis::CurrentLayoutNo() const
{
    // An invoice (fPHyo "2") always uses the invoice layout; otherwise the highest checked pattern
    // from 5 down to 1 wins, so pattern 3 gives glUser1 + 2; pattern 0 or none checked gives the
    // estimate layout.
    if (TblKen.active() && TblKen.field(QStringLiteral("fPHyo")).asString().trimmed()
            == QLatin1String("2"))
        return core::glInvoice;
    for (int n = 5; n >= 1; --n) {
        if (MnPat[n]->isChecked())
            return core::glUser1 + n - 1;
    }
    return core::glEstimate;
}

void TFrmMis::StoreGridColumns()
{
    // A local cursor on TblKen's session; the columns go in under this window's key and the layout
    // number CurrentLayoutNo gives.
    db::Table table(*TblKen.session());
    useLayoutTable(table);
    GridLayouts(table, key()).SaveGridLayout(CurrentLayoutNo(), gridLayoutColumns());
}

void TFrmMis::ApplyGridLayout(int layoutNo)
{
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), main_.options().registryFile);
    const int taxMode = TblKen.field(QStringLiteral("fZSyori")).asInteger();
    db::Table table(*TblKen.session());
    useLayoutTable(table);
    // When GridLayouts returns no columns the grid keeps its own, but the tab caption below is
    // updated either way.
    if (const auto columns = GridLayouts(table, key()).ApplyGridLayout(
            layoutNo, taxMode, TblMei, GridLayouts::RowNumberLook::read(registry)))
        setGridColumns(*columns);
    showDetailTabCaption();
}

void TFrmMis::showDetailTabCaption()
{
    int checked = 0;
    // The lowest checked pattern of 1 to 5, or 0 when none is checked.
    for (int n = 1; n <= 5 && checked == 0; ++n) {
        if (MnPat[n]->isChecked())
            checked = n;
    }
    // The name comes from the settings field fMeiPat<n>, e.g. fMeiPat2 for pattern 2; with no
    // pattern checked it stays empty.
    const QString name
        = checked ? CurrentSettings().text(QStringLiteral("fMeiPat%1").arg(checked)) : QString();
    PgcMis->setTabText(PgcMis->indexOf(Tbs2), GridLayouts::DetailTabCaption(checked, name));
}

// ---- fonts and settings ----

void TFrmMis::applyGridFonts()
{
    const core::SettingsRow settings = CurrentSettings();
    QFont font = DBGrd1->font();
    const QString name = settings.text(QStringLiteral("fFName"));
    // An empty name or a size of 0 or less keeps the grid's current family or size.
    if (!name.isEmpty() && name != font.family())
        font.setFamily(name);
    const int size = settings.integer(QStringLiteral("fFSize"));
    if (size > 0 && size != font.pointSize())
        font.setPointSize(size);
    // The grid and its header get the font only when it differs from the grid's current one.
    if (font != DBGrd1->font()) {
        DBGrd1->setFont(font);
        DBGrd1->horizontalHeader()->setFont(font);
    }
    // The row-number colours are refreshed on every call, whether the font changed or not.
    applyRowNumberLook();
}

void TFrmMis::applyRowNumberLook()
{
    const os::Registry registry(
        QString::fromLatin1(os::Registry::programSection), main_.options().registryFile);
    const GridLayouts::RowNumberLook look = GridLayouts::RowNumberLook::read(registry);
    // Every column showing fGyoNo gets the colours, not only the first.
    for (int i = 0; i < DBGrd1->columnCount(); ++i) {
        if (!isField(DBGrd1->columns()[std::size_t(i)], kRowNumberField))
            continue;
        ui::GridColumn& column = DBGrd1->gridModel().column(i);
        column.fontColor = core::StoredColor::toQColor(look.fontColour);
        column.color = core::StoredColor::toQColor(look.colour);
        DBGrd1->applyColumn(i);
        DBGrd1->viewport()->update();
    }
}

void TFrmMis::ApplySettings()
{
    // The four other-class fields get their default labels before setupClassLabels runs over them.
    for (const auto& [field, title] : kOtherClassTitles)
        TblMei.field(QString::fromLatin1(field)).setDisplayLabel(QString::fromUtf8(title));
    setupClassLabels();
    // Every column's title is reset from its field's current display name, replacing titles a
    // layout gave.
    for (int i = 0; i < DBGrd1->columnCount(); ++i) {
        ui::GridColumn& column = DBGrd1->gridModel().column(i);
        if (const db::Field* field = TblMei.findField(column.fieldName))
            column.title = field->displayName();
    }
    // The model's columns were changed in place; setting them again makes the grid take up the new
    // titles.
    DBGrd1->setColumns(DBGrd1->columns());
    RefreshCoverLabels();
}

} // namespace rova::workspace
