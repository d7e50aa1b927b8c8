// A line's two prices settle once, however the line arrives: a recalculation (the menu's
// 再計算, the opening of a flagged estimate, estimate-tool recalc) never moves a pair that
// agrees and completes a line that holds one price; the detail-line import, a paste from an
// estimate at another tax rate, all leave an estimate that passes its totals check and that
// the next 再計算 does not change.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/detailcsv.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/guarded.h"
#include "support/estimatefileio.h"
#include "support/filebytes.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QProcess>

#include <map>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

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

/// A line's unit price text and tax-included price, as "909.5/1000.4".
struct PricePair {
    QString price;
    double taxIncluded = 0;

    QString text() const { return price + u'/' + QString::number(taxIncluded, 'f', 2); }
};

/// An estimate of tax mode `mode`, rate `rate` % and tax rounding `rounding` whose top level
/// holds item lines 1001, 1002, ... of quantity 2 at `prices`; flagged for the recalculation
/// of opening.
formats::EstimateContent pricedEstimate(
    int mode, int rate, int rounding, const std::vector<PricePair>& prices)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, QString::number(mode));
    content.header.set(fld::fZRitsu, qint64(rate));
    content.header.set(fld::fZHasu, QString::number(rounding));
    content.header.set(fld::fKeiKu, u"1"_s);
    content.workItems = {testWorkItem(0)};
    content.lines.clear();
    int gyoNo = 0;
    for (const PricePair& pair : prices) {
        formats::Row line = testLine(0, ++gyoNo, 1000 + gyoNo, "2", "0");
        line.set(fld::fMTan, pair.price);
        line.set(fld::fSouTan, pair.taxIncluded);
        content.lines.push_back(line);
    }
    return content;
}

class SettledPricesTest : public MainWindowTest {
protected:
    /// The price pairs of the top-level lines of estimate `key`, in line order.
    std::vector<QString> pairsOf(const QString& key) const
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        lines.setRange({key, 0}, {key, 0});
        std::vector<QString> pairs;
        for (lines.first(); !lines.eof(); lines.next())
            pairs.push_back(
                PricePair{lines.field(fld::fMTan).asString(), lines.field(fld::fSouTan).asFloat()}
                    .text());
        return pairs;
    }

    /// Every field of every line and of the header of estimate `key`.
    std::map<QString, QString> everyField(const QString& key) const
    {
        std::map<QString, QString> fields;
        for (const char* table : {model::schema::kHeaderTable, model::schema::kLinesTable,
                 model::schema::kWorkItemsTable}) {
            db::Table rows(dbm->workSession());
            documents::OpenWorkTable(rows, table);
            rows.setRange({key}, {key});
            int row = 0;
            for (rows.first(); !rows.eof(); rows.next(), ++row)
                for (int i = 0; i < rows.fieldCount(); ++i) {
                    const QString name = rows.field(i).fieldName();
                    if (name != QLatin1String(fld::fMisNo) && name != QLatin1String(fld::fEdDate)
                        && name != QLatin1String(fld::fPass))
                        fields[QStringLiteral("%1 %2 %3")
                                   .arg(QLatin1String(table))
                                   .arg(row)
                                   .arg(name)]
                            = rows.field(i).asString();
                }
        }
        return fields;
    }

    /// The estimate file `path` read into the work tables under `key`.
    void readInto(const QString& path, const QString& key) const
    {
        formats::WorkTableStore tables(dbm->workSession().aliasPath(model::schema::kWorkAlias));
        rova::test::readEstimateFile(tables, path, key);
    }

    void recalculate(EstimateEditor& window)
    {
        ui.dialogs().on(u"FrSai1"_s, [](QDialog&) { return int(QDialog::Accepted); });
        ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
    }

    rova::test::UiScript ui;
};

std::vector<PricePair> givenPrices(const std::vector<std::pair<PricePair, PricePair>>& cases)
{
    std::vector<PricePair> given;
    for (const auto& c : cases)
        given.push_back(c.first);
    return given;
}

std::vector<QString> settledPrices(const std::vector<std::pair<PricePair, PricePair>>& cases)
{
    std::vector<QString> settled;
    for (const auto& c : cases)
        settled.push_back(c.second.text());
    return settled;
}

// Tax rate 10 %, unit-price decimals as the program starts (1) or 0. Pairs that agree stay as
// they are in every tax mode and rounding (909.5 / 1,000.4 is 909.5 raised and truncated; the
// tax-included price's own unit price would be 909.4); a line holding one price gets the other;
// a pair that disagrees follows the price the tax mode leads with. The opening's recalculation
// (fKeiKu "1"), the menu's 再計算 run twice and estimate-tool recalc all give the same pairs.
TEST_F(SettledPricesTest, RecalculationsNeverMoveAnAgreeingPairAndCompleteASinglePrice)
{
    using Cases = std::vector<std::pair<PricePair, PricePair>>;
    struct Estimate {
        int decimals;
        int mode;
        int rounding;
        Cases cases;
    };
    const Estimate estimates[] = {
        {1, 3, 2,
            {{{u"909.5"_s, 1000.4}, {u"909.5"_s, 1000.4}}, {{u"909"_s, 1000}, {u"909"_s, 1000}},
                {{u"100"_s, 0}, {u"100"_s, 110}}, {{u"0"_s, 110}, {u"100"_s, 110}},
                {{u"1000"_s, 1080}, {u"981.8"_s, 1080}}}},
        {1, 3, 3, {{{u"909.5"_s, 1000.5}, {u"909.5"_s, 1000.5}}}},
        {1, 1, 1,
            {{{u"0"_s, 110}, {u"100"_s, 110}}, {{u"1000"_s, 1080}, {u"1000"_s, 1100}},
                {{u"909.5"_s, 1000.5}, {u"909.5"_s, 1000.5}}}},
        {1, 2, 1, {{{u"0"_s, 110}, {u"100"_s, 110}}, {{u"100"_s, 0}, {u"100"_s, 110}}}},
        {0, 3, 2,
            {{{u"1234"_s, 1357}, {u"1234"_s, 1357}}, {{u"1999"_s, 2198}, {u"1999"_s, 2198}},
                {{u"12.5"_s, 13}, {u"12.5"_s, 13}}}},
        {0, 3, 3, {{{u"1234"_s, 1358}, {u"1234"_s, 1358}}}},
    };
    int n = 0;
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(QStringLiteral("decimals %1, tax mode %2, rounding %3")
                         .arg(e.decimals)
                         .arg(e.mode)
                         .arg(e.rounding)
                         .toStdString());
        const MirrorsRestored restored;
        setSetting(fld::fTanSyo, QString::number(e.decimals));
        const QString file = writeEstimate(QStringLiteral("価格%1.qi6").arg(++n),
            pricedEstimate(e.mode, 10, e.rounding, givenPrices(e.cases)));
        const std::vector<QString> expected = settledPrices(e.cases);
        if (e.decimals == 1) {
            const QString out = estimatesFolder() + QStringLiteral("/再計算%1.qi6").arg(n);
            const ToolRun run = runTool({u"recalc"_s, file, out});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            const QString key = QStringLiteral("Tool%1").arg(n);
            readInto(out, key);
            EXPECT_EQ(pairsOf(key), expected) << "estimate-tool recalc";
        }
        const auto main = showMain();
        main->OpenEstimateFile(file);
        EstimateEditor& window = *main->editorWindows().last();
        EXPECT_EQ(pairsOf(window.key()), expected) << "opened";
        recalculate(window);
        EXPECT_EQ(pairsOf(window.key()), expected) << "再計算";
        const std::map<QString, QString> settled = everyField(window.key());
        recalculate(window);
        EXPECT_EQ(everyField(window.key()), settled) << "a second 再計算 changes nothing";
        window.document().setModified(false);
    }
}

// The detail-line import posts each line as a typed one: a line with only 単価 or only 税込単価
// gets the other in every tax mode, 2 × 100 shows 200, the estimate passes the totals check
// (歩掛 mapped too) and a recalculation changes nothing.
TEST_F(SettledPricesTest, ImportedLinesArePostedAndPassTheTotalsCheck)
{
    struct Case {
        int mode;
        const char* csv;
        int pricePosition; ///< the mapping row of the price given: 8 単価, 18 税込単価
    };
    const Case cases[] = {
        {3, "1001,2,100,0.5\r\n", 8}, {1, "1001,2,110,0.5\r\n", 18}, {2, "1001,2,110,0.5\r\n", 18}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ++n;
        const QString estimate = writeEstimate(
            QStringLiteral("取込先%1.qi6").arg(n), pricedEstimate(c.mode, 10, 2, {{u"50"_s, 55}}));
        const QString csv = estimatesFolder() + QStringLiteral("/明細%1.csv").arg(n);
        rova::test::writeFile(csv, QByteArray(c.csv));
        QStringList positions(19);
        positions[0] = u"1"_s; // コード
        positions[4] = u"2"_s; // 見積数
        positions[c.pricePosition] = u"3"_s;
        positions[7] = u"4"_s; // 歩掛
        const QString settings = estimatesFolder() + QStringLiteral("/meiload%1.dat").arg(n);
        rova::test::writeFile(settings,
            formats::WriteDetailImportSettings({positions, {{}, {}, u"0"_s, u"2001"_s, u"100"_s}}));
        const QString out = estimatesFolder() + QStringLiteral("/取込済%1.qi6").arg(n);
        const ToolRun imported
            = runTool({u"import"_s, u"--kind"_s, u"lines"_s, csv, u"--estimate"_s, estimate,
                u"--work-item"_s, u"0"_s, u"--out"_s, out, u"--settings"_s, settings});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        const ToolRun checked = runTool({u"check"_s, out});
        EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();

        const QString key = QStringLiteral("Import%1").arg(n);
        readInto(out, key);
        EXPECT_EQ(pairsOf(key), (std::vector<QString>{u"50/55.00"_s, u"100/110.00"_s}));
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        ASSERT_TRUE(lines.findKey({key, 0, 2}));
        EXPECT_EQ(lines.field(fld::fKin).asString(), u"200"_s);
        EXPECT_EQ(lines.field(fld::fSouKin).asFloat(), 220);

        const QString recalculated = estimatesFolder() + QStringLiteral("/取込再計算%1.qi6").arg(n);
        ASSERT_EQ(runTool({u"recalc"_s, out, recalculated}).exitCode, 0);
        const QString again = QStringLiteral("Again%1").arg(n);
        readInto(recalculated, again);
        const auto importedLine = [](std::map<QString, QString> fields) {
            const QString prefix
                = QStringLiteral("%1 1 ").arg(QLatin1String(model::schema::kLinesTable));
            std::erase_if(
                fields, [&](const auto& field) { return !field.first.startsWith(prefix); });
            return fields;
        };
        EXPECT_EQ(importedLine(everyField(again)), importedLine(everyField(key)))
            << "the recalculation changes nothing of the imported line";
    }
}

// A line of an estimate at 8 % (1,000 / 1,080, quantity 3) pasted into a tax-included estimate
// at 10 % settles on arrival by the tax-included price it brings (981.8 / 1,080): the next
// 再計算 with nothing edited changes no field.
TEST_F(SettledPricesTest, APasteFromAnotherTaxRateSettlesOnArrival)
{
    const auto main = showMain();
    formats::EstimateContent from = pricedEstimate(1, 8, 1, {{u"1000"_s, 1080}});
    from.lines[0].set(fld::fMSu, u"3"_s);
    from.lines[0].set(fld::fGSu, u"3"_s);
    EstimateEditor& source = openSettled(*main, writeEstimate(u"八.qi6"_s, from));
    EstimateEditor& target = openSettled(*main,
        writeEstimate(u"十.qi6"_s, pricedEstimate(3, 10, 2, {{u"100"_s, 110}, {u"200"_s, 220}})));
    showPage(source, "Tbs2");
    ASSERT_TRUE(source.document().lines().findKey({source.key(), 0, 1}));
    ASSERT_TRUE(chooseMenuItem(source, "Edit1", "Copy1"));
    showPage(target, "Tbs2");
    ASSERT_TRUE(target.document().lines().findKey({target.key(), 0, 1}));
    ASSERT_TRUE(chooseMenuItem(target, "Edit1", "Paste1"));

    EXPECT_EQ(pairsOf(target.key()),
        (std::vector<QString>{u"981.8/1080.00"_s, u"100/110.00"_s, u"200/220.00"_s}));
    EXPECT_EQ(headerValue(target.key(), fld::fSouKin).toDouble(), 3 * 1080 + 2 * 110 + 2 * 220);
    const std::map<QString, QString> pasted = everyField(target.key());
    recalculate(target);
    EXPECT_EQ(everyField(target.key()), pasted);
    source.document().setModified(false);
    target.document().setModified(false);
}

// A sub-item line of 1,234,567,890 x 9,876 makes a total of fourteen digits, more than the unit
// price of the reference line carrying it holds: the window's opening recalculation, 再計算
// and the tool's each end once, refusing it as a value beyond the range, and the estimate
// stays as it is stored (its computation, which the stored fields called back, used to call
// itself without end until the program died; then the cut price failed every totals check).
TEST_F(SettledPricesTest, AnAmountOfFourteenDigitsIsRefusedOnce)
{
    formats::EstimateContent content = pricedEstimate(1, 10, 1, {});
    content.workItems.push_back(testWorkItem(12));
    content.lines = {testLine(0, 1, 12, "1", "0"), testLine(12, 1, 1001, "1234567890", "9876")};
    const QString file = writeEstimate(u"大きい.qi6"_s, content);
    const QString refused = u"単価 12,192,592,481,640 は大きすぎます"_s;
    rova::test::UiScript ui;
    leavesDamagedEstimate(); // its sub-item's total stays, more than its reference line holds
    ui.dialogs().on("FrSai1", [](QDialog&) { return QDialog::Accepted; }); // 再計算's question
    const auto main = showMain();
    ui.answer(ui::MsgResult::Ok);
    EXPECT_EQ(ui::guarded([&] { main->OpenEstimateFile(file); }), ui::Outcome::Failed);
    ASSERT_EQ(main->editorWindows().size(), 1);
    EstimateEditor& window = *main->editorWindows().last();
    ui.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const ui::MessageRecord& message : ui.messages())
        EXPECT_TRUE(message.text.endsWith(refused)) << message.text.toStdString();
    EXPECT_EQ(pairsOf(window.key()).size(), 1u);
    window.document().setModified(false);

    const ToolRun run = runTool({u"recalc"_s, file, file + u".out.qi6"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(refused)) << run.err.toStdString();
}

} // namespace
} // namespace rova::editor::test
