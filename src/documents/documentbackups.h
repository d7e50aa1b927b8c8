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

/// The automatic backup copies of one document: a request gathers the backup name, the view
/// state and the grid's columns on the UI thread and hands them to the document's
/// AutoBackupWorker (one thread per document, so its life matches the document's rows and a
/// large estimate never delays another's copy). A request made inside an open transaction
/// waits for the event loop, once however often it is asked. Failures are reported through
/// `failed`, which receives the status text to show.
class DocumentBackups {
public:
    DocumentBackups(
        const EstimateDocument& document, std::function<void(const QString& text)> failed);
    /// Waits for the copies asked for.
    ~DocumentBackups();
    DocumentBackups(const DocumentBackups&) = delete;
    DocumentBackups& operator=(const DocumentBackups&) = delete;

    /// Asks for the copy; throws when it cannot be asked for.
    void request();
    /// Asks for the copy; a failure is reported.
    void write();
    /// Blocks until the copies asked for are written and reports the failures among them.
    void wait();
    /// Asks now for a copy that waits for the event loop.
    void flushDeferred();
    /// Wraps every request from now on.
    void wrapRequests(std::function<void(const std::function<void()>& request)> wrapper);

private:
    void requestNow();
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
