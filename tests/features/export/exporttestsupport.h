#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "platform/os/mailprogram.h"
#include "platform/ui/dialogscript.h"
#include "platform/os/shell.h"
#include "support/filebytes.h"
#include "support/xlsxpart.h"

#include <gtest/gtest.h>

#include <QDir>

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

/// The kind of text export `bytes` hold: a web page, tab text or CSV (whose values hold no tab).
inline exports::EstimateExportKind writtenKind(const QByteArray& bytes)
{
    if (bytes.startsWith("<html>"))
        return exports::EstimateExportKind::Html;
    return bytes.contains('\t') ? exports::EstimateExportKind::Tab
                                : exports::EstimateExportKind::Csv;
}

/// A name typed into a text export's save dialog with a file type picked before or after it,
/// and the file the export of `kind` is to write.
struct TypedSave {
    exports::EstimateExportKind kind;
    const char* typed;
    const char* fileType;
    ui::DialogScript::TypeChosen when;
    const char* written;
};

/// Answers the next save dialog with `save`'s name in `folder`, as its user does.
inline void typeSave(ui::DialogScript& dialogs, const QString& folder, const TypedSave& save)
{
    dialogs.typeFile(QStringLiteral("SaveDialog"),
        QDir(folder).filePath(QString::fromUtf8(save.typed)), QString::fromUtf8(save.fileType),
        save.when);
}

/// `folder` holds only the file `save` was to write, of its kind.
inline void expectOnlyWritten(const QString& folder, const TypedSave& save)
{
    const QString written = QString::fromLatin1(save.written);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{written});
    EXPECT_EQ(writtenKind(rova::test::readFile(QDir(folder).filePath(written))), save.kind);
}

} // namespace rova::exporttest
