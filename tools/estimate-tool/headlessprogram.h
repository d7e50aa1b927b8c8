#pragma once

#include "documents/startupoptions.h"
#include "model/settingsmirrors.h"
#include "platform/ui/messages.h"

#include <QStringList>

#include <functional>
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

    /// Messages name the folder `given` where they would name `copy`, the tool's copy of it in
    /// its installation: the user knows only the folder given.
    void nameCopyAs(const QString& copy, const QString& given);
    /// `text` naming the folder given in place of its copy.
    QString named(const QString& text) const;
    /// Runs `work`; an error it raises comes out (as EstimateFileError) naming the folder given
    /// in place of its copy.
    void runNamingGivenFolder(const std::function<void()>& work) const;
    /// How many of the messages written so far were errors or warnings.
    int errorsShown() const { return errorsShown_; }

private:
    void startDataModule();
    rova::ui::MsgResult report(const rova::ui::MessageRecord& message);

    rova::documents::StartupOptions startup_;
    rova::ui::Messages::Hook previousHook_;
    int errorsShown_ = 0;
    QString copyFolder_;
    QString givenFolder_;
    std::unique_ptr<rova::documents::DataModule> dataModule_;
    rova::model::SettingsMirrors mirrors_;
    std::unique_ptr<rova::documents::OpenDocuments> documents_;
};

/// Saves `document` as the file `out` the user named, as 名前を付けて保存 does. A link at `out`
/// is followed, as every file the tool writes: the file it leads to is replaced and the link
/// stays. Throws EstimateFileError ("<out>: ﾘﾝｸがたどれません") for links that never end.
void saveEstimateAs(rova::documents::EstimateDocument& document, const QString& out);
