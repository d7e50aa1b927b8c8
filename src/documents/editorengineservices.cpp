/*
 * Shows the engine's warnings in message boxes and passes the labour-factor choice and print-flag
 * changes on to callbacks the window sets.
 */
#include "documents/editorengineservices.h"

#include "platform/ui/messages.h"

namespace rova::documents {

void EditorEngineServices::warn(const QString& text)
{
    ui::Messages::warning(text);
}

void EditorEngineServices::warnYesOnly(const QString& text)
{
    ui::Messages::show(ui::MsgKind::Warning, text, ui::MsgButtons::Yes, ui::BeepTone::Information);
}

std::optional<int> EditorEngineServices::chooseLabourFactor(
    const model::LabourFactorRequest& request)
{
    if (!chooser_)
        return std::nullopt;
    return chooser_(request);
}

void EditorEngineServices::workItemPrintFlagChanged(int kouNo, int value)
{
    // With no handler set, a print-flag change is ignored here.
    if (printFlagChanged_)
        printFlagChanged_(kouNo, value);
}

} // namespace rova::documents
