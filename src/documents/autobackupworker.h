#pragma once

#include "formats/autobackup.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace rova::documents {

/// Writes automatic backup copies on a thread of its own, so that a post returns to the user
/// without waiting for the copy of a large estimate. The thread reads the committed rows of
/// the work tables through read-only connections of its own (never the program's shared
/// ones) and writes the copy as `formats::WriteAutoBackup` does. Requests for one key
/// collapse: while its copy is being written, any number of further requests become one more
/// copy afterwards, written from the rows committed by then. Copies that cannot be written are
/// reported through `failed`, delivered on the thread that created the worker.
class AutoBackupWorker : public QObject {
    Q_OBJECT
public:
    /// `workFolder`: the folder of the work tables the copies are read from. The thread starts
    /// with the first request.
    explicit AutoBackupWorker(const QString& workFolder);
    /// Writes the copies still asked for, then ends the thread.
    ~AutoBackupWorker() override;
    AutoBackupWorker(const AutoBackupWorker&) = delete;
    AutoBackupWorker& operator=(const AutoBackupWorker&) = delete;

    /// Asks for a copy of estimate `key` as committed when the copy is read; returns at once.
    /// The rows must be committed (no transaction of this thread still open on them).
    void request(const QString& key, const formats::AutoBackupSource& source);
    /// Blocks until every copy asked for so far has been written or has failed.
    void waitUntilIdle();

signals:
    /// The copy of `key` could not be written; `reason` says why.
    void failed(const QString& key, const QString& reason);

private:
    void run();
    void write(const QString& key, const formats::AutoBackupSource& source,
        std::unique_ptr<formats::WorkTableStore>& tables);

    const QString workFolder_;
    std::mutex mutex_;
    std::condition_variable wake_; ///< a request came or the worker is ending
    std::condition_variable idle_; ///< nothing pending and nothing being written
    std::map<QString, formats::AutoBackupSource> pending_;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace rova::documents
