/*
 * Runs the desktop's mail composer for a draft or builds a mailto: link. Every desktop call goes
 * through one replaceable Desktop held in a function-local static. setDesktop swaps it and returns
 * the previous one, so each later query and compose uses the replacement.
 */
#include "mailprogram.h"

#include <QProcess>
#include <QStandardPaths>

namespace rova::os {

namespace {

constexpr const char* kComposer = "xdg-email";

bool runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    // Waits without a time limit; success needs a normal exit with code 0, so a crash or a nonzero
    // code gives false.
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString queryDefaultMailEntry()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // The query gets ten seconds; a failure to start or finish gives an empty entry, which matches
    // no client.
    if (!query.waitForStarted() || !query.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

MailProgram::Desktop realDesktop()
{
    return {[](const QString& program) {
                return !QStandardPaths::findExecutable(program).isEmpty();
            },
        queryDefaultMailEntry, runProgram};
}

MailProgram::Desktop& desktop()
{
    static MailProgram::Desktop current = realDesktop();
    return current;
}

// The body as one text: every line ends with a line break, the last one too.
QString bodyText(const QStringList& lines)
{
    // Example: ["a", "b"] gives "a\r\nb\r\n"; no lines give an empty text.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

MailProgram::Desktop MailProgram::setDesktop(Desktop replacement)
{
    Desktop previous = desktop();
    // Only the run function decides: a replacement without it brings back the real desktop.
    desktop() = replacement.run ? std::move(replacement) : realDesktop();
    return previous;
}

bool MailProgram::available()
{
    return desktop().hasProgram(QString::fromLatin1(kComposer));
}

bool MailProgram::takesAttachments()
{
    if (!available())
        return false;
    const QString entry = desktop().defaultMailEntry().toLower();
    // Substring match on the lowercased entry, so "org.kde.kmail2.desktop" counts through "kmail".
    for (const char* client : {"thunderbird", "icedove", "evolution", "kmail"})
        if (entry.contains(QLatin1String(client)))
            return true;
    return false;
}

QStringList MailProgram::composeArguments(const MailDraft& draft)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.subject};
    if (!draft.bodyLines.isEmpty())
        arguments << QStringLiteral("--body") << bodyText(draft.bodyLines);
    if (!draft.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << draft.attachment;
    return arguments;
}

bool MailProgram::compose(const MailDraft& draft)
{
    return desktop().run(QString::fromLatin1(kComposer), composeArguments(draft));
}

QUrl MailProgram::mailtoLink(const QString& subject, const QStringList& bodyLines)
{
    const QByteArray link = "mailto:?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(bodyText(bodyLines));
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace rova::os
