#include "model/schema/fieldnames.h"
#include "support/childtest.h"
#include "support/filebytes.h"
#include "support/readonlypath.h"
#include "support/steppedprocess.h"
#include "support/waitbound.h"
#include "support/worktables.h"

#include "formats/demoestimate.h"
#include "formats/estimatefileformats.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "platform/text/fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace rova::formats::test {
namespace {

using namespace Qt::StringLiterals;

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
    QByteArray log; ///< the log file asked for with --log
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
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError(), {}};
}

/// The per-user folder below the temporary folder `temp`.
QString userFolderIn(const QString& temp)
{
    return QDir(temp).filePath(QStringLiteral("rova6-%1").arg(getuid()));
}

/// The tool's temporary installations below the temporary folder `temp`.
QStringList installationsIn(const QString& temp)
{
    return QDir(userFolderIn(temp))
        .entryList({"estimate-tool-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

/// Starts the tool converting a large file with `temp` as its temporary folder and waits until
/// its installation exists; false when the tool ended before.
bool startConverting(QProcess& tool, const rova::test::TempDir& dir, const QString& temp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {"convert", dir.file("large.qi6"), dir.file("out.qi5")});
    return rova::test::waitForChildSign({&tool}, [&] { return !installationsIn(temp).isEmpty(); });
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

// ".rov" and ".qia" written in lower case are the two oldest programs' files, without the
// own-company and supplier codes and the memo; any other spelling is generation 3 and keeps them.
TEST(EstimateTool, OnlyLowerCaseOldestExtensionsLoseTheNewerFields)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("a.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({6, 2, 0, 0, 50, 3, 0})));
    const struct {
        const char* name;
        bool keeps;
    } cases[] = {{"b.rov", false}, {"c.qia", false}, {"d.ROV", true}, {"e.QIA", true},
        {"f.Rov", true}, {"g.qi3", true}};
    for (const auto& c : cases) {
        ASSERT_EQ(runTool({"convert", dir.file("a.qi6"), dir.file(c.name)}).exitCode, 0) << c.name;
        const ToolRun dump = runTool({"dump", dir.file(c.name)});
        ASSERT_EQ(dump.exitCode, 0) << c.name << dump.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
        EXPECT_EQ(json["header"].toObject()[fld::fSyaCD].toInt(), c.keeps ? 1 : 0) << c.name;
        int suppliers = 0;
        for (const QJsonValue line : json["lines"].toArray())
            suppliers += line.toObject()[fld::fHatCD].toInt() != 0;
        EXPECT_EQ(suppliers > 0, c.keeps) << c.name;
        EXPECT_EQ(json["memo"].isString(), c.keeps) << c.name;
    }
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

// The installations live in one folder of the user's below the temporary folder: an
// interrupted run removes its own; what a killed run left the next run removes, while the
// installation of a running process stays.
TEST(EstimateTool, LeavesNoTemporaryInstallationBehind)
{
    rova::test::TempDir dir;
    QDir(dir.path()).mkdir("tmp");
    const QString temp = dir.file("tmp");
    writeBytes(dir.file("large.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({20000, 50, 0, 0, 0, 0, 0})));
    for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        QProcess tool;
        ASSERT_TRUE(startConverting(tool, dir, temp));
        ASSERT_EQ(installationsIn(temp).size(), 1);
        ASSERT_EQ(::kill(pid_t(tool.processId()), signal), 0);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(installationsIn(temp).size(), qsizetype(signal == SIGKILL));
    }
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(userFolderIn(temp)).fileName()});
    EXPECT_EQ(QFileInfo(userFolderIn(temp)).permissions() & 0x0077, 0);

    const QString running
        = QStringLiteral("estimate-tool-%1-abcdef").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir(userFolderIn(temp)).mkpath(running + "/reports"));
    EXPECT_EQ(runTool({"convert", dir.file("large.qi6"), dir.file("out.qi4")}, temp).exitCode, 0);
    EXPECT_EQ(installationsIn(temp), QStringList{running});
}

// In a temporary folder others can write, the user's folder name may be taken: a link or
// another user's folder is refused, never used or followed.
TEST(EstimateTool, RefusesAUserFolderItDoesNotOwn)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("in.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({3, 1, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(QDir(dir.path()).mkpath("linked/tmp") && QDir(dir.path()).mkpath("elsewhere"));
    ASSERT_TRUE(QFile::link(dir.file("elsewhere"), userFolderIn(dir.file("linked/tmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkpath("foreign/tmp"));
    ASSERT_TRUE(QDir().mkpath(userFolderIn(dir.file("foreign/tmp"))));
    const bool chowned
        = chown(QFile::encodeName(userFolderIn(dir.file("foreign/tmp"))).constData(), 65534, 65534)
        == 0;
    const struct {
        const char* temp;
        const char* cause;
    } cases[] = {{"linked/tmp", "ﾌｫﾙﾀﾞではありません"}, {"foreign/tmp", "他のﾕｰｻﾞｰのﾌｫﾙﾀﾞです"}};
    for (const auto& c : cases) {
        if (QByteArray(c.temp) == "foreign/tmp" && !chowned)
            continue; // only the superuser can give a folder away
        const ToolRun run = runTool({"dump", dir.file("in.qi6")}, dir.file(c.temp));
        EXPECT_EQ(run.exitCode, 1) << c.temp;
        EXPECT_TRUE(run.err.contains(userFolderIn(dir.file(c.temp)).toUtf8())) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.cause)) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(dir.file("elsewhere")).isEmpty());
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

/// The message templates docs/messages.md lists (the texts in backticks), CR LF written "\r\n".
QStringList documentedMessages()
{
    QFile doc(QStringLiteral(ROVA_SOURCE_DIR "/docs/messages.md"));
    EXPECT_TRUE(doc.open(QIODevice::ReadOnly));
    QStringList templates;
    const QString text = QString::fromUtf8(doc.readAll());
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (auto it = quoted.globalMatch(text); it.hasNext();)
        templates << it.next().captured(1).replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
    return templates;
}

/// `message` as a pattern: %1, %2, ... stand for any text.
QRegularExpression patternOf(const QString& message)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList literals;
    for (const QString& literal : message.split(placeholder))
        literals << QRegularExpression::escape(literal);
    return QRegularExpression(
        literals.join(QStringLiteral(".*")), QRegularExpression::DotMatchesEverythingOption);
}

/// The tool's message: its error output less the log's lines.
QString toolMessage(const ToolRun& run)
{
    QString message;
    for (const QString& line : QString::fromUtf8(run.err).split(u'\n')) {
        if (line.startsWith(QStringLiteral("estimate-tool: ")) || (!message.isEmpty() && !line.startsWith(QStringLiteral("rova."))))
            message += line + u'\n';
    }
    return message;
}

/// Expects the tool's message of `run` to be made of documented messages: `parts` are each
/// listed in docs/messages.md, each but the last taking the next in its last placeholder
/// ("ﾌｧｲﾙ %1 を読めません: %2" around the reader's cause), on one line: a CR LF of the
/// program's message is a blank. A library's `english` text
/// goes to the log asked for with --log (`run.log`), never to the terminal.
void expectDocumentedMessage(
    const ToolRun& run, const QStringList& parts, const char* english = nullptr)
{
    static const QStringList documented = documentedMessages();
    QString message = parts.back();
    for (qsizetype i = parts.size() - 2; i >= 0; --i) {
        EXPECT_TRUE(documented.contains(parts[i])) << "not in docs/messages.md: " << parts[i].toStdString();
        QString outer = parts[i];
        const qsizetype last = outer.lastIndexOf(u'%');
        message = outer.replace(last, 2, message);
    }
    EXPECT_TRUE(documented.contains(parts.back())) << "not in docs/messages.md: " << parts.back().toStdString();
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" ")); // one line on the terminal
    EXPECT_FALSE(run.err.contains('\r')) << "a line break inside a line: " << run.err.toStdString();
    const QString shown = toolMessage(run);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(patternOf(message).match(shown).hasMatch()) << shown.toStdString();
    if (english) {
        EXPECT_FALSE(run.err.contains(english)) << "never on the terminal: " << run.err.toStdString();
        EXPECT_TRUE(run.log.contains(english)) << "the log keeps the library's text: " << run.log.toStdString();
    }
}

// The tool's own refusals are in Japanese like the program's: a command it cannot carry out
// (exit code 1, the message listed in the docs) and a command line it does not understand
// (exit code 2, before the usage); none writes a file.
TEST(EstimateTool, SaysItsOwnRefusalsInJapanese)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("in.qi6"), GenerationEncoder(v6::generation6()).encode(demoEstimate()));
    ASSERT_TRUE(QDir().mkpath(dir.file("empty")));
    const QString in = dir.file("in.qi6");
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"convert", in, dir.file("out.xyz")}, 1, "書き出せないﾌｧｲﾙの種類です: %1"},
        {{"recalc", in, dir.file("out.txt")}, 1, "OUT は .qi6 ﾌｧｲﾙにしてください: %1"},
        {{"export", in, dir.file("out.txt"), "--format", "order-tab", "--supplier", "99"}, 1,
            "見積書に発注先 %1 の集計する明細がありません"},
        {{"print", in, dir.file("out.pdf"), "--report", "bill"}, 1,
            "帳票 %1 は印刷できません (%2)"},
        {{"print", dir.file("empty"), dir.file("out.pdf"), "--report", "title list"}, 1,
            "印刷する見積ﾌｧｲﾙがありません (%1)"},
        {{"print", in, dir.file("out.pdf"), "--report", "cost details", "--pages", "90-99"}, 1,
            "印刷するﾍﾟｰｼﾞがありません (%1 ﾍﾟｰｼﾞ目からの指定で、全 %2 ﾍﾟｰｼﾞです)"},
        {{"export", in, dir.file("out.txt"), "--format", "tab", "--colour"}, 2,
            "ｵﾌﾟｼｮﾝ --colour はありません"},
        {{"export", in, dir.file("out.txt"), "--format", "tab", "--supplier", "0"}, 2,
            "--supplier は 1 以上の発注先ｺｰﾄﾞです"},
        {{"export", in, dir.file("out.txt"), "--format", "tab", "--supplier", "3"}, 2,
            "--supplier は発注書 (--format order-…) の発注先です"},
        {{"import", "--kind", "prices", in}, 2, "--kind は items、kb、sk、lines のどれかです"},
        {{"print", in}, 2, "print には IN と PDF が要ります"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        const QString message = QString::fromUtf8(c.message);
        if (c.exitCode == 1) {
            expectDocumentedMessage(run, {message});
        } else {
            EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
            EXPECT_TRUE(run.err.startsWith(("estimate-tool: " + message + "\n使い方: ").toUtf8()))
                << run.err.toStdString();
        }
        EXPECT_EQ(QDir(dir.path()).entryList({"out*"}), QStringList()) << "nothing written";
    }
}

/// A DOS file of one work item with `lines` lines (all-zero records).
QByteArray dosFileWithLines(int lines)
{
    return QByteArray(3 * 256, '\0') + char(253) + QByteArray(255, '\0')
        + QByteArray(qsizetype(lines) * 256, '\0');
}

// Damaged files are refused with the damaged-file messages the docs list, naming the file and
// the record (and a picture's line), never a table of the program. A value no field can hold
// makes its record damaged: a code of 140 in a one-character field, an amount beyond the money
// range, a 32,768th line of a work item.
TEST(EstimateTool, DamagedFilesAreRefusedWithTheDocumentedMessages)
{
    rova::test::TempDir dir;
    const QByteArray file
        = GenerationEncoder(v6::generation6()).encode(sampleEstimate({6, 2, 2, 0, 0, 0, 0}));
    qsizetype picture = 0;
    while (file[picture] != char(8))
        picture += v6::kRecordSize;
    QByteArray large = file;
    text::writeInt32(large, picture + v6::kChunkSizeOffset, 20 << 20);
    QByteArray empty = file;
    text::writeInt32(empty, picture + v6::kChunkSizeOffset, 0);
    QByteArray dos = QByteArray(3 * 256, '\0');
    for (int kind : {253, 254})
        dos += char(kind) + QByteArray(255, '\0'); // work item 0 twice
    QByteArray code = file;
    text::writeUInt8(code, 163, 140); // fHKu of the first header record
    QByteArray amount = file;
    text::writeFloat64(amount, 2 * v6::kRecordSize + 307, 9.67e24); // fKin of the third
    const char* badValue = "ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の値が正しくありません (%2)";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
        const char* names; ///< the record (and line) the message must name
    } cases[] = {
        {"tail.qi6", file + QByteArray(v6::kRecordSize, '\0'),
            "ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目は2つ目の見出しﾚｺｰﾄﾞです", ""},
        {"large.qi6", large, "%1 ﾚｺｰﾄﾞ目の画像 (工事項目 %2 の %3 行目の明細) が大きすぎます: %4 ﾊﾞｲﾄあります (画像は %5 ﾊﾞｲﾄまで)", ""},
        {"empty.qi6", empty,
            "ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の画像 (工事項目 %2 の %3 行目の明細) の大きさ %4 ﾊﾞｲﾄは正しくありません",
            "の明細) の大きさ 0 ﾊﾞｲﾄ"},
        {"twice.qv4", dos, "ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の工事項目 %2 は前のﾚｺｰﾄﾞにもあります", ""},
        {"code.qi6", code, badValue, ": 1 ﾚｺｰﾄﾞ目の値が正しくありません ('140' は 1 桁の欄に収まりません)"},
        {"amount.qi6", amount, badValue, ": 3 ﾚｺｰﾄﾞ目の値が正しくありません ('9.67E24' は金額として"},
        {"lines.qv4", dosFileWithLines(32768), badValue,
            ": 32772 ﾚｺｰﾄﾞ目の値が正しくありません (32768 は項目 'fGyoNo' に適した値ではありません"},
    };
    for (const auto& c : cases) {
        writeBytes(dir.file(c.name), c.bytes);
        const ToolRun run = runTool({"dump", dir.file(c.name)});
        EXPECT_TRUE(toolMessage(run).contains(dir.file(c.name))) << run.err.toStdString();
        EXPECT_TRUE(toolMessage(run).contains(QString::fromUtf8(c.names))) << run.err.toStdString();
        expectDocumentedMessage(
            run, {QStringLiteral("ﾌｧｲﾙ %1 を読めません: %2"), QString::fromUtf8(c.message)});
    }
    // The sibling products' formats are written, never read: a file the tool wrote is no
    // estimate file for it, not a file cut short.
    writeBytes(dir.file("in.qi6"), file);
    for (const char* sibling : {"out.qt2", "out.qt1", "out.ql1"}) {
        ASSERT_EQ(runTool({"convert", dir.file("in.qi6"), dir.file(sibling)}).exitCode, 0);
        const ToolRun run = runTool({"dump", dir.file(sibling)});
        EXPECT_TRUE(toolMessage(run).contains(dir.file(sibling))) << run.err.toStdString();
        expectDocumentedMessage(run,
            {QStringLiteral("ﾌｧｲﾙ %1 を読めません: %2"), QStringLiteral("ﾛｳﾞｧのﾌｧｲﾙではありません")});
    }
}

/// Expects `run` refused as a damaged file whose record holds `text`, which is no number.
void expectRefusedAsNoNumber(const ToolRun& run, const char* text)
{
    EXPECT_TRUE(toolMessage(run).contains(u" ﾚｺｰﾄﾞ目の値が正しくありません ('"_s
        + QString::fromLatin1(text) + u"' は数値として正しくありません)"_s))
        << run.err.toStdString();
    expectDocumentedMessage(run,
        {QStringLiteral("ﾌｧｲﾙ %1 を読めません: %2"),
            QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の値が正しくありません (%2)"),
            QStringLiteral("'%1' は数値として正しくありません")});
}

// NaN and infinity are no quantity or price: the reader refuses them in the decimal-text
// fields as a damaged file, naming the record, before any check, export or save sees them.
TEST(EstimateTool, NonNumbersInAQuantityOrPriceAreRefusedWhenRead)
{
    rova::test::TempDir dir;
    const QByteArray file = GenerationEncoder(v6::generation6()).encode(demoEstimate());
    qsizetype line = 0;
    while (file[line] != char(RecordKind::Line))
        line += v6::kRecordSize;
    const QString record = QString::number(line / v6::kRecordSize + 1);
    const struct {
        const char* name;
        int offset;
        double value;
        const char* text;
    } cases[] = {
        {"nan.qi6", 156, std::numeric_limits<double>::quiet_NaN(), "NAN"}, // fMSu
        {"inf.qi6", 185, std::numeric_limits<double>::infinity(), "INF"}, // fMTan
    };
    for (const auto& c : cases) {
        QByteArray damaged = file;
        text::writeFloat64(damaged, line + c.offset, c.value);
        writeBytes(dir.file(c.name), damaged);
        for (const char* command : {"check", "dump"}) {
            const ToolRun run = runTool({command, dir.file(c.name)});
            EXPECT_TRUE(toolMessage(run).contains(u": "_s + record))
                << command << ": " << run.err.toStdString();
            expectRefusedAsNoNumber(run, c.text);
        }
    }
}

// A number of 1E15 or more has no decimal text: the general format writes it with an exponent,
// which reads back as 0 (the next recalculation turned such a quantity's amount to 0 and the
// header lost it without a word). Every generation refuses it when reading, as it refuses NaN,
// and the recalculation writes nothing.
TEST(EstimateTool, NumbersOfSixteenWholeDigitsAreRefusedWhenReadInEveryGeneration)
{
    rova::test::TempDir dir;
    const struct {
        const char* field;
        const char* stored;
        const char* text;
    } cases[]
        = {{fld::fMSu, "1000000000000000", "1E15"}, {fld::fMTan, "-2500000000000000", "-2.5E15"}};
    for (const auto& c : cases) {
        EstimateContent content = demoEstimate();
        const auto priced = std::find_if(content.lines.begin(), content.lines.end(),
            [](const Row& line) { return doubleOf(line.value(fld::fKin)) != 0; });
        ASSERT_NE(priced, content.lines.end());
        priced->set(QString::fromLatin1(c.field), QString::fromLatin1(c.stored));
        for (const char* name : {"in.qi6", "in.qi5", "in.qi4", "in.qi3"}) {
            writeBytes(dir.file(name), GenerationEncoder(*readLayoutFor(name)).encode(content));
            const ToolRun run = runTool({"dump", dir.file(name)});
            SCOPED_TRACE(name);
            expectRefusedAsNoNumber(run, c.text);
        }
        const ToolRun recalc = runTool({"recalc", dir.file("in.qi6"), dir.file("out.qi6")});
        EXPECT_EQ(recalc.exitCode, 1) << recalc.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.file("out.qi6"))) << "nothing recalculated or saved";
    }
}

// A money figure beyond the money range in a float field (a line's master price, a work item's
// total, the header's tax) is no figure any stage can print or export: every generation refuses
// it when reading, naming the field and the range, as it refuses a decimal text of sixteen
// whole digits.
TEST(EstimateTool, MoneyBeyondTheRangeIsRefusedWhenReadInEveryGeneration)
{
    rova::test::TempDir dir;
    const struct {
        std::vector<Row> EstimateContent::*rows; ///< nullptr: the header
        const char* field;
    } cases[] = {{&EstimateContent::lines, fld::fMasTan}, {&EstimateContent::workItems, fld::fTKin},
        {nullptr, fld::fZei}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EstimateContent content = demoEstimate();
        Row& row = c.rows ? (content.*c.rows).front() : content.header;
        row.set(QString::fromLatin1(c.field), 1e16);
        for (const char* name : {"in.qi6", "in.qi5", "in.qi4", "in.qi3"}) {
            writeBytes(dir.file(name), GenerationEncoder(*readLayoutFor(name)).encode(content));
            const ToolRun run = runTool({"dump", dir.file(name)});
            SCOPED_TRACE(name);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(toolMessage(run).contains(u"10000000000000000 は項目 '"_s
                + QString::fromLatin1(c.field) + u"' に適した値ではありません"_s))
                << run.err.toStdString();
        }
    }
}

// A work item whose lines are in the file without its row gives the totals check's message,
// never a library's text: the check, the exports, printing and saving all run that check.
TEST(EstimateTool, AWorkItemsLinesWithoutItsRowGiveTheTotalsMessage)
{
    rova::test::TempDir dir;
    EstimateContent content = demoEstimate();
    std::erase_if(content.workItems, [](const Row& row) {
        return integerOf(row.value(fld::fKouNo)) == 2;
    }); // 外構工事, over 3 and 4
    writeBytes(dir.file("rowless.qi6"), GenerationEncoder(v6::generation6()).encode(content));
    const ToolRun run = runTool({"check", dir.file("rowless.qi6")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(toolMessage(run).startsWith(u"estimate-tool: 工事項目計（コード= 2）と明細の合計が違います。"_s))
        << run.err.toStdString();
}

/// Writes a small estimate of three work items and two lines to `path`.
void writeSampleEstimate(const QString& path)
{
    writeBytes(path,
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({3, 2, 0, 0, 0, 0, 0})));
}

// A file saved over keeps its old version in the trash the desktop looks in, made where the
// user has none yet: never beside the working directory, and with no English on the terminal.
TEST(EstimateTool, TheOldVersionOfAFileSavedOverGoesToTheUsersTrash)
{
    rova::test::TempDir dir;
    QDir(dir.path()).mkpath("home");
    QDir(dir.path()).mkpath("work");
    writeSampleEstimate(dir.file("in.qi6"));
    writeBytes(dir.file("out.qi6"), "the old version");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.file("home"));
    environment.remove("XDG_DATA_HOME");
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(dir.file("work"));
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), {"recalc", dir.file("in.qi6"), dir.file("out.qi6")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardError(), QByteArray());
    const QString trash = dir.file("home/.local/share/Trash");
    EXPECT_EQ(rova::test::readFile(trash + QStringLiteral("/files/~=変更前_out.qi6")), "the old version");
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/~=変更前_out.qi6.trashinfo")));
    EXPECT_TRUE(QDir(dir.file("work")).isEmpty());
}

// Where no trash takes the old version of a file saved over (the home trash's place holds a
// file), it stays beside the file under its backup name: the tool says where and exits 1.
TEST(EstimateTool, TheOldVersionOfAFileSavedOverStaysBesideItWhereNoTrashTakesIt)
{
    rova::test::TempDir dir;
    QDir(dir.path()).mkpath("home/.local/share");
    writeBytes(dir.file("home/.local/share/Trash"), "a file, no folder");
    writeSampleEstimate(dir.file("in.qi6"));
    writeBytes(dir.file("out.qi6"), "the old version");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.file("home"));
    environment.remove("XDG_DATA_HOME");
    tool.setProcessEnvironment(environment);
    tool.start(
        QStringLiteral(ROVA_ESTIMATE_TOOL), {"recalc", dir.file("in.qi6"), dir.file("out.qi6")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    const QString previous = dir.file("~=変更前_out.qi6");
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
        u"estimate-tool: ﾌｧｲﾙ %1 を保存しました。 古いﾌｧｲﾙをごみ箱に移せませんでした "
        u"(ごみ箱がありません)。 "
        u"変更前の内容は次のﾌｧｲﾙに残してあります。 %2\n"_s.arg(dir.file("out.qi6"), previous));
    EXPECT_EQ(rova::test::readFile(previous), "the old version");
    EXPECT_EQ(runTool({"check", dir.file("out.qi6")}).exitCode, 0) << "OUT holds the estimate";
}

/// The process `pid` holds a file of `folder` open that is neither the estimates it reads nor
/// the work file it saved: a copy under its backup name, or one without a name yet.
bool holdsACopyIn(qint64 pid, const QString& folder)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd :
        descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096] = {};
        const ssize_t length = ::readlink(
            QFile::encodeName(descriptors.filePath(fd)).constData(), target, sizeof target - 1);
        const QString file = QFile::decodeName(QByteArray(target, length > 0 ? length : 0));
        if (file.startsWith(folder + u"/~=変更前_"_s) || file.startsWith(folder + u"/#"_s))
            return true;
    }
    return false;
}

// A save killed while it copies the old version aside leaves nothing under the backup name:
// the copy takes it only when whole, so the next save keeps the old version there, whole, and
// no cut copy is left that every later save would pass over.
TEST(EstimateTool, ASaveKilledWhileItCopiesTheOldVersionLeavesNoCutCopy)
{
    rova::test::TempDir dir;
    QDir(dir.path()).mkpath("home/.local/share");
    writeBytes(dir.file("home/.local/share/Trash"), "a file, no folder"); // the copy stays beside
    writeSampleEstimate(dir.file("in.qi6"));
    const QByteArray old(64 * 1024 * 1024, 'o'); // long enough to copy to be caught at it
    writeBytes(dir.file("out.qi6"), old);
    const auto startSave = [&](QProcess& tool) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", dir.file("home"));
        environment.remove("XDG_DATA_HOME");
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {"recalc", dir.file("in.qi6"), dir.file("out.qi6")});
        ASSERT_TRUE(tool.waitForStarted());
    };
    const QString previous = dir.file("~=変更前_out.qi6");

    QProcess killed;
    startSave(killed);
    // The work file is whole before the old version is copied aside.
    ASSERT_TRUE(rova::test::stepUntil(killed, [&] {
        return QFileInfo::exists(dir.file("~=out.qi6")) && holdsACopyIn(killed.processId(), dir.path());
    })) << "the save ended before it was seen copying";
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished());
    EXPECT_FALSE(QFileInfo::exists(previous)) << "a cut copy under the backup name";
    EXPECT_TRUE(rova::test::readFile(dir.file("out.qi6")) == old) << "the file as it was";

    QProcess next;
    startSave(next);
    ASSERT_TRUE(next.waitForFinished(120000));
    EXPECT_EQ(next.exitCode(), 1) << "saved, the old version kept beside it";
    EXPECT_TRUE(rova::test::readFile(previous) == old) << "the old version whole";
    EXPECT_FALSE(QFileInfo::exists(dir.file("~=変更前_out.2.qi6")));
    EXPECT_EQ(runTool({"check", dir.file("out.qi6")}).exitCode, 0);
}

/// The entries of `folder`, hidden ones too, with what each is: "name" for a file, "name/"
/// for a folder, "name -> target" for a link.
QStringList entriesOf(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isSymLink())
            entries << entry.fileName() + " -> " + QFileInfo(entry.symLinkTarget()).fileName();
        else
            entries << entry.fileName() + (entry.isDir() ? "/" : "");
    }
    return entries;
}

// A save never writes through a link under the name it makes up: one planted under the work
// file's name (pointing out of the folder, or nowhere) is replaced by the saved file, and what
// it points at stays as it was; a work file a killed save left is no obstacle either.
TEST(EstimateTool, ASaveNeverWritesThroughALinkUnderItsWorkFilesName)
{
    const struct {
        const char* what;
        const char* pointingAt; ///< in the outside folder; nullptr: a file a killed save left
    } cases[] = {
        {"a link", "victim.qi6"},
        {"a dangling link", "missing.qi6"},
        {"a work file a killed save left", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rova::test::TempDir dir;
        QDir(dir.path()).mkpath("folder");
        QDir(dir.path()).mkpath("outside");
        writeSampleEstimate(dir.file("in.qi6"));
        writeBytes(dir.file("outside/victim.qi6"), "outside the folder");
        const QString planted = dir.file("folder/~=out.qi6");
        if (c.pointingAt)
            ASSERT_TRUE(
                QFile::link(dir.file(u"outside/"_s + QString::fromUtf8(c.pointingAt)), planted));
        else
            writeBytes(planted, QByteArray(4096, 'k'));
        const QString out = dir.file("folder/out.qi6");
        const ToolRun run = runTool({"recalc", dir.file("in.qi6"), out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(entriesOf(dir.file("folder")), QStringList{"out.qi6"});
        EXPECT_EQ(entriesOf(dir.file("outside")), QStringList{"victim.qi6"});
        EXPECT_EQ(rova::test::readFile(dir.file("outside/victim.qi6")), "outside the folder");
        EXPECT_EQ(runTool({"dump", out}).exitCode, 0) << "OUT holds the estimate";
    }
}

// A file the user names through a link (kept in a folder of its own and linked where it is
// looked for) is written where the link leads, and the link stays as the user made it: the
// conversion's file as much as the recalculation's saved estimate.
TEST(EstimateTool, AFileNamedThroughALinkIsWrittenWhereTheLinkLeads)
{
    for (const char* command : {"convert", "recalc"}) {
        SCOPED_TRACE(command);
        const QString name = QByteArray(command) == "convert" ? u"out.qi5"_s : u"out.qi6"_s;
        rova::test::TempDir dir;
        QDir(dir.path()).mkpath("folder");
        QDir(dir.path()).mkpath("kept");
        writeSampleEstimate(dir.file("in.qi6"));
        writeBytes(dir.file("kept/" + name), "the old version");
        ASSERT_TRUE(QFile::link(dir.file("kept/" + name), dir.file("folder/" + name)));
        const ToolRun run = runTool({command, dir.file("in.qi6"), dir.file("folder/" + name)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(entriesOf(dir.file("folder")), QStringList{name + " -> " + name});
        EXPECT_EQ(entriesOf(dir.file("kept")), QStringList{name});
        EXPECT_EQ(runTool({"dump", dir.file("kept/" + name)}).exitCode, 0)
            << "the linked file holds the estimate";
    }
}

// Links at OUT that never end are no file to save: the recalculation says so and writes nothing.
TEST(EstimateTool, ALinkLoopAtOutIsRefused)
{
    rova::test::TempDir dir;
    writeSampleEstimate(dir.file("in.qi6"));
    ASSERT_TRUE(QFile::link(dir.file("b.qi6"), dir.file("a.qi6")));
    ASSERT_TRUE(QFile::link(dir.file("a.qi6"), dir.file("b.qi6")));
    const ToolRun run = runTool({"recalc", dir.file("in.qi6"), dir.file("a.qi6")});
    expectDocumentedMessage(run, {u"%1: %2"_s, u"ﾘﾝｸがたどれません"_s});
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"a.qi6 -> b.qi6", "b.qi6 -> a.qi6", "in.qi6"}));
}

// A save whose copy of the old version does not fit says why, naming the copy, leaves the
// file as it was and takes its work file away again: past the file size limit "ﾌｧｲﾙが大きすぎ
// ます", on a full disk "ディスクの空き領域が足りません".
TEST(EstimateTool, ASaveWhoseOldVersionDoesNotFitSaysWhyAndLeavesNoWorkFile)
{
    rova::test::TempDir dir;
    writeSampleEstimate(dir.file("in.qi6"));
    const QByteArray old(3 << 20, '\0');
    QDir(dir.path()).mkpath("folder");
    writeBytes(dir.file("folder/out.qi6"), old);
    const QString refused = u"estimate-tool: 上書前ファイルのコピーに失敗しました。 %1: %2\n"_s;
    const QString previous = dir.file("folder/~=変更前_out.qi6");

    QProcess limited;
    limited.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{2 << 20, 2 << 20};
        setrlimit(RLIMIT_FSIZE, &size);
    });
    limited.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {"recalc", dir.file("in.qi6"), dir.file("folder/out.qi6")});
    ASSERT_TRUE(limited.waitForFinished(60000));
    EXPECT_EQ(limited.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(limited.readAllStandardError()),
        refused.arg(previous, u"ﾌｧｲﾙが大きすぎます"_s));
    EXPECT_EQ(entriesOf(dir.file("folder")), QStringList{"out.qi6"});
    EXPECT_EQ(rova::test::readFile(dir.file("folder/out.qi6")), old);

    // The folder on a small disk of the tool's own mount namespace, looked at there before it
    // goes: the old version (zeros) fits, and the new estimate, but not a copy of the old one.
    QProcess small;
    small.start("unshare",
        QStringList{"-rm", "sh", "-c",
            u"mount -t tmpfs -o size=4096k tmpfs \"$0\" || exit 99; "
            u"head -c %1 /dev/zero > \"$0/out.qi6\"; "
            u"\"$1\" recalc \"$2\" \"$0/out.qi6\"; echo \"exit $?\"; ls -A \"$0\"; "
            u"cmp -s -n %1 /dev/zero \"$0/out.qi6\" && wc -c < \"$0/out.qi6\""_s.arg(old.size()),
            dir.file("folder"), QStringLiteral(ROVA_ESTIMATE_TOOL), dir.file("in.qi6")});
    ASSERT_TRUE(small.waitForFinished(60000));
    const QByteArray err = small.readAllStandardError();
    if (small.exitCode() == 99 || err.startsWith("unshare"))
        GTEST_SKIP() << "this user cannot mount a small file system";
    EXPECT_EQ(QString::fromUtf8(err), refused.arg(previous, u"ディスクの空き領域が足りません"_s));
    EXPECT_EQ(
        small.readAllStandardOutput(), "exit 1\nout.qi6\n" + QByteArray::number(old.size()) + "\n");
}

/// Starts the tool with `args` and its temporary folder `temp` on a file system of `kilobytes`
/// of its own mount namespace, where this user may make one.
std::unique_ptr<QProcess> startOnSmallDisk(const QStringList& args, const QString& temp, int kilobytes)
{
    auto tool = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp);
    tool->setProcessEnvironment(environment);
    tool->start("unshare", QStringList{"-rm", "sh", "-c",
        QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$0\" || exit 99; exec \"$@\"").arg(kilobytes),
        temp, QStringLiteral(ROVA_ESTIMATE_TOOL)} + args);
    return tool;
}

/// Whether the tool could not have its small disk (startOnSmallDisk): this user may not mount
/// one.
bool noSmallDisk(int exitCode, const QByteArray& err)
{
    return exitCode == 99 || err.startsWith("unshare");
}

/// Runs the tool with `args` and its temporary folder on a file system of `kilobytes`, where
/// this user may make one (a mount namespace of its own); nothing when it cannot.
std::optional<ToolRun> runOnSmallDisk(const QStringList& args, const QString& temp, int kilobytes)
{
    const std::unique_ptr<QProcess> tool = startOnSmallDisk(args, temp, kilobytes);
    if (!tool->waitForFinished(60000) || tool->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    const ToolRun run{tool->exitCode(), tool->readAllStandardOutput(), tool->readAllStandardError(), {}};
    if (noSmallDisk(run.exitCode, run.err))
        return std::nullopt;
    return run;
}

// Every error the tool writes ends it with 1, also one written once the work is done: the
// detail CSV import of 990 lines on disks of a little less and a little more room than it needs
// refuses the import, or imports and saves the lines and then cannot remove the estimate's
// rows from its work tables (the journal of their delete does not fit), or does it all. The
// disks are tried four at a time.
TEST(EstimateTool, EveryErrorItWritesEndsTheToolWithOne)
{
    rova::test::TempDir dir;
    writeSampleEstimate(dir.file("in.qi6"));
    QByteArray csv;
    for (int line = 1; line <= 990; ++line)
        csv += "1001," + QByteArray::number(line) + ",A\r\n";
    writeBytes(dir.file("lines.csv"), csv);
    QDir(dir.path()).mkdir("small");
    int savedThenRefused = 0;
    for (int first = 3600; first < 6000; first += 4 * 100) {
        std::vector<std::pair<int, std::unique_ptr<QProcess>>> runs;
        for (int kilobytes = first; kilobytes < first + 4 * 100; kilobytes += 100) {
            const QString out = dir.file(QStringLiteral("out%1.qi6").arg(kilobytes));
            runs.emplace_back(kilobytes,
                startOnSmallDisk({"import", "--kind", "lines", dir.file("lines.csv"), "--estimate",
                                     dir.file("in.qi6"), "--work-item", "0", "--out", out},
                    dir.file("small"), kilobytes));
        }
        for (auto& [kilobytes, tool] : runs) {
            SCOPED_TRACE(kilobytes);
            ASSERT_TRUE(tool->waitForFinished(rova::test::kWaitBoundMs));
            const QByteArray errBytes = tool->readAllStandardError();
            if (noSmallDisk(tool->exitCode(), errBytes))
                GTEST_SKIP() << "this user cannot mount a small file system";
            const QString err = QString::fromUtf8(errBytes);
            const bool saved = tool->readAllStandardOutput().startsWith("追加行数");
            if (err.isEmpty()) {
                EXPECT_EQ(tool->exitCode(), 0);
                EXPECT_TRUE(saved);
                continue;
            }
            EXPECT_EQ(tool->exitCode(), 1) << err.toStdString();
            if (saved)
                ++savedThenRefused;
        }
    }
    EXPECT_GT(savedThenRefused, 0) << "no disk took the import but not the removal of the rows";
}

// A full disk or a failing one under the work tables says so in the program's words, names the
// table and says what to do; SQLite's English stays in the log.
TEST(EstimateTool, DiskFailuresSayWhatToDo)
{
    rova::test::TempDir dir;
    writeBytes(dir.file("large.qi6"),
        GenerationEncoder(v6::generation6()).encode(sampleEstimate({4000, 20, 0, 0, 0, 0, 0})));
    QDir(dir.path()).mkdir("tmp");

    QProcess limited;
    limited.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &size);
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", dir.file("tmp"));
    limited.setProcessEnvironment(environment);
    const QString log = dir.file("log.txt");
    limited.start(QStringLiteral(ROVA_ESTIMATE_TOOL), {"--log", log, "dump", dir.file("large.qi6")});
    ASSERT_TRUE(limited.waitForFinished(60000));
    expectDocumentedMessage({limited.exitCode(), limited.readAllStandardOutput(),
                                limited.readAllStandardError(), rova::test::readFile(log)},
        {QStringLiteral("テーブル '%1' の読み書きに失敗しました%2。\r\n"
                        "ディスクやネットワークの接続を確かめてから、やり直してください。")},
        "disk I/O error");

    QDir(dir.path()).mkdir("small");
    QFile::remove(log);
    std::optional<ToolRun> full
        = runOnSmallDisk({"--log", log, "dump", dir.file("large.qi6")}, dir.file("small"), 2048);
    if (!full)
        GTEST_SKIP() << "this user cannot mount a small file system";
    full->log = rova::test::readFile(log);
    expectDocumentedMessage(*full,
        {QStringLiteral("テーブル '%1' に書き込めません: ディスクの空き領域が足りません。\r\n"
                        "ディスクの空きを増やしてから、やり直してください。")},
        "database or disk is full");
}

} // namespace
} // namespace rova::formats::test
