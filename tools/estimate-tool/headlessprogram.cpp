#include "headlessprogram.h"

#include "app/datamodulestartup.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/opendocuments.h"
#include "formats/estimatefileerror.h"

#include <cstdio>

HeadlessProgram::HeadlessProgram(const QString& folder)
    : startup_(rova::documents::StartupOptions::inFolder(folder))
    , previousHook_(rova::ui::Messages::setHook(
          [this](const rova::ui::MessageRecord& message) { return report(message); }))
{
    startDataModule();
    rova::documents::ReadSettingsMirrors(mirrors_, startup_.registryFile);
    documents_ = std::make_unique<rova::documents::OpenDocuments>(
        dataModule_.get(), mirrors_, startup_.iniFile);
}

HeadlessProgram::~HeadlessProgram()
{
    documents_.reset();
    dataModule_.reset();
    rova::ui::Messages::setHook(previousHook_);
}

void HeadlessProgram::startDataModule()
{
    dataModule_ = std::make_unique<rova::documents::DataModule>(startup_);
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

rova::ui::MsgResult HeadlessProgram::report(const rova::ui::MessageRecord& message)
{
    using rova::ui::MsgKind;
    if (message.kind == MsgKind::Error || message.kind == MsgKind::Warning)
        ++errorsShown_;
    const QString text = message.text.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::fprintf(stderr, "estimate-tool: %s\n", text.toUtf8().constData());
    return rova::ui::Messages::escapeResult(message.buttons);
}
