/*
 * Runs the built estimate command-line tool as a separate process and checks its convert and dump
 * commands and its exit codes. Success gives 0, a file the tool cannot read gives 1, and an
 * unknown command gives 2. Each input is first encoded by V6Encoder into a temporary directory.
 */
#include "worktables.h"

#include "estimate_files/sampleestimate.h"
#include "estimate_files/v6encoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace rova::estimate_files::test {
namespace {

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), args);
    // A run that does not end within 60 seconds fails the test, but the function still returns
    // whatever exit code and output the process has.
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

TEST(EstimateTool, ConvertingACurrentFileReproducesIt)
{
    rova::test::TempDir dir;
    const QByteArray original = V6Encoder().encode(sampleEstimate({30, 5, 4, 5, 900, 20, 2}));
    writeBytes(dir.file("in.qi6"), original);
    const ToolRun run = runTool({"convert", dir.file("in.qi6"), dir.file("out.qi6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Converting a file that is already in the current encoding must give back exactly the same
    // bytes.
    EXPECT_EQ(readBytes(dir.file("out.qi6")), original);
}

TEST(EstimateTool, DumpsTheWorkTableRowsInSchemaOrder)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("in.qi6"), V6Encoder().encode(sampleEstimate({7, 2, 1, 1, 50, 3, 0})));
    const ToolRun run = runTool({"dump", dir.file("in.qi6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["result"].toInt(), 600);
    EXPECT_EQ(json["lines"].toArray().size(), 7);
    EXPECT_EQ(json["gridLayout"].toArray().size(), 3);
    EXPECT_EQ(json["header"].toObject()["fMisNo"].toString(), "FrmMis");
    // Key order is checked on the raw output because a parsed QJsonObject keeps its keys sorted;
    // fKouNo before fGyoNo is not alphabetical, so it shows schema order.
    EXPECT_TRUE(run.out.indexOf("\"fMisNo\"") < run.out.indexOf("\"fNengo1\""));
    EXPECT_TRUE(run.out.indexOf("\"fKouNo\"") < run.out.indexOf("\"fGyoNo\""));
}

TEST(EstimateTool, ReportsFilesItCannotRead)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("text.qi6"), "not an estimate");
    EXPECT_EQ(runTool({"dump", dir.file("text.qi6")}).exitCode, 1);
    EXPECT_EQ(runTool({"convert", dir.file("text.qi6"), dir.file("x.txt")}).exitCode, 1);
    EXPECT_EQ(runTool({"frobnicate"}).exitCode, 2);
}

} // namespace
} // namespace rova::estimate_files::test
