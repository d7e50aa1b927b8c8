/*
 * Exercises the Shell file operations against a fresh temporary folder that the ShellFolder
 * fixture fills before each test. The operations covered are pattern expansion, removal, moving to
 * the trash, copying, renaming and opening through a replaceable handler. Each operation returns
 * one FileResult per file, in argument order, with an outcome, an error text and, where a file
 * landed somewhere, a target path. The trash tests point XDG_DATA_HOME, and in one case the
 * working directory, at the temporary folder. They restore those settings straight after the call,
 * before any assertion can end the test early.
 */
#include "platform/os/shell.h"
#include "support/filebytes.h"
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using rova::os::FileResult;
using rova::os::FileResults;
using rova::os::Shell;

using rova::test::readFile;
using rova::test::writeFile;

namespace {

/// Removes a file this test put in the trash, with its trash information.
void emptyTrashOf(const QString& trashed)
{
    const QFileInfo file(trashed);
    QFile::remove(trashed);
    // In the trash, files/ and info/ are sibling folders and each info file is the trashed name
    // plus .trashinfo, so the info path is reached from the trashed file's folder via "../info/".
    QFile::remove(file.dir().filePath("../info/" + file.fileName() + ".trashinfo"));
}

/// A folder with backup copies, other files and a folder whose name matches too.
class ShellFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each file holds its own name as content, so a later readFile shows which file ended up
        // where. The set has two prefixed .qi6 names differing only in case, a prefixed .qi5, an
        // unprefixed .qi6, a name without a dot and a .txt.
        for (const char* name : {"~=a.qi6", "~=B.QI6", "~=c.qi5", "x.qi6", "README", "h.txt"})
            writeFile(dir.file(name), name);
        // A folder whose name fits "~=*.qi6", so the tests can show that patterns and removal pass
        // folders by.
        QDir(dir.path()).mkdir("~=folder.qi6");
    }
    // Strips paths to bare file names, keeping their order.
    QStringList names(const QStringList& paths) const
    {
        QStringList result;
        for (const QString& path : paths)
            result << QFileInfo(path).fileName();
        return result;
    }
    // Lists the source file names of the results in result order, so a test can check both which
    // files were handled and in what order.
    QStringList sources(const FileResults& results) const
    {
        QStringList paths;
        for (const FileResult& result : results)
            paths << result.source;
        return names(paths);
    }

    // Created anew for each test, so every test starts from the same six files and one folder.
    rova::test::TempDir dir;
};

} // namespace

TEST_F(ShellFolder, PatternsMatchFileNamesIgnoringCase)
{
    struct Case {
        const char* pattern;
        QStringList expected;
    };
    const Case cases[] = {
        {"~=*.qi6", {"~=a.qi6", "~=B.QI6"}}, {"~=?.QI*", {"~=a.qi6", "~=B.QI6", "~=c.qi5"}},
        {"*.*", {"README", "h.txt", "x.qi6", "~=B.QI6", "~=a.qi6", "~=c.qi5"}}, {"h*.*", {"h.txt"}},
        {"r*.*", {"README"}}, {"*.dat", {}},
        {"missing.qi6", {"missing.qi6"}}, // a plain path stands for itself
    };
    for (const Case& c : cases) {
        QStringList found = names(Shell::expand(dir.file(c.pattern)));
        QStringList expected = c.expected;
        // Both lists are sorted the same way because the order expand returns is not what these
        // cases check.
        found.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(found, expected) << c.pattern;
    }
}

TEST_F(ShellFolder, RemoveByPatternReportsEveryFile)
{
    // The pattern yields the two .qi6 backups first, then the plain missing path gives a third
    // result, so results follow the argument order.
    const FileResults results = Shell::remove({dir.file("~=*.qi6"), dir.file("gone.dat")});
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(results[1].succeeded());
    EXPECT_EQ(results[2].outcome, FileResult::Failed) << "a missing plain path is a failure";
    EXPECT_FALSE(results[2].error.isEmpty());
    // allSucceeded is false as soon as any single result failed, even though two of the three
    // files were removed.
    EXPECT_FALSE(rova::os::allSucceeded(results));
    EXPECT_FALSE(QFileInfo::exists(dir.file("~=a.qi6")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("~=c.qi5")));
    // The folder matching the pattern survives, and so does the .qi5 backup that the pattern does
    // not cover.
    EXPECT_TRUE(QFileInfo(dir.file("~=folder.qi6")).isDir());
}

TEST_F(ShellFolder, MoveToTrashTakesTheFileAway)
{
    const FileResults results = Shell::moveToTrash({dir.file("x.qi6"), dir.file("gone.qi6")});
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0].succeeded()) << results[0].error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.qi6")));
    EXPECT_EQ(results[1].outcome, FileResult::Failed);
    // The trashed copy is only read and cleaned up when the move really happened, so a failure
    // shows up through the expectation above rather than through a read of an empty target.
    if (results[0].outcome == FileResult::Done) {
        EXPECT_EQ(readFile(results[0].target), "x.qi6") << "the trash holds the file";
        emptyTrashOf(results[0].target);
    }
}

// Where no trash can be had (the home trash's place holds a file), a file is never deleted
// for good: it stays where it is and the result says why.
TEST_F(ShellFolder, AFileNoTrashTakesStaysWhereItIs)
{
    const QString data = dir.file("data");
    ASSERT_TRUE(QDir().mkpath(data));
    // A plain file named Trash sits where the trash folder would have to be made, so no trash can
    // be created under this data folder.
    writeFile(data + "/Trash", "a file, no folder");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const FileResults results = Shell::moveToTrash({dir.file("x.qi6")});
    // The variable is put back before any ASSERT, because a failing ASSERT returns at once and
    // would leave it pointing at the temporary folder for later tests.
    qputenv("XDG_DATA_HOME", savedData);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].outcome, FileResult::Failed);
    EXPECT_FALSE(results[0].error.isEmpty());
    EXPECT_FALSE(rova::os::allSucceeded(results));
    EXPECT_EQ(readFile(dir.file("x.qi6")), "x.qi6");
}

// A test puts what it trashes below the test program's own home, never in the user's trash
// or beside the working directory (where a trash lands when HOME is not set).
TEST_F(ShellFolder, TheTrashOfATestLiesBelowTheProgramsOwnHome)
{
    // Canonical paths are compared so that a symlinked home or temporary folder does not make
    // equal places look different.
    const QString home = QDir(rova::test::programHome()).canonicalPath();
    EXPECT_EQ(QDir::home().canonicalPath(), home);
    const FileResults results = Shell::moveToTrash({dir.file("x.qi6")});
    ASSERT_EQ(results.size(), 1);
    ASSERT_EQ(results[0].outcome, FileResult::Done) << results[0].error.toStdString();
    // The trailing slash keeps a sibling folder whose name merely begins with the home path from
    // passing.
    EXPECT_TRUE(QFileInfo(results[0].target).canonicalFilePath().startsWith(home + u'/'))
        << results[0].target.toStdString();
}

// Where the user has no data folder yet, the trash is made where the desktop keeps it, and
// nothing is written beside the working directory; a second file of
// the same name gets a name of its own there, and each records where it came from.
TEST_F(ShellFolder, AMissingTrashIsMadeInTheUsersDataFolder)
{
    // None of these folders exist yet; moveToTrash has to create the whole chain.
    const QString data = dir.file("home/.local/share");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QString savedCurrent = QDir::currentPath();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    // With the working directory set to the test folder, any files/ or info/ folder made relative
    // to it would appear there and be caught by the last two checks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const FileResults first = Shell::moveToTrash({dir.file("x.qi6")});
    // A new file of the same name with other content forces a name clash inside the trash.
    writeFile(dir.file("x.qi6"), "again");
    const FileResults second = Shell::moveToTrash({dir.file("x.qi6")});
    QDir::setCurrent(savedCurrent);
    qputenv("XDG_DATA_HOME", savedData);

    const QString trash = data + "/Trash";
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first[0].target, trash + "/files/x.qi6");
    // The second copy gets a counter inserted before the suffix, so x.qi6 becomes x.2.qi6 rather
    // than x.qi6.2.
    EXPECT_EQ(second[0].target, trash + "/files/x.2.qi6");
    EXPECT_EQ(readFile(second[0].target), "again");
    for (const char* name : {"x.qi6", "x.2.qi6"}) {
        const QByteArray info = readFile(trash + "/info/" + name + ".trashinfo");
        // Both info files must begin with the header, the original absolute path in file-name
        // encoding, and then a deletion date whose value is not checked.
        EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(dir.file("x.qi6")) + "\nDeletionDate="))
            << info.toStdString();
    }
    // In Qt's permission flags 0x0077 covers every group and other bit, so the created trash
    // folder must be reachable by its owner alone.
    EXPECT_EQ(QFile::permissions(trash) & 0x0077, 0) << "the user's own";
    EXPECT_FALSE(QFileInfo::exists(dir.file("files")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("info")));
}

TEST_F(ShellFolder, CopyMakesTheTargetFolderAndReplacesOlderCopies)
{
    const QString target = dir.file("backup/items");
    QDir().mkpath(target);
    // An older h.txt already in the target must be overwritten by the copy.
    writeFile(target + "/h.txt", "older");

    const FileResults results = Shell::copy({dir.file("h*.*"), dir.file("~=a.qi6")}, target);
    // "h*.*" expands to h.txt alone, and its result comes before that of the explicitly named
    // backup.
    EXPECT_EQ(sources(results), (QStringList{"h.txt", "~=a.qi6"}));
    EXPECT_TRUE(rova::os::allSucceeded(results));
    EXPECT_EQ(readFile(target + "/h.txt"), "h.txt");
    EXPECT_EQ(readFile(target + "/~=a.qi6"), "~=a.qi6");
    // Only the two copied files may be left, so a replace that wrote through a temporary file must
    // have removed or renamed it.
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST_F(ShellFolder, CopyFailuresAreReportedPerFile)
{
    // README is a file, so README/sub can never be made into a folder, and each of the two
    // expanded backups must fail on its own.
    const FileResults toBadFolder = Shell::copy({dir.file("~=*.qi6")}, dir.file("README/sub"));
    ASSERT_EQ(toBadFolder.size(), 2);
    EXPECT_FALSE(toBadFolder[0].succeeded());
    EXPECT_FALSE(toBadFolder[1].succeeded());

    const FileResults missing = Shell::copy({dir.file("gone.qi6")}, dir.file("out"));
    ASSERT_EQ(missing.size(), 1);
    EXPECT_FALSE(missing[0].succeeded());
    // A copy of a missing source must not leave an empty file in the target folder.
    EXPECT_FALSE(QFileInfo::exists(dir.file("out/gone.qi6")));
}

TEST_F(ShellFolder, RenameNeverOverwrites)
{
    struct Case {
        const char* from;
        const char* to;
        bool succeeds;
    };
    const Case cases[] = {
        {"x.qi6", "~=変更前_x.qi6", true}, {"h.txt", "README", false}, // target exists
        {"README", "no/such/folder/R", false}, // target folder missing
        {"gone.qi6", "gone2.qi6", false}, // source missing
    };
    for (const Case& c : cases) {
        // The target's content is captured first, so a failed rename can be shown to leave it
        // exactly as it was.
        const QByteArray before = readFile(dir.file(c.to));
        const FileResult result = Shell::rename(dir.file(c.from), dir.file(c.to));
        EXPECT_EQ(result.succeeded(), c.succeeds) << c.from << " -> " << c.to;
        // A non-empty error goes together with every failure, and an empty one with every success.
        EXPECT_EQ(result.error.isEmpty(), c.succeeds) << c.from;
        if (!c.succeeds) {
            EXPECT_EQ(readFile(dir.file(c.to)), before) << c.to;
        }
    }
    EXPECT_EQ(readFile(dir.file("~=変更前_x.qi6")), "x.qi6");
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.qi6")));
}

TEST(Shell, OpeningGoesThroughTheInjectedHandler)
{
    QList<QUrl> opened;
    // setOpenHandler hands back the handler it replaces; the test installs a recorder that accepts
    // every URL and puts the old handler back before checking.
    const auto previous = Shell::setOpenHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // A local path with a space is passed on as a file URL, as the check on the first recorded URL
    // shows.
    EXPECT_TRUE(Shell::openDocument("/data/rova/rejected lines.txt"));
    EXPECT_TRUE(Shell::openUrl(QUrl("mailto:office@example.com?subject=見積")));
    // An empty URL is refused without reaching the handler, which is why only two URLs are
    // recorded.
    EXPECT_FALSE(Shell::openUrl(QUrl()));
    Shell::setOpenHandler(previous);

    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile("/data/rova/rejected lines.txt"));
    EXPECT_EQ(opened[1].scheme(), "mailto");
}
