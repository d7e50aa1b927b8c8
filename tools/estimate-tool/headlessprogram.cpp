/*
 * Runs the program's document code without windows. The constructor installs a message hook first,
 * then starts a data module on a first-start installation in `folder`, reads the settings mirrors
 * and opens an OpenDocuments over both. The destructor releases them in reverse order and restores
 * the earlier hook. Each message routed through the hook goes to report(), which counts errors and
 * warnings and writes the text. nameCopyAs() sets the folder pair that named() and
 * runNamingGivenFolder() rewrite in message and exception text.
 */
#include "headlessprogram.h"

#include "toolmessage.h"

#include "app/datamodulestartup.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/opendocuments.h"
#include "formats/estimatefileerror.h"
#include "platform/os/fileerror.h"
#include "platform/os/linkend.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

HeadlessProgram::HeadlessProgram(const QString& folder)
    : startup_(rova::documents::StartupOptions::inFolder(folder))
    , previousHook_(rova::ui::Messages::setHook(
          [this](const rova::ui::MessageRecord& message) { return report(message); }))
{
    // The data module must exist before OpenDocuments is handed its raw pointer on the next lines.
    startDataModule();
    rova::documents::ReadSettingsMirrors(mirrors_, startup_.registryFile);
    documents_ = std::make_unique<rova::documents::OpenDocuments>(
        dataModule_.get(), mirrors_, startup_.iniFile);
}

HeadlessProgram::~HeadlessProgram()
{
    // OpenDocuments holds a raw pointer to the data module, so it goes first. The hook is restored
    // last, so messages raised during teardown are still reported.
    documents_.reset();
    dataModule_.reset();
    rova::ui::Messages::setHook(previousHook_);
}

void HeadlessProgram::startDataModule()
{
    dataModule_ = std::make_unique<rova::documents::DataModule>(startup_);
    // Any nonzero result counts as a failed start and ends construction with the installation root
    // named.
    if (rova::app::StartDataModule(*dataModule_) != 0)
        throw rova::formats::EstimateFileError(
            QStringLiteral("作業用のｲﾝｽﾄｰﾙを作れません: %1").arg(startup_.installationRoot));
}

rova::documents::EstimateDocument& HeadlessProgram::open(const QString& fileName)
{
    rova::documents::EstimateDocument* document
        = documents_->open(fileName, rova::documents::OpenMode::Ordinary);
    if (!document)
        throw rova::formats::EstimateFileError(
            QStringLiteral("開けません: %1").arg(fileName));
    return *document;
}

void HeadlessProgram::nameCopyAs(const QString& copy, const QString& given)
{
    // Both paths are normalized the same way because named() matches plain text; for example
    // "a/b/" becomes "a/b".
    copyFolder_ = QDir::toNativeSeparators(QDir::cleanPath(copy));
    givenFolder_ = QDir::toNativeSeparators(QDir::cleanPath(given));
}

QString HeadlessProgram::named(const QString& text) const
{
    // Without nameCopyAs() the text is returned unchanged. Otherwise every occurrence is replaced:
    // copy "/t/items" with given "/m" turns "/t/items/x.dat" into "/m/x.dat".
    return copyFolder_.isEmpty() ? text : QString(text).replace(copyFolder_, givenFolder_);
}

void HeadlessProgram::runNamingGivenFolder(const std::function<void()>& work) const
{
    try {
        work();
    } catch (const std::runtime_error& error) {
        // Only std::runtime_error is rewrapped; any other exception passes through unchanged.
        throw rova::formats::EstimateFileError(named(QString::fromUtf8(error.what())));
    }
}

rova::ui::MsgResult HeadlessProgram::report(const rova::ui::MessageRecord& message)
{
    using rova::ui::MsgKind;
    // Warnings count toward errorsShown() like errors, but only errors are written through
    // writeToolError.
    if (message.kind == MsgKind::Error || message.kind == MsgKind::Warning)
        ++errorsShown_;
    if (message.kind == MsgKind::Error)
        writeToolError(named(message.text));
    else
        writeToolMessage(named(message.text));
    return rova::ui::Messages::escapeResult(message.buttons);
}

void saveEstimateAs(rova::documents::EstimateDocument& document, const QString& out)
{
    QString target = QFileInfo(out).absoluteFilePath();
    // followLinks works on `target`, but a failure is reported against `out`, the name the user
    // typed.
    if (const int error = rova::os::followLinks(target); error != 0)
        throw rova::formats::EstimateFileError(rova::os::fileErrorText(out, error));
    document.saveAs(QFileInfo(target).absoluteFilePath());
}
