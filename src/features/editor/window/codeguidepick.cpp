/*
 * Routes a code guide pick into the active estimate window. PickGuideCode looks the guide's list
 * type up in the header table first, then in the line table. A header pick writes into the header
 * field of the focused cover box when that box is one of the list's. A line pick writes into the
 * current line when the detail grid's selected column is the list's column. Both put their table
 * into edit state, and neither posts.
 */
#include "features/editor/window/codeguidepick.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverboxes.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/guides/codeguidewindow.h"
#include "features/editor/window/estimateeditor.h"
#include "model/engine/linekind.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QLineEdit>

#include <algorithm>
#include <initializer_list>

namespace rova::editor {

namespace {

/// A list picked into the cover page: the boxes that take it, the list's field written,
/// the header field whose box gets the focus afterwards (null: the focus stays).
struct HeaderPick {
    int type;
    std::initializer_list<const char*> boxes;
    // Name of the guide list's field read through currentValue.
    const char* value;
    const char* next;
};

/// A list picked into the detail line: the column that takes it and the list's field.
struct LinePick {
    int type;
    const char* column;
    const char* value;
};

// The remark list serves six cover boxes, each writing into the header field bound to it; with a
// null next field the focus stays.
const HeaderPick kHeaderPicks[] = {
    {CustomerGuide, {"EditTeiCD"}, fld::fTeiCD, fld::fKeiCD},
    {PersonGuide, {"EditTanCD"}, fld::fTanCD, fld::fTMei},
    {RemarkGuide,
        {"EditKouMei", "EditKouBasyo", "EditYuuKigen", "EditBikou", "EdGaiyo", "EdHarai"},
        fld::fBikou, nullptr},
    {CompanyGuide, {"DbSyaCD"}, fld::fCD, fld::fMisNo2},
    {GroupGuide, {"EdGrpCD"}, fld::fCD, fld::fGrpMei},
};

const LinePick kLinePicks[] = {
    {ConstructionItemGuide, fld::fMei, fld::fMei},
    {UnitGuide, fld::fTani, fld::fMei},
    {ItemKindGuide, fld::fHinsyu, fld::fCD},
    {SupplierGuide, fld::fHatCD, fld::fCD},
    {DetailRemarkGuide, fld::fBikou, fld::fBikou},
};

// Takes arrays of exactly five entries, the size of both tables; gives null when no entry has the
// type.
template <class Pick> const Pick* pickOf(const Pick (&picks)[5], int type)
{
    const auto found
        = std::find_if(std::begin(picks), std::end(picks), [&](const Pick& p) { return p.type == type; });
    return found == std::end(picks) ? nullptr : found;
}

QLineEdit* boxOfField(const CoverPage& cover, const char* field)
{
    // Finds the cover box bound to the field, for example fKeiCD after a customer pick; with none,
    // the focus stays where it is.
    for (const CoverBox& box : CoverBoxes()) {
        if (qstrcmp(box.field, field) == 0)
            return cover.box(QString::fromLatin1(box.name));
    }
    return nullptr;
}

GuidePick pickIntoHeader(EstimateEditor& editor, const HeaderPick& pick, const QString& value)
{
    const QWidget* focused = editor.focusWidget();
    const QString name = focused ? focused->objectName() : QString();
    // The focused widget's object name must be one of the pick's boxes; FindCoverBox then gives
    // the header field to write, not the list's field.
    const bool takes = std::any_of(pick.boxes.begin(), pick.boxes.end(),
        [&](const char* box) { return name == QLatin1String(box); });
    const CoverBox* box = takes ? FindCoverBox(name) : nullptr;
    if (!box)
        return GuidePick::NotApplicable;
    db::Table& header = editor.document().header();
    // Edit is entered only when the header is not already editing.
    if (!header.isEditing())
        header.edit();
    header.field(box->field).setAsString(value);
    if (QLineEdit* next = pick.next ? boxOfField(editor.coverPage(), pick.next) : nullptr)
        next->setFocus(Qt::OtherFocusReason);
    return GuidePick::Written;
}

// An item kind or a supplier has no place on a line that refers to a work item; a supplier
// none on a tax, subtotal or note line either. Names, units and remarks go on any line.
bool lineRefuses(int type, const db::Table& lines)
{
    if (type != ItemKindGuide && type != SupplierGuide)
        return false;
    const db::Field& code = lines.field(fld::fHinCD);
    // A null code does not refuse; a code below 1000 refuses both an item kind and a supplier, for
    // example fHinCD 12.
    if (!code.isNull() && code.asInteger() < 1000)
        return true;
    if (type != SupplierGuide)
        return false;
    const db::Field& kind = lines.field(fld::fGyoKu);
    // Kinds from tax to note, both ends included, refuse a supplier; a null kind does not.
    return !kind.isNull() && kind.asInteger() >= model::LineTax
        && kind.asInteger() <= model::LineNote;
}

GuidePick pickIntoLine(EstimateEditor& editor, const LinePick& pick, const QString& value)
{
    // The detail grid is found by its object name; without it or a selected field the pick does
    // not apply.
    const auto* grid = editor.findChild<controls::RecordGrid*>(QStringLiteral("DBGrd1"));
    const db::Field* column = grid ? grid->selectedField() : nullptr;
    // compare gives nonzero when the names differ, ignoring case, so any other column means the
    // pick does not apply.
    if (!column || column->fieldName().compare(QLatin1String(pick.column), Qt::CaseInsensitive))
        return GuidePick::NotApplicable;
    db::Table& lines = editor.document().lines();
    // An inactive line table counts as refused, not as not applicable.
    if (!lines.active() || lineRefuses(pick.type, lines))
        return GuidePick::Refused;
    if (!lines.isEditing())
        lines.edit();
    lines.field(pick.column).setAsString(value);
    return GuidePick::Written;
}

} // namespace

GuidePick PickGuideCode(EstimateEditor& editor, const CodeGuideWindow& guide)
{
    const int type = guide.listType();
    // The header table is consulted first; a type found in neither table does not apply.
    if (const HeaderPick* pick = pickOf(kHeaderPicks, type))
        return pickIntoHeader(editor, *pick, guide.currentValue(pick->value));
    if (const LinePick* pick = pickOf(kLinePicks, type))
        return pickIntoLine(editor, *pick, guide.currentValue(pick->value));
    return GuidePick::NotApplicable;
}

} // namespace rova::editor
