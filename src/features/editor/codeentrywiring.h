#pragma once

#include "features/editor/codeentrymasters.h"
#include "features/editor/itemcodeentry.h"
#include "features/editor/linemasters.h"
#include "features/editor/setexpansion.h"
#include "model/engine/enginescope.h"

#include <memory>

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class EditorWiring;
class EstimateEditor;

/// The item-code entry of an editor window: attaches the code field's validation to the
/// window's line table, so that a code typed, picked or pasted into a line fills it from the
/// masters, and a set item asks its set count and expands into its members. The settings it
/// reads (price source, items master, subtotal name, labour-factor slot) are read afresh for
/// every code. Before a set expands, the estimate as it was becomes the document's undo
/// snapshot.
class CodeEntryWiring {
public:
    /// `editing`: the window's editing wiring (engine scope, work-item view); `registryFile`:
    /// where the name of new subtotal lines is kept.
    CodeEntryWiring(EstimateEditor& window, EditorWiring& editing, const QString& registryFile);
    /// Detaches the validation.
    ~CodeEntryWiring();
    CodeEntryWiring(const CodeEntryWiring&) = delete;
    CodeEntryWiring& operator=(const CodeEntryWiring&) = delete;

    ItemCodeEntry& entry() { return entry_; }

    /// TblMeifHinCDValidate of the window's line table.
    void TblMeifHinCDValidate();

private:
    void readSettings();

    EstimateEditor& window_;
    documents::EstimateDocument& document_;
    QString registryFile_;
    model::EngineScope scope_;
    ItemCodeSettings settings_;
    LineMasters lineMasters_;
    CodeEntryMasters masters_;
    SetExpansion expansion_;
    ItemCodeEntry entry_;
};

} // namespace rova::editor
