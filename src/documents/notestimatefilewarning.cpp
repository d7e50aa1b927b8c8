/*
 * Shows the reader's not-an-estimate text for the file as a warning with only Yes and the
 * information tone.
 */
#include "documents/notestimatefilewarning.h"

#include "formats/estimatereader.h"
#include "platform/ui/messages.h"

namespace rova::documents {

void warnNotEstimateFile(const QString& filePath)
{
    ui::Messages::show(ui::MsgKind::Warning, formats::notEstimateFileMessage(filePath),
        ui::MsgButtons::Yes, ui::BeepTone::Information);
}

} // namespace rova::documents
