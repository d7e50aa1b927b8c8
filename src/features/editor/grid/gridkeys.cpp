#include "features/editor/grid/gridkeys.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "controls/showinputguide.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/grid/detailgrid.h"
#include "features/editor/grid/editorinputguides.h"
#include "features/editor/grid/gridguides.h"
#include "features/editor/grid/linecellrules.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/abort.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/ui/beep.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/guarded.h"

#include <QTimer>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace rova::editor {

namespace {

bool is(const QString& field, const char* name)
{
    return fld::sameField(field, name);
}

bool isAnyOf(const QString& field, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return is(field, n); });
}

bool containsAny(const QString& field, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(),
        [&](const char* p) { return field.contains(QLatin1StringView(p), Qt::CaseInsensitive); });
}

/// The input guide of each column other than the code.
int inputGuideOf(const QString& field)
{
    static const std::map<QString, int> guides = {{u"fhinsyu"_s, 36}, {u"fhinban"_s, 35},
        {u"fmei"_s, 28}, {u"fmsu"_s, 29}, {u"fgsu"_s, 30}, {u"ftani"_s, 31}, {u"fkake"_s, 34},
        {u"fmtan"_s, 32}, {u"fmastan"_s, 56}, {u"fmgen"_s, 33}, {u"fmasgen"_s, 57},
        {u"fbikou"_s, 37}, {u"fritsu1"_s, 43}, {u"fritsu2"_s, 43}, {u"fhatcd"_s, 42},
        {u"fhatmei"_s, 48}, {u"furl"_s, 46}, {u"fimage"_s, 47}, {u"fdate"_s, 52}, {u"ftiiki"_s, 53},
        {u"fhokyu"_s, 54}, {u"fbikou2"_s, 55}, {u"fexpcd1"_s, 62}, {u"fexpcd2"_s, 63},
        {u"fteitan"_s, 65}};
    if (containsAny(field, {fld::fMKake}))
        return 58;
    if (containsAny(field, {fld::fKaMei}))
        return 59;
    const auto found = guides.find(field.toLower());
    return found == guides.end() ? 0 : found->second;
}

/// The input guide of a column: the code column's by the code entry mode, the others' own.
int columnInputGuide(const QString& field, int codeEntryMode)
{
    static constexpr int codeGuides[] = {WorkItemCodeGuide, ItemCodeGuide, PickedItemGuide};
    if (is(field, fld::fHinCD))
        return codeGuides[std::clamp(codeEntryMode, 0, 2)];
    return inputGuideOf(field);
}

bool isTextColumn(const QString& field)
{
    return isAnyOf(field,
               {fld::fHinban, fld::fMei, fld::fTani, fld::fBikou, fld::fURL, fld::fTiiki,
                   fld::fBikou2, fld::fExpCD1, fld::fExpCD2})
        || containsAny(field, {fld::fKaMei});
}

/// Columns a work-item reference line does not use in line mode.
bool unusedOnReferenceLine(const QString& field)
{
    return isAnyOf(field,
               {fld::fMTan, fld::fMGen, fld::fKake, fld::fHinban, fld::fHinsyu, fld::fHatCD,
                   fld::fHatMei, fld::fRitsu1, fld::fRitsu2, fld::fHokyu, fld::fMasTan,
                   fld::fMasGen, fld::fTeiTan})
        || containsAny(field, {fld::fMKake, fld::fKaMei});
}

} // namespace

// Cell editing: editing on, no row selection or marks.
void GridKeys::setCellEditing(bool on)
{
    ui::DataGridOptions options = grid_.options();
    options.setFlag(ui::DataGridOption::Editing, on);
    options.setFlag(ui::DataGridOption::RowSelect, !on);
    options.setFlag(ui::DataGridOption::MultiSelect, !on);
    if (!on)
        options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
    grid_.setOptions(options);
}

// Moves the cursor to `column`, or runs the column-enter handler when it is there already.
void GridKeys::enterGridColumn(int column)
{
    if (column < 0)
        return;
    if (column == grid_.selectedIndex())
        columnEntered();
    else
        grid_.setSelectedIndex(column);
}

GridKeys::GridKeys(controls::RecordGrid& grid, DetailGrid& columns,
    documents::EstimateDocument& document, LinePostingState& state, WorkItemNavigator& navigator,
    ui::StatusPanels& status, GridGuides& guides, std::function<bool()> tableInput)
    : grid_(grid)
    , columns_(columns)
    , document_(document)
    , lines_(document.lines())
    , state_(state)
    , navigator_(navigator)
    , status_(status)
    , guides_(guides)
    , tableInput_(std::move(tableInput))
    , rowColours_(documents::CurrentSettings())
{
}

GridKeys::~GridKeys()
{
    grid_.events().onKeyDown = nullptr;
    grid_.events().onKeyPress = nullptr;
    grid_.events().onColEnter = nullptr;
    grid_.events().onDrawColumnCell = nullptr;
    grid_.events().cellEditable = nullptr;
    grid_.events().onDblClick = nullptr;
    grid_.events().onColExit = nullptr;
}

// ---- keys ----

void GridKeys::handleKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    if (state_.rememberKey(key))
        state_.lastKeyShifted = modifiers == Qt::ShiftModifier;
    if (state_.cellEditActive)
        cellEditKey(key, modifiers);
    else
        lineModeKey(key, modifiers);
}

void GridKeys::cellEditKey(int& key, Qt::KeyboardModifiers modifiers)
{
    const bool browsing = lines_.state() == db::DataSet::State::Browse;
    if (key == Qt::Key_Insert) {
        if (tableInput() && browsing)
            startLine(LineStart::InsertHere);
        key = 0;
        return;
    }
    if (key == Qt::Key_Delete && modifiers.testFlag(Qt::ControlModifier)) {
        key = 0;
        if (tableInput() && browsing && deleteLines_)
            deleteLines_();
        return;
    }
    const db::Field* field = grid_.selectedField();
    if (field && is(field->fieldName(), fld::fHinCD)
        && (key == Qt::Key_Home || key == Qt::Key_F8)) {
        toggleCodeEntryMode();
        key = 0;
        return;
    }
    if (field && guides_.guideKey(key, field->fieldName(), state_.codeEntryMode)) {
        key = 0;
        return;
    }
    if (key == Qt::Key_Down && tableInput() && onLastLine())
        state_.insertLineNo = lines_.recordCount() + 1;
}

// Home or F8 in the code cell switches between work-item numbers and item codes; a code half
// typed on the line is dropped without filling the line.
void GridKeys::toggleCodeEntryMode()
{
    state_.errorColumn = LinePostingState::NoErrorColumn;
    if (lines_.isEditing()) {
        db::Field& code = lines_.field(fld::fHinCD);
        db::DetachHandlers detached(code.events().onValidate);
        code.clear();
    }
    if (grid_.inplaceEditor())
        grid_.inplaceEditor()->clear();
    const bool toWorkItems = state_.codeEntryMode == 1;
    state_.codeEntryMode = toWorkItems ? 0 : 1;
    showInputGuide(toWorkItems ? WorkItemCodeGuide : ItemCodeGuide);
    guides_.codeEntryModeSwitched(state_.codeEntryMode);
    grid_.viewport()->update();
}

void GridKeys::lineModeKey(int& key, Qt::KeyboardModifiers modifiers)
{
    const bool empty = lines_.isEmpty();
    switch (key) {
    case Qt::Key_Insert:
        startLine(empty ? LineStart::EditCurrent : LineStart::InsertHere);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        startLine(LineStart::EditCurrent);
        break;
    case Qt::Key_Down:
        if (lines_.recordCount() == 1 && lines_.field(fld::fHinCD).asString().isEmpty())
            throw Abort();
        if (!onLastLine())
            return;
        startLine(LineStart::AppendAtEnd);
        break;
    case Qt::Key_Right:
        enterSubItem();
        break;
    case Qt::Key_Left:
        navigator_.showParentWorkItem();
        break;
    case Qt::Key_Delete:
        if (!modifiers.testFlag(Qt::ControlModifier))
            return;
        key = 0;
        if (deleteLines_)
            deleteLines_();
        return;
    default:
        return;
    }
    key = 0;
}

bool GridKeys::onLastLine()
{
    return !lines_.isEmpty() && lines_.recNo() == lines_.recordCount() - 1;
}

// Starts cell editing on a line: the current one (a new one in an empty work item), a new one
// after the last, or a new one before the current.
void GridKeys::startLine(LineStart where)
{
    state_.cellEditActive = true;
    setCellEditing(true);
    switch (where) {
    case LineStart::EditCurrent:
        if (lines_.isEmpty())
            lines_.append();
        else
            lines_.edit();
        enterGridColumn(columns_.columnOf(fld::fHinCD));
        return;
    case LineStart::AppendAtEnd:
        state_.insertLineNo = lines_.recordCount() + 1;
        lines_.append();
        break;
    case LineStart::InsertHere:
        state_.insertLineNo = lines_.field(fld::fGyoNo).asInteger();
        lines_.insert();
        break;
    }
    columnEntered();
}

// ---- column entry ----

void GridKeys::columnEntered()
{
    if (!state_.cellEditActive && !tableInput()) {
        showInputGuide(BrowseGuide);
        guides_.browsing();
        return;
    }
    const int column = grid_.selectedIndex();
    if (state_.errorColumn != LinePostingState::NoErrorColumn) {
        returnTo(state_.errorColumn, column, LinePostingState::NoErrorColumn);
        return;
    }
    if (state_.stayColumn != 0) {
        returnTo(state_.stayColumn, column, 0);
        return;
    }
    const db::Field* field = grid_.selectedField();
    if (!field || skipsColumn(column, field->fieldName())) {
        skipColumn(column);
        return;
    }
    if (is(field->fieldName(), fld::fHinCD))
        enterCodeColumn();
    else
        enterOtherColumn(field->fieldName());
}

// A refused entry or a pick in the guide holds the cursor in its column. The move back waits
// for the move that left the column to end (a move inside it would leave the grid without a
// current cell), then puts the cell in edit with the focus.
void GridKeys::returnTo(int& held, int column, int released)
{
    if (held == column)
        held = released;
    else
        returnToColumn(held);
}

bool GridKeys::skipsColumn(int column, const QString& field) const
{
    if (grid_.columns().at(size_t(column)).readOnly || is(field, fld::fGyoNo))
        return true;
    const int kind = lines_.field(fld::fGyoKu).asInteger();
    if (is(field, fld::fKin))
        return kind != model::LinePriceText;
    if (tableInput())
        return false;
    if (state_.codeEntryMode == 0 && unusedOnReferenceLine(field))
        return true;
    if (model::isRangeLine(kind))
        return !isAnyOf(field, {fld::fHinCD, fld::fMei, fld::fMSu, fld::fBikou, fld::fBikou2});
    return kind == model::LinePriceText && isAnyOf(field, {fld::fMGen, fld::fTeiTan});
}

// Moves on past a column the line does not use: back when the user came with Left or
// Shift+Tab, so that moving backwards is never sent forwards again.
void GridKeys::skipColumn(int column)
{
    const bool back
        = (state_.lastKey == qint16(Qt::Key_Left) || state_.lastKey == qint16(Qt::Key_Backtab))
        && column > 0;
    const int next = back ? column - 1 : column + 1;
    if (next < grid_.columnCount())
        grid_.setSelectedIndex(next);
}

void GridKeys::enterOtherColumn(const QString& field)
{
    const bool upOrDown
        = state_.lastKey == qint16(Qt::Key_Up) || state_.lastKey == qint16(Qt::Key_Down);
    if (is(field, fld::fMSu) && !upOrDown && editRange_
        && model::isRangeLine(lines_.field(fld::fGyoKu).asInteger()))
        editRange_();
    if (const int guide = inputGuideOf(field))
        showInputGuide(guide);
    guides_.enteredColumn(field, state_.codeEntryMode);
    if (state_.cellEditActive && isTextColumn(field)) {
        grid_.setOptions(grid_.options() | ui::DataGridOption::AlwaysShowEditor);
    } else {
        ui::DataGridOptions options = grid_.options();
        options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
        grid_.setOptions(options);
    }
}

void GridKeys::enterCodeColumn()
{
    decideCodeEntryMode();
    showInputGuide(columnInputGuide(fld::fHinCD, state_.codeEntryMode));
    guides_.enteredCodeColumn(state_.codeEntryMode);
}

void GridKeys::showColumnInputGuide()
{
    if (!state_.cellEditActive && !tableInput()) {
        showInputGuide(BrowseGuide);
        return;
    }
    const db::Field* field = grid_.selectedField();
    if (const int guide = field ? columnInputGuide(field->fieldName(), state_.codeEntryMode) : 0)
        showInputGuide(guide);
}

// What a code typed on this line will mean: an existing line keeps the meaning of its code;
// a new line starts with item codes, or with work-item numbers at the top level of an
// estimate that puts work items first.
void GridKeys::decideCodeEntryMode()
{
    int& mode = state_.codeEntryMode;
    const int code = model::decimalTextInt(lines_.field(fld::fHinCD).asString());
    const bool newLine = lines_.state() == db::DataSet::State::Insert;
    if (!newLine && lines_.isEditing() && code != 0) {
        mode = model::isReferenceCode(code) ? 0 : 2;
        return;
    }
    const bool workItemsFirst
        = document_.header().field(fld::fYusen).asString() == QLatin1String("1");
    if (state_.shownWorkItem == 0 && code == 0 && workItemsFirst)
        mode = 0;
    else if (mode != 1 && mode != 2)
        mode = 1;
}

// ---- the work-item hierarchy ----

// Right in line mode: into the sub-item the current line refers to; an empty one starts
// editing at once.
void GridKeys::enterSubItem()
{
    if (!navigator_.showSubItemOfLine())
        return;
    if (lines_.isEmpty())
        startLine(LineStart::EditCurrent);
    else
        showInputGuide(BrowseGuide);
}

bool GridKeys::onReferenceLine() const
{
    if (lines_.isEmpty())
        return false;
    return model::isReferenceCode(model::decimalTextInt(lines_.field(fld::fHinCD).asString()));
}

void GridKeys::switchTableInput(bool on, bool detailPageShown)
{
    if (on && detailPageShown) {
        int key = Qt::Key_Return;
        handleKeyDown(key, {});
        return;
    }
    state_.cellEditActive = on;
    setCellEditing(on);
}

void GridKeys::returnToColumn(int column)
{
    QTimer::singleShot(0, &grid_, ui::guard([this, column] {
        if (column < 0 || !lines_.isEditing())
            return;
        grid_.setFocus();
        if (!grid_.currentIndex().isValid())
            grid_.setCurrentIndex(
                grid_.gridModel().index(std::max(0, grid_.gridModel().currentRow()), column));
        enterGridColumn(column);
        grid_.setEditorMode(true);
    }));
}

// ---- handlers of the grid ----

void GridKeys::attach()
{
    grid_.events().onKeyDown = [this](ui::DataGrid&, int& key, Qt::KeyboardModifiers modifiers) {
        handleKeyDown(key, modifiers);
    };
    grid_.events().onKeyPress = [this](ui::DataGrid&, QChar& key) { filterKeyPress(key); };
    grid_.events().onColEnter = [this](ui::DataGrid&) { columnEntered(); };
    grid_.events().onDrawColumnCell
        = [this](ui::DataGrid&, ui::GridDrawCell& cell) { drawCell(cell); };
    grid_.events().cellEditable
        = [this](const ui::DataGrid&, int column) { return takesCell(column); };
    grid_.events().onDblClick = [this](ui::DataGrid&) { doubleClicked(); };
    // DBGrd1ColExit: leaving a column closes the cell editor it kept open.
    grid_.events().onColExit = [this](ui::DataGrid&) {
        ui::DataGridOptions options = grid_.options();
        options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
        grid_.setOptions(options);
    };
}

// A cell the cursor would skip is never edited, however the user gets into it.
bool GridKeys::takesCell(int column) const
{
    const db::Field* field = grid_.gridModel().field(column);
    return field && !skipsColumn(column, field->fieldName());
}

// DBGrd1DblClick: in line mode a double click starts editing the row, as Enter does.
void GridKeys::doubleClicked()
{
    if (state_.cellEditActive || tableInput())
        return;
    int key = Qt::Key_Return;
    handleKeyDown(key, {});
}

void GridKeys::filterKeyPress(QChar& key)
{
    const db::Field* field = grid_.selectedField();
    if (field && !LineCellRules::acceptsKey(field->fieldName(), key)) {
        ui::Beep::sound();
        key = QChar();
    }
}

void GridKeys::drawCell(ui::GridDrawCell& cell)
{
    rowColours_.apply(cell, lines_, state_, tableInput());
    grid_.defaultDrawColumnCell(cell);
}

void GridKeys::showInputGuide(int guide)
{
    controls::ShowInputGuide(status_, quint8(guide),
        {state_.cellEditActive, lines_.state() == db::DataSet::State::Browse});
}

bool GridKeys::tableInput() const
{
    return tableInput_();
}

// Line mode leaves cell editing for row selection; table input keeps editing cells.
void GridKeys::endCellEdit()
{
    const bool tableInput = tableInput_();
    state_.cellEditActive = tableInput;
    if (!tableInput) {
        ui::DataGridOptions options = grid_.options();
        options.setFlag(ui::DataGridOption::Editing, false);
        options |= ui::DataGridOption::RowSelect | ui::DataGridOption::MultiSelect;
        grid_.setOptions(options);
    }
    if (grid_.events().onColEnter)
        grid_.events().onColEnter(grid_);
}

} // namespace rova::editor
