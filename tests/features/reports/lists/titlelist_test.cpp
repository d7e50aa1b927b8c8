// The title list (TFrmQr7): a row per listed estimate read under the temporary key, the list
// totals in every page foot.
#include "../pagecolumns.h"
#include "../reportlayoutfixture.h"
#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/lists/titlelistfigures.h"
#include "features/reports/lists/titlelistprintrun.h"
#include "formats/demoestimate.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/reportlayoutencoder.h"
#include "formats/reportlayoutreader.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/print/recordingpagesink.h"
#include "platform/text/cp932.h"
#include "support/installationfolder.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

TEST(TitleRowFigures, AmountsByTaxMode)
{
    struct Case {
        const char* mode;
        double kin, souKin, zei;
        int rate;
        const char* rounding;
        std::array<double, 4> expected; // A, N, T, G
    };
    for (const Case& c : {Case{"1", 10000, 0, 0, 10, "0", {10000, 10000, 1000, 11000}},
             Case{"2", 11000, 0, 1000, 10, "0", {11000, 10000, 1000, 11000}},
             Case{"3", 0, 10500, 0, 5, "2", {10500, 10000, 500, 10500}},
             Case{"0", 7000, 0, 300, 10, "0", {7000, 0, 300, 0}}}) {
        const QVariantMap header{{QString::fromLatin1(fld::fZSyori), QString::fromLatin1(c.mode)},
            {QString::fromLatin1(fld::fKin), c.kin}, {QString::fromLatin1(fld::fSouKin), c.souKin},
            {QString::fromLatin1(fld::fZei), c.zei}, {QString::fromLatin1(fld::fZRitsu), c.rate},
            {QString::fromLatin1(fld::fZHasu), QString::fromLatin1(c.rounding)}};
        const TitleRowFigures f = titleRowFiguresOf(header);
        EXPECT_EQ(f.amount.toDouble(), c.expected[0]) << c.mode;
        EXPECT_EQ(f.withoutTax.toDouble(), c.expected[1]) << c.mode;
        EXPECT_EQ(f.tax.toDouble(), c.expected[2]) << c.mode;
        EXPECT_EQ(f.withTax.toDouble(), c.expected[3]) << c.mode;
    }
}

/// The amounts a page prints with the yen sign (the page foot's), ascending.
std::vector<qint64> yenAmounts(const print::RecordedPage& page)
{
    std::vector<qint64> amounts;
    for (QString text : page.texts())
        if (text.startsWith(QChar(0x00A5)))
            amounts.push_back(text.remove(QRegularExpression(u"[^0-9]"_s)).toLongLong());
    std::sort(amounts.begin(), amounts.end());
    return amounts;
}

class TitleListTest : public ::testing::Test {
protected:
    TitleListTest()
        : module(documents::StartupOptions::inFolder(folder.path()))
    {
        EXPECT_EQ(app::StartDataModule(module), app::tagContinue);
        estimates = QDir(folder.path()).filePath(u"estimates"_s);
        QDir().mkpath(estimates + u"/SUB"_s);
    }

    /// The demo estimate as `name` in `subFolder` of the estimates folder.
    TitleListEntry write(const QString& name, const QString& subFolder = {})
    {
        const QString dir = subFolder.isEmpty() ? estimates : estimates + u'/' + subFolder;
        QFile file(dir + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            formats::GenerationEncoder(formats::v6::generation6()).encode(formats::demoEstimate()));
        return {name, dir + u'/'};
    }

    /// The installed title list layout with `rows` row slots on every page.
    QString layoutWithRows(int rows)
    {
        formats::ReportLayoutReader reader;
        EXPECT_TRUE(reader.read(defaultLayoutOf(module, '6')));
        formats::ReportLayout layout = reader.layout();
        layout.pageSetup->firstPageRows = rows;
        layout.pageSetup->followingPageRows = rows;
        const QString path = QDir(folder.path()).filePath(u"rows.rp5"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formats::encodeReportLayout(layout));
        return path;
    }

    std::vector<print::RecordedPage> print(
        const TitleListSource& source, const QString& layout, ReportProgress* progress = nullptr)
    {
        TitleListPrintRequest request;
        request.layoutPath = layout;
        request.source = source;
        request.today = QDate(2026, 12, 15);
        std::vector<print::RecordedPage> pages;
        EXPECT_EQ(runTitleList(
                      module, request, std::make_unique<reports::test::KeptPages>(pages), progress),
            RunResult::Finished);
        return pages;
    }

    /// The header work table, open.
    std::unique_ptr<db::Table> headers()
    {
        auto header = std::make_unique<db::Table>(module.workSession());
        header->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
        header->setTableName(QString::fromLatin1(model::schema::kHeaderTable));
        header->open();
        return header;
    }

    int temporaryHeaders() { return headers()->findKey({u"zzz"_s}) ? 1 : 0; }

    rova::test::InstallationFolder folder;
    documents::DataModule module;
    QString estimates;
};

TEST_F(TitleListTest, TwentyFiveEstimatesOnTenSlotsMakeThreePagesWithTheTotalsSoFar)
{
    TitleListSource source;
    source.listFolder = estimates;
    for (int n = 1; n <= 25; ++n)
        source.estimates.push_back(write(u"見積%1.qi6"_s.arg(n, 2, 10, QChar(u'0'))));
    const std::vector<print::RecordedPage> pages = print(source, layoutWithRows(10));
    ASSERT_EQ(pages.size(), 3u);
    for (const print::RecordedPage& page : pages)
        EXPECT_TRUE(page.texts().contains(u"25"_s)) << "item 160 on every page";
    // The foot's amounts without tax, tax and with tax are those of the rows so far.
    TitleListSource one = source;
    one.estimates.resize(1);
    const std::vector<qint64> single = yenAmounts(print(one, layoutWithRows(10)).at(0));
    ASSERT_EQ(single.size(), 3u);
    const int rowsSoFar[] = {10, 20, 25};
    for (std::size_t page = 0; page < 3; ++page) {
        std::vector<qint64> expected;
        for (qint64 value : single)
            expected.push_back(value * rowsSoFar[page]);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(yenAmounts(pages[page]), expected) << "page " << page + 1;
    }
    EXPECT_TRUE(pages[0].texts().contains(u"見積01.qi6"_s));
    EXPECT_TRUE(pages[2].texts().contains(u"見積25.qi6"_s));
    EXPECT_EQ(temporaryHeaders(), 0) << "no row is left under the temporary key";
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"title-list"_s);
}

/// Counts the rows a run places and, as the first slot past the listed estimates is placed,
/// writes a header row under the temporary key: a row the run did not write.
class RowAfterTheList : public reports::test::RowsPlaced {
public:
    RowAfterTheList(std::function<void()> write, int listed)
        : write_(std::move(write))
        , listed_(listed)
    {
    }
    void poll() override
    {
        reports::test::RowsPlaced::poll();
        if (count == listed_ + 1)
            write_();
    }

private:
    std::function<void()> write_;
    int listed_;
};

// A layout damaged to 32,767 rows a page places the listed estimates and the empty slots down
// to the paper's edge, no more; and only the rows the run read are cleared from the work tables,
// after each listed estimate, none for an empty slot.
TEST_F(TitleListTest, ThousandsOfRowsAPagePlaceOnlyThoseOnThePaperAndClearOnlyTheRowsRead)
{
    TitleListSource source;
    source.listFolder = estimates;
    source.estimates = {write(u"a.qi6"_s), write(u"b.qi6"_s)};
    RowAfterTheList rows([this] { model::appendRow(*headers(), {{fld::fMisNo, u"zzz"_s}}); }, 2);
    const std::vector<print::RecordedPage> pages
        = print(source, layoutWithRows(reports::test::kDamagedRowsAPage), &rows);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texts().contains(u"b.qi6"_s));
    EXPECT_GT(rows.count, 2) << "empty slots on the paper";
    EXPECT_LT(rows.count, 100) << "an A4 page shows some tens of rows";
    EXPECT_EQ(temporaryHeaders(), 1) << "the row the run did not write stays";
}

// A listed file that is no estimate is named in a warning and prints as an empty slot; files
// of other extensions take no slot.
TEST_F(TitleListTest, AFileThatIsNoEstimateIsAnEmptySlotAndOtherExtensionsTakeNone)
{
    rova::test::UiScript ui;
    TitleListSource source;
    source.listFolder = estimates;
    source.estimates.push_back(write(u"a.qi6"_s));
    QFile broken(estimates + u"/broken.qi6"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an estimate");
    broken.close();
    source.estimates.push_back({u"broken.qi6"_s, estimates + u'/'});
    source.estimates.push_back({u"notes.txt"_s, estimates + u'/'});
    source.estimates.push_back(write(u"b.qi6"_s, u"SUB"_s));
    ui.answer(ui::MsgResult::Yes);
    const std::vector<print::RecordedPage> pages = print(source, layoutWithRows(10));
    EXPECT_EQ(ui.onlyMessage(),
        u"ﾌｧｲﾙ %1 を読めません: ﾛｳﾞｧのﾌｧｲﾙではありません"_s.arg(
            QDir::toNativeSeparators(broken.fileName())));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages[0].texts();
    EXPECT_TRUE(texts.contains(u"a.qi6"_s));
    EXPECT_TRUE(texts.contains(u"b.qi6"_s));
    EXPECT_FALSE(texts.contains(u"broken.qi6"_s));
    EXPECT_FALSE(texts.contains(u"notes.txt"_s));
    EXPECT_TRUE(texts.contains(u"4"_s)) << "item 160 counts every listed row";
}

// A folder path longer than its label keeps its start and its end, with "…" in the middle and
// no character cut; a short one prints whole.
TEST_F(TitleListTest, AFolderPathTooLongForItsLabelIsShortenedInTheMiddle)
{
    TitleListSource source;
    source.listFolder = estimates;
    source.estimates.push_back(write(u"a.qi6"_s));
    const auto folderShown = [&](const QString& folder) {
        source.folderText = folder;
        for (const QString& text : print(source, layoutWithRows(10)).at(0).texts())
            if (text.startsWith(u"/home"_s))
                return text;
        return QString();
    };
    EXPECT_EQ(folderShown(u"/home/見積"_s), u"/home/見積"_s);
    const QString path = u"/home/利用者/.local/share/"_s + QString(60, u'見') + u"/見積2026"_s;
    const QString shown = folderShown(path);
    const qsizetype dots = shown.indexOf(QChar(0x2026));
    ASSERT_GT(dots, 0) << shown.toStdString();
    EXPECT_TRUE(path.startsWith(shown.left(dots))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"/見積2026"_s))
        << "the folder's own name stays: " << shown.toStdString();
    EXPECT_TRUE(path.endsWith(shown.mid(dots + 1)));
}

} // namespace
