#include "support/templatefolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace rova::test {

namespace {

/// "test_shell-<size>-<time>": the program's name and the identity of its build, so that a
/// new build of the program (a changed schema, a changed first start) never meets an older
/// build's folders.
QString programBuild()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1-%2-%3")
        .arg(program.fileName())
        .arg(program.size())
        .arg(program.lastModified().toMSecsSinceEpoch());
}

/// Removes the folders of earlier builds of this program.
void removeEarlierBuilds(const QDir& root, const QString& current)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QStringList builds
        = root.entryList({program + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& build : builds) {
        if (build != current)
            QDir(root.filePath(build)).removeRecursively();
    }
}

/// The folder of this build's template folders, made on first use.
QString buildFolder()
{
    const QDir root(QStringLiteral(ROVA_TEST_TEMPLATES));
    const QString build = programBuild();
    if (!root.exists(build)) {
        removeEarlierBuilds(root, build);
        if (!QDir().mkpath(root.filePath(build)))
            throw std::runtime_error("cannot make the folder of the template folders");
    }
    return root.filePath(build);
}

} // namespace

QString templateFolder(const QString& name, const std::function<void(const QString&)>& build)
{
    const QDir builds(buildFolder());
    const QString folder = builds.filePath(name);
    if (QFileInfo(folder).isDir())
        return folder;
    QTemporaryDir staging(builds.filePath(QStringLiteral(".%1-XXXXXX").arg(name)));
    if (!staging.isValid())
        throw std::runtime_error("cannot make a folder to build a template folder in");
    build(staging.path());
    if (::testing::Test::HasFailure())
        throw std::runtime_error(
            "building the template folder " + name.toStdString() + " failed the test");
    // Another process may have put its folder in place first; both hold the same.
    if (QDir().rename(staging.path(), folder))
        staging.setAutoRemove(false);
    if (!QFileInfo(folder).isDir())
        throw std::runtime_error("cannot put the template folder " + name.toStdString());
    return folder;
}

void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    const QDir target(to);
    if (!QDir().mkpath(to))
        throw std::runtime_error("cannot make " + to.toStdString());
    QDirIterator it(
        from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // A folder's id names that folder alone: the copy is another folder.
        if (entry.fileName() == QLatin1String("FOLDER.id")
            && entry.dir().dirName() == QLatin1String(".rova6-locks"))
            continue;
        const QString path = target.filePath(source.relativeFilePath(entry.filePath()));
        const bool copied
            = entry.isDir() ? QDir().mkpath(path) : QFile::copy(entry.filePath(), path);
        if (!copied)
            throw std::runtime_error("cannot copy " + entry.filePath().toStdString());
    }
}

} // namespace rova::test
