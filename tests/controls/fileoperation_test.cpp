/*
 * Tests FileOperation in two ways: a subclass that captures the buffers Execute receives, and real
 * copy, rename and delete calls in a temporary folder. Source and target lists are packed into
 * NUL-separated buffers when an operation runs.
 */
#include "controls/fileoperation.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QFile>

namespace rova::controls {
namespace {

/// Records the buffers instead of running the shell.
class RecordingOperation : public FileOperation {
public:
    // Returns 0 for every call, so each operation reads as a success.
    int Execute(Operation operation, const QString& from, const QString& to) override
    {
        calls.push_back({operation, from, to});
        return 0;
    }
    struct Call {
        Operation operation;
        QString from;
        QString to;
    };
    std::vector<Call> calls;
};

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FileOperation, DefaultsAndBuffersAsTheShellTakesThem)
{
    RecordingOperation op;
    EXPECT_EQ(op.options().toInt(), 192);
    // The test expects fofWantMappingHandle to leave the shell flags at 192.
    EXPECT_EQ(FileOperation::ShellFlags(op.options() | fofWantMappingHandle), 192);
    op.setSources(QStringList{"/w/a.db", "/w/b.db"});
    op.Delete();
    op.setTargets(QStringList{"/x"});
    op.Copy();
    op.Rename();
    ASSERT_EQ(op.calls.size(), 3u);
    EXPECT_EQ(op.calls[0].operation, FileOperation::Operation::Delete);
    // Each path is followed by a NUL and the list by one more: 7 + 1 + 7 + 1 + 1 = 17 characters.
    EXPECT_EQ(op.calls[0].from, QString::fromUtf8("/w/a.db\0/w/b.db\0\0", 17));
    // An empty target list gives a buffer of a single NUL.
    EXPECT_EQ(op.calls[0].to, QString(QChar(0)));
    EXPECT_EQ(op.calls[1].operation, FileOperation::Operation::Copy);
    EXPECT_EQ(op.calls[1].to, QString::fromUtf8("/x\0\0", 4));
    EXPECT_EQ(op.calls[2].operation, FileOperation::Operation::Rename);
    EXPECT_EQ(op.sources().size(), 2) << "the lists stay after the call";
}

TEST(FileOperation, ReportsAFailedFileNotOnlyACancel)
{
    test::TempDir dir;
    touch(dir.file("A.DB"));
    touch(dir.file("B.DB"));
    FileOperation op;
    op.setOptions(fofNoConfirmation | fofNoErrorUI);
    // A wildcard source copies the matching files into the target folder.
    op.setSources(QStringList{dir.file("*.DB")});
    op.setTargets(QStringList{dir.file("copy")});
    EXPECT_EQ(op.Copy(), 0);
    EXPECT_TRUE(QFile::exists(dir.file("copy/B.DB")));

    op.setSources(QStringList{dir.file("A.DB")});
    op.setTargets(QStringList{dir.file("B.DB")});
    EXPECT_NE(op.Rename(), 0) << "the target exists";

    op.setSources(QStringList{dir.file("A.DB"), dir.file("missing.DB")});
    // A missing file makes the call fail, yet the existing one is still removed.
    EXPECT_NE(op.Delete(), 0);
    EXPECT_FALSE(QFile::exists(dir.file("A.DB")));

    test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    // With the options cleared the error UI is on, so the failure comes as one message naming the
    // file.
    op.setOptions({});
    op.setSources(QStringList{dir.file("missing.DB")});
    EXPECT_NE(op.Delete(), 0);
    EXPECT_TRUE(ui.onlyMessage().contains("missing.DB"));
}

} // namespace
} // namespace rova::controls
