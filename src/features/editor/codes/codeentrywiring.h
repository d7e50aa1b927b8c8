#pragma once

#include "features/editor/codes/codeentrymasters.h"
#include "features/editor/codes/itemcodeentry.h"
#include "features/editor/codes/setexpansion.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/enginescope.h"

#include <functional>

class QWidget;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

struct LinePostingState;

/// The item-code entry of an editor window: attaches the code field's validation to the
/// document's line table, so that a code typed, picked or pasted into a line fills it from the
/// masters, and a set item asks its set count and expands into its members. The settings it
/// reads (price source, items master, subtotal name, labour-factor slot) are read afresh for
/// every code. A set that expands takes the estimate as it was as the document's undo
/// snapshot; one refused leaves the undo before as it was.
class CodeEntryWiring {
public:
    /// What the window does around the code entry.
    struct Hooks {
        /// Shows work item `kouNo` again and makes its line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItemAt;
        /// Returns the grid to row selection and runs the column-enter handler.
        std::function<void()> endCellEdit;
        /// Repaints the grid after a line was filled.
        std::function<void()> redraw;
        /// 複合単価 (MnFuk) is checked.
        std::function<bool()> compoundPrices;
    };

    /// `scope`: the engine over the document's estimate; `registryFile`: where the name of new
    /// subtotal lines is kept; `dialogOwner`: the window the set-count dialog belongs to.
    CodeEntryWiring(documents::EstimateDocument& document, const model::EngineScope& scope,
        LinePostingState& state, const QString& registryFile, QWidget& dialogOwner, Hooks hooks);
    /// Detaches the validation.
    ~CodeEntryWiring();
    CodeEntryWiring(const CodeEntryWiring&) = delete;
    CodeEntryWiring& operator=(const CodeEntryWiring&) = delete;

private:
    /// TblMeifHinCDValidate of the document's line table: the settings read afresh, the line
    /// filled from the code being assigned.
    void fillLineFromCode();
    void readSettings();

    documents::EstimateDocument& document_;
    QString registryFile_;
    Hooks hooks_;
    model::EngineScope scope_;
    ItemCodeSettings settings_;
    LineMasters lineMasters_;
    CodeEntryMasters masters_;
    SetExpansion expansion_;
    ItemCodeEntry entry_;
};

} // namespace rova::editor
