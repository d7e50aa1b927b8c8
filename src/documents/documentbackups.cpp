/*
 * Gathers one document's requests for an automatic backup copy into a single queued hand-off. When
 * the hand-off runs, it gives the worker a snapshot of the backup name, view state and columns.
 * The first ask sets deferred_ and posts one queued call, and later asks while that call is
 * pending add nothing. The queued call runs request_, which is handOff unless wrapRequests has
 * wrapped it. handOff defers again while a transaction is open. Both worker failures and
 * exceptions thrown during a hand-off reach the failed callback as status text.
 */
#include "documents/documentbackups.h"

#include "documents/autobackupworker.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "formats/autobackup.h"
#include "platform/db/transaction.h"
#include "platform/ui/guarded.h"

#include <QCoreApplication>

namespace rova::documents {

namespace {

/// The grid's columns bound to fields, as the backup copy records them.
std::vector<formats::GridColumn> backupColumns(const std::vector<GridLayoutColumn>& columns)
{
    std::vector<formats::GridColumn> result;
    for (const GridLayoutColumn& column : columns) {
        // Columns not bound to a field are left out of the copy.
        if (column.fieldName.isEmpty())
            continue;
        result.push_back({column.fieldName, column.width, column.readOnly, column.colour,
            column.fontColour, column.titleAlignment});
    }
    return result;
}

} // namespace

DocumentBackups::DocumentBackups(
    const EstimateDocument& document, std::function<void(const QString& text)> failed)
    : document_(document)
    , failed_(std::move(failed))
    , request_([this] { handOff(); })
    , worker_(std::make_unique<AutoBackupWorker>(document.workFolder()))
{
    // The worker is the context object, so this connection ends when the worker is reset.
    QObject::connect(worker_.get(), &AutoBackupWorker::failed, worker_.get(),
        [this](const QString&, const QString& reason) { report(reason); });
}

DocumentBackups::~DocumentBackups()
{
    // A pending copy is handed off first, because the queued call posted to the worker is dropped
    // when the worker goes.
    if (deferred_)
        ui::guarded([this] { requestDeferred(); });
    worker_.reset();
}


void DocumentBackups::wait()
{
    // Inside a transaction the pending copy is not forced; only the requests already with the
    // worker are waited for.
    if (deferred_ && !db::Transaction::current())
        requestDeferred();
    worker_->waitUntilIdle();
    // This delivers the calls queued on the worker object, such as queued failure signals, so
    // their reports arrive before wait returns.
    QCoreApplication::sendPostedEvents(worker_.get(), QEvent::MetaCall);
}

void DocumentBackups::flushDeferred()
{
    if (deferred_)
        ui::guarded([this] { requestDeferred(); });
}

void DocumentBackups::wrapRequests(
    std::function<void(const std::function<void()>& request)> wrapper)
{
    // The current request_ is captured, so wrappers nest and the one added last runs outermost.
    request_ = [wrapper = std::move(wrapper), inner = request_] { wrapper(inner); };
}

void DocumentBackups::requestSoon()
{
    if (!document_.autosaveName().isEmpty())
        defer();
}

// The worker reads committed rows: inside a transaction (a modal dialog of a command running
// the event loop) the hand-off waits for the event loop again.
void DocumentBackups::handOff()
{
    if (document_.autosaveName().isEmpty())
        return;
    if (db::Transaction::current())
        defer();
    else
        worker_->request(document_.key(), source());
}

void DocumentBackups::defer()
{
    if (deferred_)
        return;
    // The flag is set before posting so that repeated asks post one call.
    deferred_ = true;
    // The call is queued, so it runs from the event loop and not inside the write that asked.
    QMetaObject::invokeMethod(
        worker_.get(), [this] { ui::guarded([this] { requestDeferred(); }); },
        Qt::QueuedConnection);
}

void DocumentBackups::requestDeferred()
{
    if (!deferred_)
        return;
    // The flag is cleared before request_ so that a handOff that finds a transaction open can
    // defer again and post a new call.
    deferred_ = false;
    try {
        request_();
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    }
}

void DocumentBackups::report(const QString& reason)
{
    failed_(EstimateDocument::backupFailedText(reason));
}

formats::AutoBackupSource DocumentBackups::source() const
{
    formats::AutoBackupSource source;
    source.backupFolder = document_.dataModule().BackupDir();
    source.backupName = document_.autosaveName();
    source.view = document_.viewState();
    source.columns = backupColumns(document_.gridColumns());
    return source;
}

} // namespace rova::documents
