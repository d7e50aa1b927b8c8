#include "documents/autobackupworker.h"

#include "formats/worktablestore.h"

namespace rova::documents {

AutoBackupWorker::AutoBackupWorker(const QString& workFolder)
    : workFolder_(workFolder)
{
}

AutoBackupWorker::~AutoBackupWorker()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AutoBackupWorker::request(const QString& key, const formats::AutoBackupSource& source)
{
    {
        const std::lock_guard lock(mutex_);
        pending_[key] = source;
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

void AutoBackupWorker::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

// The thread: takes the requests one key at a time until the worker ends with nothing left
// to write. Its tables are opened at the first copy and closed on this thread at the end.
void AutoBackupWorker::run()
{
    std::unique_ptr<formats::WorkTableStore> tables;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !pending_.empty(); });
        if (pending_.empty())
            break;
        auto request = pending_.extract(pending_.begin());
        writing_ = true;
        lock.unlock();
        write(request.key(), request.mapped(), tables);
        lock.lock();
        writing_ = false;
        if (pending_.empty())
            idle_.notify_all();
    }
    lock.unlock();
    tables.reset();
}

void AutoBackupWorker::write(const QString& key, const formats::AutoBackupSource& source,
    std::unique_ptr<formats::WorkTableStore>& tables)
{
    try {
        if (!tables)
            tables = std::make_unique<formats::WorkTableStore>(
                workFolder_, formats::WorkTableStore::Connections::PrivateReadOnly);
        formats::WriteAutoBackup(*tables, key, source);
    } catch (const std::exception& error) {
        tables.reset(); // opened again for the next copy, whatever state the error left
        emit failed(key, QString::fromUtf8(error.what()));
    } catch (...) {
        tables.reset();
        emit failed(key, QString());
    }
}

} // namespace rova::documents
