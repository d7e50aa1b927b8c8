// 明細表示設定 of the estimate editor: the columns the grid shows, edited in the frame's
// column-layout dialog and given back as the estimate's layout.

#include "features/editor/window/estimateeditor.h"

#include "documents/estimatedocument.h"
#include "features/editor/editorhost.h"
#include "features/editor/grid/detailgrid.h"
#include "model/gridlayoutno.h"

#include <QAction>

namespace rova::editor {

namespace {

/// The accelerator a pattern's caption ends with ("(&1)").
constexpr int kAcceleratorLength = 4;

} // namespace

// A user pattern gives the dialog its name: the checked pattern's caption without its
// accelerator.
void EstimateEditor::K4Click()
{
    const int layoutNo = CurrentLayoutNo();
    QString patternName;
    if (model::isUserPattern(model::GridLayoutNo(layoutNo))) {
        const auto* pattern
            = findChild<QAction*>(QStringLiteral("MnPat%1").arg(switches_.pattern));
        patternName = pattern ? pattern->text() : QString();
        patternName.chop(kAcceleratorLength);
    }
    host_.editShownColumns(*this, layoutNo, patternName);
}

model::ColumnLayoutList EstimateEditor::shownColumnLayout() const
{
    model::ColumnLayoutList columns;
    for (const documents::GridLayoutColumn& column : grid_->layoutColumns())
        columns.append({column.fieldName, std::int16_t(column.width)});
    return columns;
}

void EstimateEditor::applyLayoutFile(const QString& file, int layoutNo)
{
    document_.loadGridLayoutFile(file, layoutNo);
    ApplyGridLayout(layoutNo);
}

} // namespace rova::editor
