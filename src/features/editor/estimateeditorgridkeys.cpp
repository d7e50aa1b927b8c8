// The detail grid's keys and column entry, and the moves through the work-item hierarchy.

#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorinputguides.h"
#include "features/editor/editorwiring.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/abort.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"

#include <QAction>
#include <QTreeWidget>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace rova::editor {

namespace {

// This is a short form of fld::sameField, used for every single-field test below.
bool is(const QString& field, const char* name)
{
    return fld::sameField(field, name);
}

// This is true when the field matches any of the names.
bool isAnyOf(const QString& field, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return is(field, n); });
}

// This is a case-insensitive substring test. A field is caught by any name that contains the given
// part, not only by the exact name.
bool containsAny(const QString& field, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(),
        [&](const char* p) { return field.contains(QLatin1StringView(p), Qt::CaseInsensitive); });
}

/// The input guide of each column other than the code.
int inputGuideOf(const QString& field)
{
    // The keys are lower case and the lookup lowercases the field, so any spelling of a listed
    // field finds its guide.
    static const std::map<QString, int> guides = {{u"fhinsyu"_s, 36}, {u"fhinban"_s, 35},
        {u"fmei"_s, 28}, {u"fmsu"_s, 29}, {u"fgsu"_s, 30}, {u"ftani"_s, 31}, {u"fkake"_s, 34},
        {u"fmtan"_s, 32}, {u"fmastan"_s, 56}, {u"fmgen"_s, 33}, {u"fmasgen"_s, 57},
        {u"fbikou"_s, 37}, {u"fritsu1"_s, 43}, {u"fritsu2"_s, 43}, {u"fhatcd"_s, 42},
        {u"fhatmei"_s, 48}, {u"furl"_s, 46}, {u"fimage"_s, 47}, {u"fdate"_s, 52}, {u"ftiiki"_s, 53},
        {u"fhokyu"_s, 54}, {u"fbikou2"_s, 55}, {u"fexpcd1"_s, 62}, {u"fexpcd2"_s, 63},
        {u"fteitan"_s, 65}};
    // The substring tests run before the map lookup. A field containing fMKake or fKaMei gets 58
    // or 59 even if the map also lists it.
    if (containsAny(field, {fld::fMKake}))
        return 58;
    if (containsAny(field, {fld::fKaMei}))
        return 59;
    const auto found = guides.find(field.toLower());
    // 0 means the column has no guide. enterOtherColumn then shows nothing new.
    return found == guides.end() ? 0 : found->second;
}

bool isTextColumn(const QString& field)
{
    // These are the columns that take free text. In cell editing they keep the editor open; see
    // enterOtherColumn.
    return isAnyOf(field,
               {fld::fHinban, fld::fMei, fld::fTani, fld::fBikou, fld::fURL, fld::fTiiki,
                   fld::fBikou2, fld::fExpCD1, fld::fExpCD2})
        || containsAny(field, {fld::fKaMei});
}

/// Columns a work-item reference line does not use in line mode.
bool unusedOnReferenceLine(const QString& field)
{
    // These columns are skipped only on lines whose code is entered as a work-item number (code
    // mode 0) outside table input; see skipsColumn.
    return isAnyOf(field,
               {fld::fMTan, fld::fMGen, fld::fKake, fld::fHinban, fld::fHinsyu, fld::fHatCD,
                   fld::fHatMei, fld::fRitsu1, fld::fRitsu2, fld::fHokyu, fld::fMasTan,
                   fld::fMasGen, fld::fTeiTan})
        || containsAny(field, {fld::fMKake, fld::fKaMei});
}

} // namespace

// Cell editing: editing on, no row selection or marks.
void EstimateEditor::setCellEditing(bool on)
{
    ui::DataGridOptions options = DBGrd1->options();
    options.setFlag(ui::DataGridOption::Editing, on);
    options.setFlag(ui::DataGridOption::RowSelect, !on);
    options.setFlag(ui::DataGridOption::MultiSelect, !on);
    // AlwaysShowEditor is cleared only when editing is turned off. When editing is turned on,
    // enterOtherColumn decides the flag per column.
    if (!on)
        options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
    DBGrd1->setOptions(options);
}

// Moves the cursor to `column`, or runs the column-enter handler when it is there already.
void EstimateEditor::enterGridColumn(int column)
{
    // A negative column, such as columnOf finding no code column, is ignored.
    if (column < 0)
        return;
    // Selecting the column already selected would not move the cursor. The column-enter handler is
    // therefore called directly so that its guide and mode still apply.
    if (column == DBGrd1->selectedIndex())
        DBGrd1ColEnter();
    else
        DBGrd1->setSelectedIndex(column);
}

// ---- keys ----

void EstimateEditor::DBGrd1KeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    // The key is stored before dispatch because skipColumn reads it to choose a direction.
    // LastKeyShifted is true only for Shift on its own.
    LastKey = qint16(key);
    LastKeyShifted = modifiers == Qt::ShiftModifier;
    if (CellEditActive)
        cellEditKey(key, modifiers);
    else
        lineModeKey(key, modifiers);
}

void EstimateEditor::cellEditKey(int& key, Qt::KeyboardModifiers modifiers)
{
    const bool browsing = document_.lines().state() == db::DataSet::State::Browse;
    // Insert is always consumed. It starts a new line only in table input while the lines are
    // browsing, not in the middle of an edit.
    if (key == Qt::Key_Insert) {
        if (tableInput() && browsing)
            startLine(LineStart::InsertHere);
        key = 0;
        return;
    }
    // Ctrl+Delete is consumed and does nothing while cells are edited.
    if (key == Qt::Key_Delete && modifiers.testFlag(Qt::ControlModifier)) {
        key = 0;
        return;
    }
    const db::Field* field = DBGrd1->selectedField();
    // Home and F8 toggle the code mode only in the fHinCD column. Elsewhere they reach the grid.
    if (field && is(field->fieldName(), fld::fHinCD)
        && (key == Qt::Key_Home || key == Qt::Key_F8)) {
        toggleCodeEntryMode();
        key = 0;
        return;
    }
    // Down on the last line in table input records the number of the line to come, for example 5
    // after 4 lines. The key is not consumed, so the grid still acts on it.
    if (key == Qt::Key_Down && tableInput() && onLastLine())
        InsertLineNo = document_.lines().recordCount() + 1;
}

// Home or F8 in the code cell switches between work-item numbers and item codes; a code half
// typed on the line is dropped without filling the line.
void EstimateEditor::toggleCodeEntryMode()
{
    ErrorColumn = LinePostingState::NoErrorColumn;
    if (document_.lines().isEditing()) {
        db::Field& code = document_.lines().field(fld::fHinCD);
        // The validate handlers are detached while the code is cleared, so clearing it does not
        // run validation. The handlers come back when `detached` goes out of scope.
        db::DetachHandlers detached(code.events().onValidate);
        code.clear();
    }
    if (DBGrd1->inplaceEditor())
        DBGrd1->inplaceEditor()->clear();
    // Mode 1 (item codes) switches to 0 (work-item numbers), and mode 0 or 2 switches to 1. The
    // guide shown belongs to the new mode.
    const bool toWorkItems = EditState.codeEntryMode == 1;
    EditState.codeEntryMode = toWorkItems ? 0 : 1;
    showInputGuide(toWorkItems ? WorkItemCodeGuide : ItemCodeGuide);
    DBGrd1->viewport()->update();
}

void EstimateEditor::lineModeKey(int& key, Qt::KeyboardModifiers modifiers)
{
    const bool empty = document_.lines().isEmpty();
    switch (key) {
    case Qt::Key_Insert:
        // Insert on an empty work item edits the current line, which startLine then appends.
        startLine(empty ? LineStart::EditCurrent : LineStart::InsertHere);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        startLine(LineStart::EditCurrent);
        break;
    case Qt::Key_Down:
        // When the only line has an empty code, Down is stopped with an Abort instead of appending
        // a second line.
        if (document_.lines().recordCount() == 1
            && document_.lines().field(fld::fHinCD).asString().isEmpty())
            throw Abort();
        // Down on a line that is not the last is left to the grid, which simply moves the cursor.
        if (!onLastLine())
            return;
        startLine(LineStart::AppendAtEnd);
        break;
    // Right goes down into the work item on the current line, and Left goes up to the parent.
    case Qt::Key_Right:
        MnSitaKaiClick();
        break;
    case Qt::Key_Left:
        MnUeKaiClick();
        break;
    case Qt::Key_Delete:
        // A plain Delete passes to the grid. Ctrl+Delete is consumed with no action.
        if (!modifiers.testFlag(Qt::ControlModifier))
            return;
        break;
    default:
        return;
    }
    // Keys handled above are zeroed so that the grid does not act on them as well.
    key = 0;
}

bool EstimateEditor::onLastLine()
{
    // recNo counts from zero, so with 3 lines the last one has recNo 2. An empty set is never on a
    // last line.
    return !document_.lines().isEmpty()
        && document_.lines().recNo() == document_.lines().recordCount() - 1;
}

// Starts cell editing on a line: the current one (a new one in an empty work item), a new one
// after the last, or a new one before the current.
void EstimateEditor::startLine(LineStart where)
{
    CellEditActive = true;
    setCellEditing(true);
    switch (where) {
    case LineStart::EditCurrent:
        // An empty work item has no line to edit, so one is appended instead.
        if (document_.lines().isEmpty())
            document_.lines().append();
        else
            document_.lines().edit();
        // EditCurrent goes to the code column and returns. enterGridColumn runs the column-enter
        // handler itself when needed.
        enterGridColumn(columnOf(fld::fHinCD));
        return;
    case LineStart::AppendAtEnd:
        // For example, 4 lines give the new line the number 5.
        InsertLineNo = document_.lines().recordCount() + 1;
        document_.lines().append();
        break;
    case LineStart::InsertHere:
        // The current line's number is read before insert() moves the cursor, so the new line
        // takes the place of the current one.
        InsertLineNo = document_.lines().field(fld::fGyoNo).asInteger();
        document_.lines().insert();
        break;
    }
    DBGrd1ColEnter();
}

// ---- column entry ----

void EstimateEditor::DBGrd1ColEnter()
{
    // Outside cell editing and table input, the browse guide is the only response.
    if (!CellEditActive && !tableInput()) {
        showInputGuide(BrowseGuide);
        return;
    }
    const int column = DBGrd1->selectedIndex();
    // A pending error column comes first and pulls the cursor back until it arrives there. A held
    // column comes next, then skipping, then the column's own entry.
    if (ErrorColumn != LinePostingState::NoErrorColumn) {
        returnTo(ErrorColumn, column, LinePostingState::NoErrorColumn);
        return;
    }
    if (StayColumn != 0) {
        returnTo(StayColumn, column, 0);
        return;
    }
    const db::Field* field = DBGrd1->selectedField();
    if (!field)
        return;
    if (skipsColumn(column, field->fieldName())) {
        skipColumn(column);
        return;
    }
    if (is(field->fieldName(), fld::fHinCD))
        enterCodeColumn();
    else
        enterOtherColumn(field->fieldName());
}

// A refused entry or a pick in the guide holds the cursor in its column.
void EstimateEditor::returnTo(int& held, int column, int released)
{
    // Once the cursor reaches the held column, the hold is released. Until then the cursor is sent
    // back, which re-enters this handler.
    if (held == column)
        held = released;
    else
        DBGrd1->setSelectedIndex(held);
}

bool EstimateEditor::skipsColumn(int column, const QString& field) const
{
    // Read-only columns and the line number are always skipped, in table input as well.
    if (DBGrd1->columns().at(size_t(column)).readOnly || is(field, fld::fGyoNo))
        return true;
    const int kind = document_.lines().field(fld::fGyoKu).asInteger();
    // fKin can be edited only on price-text lines, in either input mode.
    if (is(field, fld::fKin))
        return kind != model::LinePriceText;
    // Table input stops all further skipping, so the line-kind rules below apply only to line
    // mode.
    if (tableInput())
        return false;
    if (EditState.codeEntryMode == 0 && unusedOnReferenceLine(field))
        return true;
    // Range lines allow only the code, name, quantity and the two remark columns.
    if (model::isRangeLine(kind))
        return !isAnyOf(field, {fld::fHinCD, fld::fMei, fld::fMSu, fld::fBikou, fld::fBikou2});
    // Price-text lines also skip fMGen and fTeiTan.
    return kind == model::LinePriceText && isAnyOf(field, {fld::fMGen, fld::fTeiTan});
}

// Moves on past a column the line does not use: back when the user came with Left or
// Shift+Tab, so that moving backwards is never sent forwards again.
void EstimateEditor::skipColumn(int column)
{
    // Left or Shift+Tab goes back, but only from a column after the first. At column 0 the skip
    // goes forward.
    const bool back
        = (LastKey == qint16(Qt::Key_Left) || LastKey == qint16(Qt::Key_Backtab)) && column > 0;
    const int next = back ? column - 1 : column + 1;
    // Past the last column the cursor does not move.
    if (next < DBGrd1->columnCount())
        DBGrd1->setSelectedIndex(next);
}

void EstimateEditor::enterOtherColumn(const QString& field)
{
    if (const int guide = inputGuideOf(field))
        showInputGuide(guide);
    // Text columns keep the editor open while cells are edited. Any other column clears the flag
    // set for an earlier column.
    if (CellEditActive && isTextColumn(field)) {
        DBGrd1->setOptions(DBGrd1->options() | ui::DataGridOption::AlwaysShowEditor);
    } else {
        ui::DataGridOptions options = DBGrd1->options();
        options.setFlag(ui::DataGridOption::AlwaysShowEditor, false);
        DBGrd1->setOptions(options);
    }
}

void EstimateEditor::enterCodeColumn()
{
    // The mode is decided first because the guide shown depends on it.
    decideCodeEntryMode();
    static constexpr int guides[] = {WorkItemCodeGuide, ItemCodeGuide, PickedItemGuide};
    // The mode is clamped, so a value outside 0 to 2 shows the nearest guide.
    showInputGuide(guides[std::clamp(EditState.codeEntryMode, 0, 2)]);
}

// What a code typed on this line will mean: an existing line keeps the meaning of its code;
// a new line starts with item codes, or with work-item numbers at the top level of an
// estimate that puts work items first.
void EstimateEditor::decideCodeEntryMode()
{
    int& mode = EditState.codeEntryMode;
    const int code = model::decimalTextInt(document_.lines().field(fld::fHinCD).asString());
    const bool newLine = document_.lines().state() == db::DataSet::State::Insert;
    // An existing line in edit with a nonzero code keeps its meaning. A reference code gives mode
    // 0, and any other code gives mode 2.
    if (!newLine && document_.lines().isEditing() && code != 0) {
        mode = model::isReferenceCode(code) ? 0 : 2;
        return;
    }
    const bool workItemsFirst
        = document_.header().field(fld::fYusen).asString() == QLatin1String("1");
    // A new line at the top level with no code yet starts with work-item numbers when the header's
    // fYusen is "1".
    if (EditState.shownWorkItem == 0 && code == 0 && workItemsFirst)
        mode = 0;
    else if (mode != 1 && mode != 2)
        mode = 1;
}

// ---- the work-item hierarchy ----

void EstimateEditor::MnUeKaiClick()
{
    const int left = EditState.shownWorkItem;
    // Nothing moves while a line is being edited or while the top level is shown.
    if (document_.lines().isEditing() || left <= 0)
        return;
    QTreeWidgetItem* node = editing().treeNodeOf(left);
    if (!node || !node->parent())
        return;
    // The tree selects the parent node. The lines cursor is then placed on the line whose fSHin is
    // the work item just left.
    Tree1->setCurrentItem(node->parent());
    document_.lines().locate(fld::fSHin, {left});
}

void EstimateEditor::MnSitaKaiClick()
{
    // Nothing moves while a line is edited or when there is no line to descend from.
    if (document_.lines().isEditing() || document_.lines().isEmpty())
        return;
    const int code = model::decimalTextInt(document_.lines().field(fld::fHinCD).asString());
    if (!model::isReferenceCode(code))
        return;
    QTreeWidgetItem* parent = editing().treeNodeOf(EditState.shownWorkItem);
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        // A child is matched by the first three characters of its text as a number. For example,
        // "012 name" matches code 12. The first match wins.
        if (parent->child(i)->text(0).left(3).trimmed().toInt() == code) {
            Tree1->setCurrentItem(parent->child(i));
            break;
        }
    }
    // When no child was selected, the shown work item is not the code and the descent stops here.
    if (EditState.shownWorkItem != code)
        return;
    // An empty work item starts editing a new line at once; otherwise the browse guide is shown.
    if (document_.lines().isEmpty())
        startLine(LineStart::EditCurrent);
    else
        showInputGuide(BrowseGuide);
}

} // namespace rova::editor
