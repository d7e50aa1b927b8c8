#include "features/editor/window/materialguidepick.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QLineEdit>

namespace rova::editor {

namespace {

constexpr int kPickedFromGuide = 2;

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
    editor.editState().codeEntryMode = kPickedFromGuide;
    db::Table& lines = editor.document().lines();
    if (!lines.isEditing())
        lines.edit();
    if (QLineEdit* cell = grid->inplaceEditor())
        cell->setText(QString::number(code));
    lines.field(fld::fHinCD).setAsString(QString::number(code));
    if (grid->events().onColEnter)
        grid->events().onColEnter(*grid);
    return true;
}

} // namespace rova::editor
