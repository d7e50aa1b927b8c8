#pragma once

#include "documents/startupoptions.h"
#include "model/settingsmirrors.h"
#include "platform/ui/messages.h"

#include <QStringList>

#include <memory>

namespace rova::documents {
class DataModule;
class EstimateDocument;
class OpenDocuments;
} // namespace rova::documents

/// The program without windows, for the commands that run what a window runs: a first-start
/// installation in `folder`, the data module started on it, the settings mirrors read as the
/// main window reads them, and the open estimates. Every message box the program would show
/// is written to stderr instead and answered as a box closed without a choice; errorShown()
/// tells whether one was an error or a warning.
class HeadlessProgram {
public:
    explicit HeadlessProgram(const QString& folder);
    ~HeadlessProgram();
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    /// Opens `fileName` as the program's 開く does; throws EstimateFileError when it cannot
    /// (its message was written).
    rova::documents::EstimateDocument& open(const QString& fileName);

    rova::documents::DataModule& dataModule() { return *dataModule_; }
    const rova::documents::StartupOptions& startup() const { return startup_; }
    bool errorShown() const { return errorsShown_ > 0; }
    /// How many of the messages written so far were errors or warnings.
    int errorsShown() const { return errorsShown_; }

private:
    void startDataModule();
    rova::ui::MsgResult report(const rova::ui::MessageRecord& message);

    rova::documents::StartupOptions startup_;
    rova::ui::Messages::Hook previousHook_;
    int errorsShown_ = 0;
    std::unique_ptr<rova::documents::DataModule> dataModule_;
    rova::model::SettingsMirrors mirrors_;
    std::unique_ptr<rova::documents::OpenDocuments> documents_;
};
