/*
 * Tests for IniFile fix where the settings file is found and how it is read and rewritten. They
 * cover the location rule and its environment override, lenient reading of keys and values, and
 * folder values with one trailing delimiter. They also cover edits that keep the rest of the file
 * as written, and refused writes. Each case works in its own TempDir, seeds the bytes with
 * writeFile and compares the result byte for byte with readFile, so layout, case and line endings
 * are checked too.
 */
#include "platform/os/inifile.h"
#include "support/filebytes.h"
#include "support/socketfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using rova::os::IniFile;

using rova::test::readFile;
using rova::test::writeFile;

namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value and whether the variable existed are captured in the initialiser list, before
    // qputenv overwrites it, so the destructor can tell a variable set to an empty value from one
    // that was absent.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , wasSet_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // A variable that was absent before is removed again rather than left set to an empty
        // value.
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

} // namespace

// Fixes the precedence of resolveLocation. An override path wins even when a file lies beside the
// program. Without one, an existing rova6.ini beside the program file bin/rova6 is taken. Failing
// both, rova6/rova6.ini under the configuration folder is returned even though no file exists
// there.
TEST(IniFile, LocationRule)
{
    struct Case {
        const char* what;
        bool overrideSet;
        bool besideProgramExists;
        const char* expected; // relative to the temporary folder
    };
    const Case cases[] = {
        {"override wins", true, true, "elsewhere/test.ini"},
        {"file beside the program", false, true, "bin/rova6.ini"},
        {"user configuration folder", false, false, "config/rova6/rova6.ini"},
    };
    for (const Case& c : cases) {
        rova::test::TempDir dir;
        // bin exists in every case, so the cases differ only in whether bin/rova6.ini is present.
        QDir(dir.path()).mkpath("bin");
        if (c.besideProgramExists)
            writeFile(dir.file("bin/rova6.ini"), "[Path]\n");
        // No override is passed as an empty QString.
        const QString overridePath = c.overrideSet ? dir.file("elsewhere/test.ini") : QString();
        EXPECT_EQ(IniFile::resolveLocation(overridePath, dir.file("bin/rova6"), dir.file("config")),
            dir.file(c.expected))
            << c.what;
    }
}

TEST(IniFile, EnvironmentVariableNamesTheFile)
{
    rova::test::TempDir dir;
    // location() and a default-constructed IniFile must both take the path from the variable named
    // by overrideVariable.
    const ScopedEnvironment environment(IniFile::overrideVariable, dir.file("x.ini").toUtf8());
    EXPECT_EQ(IniFile::location(), dir.file("x.ini"));
    EXPECT_EQ(IniFile().fileName(), dir.file("x.ini"));
}

TEST(IniFile, ReadsValuesAsPeopleWriteThem)
{
    struct Case {
        QByteArray line;
        QString expected;
    };
    // Surrounding blanks and a lower-case key are accepted, double quotes are removed while inner
    // spaces stay, and an empty value reads as empty rather than as the fallback. A semicolon line
    // gives the fallback. Commas, later '=' signs and non-ASCII text stay in the value, so only
    // the first '=' splits.
    const Case cases[] = {
        {"AliasIni=/data/work/", "/data/work/"},
        {"  aliasini = /data/work/  ", "/data/work/"},
        {"AliasIni=\"/data/my work/\"", "/data/my work/"},
        {"AliasIni=", ""},
        {"; AliasIni=/commented/", "absent"},
        {"AliasIni=/data/ä,b=c/", "/data/ä,b=c/"},
    };
    for (const Case& c : cases) {
        rova::test::TempDir dir;
        // The same key under the earlier [Other] section must not be taken, the section is spelled
        // in lower case, and lines end in CR LF. Every case therefore also checks section matching
        // without regard to case and the dropping of CR.
        writeFile(dir.file("r.ini"), "[Other]\nAliasIni=/wrong/\r\n[path]\r\n" + c.line + "\r\n");
        EXPECT_EQ(IniFile(dir.file("r.ini")).readString("Path", "AliasIni", "absent"), c.expected)
            << c.line.constData();
    }
}

TEST(IniFile, FolderValuesGetOneTrailingDelimiterAndEmptyStaysEmpty)
{
    struct Case {
        QByteArray stored;
        QString read;
    };
    // A missing delimiter is added and an existing one is not doubled. An empty value and an
    // absent key both read as empty, never as a lone delimiter.
    const Case cases[] = {
        {"AliasTbl=/data/masters\n", "/data/masters/"},
        {"AliasTbl=/data/masters/\n", "/data/masters/"}, {"AliasTbl=\n", ""}, {"", ""}, // absent
    };
    for (const Case& c : cases) {
        rova::test::TempDir dir;
        writeFile(dir.file("f.ini"), "[Path]\n" + c.stored);
        EXPECT_EQ(IniFile(dir.file("f.ini")).readFolder("Path", "AliasTbl"), c.read)
            << c.stored.constData();
    }
}

TEST(IniFile, WritesFoldersWithTrailingDelimiter)
{
    rova::test::TempDir dir;
    // Neither sub nor new.ini exists yet; the first write has to create both.
    IniFile ini(dir.file("sub/new.ini"));
    ASSERT_TRUE(ini.writeFolder("Path", "AliasIni", "/data/work"))
        << ini.errorString().toStdString();
    ASSERT_TRUE(ini.writeFolder("Path", "DatDir", "/data/estimates/"));
    ASSERT_TRUE(ini.writeFolder("Path", "HbkDir", ""));
    // An empty folder is written empty, and keys follow in write order under a single [Path]
    // header.
    EXPECT_EQ(readFile(dir.file("sub/new.ini")),
        "[Path]\nAliasIni=/data/work/\nDatDir=/data/estimates/\nHbkDir=\n");
}

TEST(IniFile, LegacyKeyIsDeletedAndTheRestOfTheFileKept)
{
    rova::test::TempDir dir;
    // The leading comment, the blank line and the later section must all come through the delete
    // unchanged.
    writeFile(dir.file("d.ini"),
        "; installation of the office\n[Path]\nAliasIni=/w/\nAliasHin=/old/items/\n"
        "AliasTbl=/m/\n\n[Other]\nx=1\n");
    IniFile ini(dir.file("d.ini"));
    EXPECT_EQ(ini.readFolder("Path", "AliasHin"), "/old/items/");

    ASSERT_TRUE(ini.deleteKey("Path", "AliasHin"));
    EXPECT_FALSE(ini.valueExists("Path", "AliasHin"));
    EXPECT_EQ(readFile(dir.file("d.ini")),
        "; installation of the office\n[Path]\nAliasIni=/w/\nAliasTbl=/m/\n\n[Other]\nx=1\n");
    // deleteKey returns true for a key that is already gone.
    EXPECT_TRUE(ini.deleteKey("Path", "AliasHin")) << "deleting an absent key is no error";
}

TEST(IniFile, WritesKeepSpellingAndPlaceNewKeysInTheirSection)
{
    rova::test::TempDir dir;
    // Section and key are in lower case here. The rewrite must reuse that spelling instead of
    // adding a second key, and must put RepDir at the end of [path] before its blank line. A
    // section not yet present is appended after a blank line.
    writeFile(dir.file("w.ini"), "[path]\naliasini=/a/\n\n[Other]\nx=1\n");
    IniFile ini(dir.file("w.ini"));
    ASSERT_TRUE(ini.writeString("Path", "AliasIni", "/b/"));
    ASSERT_TRUE(ini.writeString("Path", "RepDir", "/r/"));
    ASSERT_TRUE(ini.writeInteger("New", "Count", 12));
    EXPECT_EQ(readFile(dir.file("w.ini")),
        "[path]\naliasini=/b/\nRepDir=/r/\n\n[Other]\nx=1\n\n[New]\nCount=12\n");
    EXPECT_EQ(ini.readInteger("New", "Count", -1), 12);
    // An absent key gives the fallback.
    EXPECT_EQ(ini.readInteger("Other", "missing", -1), -1);
}

TEST(IniFile, RefusesWhatWouldCorruptTheFile)
{
    rova::test::TempDir dir;
    writeFile(dir.file("c.ini"), "[Path]\nAliasIni=/a/\n");
    IniFile ini(dir.file("c.ini"));
    // A newline in a value could slip in a section and key, and a '=' in a key or ']' in a section
    // name would be misread on the next load. Each is refused with an error text, and the file
    // stays byte for byte as it was.
    EXPECT_FALSE(ini.writeString("Path", "AliasIni", "/a/\n[Path]\nAliasTbl=/evil/"));
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_FALSE(ini.writeString("Path", "Alias=Ini", "/b/"));
    EXPECT_FALSE(ini.writeString("Pa]th", "AliasIni", "/b/"));
    EXPECT_EQ(readFile(dir.file("c.ini")), "[Path]\nAliasIni=/a/\n");
}

TEST(IniFile, UnwritableFileIsReported)
{
    rova::test::TempDir dir;
    // A plain file stands where the folder should be, so the path cannot be created and the write
    // has to fail with a reason.
    writeFile(dir.file("plain"), "not a folder");
    IniFile ini(dir.file("plain/rova6.ini"));
    EXPECT_FALSE(ini.writeString("Path", "AliasIni", "/a/"));
    EXPECT_FALSE(ini.errorString().isEmpty());
}

// A name that is no file to read (a folder, a socket standing for a device) or a file larger
// than any settings file reads as empty, and every write is refused with the cause: the file is
// never replaced by what a write would leave of it.
TEST(IniFile, ANameThatIsNoSettingsFileReadsAsEmptyAndTakesNoWrite)
{
    rova::test::TempDir dir;
    const QString socket = dir.file("socket.ini");
    const rova::test::SocketFile bound(socket);
    const QString large = dir.file("large.ini");
    writeFile(large, "[Path]\nAliasIni=/a/\n");
    // Grows the file to 17825792 bytes, above the 16777216-byte bound the expected message names.
    ASSERT_TRUE(QFile(large).resize(17 * 1024 * 1024));
    // Each cause is the exact text errorString must carry after the file name and ": ".
    const struct {
        QString file;
        const char* cause;
    } cases[] = {{socket, "ﾌｧｲﾙではありません"}, {dir.path(), "ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"},
        {large, "ﾌｧｲﾙが大きすぎます: 17825792 ﾊﾞｲﾄあります (設定ﾌｧｲﾙは 16777216 ﾊﾞｲﾄまで)"}};
    for (const auto& c : cases) {
        IniFile ini(c.file);
        EXPECT_EQ(ini.readString("Path", "AliasIni", "none"), "none");
        EXPECT_FALSE(ini.valueExists("Path", "AliasIni"));
        EXPECT_FALSE(ini.writeString("Path", "AliasIni", "/b/"));
        EXPECT_EQ(ini.errorString(), c.file + ": " + QString::fromUtf8(c.cause));
        // deleteKey fails here, unlike for an absent key in a readable file.
        EXPECT_FALSE(ini.deleteKey("Path", "AliasIni"));
    }
    struct stat info { };
    // lstat inspects the name itself, so it shows the socket was not replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode)) << "the socket stays";
    EXPECT_EQ(QFileInfo(large).size(), 17 * 1024 * 1024) << "the large file stays";
}
