#include "guarded.h"

#include "messages.h"
#include "platform/db/databaseerror.h"

namespace rova::ui {

namespace {

QString errorText(const std::exception& error)
{
    if (dynamic_cast<const db::KeyViolation*>(&error))
        return QStringLiteral("ｺｰﾄﾞ番号が重複しています");
    return QString::fromUtf8(error.what());
}

void showErrorText(const QString& text)
{
    Messages::show(
        MsgKind::Error, QStringLiteral("\r\n") + text, MsgButtons::Ok, BeepTone::Information);
}

} // namespace

// The handler of last resort has nowhere left to report its own failure to,
// so that is swallowed.
void showApplicationError(const std::exception& error) noexcept
{
    try {
        showErrorText(errorText(error));
    } catch (...) {
    }
}

void showUnknownError() noexcept
{
    try {
        showErrorText(QStringLiteral("Unknown error"));
    } catch (...) {
    }
}

} // namespace rova::ui
