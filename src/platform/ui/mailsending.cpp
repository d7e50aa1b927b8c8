/*
 * Hands a mail to the desktop in one of two ways and reports failures through Messages.
 * sendMailMapi checks the mail program first and may pass a body-only mail on to sendMailTo, which
 * builds a mailto: link and opens it through the shell; each path shows failedText when the
 * opening does not succeed.
 */
#include "mailsending.h"

#include "platform/os/mailprogram.h"
#include "platform/os/shell.h"
#include "platform/ui/messages.h"

namespace rova::ui {

QString MailSending::noAttachingProgramText()
{
    return QStringLiteral("\r\n添付ﾌｧｲﾙを付けて送信できるﾒｰﾙｿﾌﾄが見つかりません。\r\n"
                          "ﾒｰﾙは作成されませんでした。");
}

QString MailSending::failedText()
{
    return QStringLiteral("メール送信に失敗しました。");
}

bool MailSending::sendMailMapi(
    const QStringList& lines, const QString& subject, bool attach, const QString& fileName)
{
    // The attachment check comes first, so an attach request never falls through to the mailto:
    // link, which is built without the file.
    if (attach && !os::MailProgram::takesAttachments()) {
        Messages::error(noAttachingProgramText());
        return false;
    }
    if (!attach && !os::MailProgram::available())
        return sendMailTo(lines, subject);
    const os::MailDraft draft{subject, attach ? QStringList() : lines,
        attach ? fileName : QString()};
    if (os::MailProgram::compose(draft))
        return true;
    Messages::error(failedText());
    return false;
}

bool MailSending::sendMailTo(const QStringList& lines, const QString& subject)
{
    if (os::Shell::openUrl(os::MailProgram::mailtoLink(subject, lines)))
        return true;
    Messages::error(failedText());
    return false;
}

} // namespace rova::ui
