#pragma once

#include <QString>
#include <QStringList>

namespace rova::ui {

/// The two ways the program hands a mail to the desktop, with their messages. Both open a new
/// mail in the mail program for the user to address and send; neither sends anything itself.
class MailSending {
public:
    /// The mail through the desktop's mail program (where the system used its mail interface):
    /// with `attach` the file `fileName` attached and no body, else the lines as body. An
    /// attachment goes only to a mail program known to take it; without one the user is told
    /// and no mail opens, so a mail never goes out without its file. A body without xdg-email
    /// falls back to the mailto: link. True when the mail program opened.
    static bool sendMailMapi(const QStringList& lines, const QString& subject, bool attach,
        const QString& fileName);

    /// The mail as a mailto: link with the subject and the lines as body, both fully
    /// percent-encoded. "メール送信に失敗しました。" when no program takes the link.
    static bool sendMailTo(const QStringList& lines, const QString& subject);

    /// Told when no mail program that takes attachments is found.
    static QString noAttachingProgramText();
    static QString failedText();
};

} // namespace rova::ui
