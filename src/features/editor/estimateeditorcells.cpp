// The detail line's cells in the editor window: the cell handlers on the line table with the
// window's services, the key filter and the row colours of the grid.

#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "controls/showinputguide.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorhost.h"
#include "features/editor/editorwiring.h"
#include "features/editor/lineamounts.h"
#include "features/editor/linecellrules.h"
#include "features/editor/linecells.h"
#include "features/editor/linefields.h"
#include "features/editor/linerowcolours.h"
#include "model/engine/costclasses.h"
#include "platform/ui/beep.h"

#include <QAction>

namespace rova::editor {

// Builds the line cell handlers over the document's line, header and work-item tables and the
// shared editing state, with hooks that call back into this window, then routes the grid's key,
// column and drawing events here.
void EstimateEditor::attachGridHandlers()
{
    documents::DataModule& dbm = document_.dataModule();
    LineCellHooks hooks;
    hooks.tableInput = [this] { return tableInput(); };
    hooks.currentColumn = [this] { return DBGrd1->selectedIndex(); };
    hooks.columnShown = [this](const QString& name) { return columnOf(name) >= 0; };
    hooks.defaultCodeForLine = [this] { DefaultCodeForLine(); };
    hooks.classifyCosts = [this] { ClassifyCosts(); };
    // Goes through editing(), which FormCreate creates before this runs.
    hooks.calcCompoundPrice = [this](int source) { editing().amounts().CalcCompoundPrice(source); };
    hooks.showInputGuide = [this](int guide) { showInputGuide(guide); };
    cells_ = std::make_unique<LineCells>(document_.lines(), document_.header(),
        document_.workItems(), EditState,
        LineCellMasters{
            dbm.TblTan(), dbm.TblKom(), dbm.TblHsy(), dbm.TblHat(), dbm.TblHme(), dbm.TblHin()},
        document_.mirrors(), std::move(hooks));
    cells_->attach();
    rowColours_ = std::make_unique<LineRowColours>(documents::CurrentSettings());
    DBGrd1->onKeyDown = [this](ui::DataGrid&, int& key, Qt::KeyboardModifiers modifiers) {
        DBGrd1KeyDown(key, modifiers);
    };
    DBGrd1->onKeyPress = [this](ui::DataGrid&, QChar& key) { DBGrd1KeyPress(key); };
    DBGrd1->onColEnter = [this](ui::DataGrid&) { DBGrd1ColEnter(); };
    DBGrd1->onDrawColumnCell
        = [this](ui::DataGrid&, ui::GridDrawCell& cell) { DBGrd1DrawColumnCell(cell); };
}

void EstimateEditor::DefaultCodeForLine()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    editing().amounts().DefaultCodeForLine(
        settings.integer(fld::fAHinCD), settings.integer(fld::fAHsyCD));
}

void EstimateEditor::ClassifyCosts()
{
    // Copies the current line, classifies the copy and hands both versions to the writer.
    const model::LineRow before = LineFields::readLine(document_.lines());
    model::LineRow after = before;
    // The cost ranges come from the estimate context, so they follow the last refreshContext.
    model::ClassifyCosts(after, editing().context().costRanges);
    LineFields::writeLineChanges(document_.lines(), before, after);
}

int EstimateEditor::columnOf(const QString& field) const
{
    // Only visible columns count and names match case-insensitively; -1 makes the columnShown hook
    // report false.
    const auto& columns = DBGrd1->columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].visible && columns[i].fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool EstimateEditor::tableInput() const
{
    return MnDEdit->isChecked();
}

void EstimateEditor::showInputGuide(int guide)
{
    // The guide also gets whether cells are edited and whether the line table is browsing.
    controls::ShowInputGuide(host_.statusPanels(), quint8(guide),
        {CellEditActive, document_.lines().state() == db::DataSet::State::Browse});
}

void EstimateEditor::DBGrd1KeyPress(QChar& key)
{
    const db::Field* field = DBGrd1->selectedField();
    // With no selected field every key passes; a key its field's rule refuses beeps and becomes a
    // null character.
    if (field && !LineCellRules::acceptsKey(field->fieldName(), key)) {
        ui::Beep::sound();
        key = QChar();
    }
}

void EstimateEditor::DBGrd1DrawColumnCell(ui::GridDrawCell& cell)
{
    // The row colours are applied before the grid's default drawing uses the cell.
    rowColours_->apply(cell, document_.lines(), EditState, tableInput());
    DBGrd1->defaultDrawColumnCell(cell);
}

} // namespace rova::editor
