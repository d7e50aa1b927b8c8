#include "model/schema/fieldnames.h"
#include "support/worktables.h"

#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace rova::formats::test {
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
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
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
