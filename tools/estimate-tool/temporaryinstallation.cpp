#include "temporaryinstallation.h"

#include "interruptcleanup.h"

#include "formats/estimatefileerror.h"
#include "model/schema/schema.h"
#include "platform/db/tablefiles.h"
#include "platform/os/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = "estimate-tool-";

/// The system's temporary folder; throws when it does not exist (Qt then gives an empty path,
/// which would put the installation into the current folder).
QString temporaryFolder()
{
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw rova::formats::EstimateFileError(
            QStringLiteral("一時ﾌｫﾙﾀﾞを作れません: %1")
                .arg(rova::os::fileErrorText(qEnvironmentVariable("TMPDIR"), ENOENT)));
    return folder;
}

QString folderTemplate()
{
    return QDir(temporaryFolder())
        .filePath(QStringLiteral("%1%2-XXXXXX").arg(QLatin1String(kPrefix)).arg(getpid()));
}

/// Makes the folder, noting in `error` the errno its creation left.
QTemporaryDir madeFolder(int& error)
{
    const QString name = folderTemplate();
    errno = 0;
    QTemporaryDir dir(name);
    error = errno;
    return dir;
}

/// True when no process `pid` runs (a process of another user still counts as running).
bool processGone(qint64 pid)
{
    return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

TemporaryInstallation::TemporaryInstallation()
    : dir_(madeFolder(creationError_))
{
    if (!dir_.isValid())
        throw rova::formats::EstimateFileError(
            QStringLiteral("一時ﾌｫﾙﾀﾞを作れません: %1")
                .arg(creationError_ != 0 ? rova::os::fileErrorText(QDir::tempPath(), creationError_)
                                         : QDir::toNativeSeparators(QDir::tempPath())
                            + QStringLiteral(": ") + dir_.errorString()));
    InterruptCleanup::guard(dir_.path());
    using rova::model::schema::TableFolder;
    for (const rova::db::TableDef* def : rova::model::schema::tableDefsIn(TableFolder::Work))
        rova::db::tablefiles::create(dir_.path(), *def);
    if (!QDir(dir_.path()).mkdir("reports"))
        throw rova::formats::EstimateFileError(
            QStringLiteral("ﾌｫﾙﾀﾞを作れません: %1").arg(QDir::toNativeSeparators(reportFolder())));
    tables_ = std::make_unique<rova::formats::WorkTableStore>(dir_.path());
}

TemporaryInstallation::~TemporaryInstallation()
{
    tables_.reset();
    dir_.remove();
    InterruptCleanup::guard({});
}

void TemporaryInstallation::removeStale()
{
    const QString tempPath = QDir::tempPath();
    if (tempPath.isEmpty())
        return;
    const QDir temp(tempPath);
    const QFileInfoList folders = temp.entryInfoList(
        {QLatin1String(kPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        // estimate-tool-<pid>-XXXXXX (and "-interrupted") of this user
        const QStringList parts = folder.fileName().mid(int(sizeof kPrefix) - 1).split(u'-');
        bool number = false;
        const qint64 pid = parts.value(0).toLongLong(&number);
        if (parts.size() >= 2 && number && folder.ownerId() == getuid() && processGone(pid))
            QDir(folder.filePath()).removeRecursively();
    }
}
