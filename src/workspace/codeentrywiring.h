#pragma once

#include "core/engine/enginescope.h"
#include "workspace/codeentrymasters.h"
#include "workspace/itemcodeentry.h"
#include "workspace/linemasters.h"
#include "workspace/setexpansion.h"

#include <memory>

namespace rova::estimate_files {
class EstimateTables;
}

namespace rova::workspace {

class EditorWiring;
class TFrmMis;

/// The item-code entry of an editor window: attaches the code field's validation to the
/// window's line table, so that a code typed, picked or pasted into a line fills it from the
/// masters, and a set item asks its set count and expands into its members. The settings it
/// reads (price source, items master, subtotal name, labour-factor slot) are read afresh for
/// every code.
class CodeEntryWiring {
public:
    /// `editing`: the window's editing wiring (engine scope, work-item view, backup).
    CodeEntryWiring(TFrmMis& window, EditorWiring& editing);
    /// Detaches the validation.
    ~CodeEntryWiring();
    CodeEntryWiring(const CodeEntryWiring&) = delete;
    CodeEntryWiring& operator=(const CodeEntryWiring&) = delete;

    ItemCodeEntry& entry() { return entry_; }

    /// TblMeifHinCDValidate of the window's line table.
    void TblMeifHinCDValidate();

private:
    void readSettings();
    void saveUndoSnapshot();

    TFrmMis& window_;
    core::EngineScope scope_;
    ItemCodeSettings settings_;
    LineMasters lineMasters_;
    CodeEntryMasters masters_;
    SetExpansion expansion_;
    ItemCodeEntry entry_;
    std::unique_ptr<estimate_files::EstimateTables> undoTables_;
};

} // namespace rova::workspace
