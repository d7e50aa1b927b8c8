#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace rova::os {

/// A new mail for the user to complete in the desktop's mail program: a subject, body lines and
/// at most one attached file. No recipient is filled in.
struct MailDraft {
    QString subject;
    QStringList bodyLines;
    QString attachment; ///< a file to attach; empty for none
};

/// The desktop's mail program, reached through xdg-email (a program and its arguments, never a
/// shell command line), and the mailto: link for desktops without one.
class MailProgram {
public:
    /// What the desktop offers: the default mail program's desktop entry ("thunderbird.desktop",
    /// empty when none is set) and a way to run a program with arguments (true when it started
    /// and ended with status 0). Tests replace it to record what would run.
    struct Desktop {
        std::function<bool(const QString& program)> hasProgram;
        std::function<QString()> defaultMailEntry;
        std::function<bool(const QString& program, const QStringList& arguments)> run;
    };

    /// Replaces the desktop for the whole program; an empty one (no functions) restores the
    /// real desktop. Returns the one in place before.
    static Desktop setDesktop(Desktop desktop);

    /// True when xdg-email exists and the default mail program is one that xdg-email hands an
    /// attachment to (Thunderbird, Evolution, KMail). Other programs get a mailto: link from
    /// xdg-email, in which an attachment is commonly dropped.
    static bool takesAttachments();
    /// True when xdg-email exists (a mail without attachment can go through it).
    static bool available();

    /// Opens the mail in the mail program through xdg-email: --subject, --body (every line
    /// ending with CR LF) unless there are none, --attach when the draft has a file. False when
    /// xdg-email could not be run or failed; its success says nothing about whether the
    /// attachment arrived, so callers ask takesAttachments() first.
    static bool compose(const MailDraft& draft);

    /// "mailto:?subject=…&body=…" with subject and body (every line ending with CR LF) in UTF-8, every
    /// byte outside the unreserved characters percent-encoded.
    static QUrl mailtoLink(const QString& subject, const QStringList& bodyLines);

    /// The xdg-email arguments of `draft`.
    static QStringList composeArguments(const MailDraft& draft);
};

} // namespace rova::os
