#pragma once

#include "platform/os/mailprogram.h"
#include "platform/os/shell.h"
#include "support/xlsxpart.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace rova::exporttest {

/// Catches what the export dialogs hand to the mail program (its arguments) and to the shell
/// (mailto: links) while it lives; `mailEntry` is the desktop entry of the mail program.
class MailCapture {
public:
    MailCapture()
    {
        previousDesktop_ = os::MailProgram::setDesktop({[](const QString&) { return true; },
            [this] { return mailEntry; },
            [this](const QString&, const QStringList& arguments) {
                mails.append(arguments);
                return true;
            }});
        previousOpen_ = os::Shell::setOpenHandler([this](const QUrl& url) {
            links.append(url);
            return true;
        });
    }
    ~MailCapture()
    {
        os::MailProgram::setDesktop(previousDesktop_);
        os::Shell::setOpenHandler(previousOpen_);
    }
    MailCapture(const MailCapture&) = delete;
    MailCapture& operator=(const MailCapture&) = delete;

    QString mailEntry = QStringLiteral("thunderbird.desktop");
    QList<QStringList> mails;
    QList<QUrl> links;

private:
    os::MailProgram::Desktop previousDesktop_;
    os::Shell::OpenHandler previousOpen_;
};

using rova::test::xlsxPart;

/// Whether the sheet `part` holds the number `value` (written as the file writes it) and the
/// workbook holds no text `shown`: a number typed as "67,200" is 67200 in a cell, not a text.
inline bool xlsxTypesNumber(
    const QString& file, const QString& part, const QByteArray& value, const QByteArray& shown)
{
    return xlsxPart(file, part).contains("<v>" + value + "</v>")
        && !xlsxPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(">" + shown + "<");
}

} // namespace rova::exporttest
