#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace rova::formats {
struct AutoBackupSource;
}

namespace rova::documents {

class AutoBackupWorker;
class EstimateDocument;

/// The automatic backup copies of one document: a request waits for the event loop and is
/// made once however often it is asked before (every write to the estimate's rows asks, and a
/// command writes many); it then gathers the backup name, the view state and the grid's columns
/// on the UI thread and hands them to the document's AutoBackupWorker (one thread per document,
/// so its life matches the document's rows and a large estimate never delays another's copy).
/// While a transaction is open the hand-off waits for the event loop again, as the worker reads
/// committed rows. Failures are reported through `failed`, which receives the status text to
/// show.
class DocumentBackups {
public:
    DocumentBackups(
        const EstimateDocument& document, std::function<void(const QString& text)> failed);
    /// Waits for the copies asked for.
    ~DocumentBackups();
    DocumentBackups(const DocumentBackups&) = delete;
    DocumentBackups& operator=(const DocumentBackups&) = delete;

    /// Asks for the copy once the event loop runs; a failure is reported.
    void requestSoon();
    /// Blocks until the copies asked for are written and reports the failures among them.
    void wait();
    /// Asks now for a copy that waits for the event loop.
    void flushDeferred();
    /// Wraps every hand-off to the worker from now on.
    void wrapRequests(std::function<void(const std::function<void()>& request)> wrapper);

private:
    void handOff();
    void defer();
    void requestDeferred();
    void report(const QString& reason);
    formats::AutoBackupSource source() const;

    const EstimateDocument& document_;
    std::function<void(const QString& text)> failed_;
    std::function<void()> request_;
    bool deferred_ = false;
    std::unique_ptr<AutoBackupWorker> worker_;
};

} // namespace rova::documents
