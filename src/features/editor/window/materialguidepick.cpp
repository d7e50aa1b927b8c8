#include "features/editor/window/materialguidepick.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "features/editor/posting/linepostingstate.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QLineEdit>

namespace rova::editor {

namespace {

constexpr int kPickedFromGuide = 2;

// A code the line cannot take (a master price its price field cannot hold) leaves the line as
// it was: an edit the pick began goes, and with it the forgetting of the undo that the edit
// began with, and so does the entry mode it set; a set expanded or dropped (the silent abort)
// keeps the mode, as the code entry left it.
void enterCode(EstimateEditor& editor, int code)
{
    int& mode = editor.editState().codeEntryMode;
    const int modeBefore = mode;
    documents::EstimateDocument& document = editor.document();
    db::Table& lines = document.lines();
    const bool began = !lines.isEditing();
    const bool undoBefore = document.undoAvailable();
    const auto dropBegunEdit = [&] {
        if (!began || !lines.isEditing())
            return;
        lines.cancel();
        document.restoreUndoAfterDroppedEdit(undoBefore);
    };
    mode = kPickedFromGuide;
    if (began)
        lines.edit();
    try {
        lines.field(fld::fHinCD).setAsString(QString::number(code));
    } catch (const db::Abort&) {
        dropBegunEdit();
        throw;
    } catch (...) {
        dropBegunEdit();
        mode = modeBefore;
        throw;
    }
}

} // namespace

bool PickItemCode(EstimateEditor& editor, int code)
{
    auto* grid = editor.findChild<controls::RecordGrid*>(QStringLiteral("DBGrd1"));
    const QWidget* focused = editor.focusWidget();
    if (!grid || !focused || (focused != grid && !grid->isAncestorOf(focused)))
        return false;
    const db::Field* column = grid->selectedField();
    if (!column || column->fieldName().compare(QLatin1String(fld::fHinCD), Qt::CaseInsensitive))
        return false;
    enterCode(editor, code);
    if (QLineEdit* cell = grid->inplaceEditor())
        cell->setText(QString::number(code));
    if (grid->events().onColEnter)
        grid->events().onColEnter(*grid);
    return true;
}

} // namespace rova::editor
