#pragma once

#include "documents/openmode.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rova::model {
struct SettingsMirrors;
}

namespace rova::documents {

class DataModule;
class EstimateDocument;

/// The estimates open in the program. It makes each document's key in the work tables (the
/// lowest of "FrmMis", "FrmMis_1", … that neither an open document nor a row of the work
/// tables carries), opens files and creates new estimates, tells
/// whether a file is open already (canonical paths compared), and keeps what the open
/// estimates share: the undo snapshot's availability, the line clipboard and the count of
/// untitled estimates. Closing a document removes its rows.
class OpenDocuments {
public:
    /// `dataModule`: whose work tables hold the estimates (may be null until the program has
    /// one; opening then throws); `mirrors`: the program's settings mirrors, read as they
    /// change; `iniFile`: the INI file of the installation's folders.
    OpenDocuments(DataModule* dataModule, const model::SettingsMirrors& mirrors, QString iniFile);
    ~OpenDocuments();
    OpenDocuments(const OpenDocuments&) = delete;
    OpenDocuments& operator=(const OpenDocuments&) = delete;

    /// Opens `fileName` in a new document; null when it could not be read (the message was
    /// shown, no row of it stays). `realPath`: the real path of command-line mode, or the name
    /// a working copy's messages give its source (EstimateDocument::open). Any other
    /// failure closes the new document, removing what it wrote, and is thrown on.
    EstimateDocument* open(const QString& fileName, OpenMode mode, const QString& realPath = {});
    /// 新規作成: a new untitled estimate, captioned 無題 and the next number. A failure closes
    /// the new document, removing what it wrote, and is thrown on.
    EstimateDocument& create();
    /// Closes `document`: its rows are removed.
    void close(EstimateDocument& document);
    /// `hook` runs on every document about to close, its rows still there (the tests check
    /// every estimate they leave); the documents still open when the list goes close too.
    void whenClosing(std::function<void(EstimateDocument&)> hook);
    /// The open documents, in the order they were opened.
    QList<EstimateDocument*> documents() const;
    /// Whether `key` is one a document's rows are kept under ("FrmMis", "FrmMis_1", …), not
    /// one of the rows other work stores for a moment (a trial copy, the title list's).
    static bool isDocumentKey(const QString& key);

    /// True when an estimate open under a key other than `exceptKey` was read from or saved as
    /// `fileName` (canonical absolute paths, compared exactly).
    bool isFileOpen(const QString& fileName, const QString& exceptKey = {}) const;
    /// The warning for a file that is already open.
    static QString alreadyOpenMessage(const QString& fileName);
    /// Shows that warning (information beep, a single Yes button).
    static void warnAlreadyOpen(const QString& fileName);

    /// `wanted`, or `wanted` + " (2)", " (3)", … when another open estimate's backup copy has
    /// that title or a copy of that title is already in the backup folder: each opening of an
    /// estimate writes a copy of its own, which the purge of old copies still finds.
    QString unusedBackupName(const QString& wanted, const EstimateDocument& document) const;

    /// The clock the backup copies' names read the time from: the system's, unless another is
    /// handed (a test's fixed time).
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    QDateTime now() const { return clock_(); }

    /// An undo snapshot of the active estimate is available (`UndoAvailable`).
    bool undoAvailable() const { return undoAvailable_; }
    void setUndoAvailable(bool available) { undoAvailable_ = available; }
    /// Detail lines were copied to the line clipboard (`LineClipboardFilled`).
    bool lineClipboardFilled() const { return lineClipboardFilled_; }
    void setLineClipboardFilled(bool filled) { lineClipboardFilled_ = filled; }
    /// Untitled estimates created so far.
    int untitledCount() const { return untitledCount_; }
    /// The caption of the next untitled estimate (無題 and the next number), counted.
    QString takeUntitledCaption();

    DataModule& dataModule() const;
    const model::SettingsMirrors& mirrors() const { return mirrors_; }
    const QString& iniFile() const { return iniFile_; }

private:
    QString nextKey() const;
    QString nextUntitledCaption() const;
    /// Another open estimate's copy, or a copy in the backup folder, has the title `name`.
    bool backupNameTaken(const QString& name, const EstimateDocument& document) const;
    EstimateDocument& add();
    void closeOnFailure(EstimateDocument& document, const std::function<void()>& make);

    DataModule* dataModule_;
    const model::SettingsMirrors& mirrors_;
    QString iniFile_;
    std::vector<std::unique_ptr<EstimateDocument>> documents_;
    bool undoAvailable_ = false;
    bool lineClipboardFilled_ = false;
    int untitledCount_ = 0;
    std::function<void(EstimateDocument&)> closing_;
    Clock clock_ = [] { return QDateTime::currentDateTime(); };
};

} // namespace rova::documents
