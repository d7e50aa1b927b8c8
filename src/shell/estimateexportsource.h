#pragma once

#include "features/export/text/estimateexportdialog.h"

namespace rova::db {
class Table;
}

namespace rova::editor {
class EstimateEditor;
}

namespace rova::shell {

/// The cover texts the estimate text export writes for the header `header` (the editor's
/// cover page words; the own company's name from `companies`).
exports::CoverTexts exportCoverTexts(const db::Table& header, db::Table& companies);

/// What the estimate text export takes from `editor`: the estimate's key, number, cover
/// texts, line fields and grid columns, and `savedEstimateFile` for a mail of the file
/// itself (the caller's save of a changed estimate, giving its path).
exports::EstimateExportSource estimateExportSource(editor::EstimateEditor& editor,
    std::function<std::optional<QString>()> savedEstimateFile);

} // namespace rova::shell
