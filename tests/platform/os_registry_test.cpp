/*
 * Tests for Registry check that values of every kind written under a section path come back from
 * the same INI file, and that names differing only in case are one value. A name that is not a
 * regular file reads as empty and takes no write. Each test uses its own file in a TempDir and
 * looks at the stored keys through QSettings directly, so the checks cover what is on disk and not
 * only what Registry reports.
 */
#include "platform/os/registry.h"
#include "support/socketfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using rova::os::Registry;

namespace {

// Lists the keys stored directly under section as plain QSettings sees them, without Registry's
// case handling, so a test can count the spellings on disk.
QStringList storedNames(const QString& fileName, const QString& section)
{
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(section);
    return settings.childKeys();
}

} // namespace

TEST(Registry, LivesInTheUserConfigurationFolder)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(Registry::defaultFileName(), config + "/Quorvex/ROVA.ini");
    EXPECT_EQ(Registry().fileName(), Registry::defaultFileName());
}

TEST(Registry, ValuesOfEveryKindSurviveARoundTrip)
{
    rova::test::TempDir dir;
    const QString file = dir.file("ROVA.ini");
    // The explicit length 16 keeps the embedded zero bytes that would otherwise end the literal;
    // the bytes must come back identical through writeBinary and readBinary.
    const QByteArray barInfo(
        "\x01\x00\x0b\x00\xff\xff\x10\x27\x00\x00\x00\x00\x00\x00\x00\x00", 16);
    {
        Registry registry("6.0", file);
        ASSERT_TRUE(registry.writeString("SumStr", "小      計, 計"));
        ASSERT_TRUE(registry.writeInteger("Gide2Col", 3));
        ASSERT_TRUE(registry.writeBool("GyoBold", true));
        ASSERT_TRUE(registry.writeBool("AutoG", false));
        ASSERT_TRUE(registry.writeBinary("BarInfo", barInfo));
        // The nested section 6.0/Sub holds its own SumStr without touching the one in 6.0.
        ASSERT_TRUE(Registry("6.0/Sub", file).writeString("SumStr", "other"));
    }
    const Registry registry("6.0", file);
    EXPECT_EQ(registry.readString("SumStr"), "小      計, 計");
    EXPECT_EQ(registry.readInteger("Gide2Col", 0), 3);
    EXPECT_TRUE(registry.readBool("GyoBold", false));
    EXPECT_FALSE(registry.readBool("AutoG", true));
    EXPECT_EQ(registry.readBinary("BarInfo"), barInfo);
    EXPECT_EQ(Registry("6.0/Sub", file).readString("SumStr"), "other");
    EXPECT_EQ(registry.readString("AutoG"), "0") << "Booleans are stored as \"1\" and \"0\"";
}

TEST(Registry, AbsentOrUnusableValuesGiveTheFallback)
{
    rova::test::TempDir dir;
    Registry registry("6.0", dir.file("ROVA.ini"));
    // An empty string exists but is no usable number or flag, so readInteger falls back to 7 and
    // readBool to true; an absent binary reads as empty.
    ASSERT_TRUE(registry.writeString("DEdit", ""));
    EXPECT_FALSE(registry.valueExists("KakeKu"));
    EXPECT_TRUE(registry.valueExists("DEdit"));
    EXPECT_EQ(registry.readString("KakeKu", "1"), "1");
    EXPECT_EQ(registry.readInteger("DEdit", 7), 7);
    EXPECT_TRUE(registry.readBool("DEdit", true));
    EXPECT_TRUE(registry.readBinary("GyoFColor").isEmpty());
}

TEST(Registry, NamesDifferingInCaseAreOneValue)
{
    rova::test::TempDir dir;
    const QString file = dir.file("ROVA.ini");
    Registry registry("6.0", file);
    ASSERT_TRUE(registry.writeString("KakeKu", "2"));
    EXPECT_EQ(registry.readString("Kakeku"), "2");

    ASSERT_TRUE(registry.writeString("Kakeku", "3"));
    // Writing under another case updates the existing key, which keeps its first spelling.
    EXPECT_EQ(storedNames(file, "6.0"), QStringList{"KakeKu"});
    EXPECT_EQ(Registry("6.0", file).readInteger("KAKEKU", 0), 3);

    ASSERT_TRUE(registry.deleteValue("kakeku"));
    EXPECT_FALSE(registry.valueExists("KakeKu"));
}

TEST(Registry, SecondSpellingLeftByHandIsMergedOnWrite)
{
    rova::test::TempDir dir;
    const QString file = dir.file("ROVA.ini");
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // Two spellings written by hand, which QSettings keeps as separate keys.
        text.write("[6.0]\nKakeKu=2\nKakeku=4\n");
    }
    Registry registry("6.0", file);
    // After this write one key remains and holds the new value.
    ASSERT_TRUE(registry.writeString("KAKEKU", "5"));
    EXPECT_EQ(storedNames(file, "6.0").size(), 1);
    EXPECT_EQ(registry.readString("kakeku"), "5");
}

// The registry's file is read only when it is a file: a pipe under its name made every read
// wait for a writer for ever, and a folder or a socket is no file either (a socket stands for a
// device: a write a fault let through would replace the device). Values then read as absent,
// writes fail and the name keeps what it was.
TEST(Registry, ANameThatIsNoFileReadsAsEmptyAndTakesNoWrite)
{
    rova::test::TempDir dir;
    const QString pipe = dir.file("ROVA.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socket = dir.file("socket.ini");
    const rova::test::SocketFile bound(socket);
    // Each name is used on its own thread, so a read that blocks opening the pipe shows up as a
    // timeout instead of hanging the test.
    for (const QString& file : {pipe, dir.path(), socket}) {
        std::future<std::pair<QString, bool>> use = std::async(std::launch::async, [&] {
            Registry registry("6.0", file);
            const QString read = registry.readString("Kakeku", "none");
            return std::pair(read, registry.writeString("Kakeku", "1"));
        });
        // After 20 seconds the test records a failure and opens the pipe for writing without
        // blocking, which releases a reader stuck in open so get() can return.
        if (use.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << file.toStdString() << ": still waiting on the pipe";
            ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
        }
        const auto [read, written] = use.get();
        EXPECT_EQ(read, "none") << file.toStdString();
        EXPECT_FALSE(written) << file.toStdString();
    }
    // The folder is the TempDir itself; only the pipe and the socket are checked to be no regular
    // file.
    for (const QString& file : {pipe, socket}) {
        struct stat info { };
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << file.toStdString() << " stays";
    }
}
