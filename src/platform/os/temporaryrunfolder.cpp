/*
 * Makes the run folder through QTemporaryDir and records a failure text rather than throwing.
 * Every accessor checks isValid, so a folder that could not be made gives empty paths, and remove
 * reports it gone.
 */
#include "platform/os/temporaryrunfolder.h"

#include "platform/os/fileerror.h"
#include "platform/os/usertemporaryfolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>

namespace rova::os {

TemporaryRunFolder::TemporaryRunFolder(const QString& purpose)
{
    const QString parent = UserTemporaryFolder::path(&error_);
    if (parent.isEmpty())
        return;
    UserTemporaryFolder::removeDeadRuns();
    // For example, purpose "estimate-tool" and process 4242 give "estimate-tool-4242-XXXXXX";
    // QTemporaryDir replaces the X's.
    const QString name = QStringLiteral("%1-%2-XXXXXX").arg(purpose).arg(QCoreApplication::applicationPid());
    // errno is cleared so that a nonzero value read right after construction comes from that
    // failure. When it stays zero, QTemporaryDir's own message is used instead.
    errno = 0;
    dir_ = std::make_unique<QTemporaryDir>(QDir(parent).filePath(name));
    const int error = errno;
    if (!dir_->isValid())
        error_ = temporaryFolderFailure(error != 0 ? fileErrorText(parent, error)
                                                   : QDir::toNativeSeparators(parent)
                                                       + QStringLiteral(": ") + dir_->errorString());
}

TemporaryRunFolder::~TemporaryRunFolder() = default;

QString TemporaryRunFolder::path() const
{
    return isValid() ? dir_->path() : QString();
}

QString TemporaryRunFolder::filePath(const QString& name) const
{
    return isValid() ? dir_->filePath(name) : QString();
}

bool TemporaryRunFolder::remove()
{
    return !isValid() || dir_->remove();
}

} // namespace rova::os
