#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/estimatecontext.h"

#include <QScopedValueRollback>

#include <memory>

namespace rova::model {
class DbEstimateTables;
class LineSettlingRule;
class SettingsRow;
class UncutLineNumbers;
} // namespace rova::model

namespace rova::documents {
class EditorEngineServices;
class EstimateDocument;
} // namespace rova::documents

namespace rova::editor {

/// The estimate engine one editor window runs on its document: the engine's tables over the
/// work folder and the masters, its services, and the estimate context made from the header
/// row, the settings record and the program's mirrors. While it lives, every line of the
/// document passes the settling step before it is written (model::LineSettlingRule), in that
/// context, and no number given to a line is cut (model::UncutLineNumbers).
class EditorEngine {
public:
    explicit EditorEngine(documents::EstimateDocument& document);
    ~EditorEngine();
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;

    /// Reads the context again from the header row the document's header cursor stands on
    /// (it is put on the estimate first unless a header edit is pending), the settings record
    /// `settings` and the mirrors.
    void refreshContext(const model::SettingsRow& settings);
    const model::EstimateContext& context() const { return context_; }
    /// Until the returned scope ends, disagreeing price pairs are settled as in tax mode
    /// `taxMode` (the recalculation of the cover's switch to tax mode 3 keeps unit prices).
    [[nodiscard]] QScopedValueRollback<model::TaxMode> leadingAs(model::TaxMode taxMode)
    {
        return QScopedValueRollback(context_.taxMode, taxMode);
    }
    /// The engine over the work tables for this estimate.
    model::EngineScope scope();
    model::EstimateTables& tables();
    documents::EditorEngineServices& services() { return *services_; }

private:
    documents::EstimateDocument& document_;
    model::EstimateContext context_;
    std::unique_ptr<documents::EditorEngineServices> services_;
    std::unique_ptr<model::DbEstimateTables> tables_;
    std::unique_ptr<model::LineSettlingRule> settling_;
    std::unique_ptr<model::UncutLineNumbers> uncut_;
};

} // namespace rova::editor
