/*
 * Builds the estimate engine that one editor window runs on its document. It creates services and
 * tables over the data module's work and masters sessions, plus a settling rule and an
 * uncut-numbers rule attached to the document's lines, with the settling rule also given context_.
 * refreshContext rebuilds that context from the header row, a settings record and the mirrors.
 * scope() hands tables, services and context to the engine together.
 */
#include "features/editor/editorengine.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimatedocument.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/linesettlingrule.h"
#include "model/engine/uncutlinenumbers.h"

namespace rova::editor {

EditorEngine::EditorEngine(documents::EstimateDocument& document)
    : document_(document)
    , services_(std::make_unique<documents::EditorEngineServices>())
    , tables_(std::make_unique<model::DbEstimateTables>(
          document.dataModule().workSession(), document.dataModule().mastersSession()))
{
    // misNo is filled before context_ is handed to the settling rule on the next line.
    context_.misNo = document.key();
    settling_ = std::make_unique<model::LineSettlingRule>(document.lines(), context_);
    uncut_ = std::make_unique<model::UncutLineNumbers>(document.lines());
}

EditorEngine::~EditorEngine() = default;

void EditorEngine::refreshContext(const model::SettingsRow& settings)
{
    db::Table& header = document_.header();
    // A pending header edit leaves the cursor where it stands; otherwise the cursor is moved onto
    // this estimate's row so the context is read from it.
    if (!header.isEditing() && header.field(fld::fMisNo).asString() != document_.key())
        header.findKey({document_.key()});
    context_ = documents::EstimateContextFactory::fromRows(
        documents::RowValues(header), settings, document_.mirrors());
    // fromRows replaces the whole context, so the key is set again afterwards.
    context_.misNo = document_.key();
}

model::EngineScope EditorEngine::scope()
{
    return model::EngineScope{*tables_, *services_, context_};
}

model::EstimateTables& EditorEngine::tables()
{
    return *tables_;
}

} // namespace rova::editor
