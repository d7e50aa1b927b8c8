/*
 * Runs the editor's posting machinery on a document no window shows: each entry point positions
 * the document on its estimate, builds an engine for that one call and reads the estimate context
 * afresh before the engine works.
 */
#include "features/editor/posting/windowlessrecalc.h"

#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/postinghandlers.h"
#include "features/editor/posting/totalscheck.h"
#include "model/engine/arrivinglines.h"

namespace rova::editor {

namespace {

/// Handlers that would move a window: without one there is nothing to show.
PostingHandlers::Hooks noWindow()
{
    // The first seven hooks, from rebuildTree to returnToCode, are given lambdas that do nothing,
    // so those window steps have no effect.
    return {[] {}, [](int) {}, [](int, int) {}, [] {}, [] {}, [](const QString&) {}, [] {}};
}

} // namespace

bool RecalcWithoutWindow(documents::EstimateDocument& document)
{
    document.positionOnEstimate();
    EditorEngine engine(document);
    LinePostingState state;
    PostingHandlers handlers(document, engine, state, noWindow());
    // The context is read before the recalculation, which runs with compound option 0, so compound
    // prices are kept.
    handlers.refreshContext();
    const bool done = handlers.RecalcWholeEstimate(0);
    // Positioned on the estimate again, as the recalculation moved the cursors through lines and
    // work items.
    document.positionOnEstimate();
    return done;
}

bool CheckTotalsWithoutWindow(documents::EstimateDocument& document)
{
    document.positionOnEstimate();
    EditorEngine engine(document);
    engine.refreshContext(documents::CurrentSettings());
    return CheckTotalsConsistency(engine.scope());
}

void PostArrivedLines(
    documents::EstimateDocument& document, int kouNo, int firstLineNo, int lastLineNo)
{
    document.positionOnEstimate();
    EditorEngine engine(document);
    engine.refreshContext(documents::CurrentSettings());
    model::ArrivingLines(engine.scope()).PostLines(kouNo, firstLineNo, lastLineNo);
    document.positionOnEstimate();
}

} // namespace rova::editor
