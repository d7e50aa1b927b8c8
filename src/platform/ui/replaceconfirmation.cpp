/*
 * Asks through a Yes/No message whether an existing file may be overwritten, showing its path with
 * native separators.
 */
#include "replaceconfirmation.h"

#include "messages.h"

#include <QDir>

namespace rova::ui {

bool confirmReplacing(const QString& fileName)
{
    const QString question
        = QDir::toNativeSeparators(fileName) + QStringLiteral("は既に存在します。上書きしますか？");
    return Messages::confirm(question) == MsgResult::Yes;
}

} // namespace rova::ui
