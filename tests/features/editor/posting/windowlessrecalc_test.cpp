// estimate-tool's recalc and check run the editor's own recalculation and the save's totals
// check without a window: check names the work item whose totals disagree, recalc saves the
// estimate with the totals the window's recalculation gives, and that file passes the check.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimaterows.h"
#include "formats/demoestimate.h"
#include "formats/recordcodec.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "support/estimatefileio.h"
#include "support/uiscript.h"

#include <QFile>
#include <QProcess>

#include <functional>

namespace rova::editor::test {
namespace {

struct ToolRun {
    int exitCode = -1;
    QString err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), args);
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

/// The header totals the roll-up keeps.
constexpr const char* HeaderTotals[] = {fld::fKin, fld::fGenka, fld::fZai, fld::fZGen,
    fld::fRKin, fld::fRGen, fld::fKKin, fld::fKGen, fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin,
    fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen, fld::fZei, fld::fBuKin, fld::fBuGen, fld::fSouKin,
    fld::fNyukin, fld::fBuKin2, fld::fBuGen2, fld::fTeiKin};

class WindowlessRecalcTest : public MainWindowTest {};

TEST_F(WindowlessRecalcTest, TheToolRecalculatesAsTheWindowDoesAndChecksAsTheSaveDoes)
{
    formats::EstimateContent content = formats::demoEstimate();
    content.header.set(fld::fKin, qint64(1) * 10000); // currency: the value x 10^4
    const QString wrong = writeEstimate(QStringLiteral("ずれ.qi6"), content);
    const QString settled = estimatesFolder() + QStringLiteral("/再計算済.qi6");

    const ToolRun refused = runTool({QStringLiteral("check"), wrong});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("総合計と明細の合計が違います。")))
        << refused.err.toStdString();

    const ToolRun recalc = runTool({QStringLiteral("recalc"), wrong, settled});
    ASSERT_EQ(recalc.exitCode, 0) << recalc.err.toStdString();
    const ToolRun passed = runTool({QStringLiteral("check"), settled});
    EXPECT_EQ(passed.exitCode, 0);
    EXPECT_FALSE(passed.err.contains(QStringLiteral("estimate-tool:")))
        << passed.err.toStdString();

    rova::test::UiScript ui;
    const auto main = showMain();
    const QString byWindow = openSettled(*main, wrong).key();
    main->OpenEstimateFile(settled);
    const QString byTool = main->editorWindows().last()->key();
    for (const char* field : HeaderTotals)
        EXPECT_EQ(headerValue(byTool, field), headerValue(byWindow, field)) << field;
    EXPECT_NE(headerValue(byTool, fld::fKin), QStringLiteral("1"));
}

/// `content` with a copy of work item `kouNo` and its lines as work item `copy`, attached but
/// referred to by no line.
void addUnreferencedCopy(formats::EstimateContent& content, int kouNo, int copy)
{
    const auto copyRows = [&](std::vector<formats::Row>& rows) {
        const std::size_t count = rows.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (formats::integerOf(rows[i].value(fld::fKouNo)) != kouNo)
                continue;
            formats::Row row = rows[i];
            row.set(fld::fKouNo, qint64(copy));
            rows.push_back(row);
        }
    };
    copyRows(content.workItems);
    copyRows(content.lines);
}

/// The pages of the PDF estimate-tool prints of `estimate`; -1 when it does not print.
qsizetype printedPages(const QString& estimate)
{
    const QString pdf = estimate + QStringLiteral(".pdf");
    if (runTool({QStringLiteral("print"), estimate, pdf}).exitCode != 0)
        return -1;
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count("/Type /Page\n") : -1;
}

/// The text estimate-tool exports of `estimate` in `format`; empty when it does not export.
QByteArray exported(const QString& estimate, const char* format)
{
    const QString out = estimate + QLatin1String(".") + QLatin1String(format) + QStringLiteral(".txt");
    if (runTool({QStringLiteral("export"), estimate, out, QStringLiteral("--format"),
            QLatin1String(format)})
            .exitCode
        != 0)
        return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A work item that no line of the tree refers to counts in no total: the check passes it over
// as both recalculations do, so an estimate that has one is checked, recalculated and checked
// again without a complaint; it prints the pages of its tree, none for that work item, and its
// exports and material totals are those of the tree.
TEST_F(WindowlessRecalcTest, AWorkItemNoLineRefersToIsNeitherRecalculatedNorChecked)
{
    formats::EstimateContent content = formats::demoEstimate();
    const QString whole = writeEstimate(QStringLiteral("全体.qi6"), content);
    addUnreferencedCopy(content, 1, 9);
    const QString loose = writeEstimate(QStringLiteral("孤立.qi6"), content);
    const QString settled = estimatesFolder() + QStringLiteral("/孤立再計算済.qi6");

    const ToolRun checked = runTool({QStringLiteral("check"), loose});
    EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    const ToolRun recalc = runTool({QStringLiteral("recalc"), loose, settled});
    ASSERT_EQ(recalc.exitCode, 0) << recalc.err.toStdString();
    const ToolRun rechecked = runTool({QStringLiteral("check"), settled});
    EXPECT_EQ(rechecked.exitCode, 0) << rechecked.err.toStdString();
    EXPECT_FALSE(rechecked.err.contains(QStringLiteral("コード= 9"))) << rechecked.err.toStdString();

    const qsizetype pages = printedPages(whole);
    EXPECT_GE(pages, 5);
    EXPECT_EQ(printedPages(loose), pages);
    for (const char* format : {"csv", "totals-csv"}) {
        const QByteArray expected = exported(whole, format);
        EXPECT_FALSE(expected.isEmpty()) << format;
        EXPECT_EQ(exported(loose, format), expected) << format;
    }
}

// Prices include the tax (10 %, rounding truncates at one decimal) and a line was typed at
// 税込単価 1,000 (単価 909): the tool's recalculation and the recalculation of opening the
// flagged file run in the estimate's tax mode and keep the typed price.
TEST_F(WindowlessRecalcTest, RecalculationsKeepATypedTaxIncludedPrice)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    ASSERT_EQ(content.header.value(fld::fZHasu), formats::FieldValue(QStringLiteral("2")));
    ASSERT_EQ(content.header.value(fld::fKeiKu), formats::FieldValue(QStringLiteral("1")));
    content.lines = {testLine(0, 1, 2001, "10", "909")};
    content.lines[0].set(fld::fSouTan, 1000.0);
    content.workItems = {testWorkItem(0)};
    const QString typed = writeEstimate(QStringLiteral("税込.qi6"), content);
    const QString recalculated = estimatesFolder() + QStringLiteral("/税込再計算.qi6");
    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    struct Path {
        const char* name;
        std::function<QString()> keyAfterRecalculation;
    };
    const Path paths[] = {
        {"estimate-tool recalc",
            [&] {
                const ToolRun run = runTool({QStringLiteral("recalc"), typed, recalculated});
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                formats::WorkTableStore tables(
                    dbm->workSession().aliasPath(model::schema::kWorkAlias));
                rova::test::readEstimateFile(tables, recalculated, QStringLiteral("ToolOut"));
                return QStringLiteral("ToolOut");
            }},
        {"opening", [&] {
             main = showMain();
             main->OpenEstimateFile(typed);
             return main->editorWindows().last()->key();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const QString key = path.keyAfterRecalculation();
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        ASSERT_TRUE(lines.findKey({key, 0, 1}));
        EXPECT_EQ(lines.field(fld::fSouTan).asFloat(), 1000);
        EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("909"));
        EXPECT_EQ(lines.field(fld::fSouKin).asFloat(), 10000);
        EXPECT_EQ(headerValue(key, fld::fSouKin).toDouble(), 10000);
        EXPECT_EQ(headerValue(key, fld::fKin).toDouble(), 9090);
    }
}

TEST_F(WindowlessRecalcTest, AFileThatIsNoEstimateFailsWithTheProgramsMessage)
{
    const QString notes = estimatesFolder() + QStringLiteral("/notes.qi6");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no estimate");
    file.close();
    for (const QStringList& args : {QStringList{QStringLiteral("check"), notes},
             QStringList{QStringLiteral("recalc"), notes, notes + QStringLiteral(".qi6")}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("開けません"))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(notes + QStringLiteral(".qi6")));
}

} // namespace
} // namespace rova::editor::test
