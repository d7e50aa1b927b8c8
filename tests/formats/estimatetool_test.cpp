#include "model/schema/fieldnames.h"
#include "support/readonlypath.h"
#include "support/worktables.h"

#include "formats/estimatefileformats.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList& args, const QString& tempFolder = {})
{
    QProcess tool;
    if (!tempFolder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", tempFolder);
        tool.setProcessEnvironment(environment);
    }
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), args);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

/// The tool's temporary installations in `folder`.
QStringList installationsIn(const QString& folder)
{
    return QDir(folder).entryList({"estimate-tool-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(EstimateTool, ConvertingACurrentFileReproducesIt)
{
    rova::test::TempDir dir;
    const QByteArray original
        = GenerationEncoder(v6::generation6()).encode(sampleEstimate({30, 5, 4, 5, 900, 20, 2}));
    writeBytes(dir.file("in.qi6"), original);
    const ToolRun run = runTool({"convert", dir.file("in.qi6"), dir.file("out.qi6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readBytes(dir.file("out.qi6")), original);
}

TEST(EstimateTool, ConvertingGenerations5And4ToThemselvesReproducesThem)
{
    rova::test::TempDir dir;
    // Generation 4 files the tool reproduces carry no detail grid (it belongs to a window).
    const EstimateContent content = sampleEstimate({30, 5, 4, 5, 900, 20, 2});
    for (const char* extension : {".qi5", ".qi4", ".QI5"}) {
        const QString in = dir.file(QStringLiteral("in") + extension);
        const QString out = dir.file(QStringLiteral("out") + extension);
        const QByteArray original = GenerationEncoder(*readLayoutFor(in)).encode(content);
        writeBytes(in, original);
        const ToolRun run = runTool({"convert", in, out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(readBytes(out), original) << extension;
    }
}

TEST(EstimateTool, DumpsAndConvertsEveryGeneration)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("a.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({9, 2, 1, 1, 50, 3, 1})));
    struct Step {
        const char* from;
        const char* to;
        int result;
    };
    const Step steps[] = {
        {"a.qi6", "b.qi5", 500},
        {"b.qi5", "c.qi4", 400},
        {"c.qi4", "d.qi3", 300},
        {"d.qi3", "e.rov", 300},
        {"e.rov", "f.qi6", 600},
    };
    for (const Step& step : steps) {
        const ToolRun convert = runTool({"convert", dir.file(step.from), dir.file(step.to)});
        ASSERT_EQ(convert.exitCode, 0) << step.to << convert.err.toStdString();
        const ToolRun dump = runTool({"dump", dir.file(step.to)});
        ASSERT_EQ(dump.exitCode, 0) << step.to << dump.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
        EXPECT_EQ(json["result"].toInt(), step.result) << step.to;
        EXPECT_EQ(json["workItems"].toArray().size(), 2) << step.to;
    }
    writeBytes(dir.file("dos.qv4"), QByteArray(3 * 256, '\0'));
    const ToolRun dos = runTool({"dump", dir.file("dos.qv4")});
    ASSERT_EQ(dos.exitCode, 0) << dos.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(dos.out).object()["result"].toInt(), 0);
    EXPECT_EQ(runTool({"convert", dir.file("dos.qv4"), dir.file("dos2.qv4")}).exitCode, 1);
}

TEST(EstimateTool, DumpsTheWorkTableRowsInSchemaOrder)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("in.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({7, 2, 1, 1, 50, 3, 0})));
    const ToolRun run = runTool({"dump", dir.file("in.qi6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["result"].toInt(), 600);
    EXPECT_EQ(json["lines"].toArray().size(), 7);
    EXPECT_EQ(json["gridLayout"].toArray().size(), 3);
    EXPECT_EQ(json["header"].toObject()[fld::fMisNo].toString(), "FrmMis");
    EXPECT_TRUE(run.out.indexOf("\"fMisNo\"") < run.out.indexOf("\"fNengo1\""));
    EXPECT_TRUE(run.out.indexOf("\"fKouNo\"") < run.out.indexOf("\"fGyoNo\""));
}

// An interrupted run removes its temporary installation; one a killed run left is removed by
// the next run, while one of a running process stays.
TEST(EstimateTool, LeavesNoTemporaryInstallationBehind)
{
    rova::test::TempDir dir;
    QDir(dir.path()).mkdir("tmp");
    const QString temp = dir.file("tmp");
    writeBytes(dir.file("large.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({20000, 50, 0, 0, 0, 0, 0})));
    for (const char* signal : {"TERM", "INT"}) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temp);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {"convert", dir.file("large.qi6"), dir.file("out.qi5")});
        ASSERT_TRUE(tool.waitForStarted());
        for (int i = 0; i < 5000 && installationsIn(temp).isEmpty(); ++i)
            QThread::msleep(1);
        QProcess::execute(
            "kill", {QStringLiteral("-") + signal, QString::number(tool.processId())});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(installationsIn(temp), QStringList()) << signal;
    }

    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString stale = QStringLiteral("estimate-tool-%1-abcdef").arg(gonePid);
    const QString running
        = QStringLiteral("estimate-tool-%1-abcdef").arg(QCoreApplication::applicationPid());
    for (const QString& name : {stale, running})
        ASSERT_TRUE(QDir(temp).mkpath(name + "/reports"));
    EXPECT_EQ(runTool({"convert", dir.file("large.qi6"), dir.file("out.qi4")}, temp).exitCode, 0);
    EXPECT_EQ(installationsIn(temp), QStringList{running});
}

TEST(EstimateTool, SaysWhichFolderFailedAndWhy)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("in.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({3, 1, 0, 0, 0, 0, 0})));
    const ToolRun run = runTool({"dump", dir.file("in.qi6")}, dir.file("missing"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(dir.file("missing").toUtf8())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("見つかりません").toUtf8())) << run.err.toStdString();

    ASSERT_TRUE(QDir(dir.path()).mkdir("readonly"));
    const rova::test::ReadOnlyPath readOnly(dir.file("readonly"));
    if (readOnly.writable())
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    const ToolRun refused = runTool({"dump", dir.file("in.qi6")}, dir.file("readonly"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(dir.file("readonly").toUtf8())) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("アクセスが許可されていません").toUtf8()))
        << refused.err.toStdString();
}

// The embedded report files follow the extraction's rule: a bad name skips that report with a
// warning naming it, the rest of the file converts.
TEST(EstimateTool, ABadReportNameSkipsThatReportOnly)
{
    rova::test::TempDir dir;
    EstimateContent content = sampleEstimate({3, 1, 0, 0, 0, 0, 3});
    content.reports[0].name = QStringLiteral(".");
    content.reports[1].name = QStringLiteral("bad\x1Fname.rp5");
    writeBytes(dir.file("in.qi6"), GenerationEncoder(v6::generation6()).encode(content));
    const ToolRun run = runTool({"convert", dir.file("in.qi6"), dir.file("out.qi6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("\".\"")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("bad\\x1fname.rp5")) << run.err.toStdString();
    EstimateContent back;
    GenerationDecoder(v6::generation6()).decode(readBytes(dir.file("out.qi6")), back);
    ASSERT_EQ(back.reports.size(), 1u);
    EXPECT_EQ(back.reports[0], content.reports[2]);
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
} // namespace rova::formats::test
