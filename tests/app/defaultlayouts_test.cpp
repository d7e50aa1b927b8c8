// The default report layouts: installed on the first start under the settings record's
// default slots, one per report kind, and drawn page by page to check what they print.
#include "app/datamodulestartup.h"
#include "app/defaultlayouts.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "features/reports/form/coveritems.h"
#include "features/reports/form/reportform.h"
#include "features/reports/layout/printednumberfit.h"
#include "formats/reportlayoutdecoder.h"
#include "formats/reportlayoutreader.h"
#include "layoutpagepainter.h"
#include "model/schema/fieldnames.h"
#include "model/schema/seedrows.h"
#include "platform/print/canvas.h"
#include "platform/print/recordedpage.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

#include <set>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

constexpr char kKinds[] = {'1', '2', '3', '4', '5', '6'};

formats::ReportLayout defaultLayout(char kind)
{
    return formats::decodeReportLayout(app::DefaultLayouts::bytes(kind));
}

/// The print item codes a layout places in band `band` (any pattern).
std::set<int> codesIn(const formats::ReportLayout& layout, int band)
{
    std::set<int> codes;
    for (const auto& label : layout.itemLabels)
        if (label.place.band == band)
            codes.insert(label.code);
    return codes;
}

std::set<int> codesAnywhere(const formats::ReportLayout& layout)
{
    std::set<int> codes;
    for (int band = 1; band <= 4; ++band)
        codes.merge(codesIn(layout, band));
    return codes;
}

/// The free texts of a layout.
QStringList textsOf(const formats::ReportLayout& layout)
{
    QStringList texts;
    for (const auto& label : layout.freeLabels)
        texts << label.caption;
    return texts;
}

/// A sample estimate header, company and memo for the header items.
model::CoverItemSources sampleSources()
{
    model::CoverItemSources s;
    s.header = {{fld::fHyodai, u"御見積書"_s}, {fld::fMisNo2, u"R06-0123"_s},
        {fld::fNengo2, u"令和"_s}, {fld::fYY2, 2024}, {fld::fWa2, 2018}, {fld::fMM2, 5},
        {fld::fDD2, 9}, {fld::fTei1, u"株式会社　見本商事"_s}, {fld::fTei2, u"工務部"_s},
        {fld::fTYubin, u"100-0001"_s}, {fld::fTAdd1, u"東京都千代田区千代田1-1"_s},
        {fld::fKeisyo, u"御中"_s}, {fld::fTMei, u"見本　太郎"_s}, {fld::fZSyori, u"1"_s},
        {fld::fZRitsu, 10}, {fld::fZHasu, u"1"_s}, {fld::fKin, 1234560.0}, {fld::fGenka, 987000.0},
        {fld::fKMei, u"見本ビル改修工事"_s}, {fld::fKBasyo, u"東京都港区"_s},
        {fld::fKigen, u"提出後30日"_s}, {fld::fBikou, u"別途協議"_s}, {fld::fGaiyo, u""_s},
        {fld::fHarai, u"月末締め翌月末払い"_s}, {fld::fJyo1, u"工事名"_s},
        {fld::fJyo2, u"工事場所"_s}, {fld::fJyo3, u"有効期限"_s}, {fld::fJyo4, u"備  考"_s},
        {fld::fJyo5, u"概　要"_s}, {fld::fJyo6, u"支払条件"_s}};
    s.settings = {{fld::fBunMei1, u"その他１"_s}};
    s.ownCompany = QVariantMap{{fld::fMei1, u"見本建設株式会社"_s}, {fld::fMei2, u"営業部"_s},
        {fld::fYubin, u"150-0001"_s}, {fld::fAdd1, u"東京都渋谷区神宮前1-2-3"_s},
        {fld::fTel1, u"03-0000-0000"_s}, {fld::fTel2, u"03-0000-0001"_s}};
    s.memo = u"工期：令和6年6月〜7月"_s;
    s.materialTotals = {u"1,234,560"_s, u"987,000"_s, {}};
    s.today = QDate(2024, 5, 10);
    return s;
}

/// The layout's controls with the sample header items, page numbers and column captions.
void fillSample(ReportControls& form, char kind)
{
    for (int band : {1, 3})
        FillCoverItems(form, sampleSources(), CoverItemOptions{kind - '0', true, true, band});
    const std::pair<int, QString> page[] = {{2, u"1"_s}, {35, u"1. 仮設工事"_s},
        {135, u"品名・規格"_s}, {136, u"数量"_s}, {137, u"単位"_s}, {138, u"単価"_s},
        {139, u"金額"_s}, {140, u"備考"_s}, {127, u"基礎材"_s}, {132, u"ﾃﾞﾌｫﾙﾄ"_s},
        {143, u"株式会社　見本資材"_s}, {142, u"12"_s}, {32, u"合　　計"_s}, {33, u"1234560"_s},
        {103, u"1234560"_s}, {104, u"987000"_s}, {105, u"247560"_s}, {106, u"20.1"_s},
        {131, u"36/1200"_s}, {160, u"12"_s}, {166, u"1234560"_s}, {167, u"123456"_s},
        {168, u"1358016"_s}, {154, u"全て"_s}, {155, u"全て"_s}, {156, u"全て"_s}, {157, u"全て"_s},
        {158, u"/home/rova/estimates"_s}, {165, u"全て"_s}};
    for (int band : {1, 3, 4})
        for (int pattern : {1, 2})
            for (const auto& [code, text] : page)
                form.setCaption(itemLabelName(band * 10 + pattern, code), text);
}

/// Sample values for the first two detail rows, empty rows after them.
void fillRow(ReportControls& form, int row, int pattern)
{
    const std::pair<int, QString> values[]
        = {{24, u"1"_s}, {68, u"1001"_s}, {26, u"異形鉄筋 D13 SD295"_s}, {25, u"D13-295"_s},
            {27, u"120.5"_s}, {45, u"118"_s}, {28, u"ｍ"_s}, {29, u"1500"_s}, {30, u"180750"_s},
            {46, u"1200"_s}, {47, u"141600"_s}, {48, u"39150"_s}, {31, u"別途"_s}, {325, u"1800"_s},
            {161, u"見本ビル.qi6"_s}, {1, u"R06-0123"_s}, {3, u"令和"_s}, {36, u"6"_s},
            {37, u"5"_s}, {38, u"9"_s}, {4, u"株式会社　見本商事"_s}, {15, u"見本ビル改修工事"_s},
            {163, u"見積"_s}, {11, u"1234560"_s}};
    for (const auto& [code, text] : values)
        form.setCaption(itemLabelName(20 + pattern, code), row <= 2 ? text : u" "_s);
}

/// The width a recorded text takes in its font and spacing.
int textWidth(const print::RecordedPage& page, const print::CanvasOperation& text)
{
    print::Canvas canvas(nullptr, page.metrics);
    canvas.setFont(text.font);
    canvas.setCharacterSpacing(text.characterSpacing);
    return canvas.textExtent(text.text).width();
}

/// The default layout of `kind` loaded into `form` with the sample header items.
void loadDefault(ReportForm& form, char kind)
{
    form.loadLayout(defaultLayout(kind), u"default.rp5"_s, {.printTitleKind = 1});
    fillSample(form.controls(), kind);
}

std::vector<print::RecordedPage> paintDefault(char kind, int dpi, ReportForm& form)
{
    loadDefault(form, kind);
    return reports::test::paintTwoPages(form, dpi, fillRow);
}

/// The widest numbers the fields behind the number items hold, by print item code: the
/// quantities are decimal texts of 11 characters, the unit prices and costs (the list price
/// too) of 13, the amounts, their sums and the header's figures whole units of the money range;
/// codes, row numbers, page numbers and counts have five digits at most. Each case of a field
/// is printed in a run of its own: the largest value, the most negative and the one with most
/// decimals.
struct FieldExtremes {
    std::vector<int> codes;
    std::vector<QString> values;
};

const FieldExtremes kFieldExtremes[] = {
    {{27, 45}, {u"99999999999"_s, u"-9999999999"_s, u"9999999.999"_s}},
    {{29, 46, 325}, {u"9999999999999"_s, u"-999999999999"_s, u"99999999999.9"_s}},
    {{11, 12, 13, 14, 30, 33, 44, 47, 48, 103, 104, 105, 166, 167, 168},
        {u"922337203685477"_s, u"-922337203685477"_s}},
    {{2, 24, 68, 160}, {u"99999"_s}},
};
constexpr int kExtremeRuns = 3;

/// The value of item `code` in run `run`; empty for an item that is no field's number.
QString extremeOf(int code, int run)
{
    for (const FieldExtremes& field : kFieldExtremes)
        if (std::find(field.codes.begin(), field.codes.end(), code) != field.codes.end())
            return field.values[std::size_t(std::min<int>(run, int(field.values.size()) - 1))];
    return {};
}

/// Every number item of `bands` in every pattern holds its field's value of run `run`; in the
/// detail band only on its first two rows (`row` from 1), blank below them.
void fillExtremes(ReportControls& form, int run, const std::vector<int>& bands, int row)
{
    for (const FieldExtremes& field : kFieldExtremes)
        for (int code : field.codes)
            for (int band : bands)
                for (int pattern = 1; pattern <= 7; ++pattern)
                    form.setCaption(itemLabelName(band * 10 + pattern, code),
                        row <= 2 ? extremeOf(code, run) : u" "_s);
}

/// The two pages of layout `kind` with the values of run `run` in every number item, at `dpi`.
std::vector<print::RecordedPage> paintExtremes(char kind, int run, int dpi)
{
    ReportForm form;
    loadDefault(form, kind);
    fillExtremes(form.controls(), run, {1, 3, 4}, 1);
    return reports::test::paintTwoPages(
        form, dpi, [run](ReportControls& controls, int row, int pattern) {
            fillRow(controls, row, pattern);
            fillExtremes(controls, run, {2}, row);
        });
}

/// Every layout kind in every run at the preview's, a printer's and the PDF file's resolution.
std::vector<std::tuple<char, int, int>> extremeRuns()
{
    std::vector<std::tuple<char, int, int>> runs;
    for (char kind : kKinds)
        for (int run = 0; run < kExtremeRuns; ++run)
            for (int dpi : {254, 300, 600})
                runs.emplace_back(kind, run, dpi);
    return runs;
}

QString digitsOf(QString text)
{
    return text.remove(QRegularExpression(u"[^0-9]"_s));
}

} // namespace

TEST(DefaultLayouts, TheFirstStartInstallsOneLowerCaseRp5PerReportKind)
{
    rova::test::TempDir temp;
    const auto options = documents::StartupOptions::inFolder(temp.path());
    rova::test::UiScript ui;
    documents::DataModule module(options);
    ASSERT_EQ(app::StartDataModule(module), app::tagContinue);

    const QString folder = options.installationRoot + u"/layouts/"_s;
    std::set<char> kinds;
    for (const auto& installed : model::schema::defaultReportLayouts()) {
        const QString path = folder + QString::fromUtf8(installed.baseName) + u".rp5"_s;
        formats::ReportLayoutReader reader;
        ASSERT_TRUE(reader.readPageSetup(path)) << qPrintable(path);
        EXPECT_EQ(reader.layout().pageSetup->reportKind, installed.reportKind);
        EXPECT_EQ(reader.layout().pageSetup->paperCode, 1) << "A4";
        kinds.insert(installed.reportKind);
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);

    db::Table& settings = module.TblDrv();
    EXPECT_EQ(settings.field(fld::fPPat1).asString(), u"見積書"_s);
    EXPECT_EQ(settings.field(fld::fPPat2).asString(), u"材料集計表"_s);
    EXPECT_EQ(settings.field(fld::fPPat3).asString(), u"原価明細書"_s);
    EXPECT_EQ(settings.field(fld::fPPat4).asString(), u"発注書"_s);
    EXPECT_TRUE(settings.field(fld::fPPat5).asString().isEmpty());
}

TEST(DefaultLayouts, AFileTheUserAlreadyHasStays)
{
    rova::test::TempDir temp;
    const QString folder = temp.path() + u"/"_s;
    QFile own(folder + u"見積書.rp5"_s);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    EXPECT_EQ(app::DefaultLayouts::install(folder).size(), 5);
    QFile kept(folder + u"見積書.rp5"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
}

TEST(DefaultLayouts, EachLayoutPrintsWhatItsReportsUsersExpect)
{
    struct Expected {
        char kind;
        std::set<int> header; ///< title, numbers, dates, customer, page numbers …
        std::set<int> detail; ///< the columns
        std::set<int> totals; ///< the foot
    };
    const Expected expected[] = {
        {'1',
            {0, 1, 2, 3, 4, 6, 8, 10, 11, 12, 13, 15, 16, 17, 18, 35, 36, 37, 38, 135, 136, 137,
                138, 139, 140, 145},
            {26, 27, 28, 29, 30, 31}, {32, 33}},
        {'2', {1, 2, 4, 14, 15, 39, 40, 41, 42, 44, 169}, {26, 27, 28, 29, 30, 46, 47, 68}, {}},
        {'3', {1, 2, 4, 14, 15, 35, 39, 40, 41, 42, 44}, {26, 27, 28, 29, 30, 46, 47, 48},
            {32, 103, 104, 105, 106}},
        {'4', {2, 39, 40, 41, 42, 127, 132}, {25, 26, 28, 29, 46, 68, 325}, {131}},
        {'5', {1, 2, 10, 15, 39, 40, 41, 42, 142, 143, 145}, {24, 26, 27, 28, 29, 30, 68},
            {32, 103}},
        {'6', {2, 39, 40, 41, 42, 154, 155, 156, 157, 158, 165},
            {1, 3, 4, 11, 15, 36, 37, 38, 161, 163}, {160, 166, 167, 168}},
    };
    for (const Expected& e : expected) {
        const formats::ReportLayout layout = defaultLayout(e.kind);
        SCOPED_TRACE(e.kind);
        EXPECT_EQ(layout.skippedControls, 0);
        const std::set<int> header = codesAnywhere(layout);
        for (int code : e.header)
            EXPECT_TRUE(header.count(code)) << "header code " << code;
        const std::set<int> detail = codesIn(layout, 2);
        for (int code : e.detail)
            EXPECT_TRUE(detail.count(code)) << "detail code " << code;
        const std::set<int> foot = codesIn(layout, 3);
        for (int code : e.totals)
            EXPECT_TRUE(foot.count(code)) << "foot code " << code;
        EXPECT_FALSE(layout.ruledGrids.empty()) << "ruled columns";
        if (e.totals.count(32)) {
            ASSERT_TRUE(layout.pageSetup);
            EXPECT_EQ(layout.pageSetup->carryForwardText, u"次頁へ繰越"_s) << "032 on a page";
            EXPECT_EQ(layout.pageSetup->totalText, u"合　　計"_s) << "032 on the last page";
        }
    }
    EXPECT_TRUE(textsOf(defaultLayout('2')).contains(u"材 料 集 計 表"_s));
    EXPECT_TRUE(textsOf(defaultLayout('3')).contains(u"原 価 明 細 書"_s));
}

TEST(DefaultLayouts, TheEstimateCoverPutsItsItemsWhereTheLayoutSays)
{
    ReportForm form;
    const auto pages = paintDefault('1', 254, form); // one pixel per tenth of a millimetre
    ASSERT_EQ(pages.size(), 2u);
    const print::RecordedPage& cover = pages[0];
    const int left = 150, top = 120; // the layout's margins

    const print::CanvasOperation* title = cover.findText(u"御見積書"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->rect, (print::DeviceRect{left, top + 170, left + 1850, top + 310}));
    EXPECT_EQ(title->from.x(), (2 * left + 1850 - textWidth(cover, *title)) / 2) << "centred";
    const print::CanvasOperation* customer = cover.findText(u"株式会社　見本商事"_s);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->from, QPoint(left, top + 420));
    const print::CanvasOperation* amount = cover.findText(u"¥1,358,016"_s);
    ASSERT_TRUE(amount) << "amount with tax, grouped, with the yen sign";
    EXPECT_EQ(amount->rect.right, left + 330 + 640);
    EXPECT_EQ(amount->from.x() + textWidth(cover, *amount), amount->rect.right) << "right-aligned";
    EXPECT_TRUE(cover.findText(u"下記の通り御見積申し上げます。"_s));
    EXPECT_TRUE(cover.findText(u"見本建設株式会社"_s));
    EXPECT_TRUE(cover.findText(u"月末締め翌月末払い"_s));
    EXPECT_FALSE(cover.findText(u"品名・規格"_s)) << "the cover prints its header alone";

    const print::RecordedPage& detail = pages[1];
    EXPECT_TRUE(detail.findText(u"内 訳 明 細 書"_s));
    EXPECT_TRUE(detail.findText(u"品名・規格"_s));
    const print::CanvasOperation* name = detail.findText(u"異形鉄筋 D13 SD295"_s);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->from, QPoint(left + 15, top + 230 + 80 + 15));
    const print::CanvasOperation* quantity = detail.findText(u"120.5"_s);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(quantity->rect.right, left + 700 + 185) << "quantities are right-aligned";
    EXPECT_TRUE(detail.findText(u"180,750"_s));
    EXPECT_TRUE(detail.findText(u"合　　計"_s));
}

// Every default layout printed with the largest numbers its items' fields hold, at the
// preview's, a printer's and the PDF file's resolution: each number prints whole, shrunk where
// it must be but never as "#" and never wider than its box.
TEST(DefaultLayouts, TheLargestNumberOfEveryFieldPrintsWholeOnEveryLayout)
{
    for (const auto& [kind, run, dpi] : extremeRuns()) {
        SCOPED_TRACE(
            testing::Message() << "layout " << kind << ", run " << run << ", " << dpi << " dpi");
        const std::vector<print::RecordedPage> pages = paintExtremes(kind, run, dpi);
        std::set<QString> printed;
        for (const print::RecordedPage& page : pages)
            for (const print::CanvasOperation& op : page.operations) {
                EXPECT_FALSE(op.text.contains(u'#')) << "a number wider than its box";
                if (op.kind == print::CanvasOperation::Kind::Text && isPrintedNumber(op.text)) {
                    EXPECT_LE(textWidth(page, op), op.rect.width()) << op.text.toStdString();
                    printed.insert(digitsOf(op.text));
                }
            }
        for (int code : codesAnywhere(defaultLayout(kind))) {
            const QString value = extremeOf(code, run);
            EXPECT_TRUE(value.isEmpty() || printed.count(digitsOf(value))) << "item " << code;
        }
        for (std::size_t p = 0; p < pages.size() && run == 0 && dpi == 300; ++p)
            rova::test::screenshotIfAsked(renderPage(pages[p]),
                QStringLiteral("layout-%1-largest-numbers-page%2").arg(kind).arg(p + 1));
    }
}

TEST(DefaultLayouts, EveryDefaultLayoutRendersItsPages)
{
    for (char kind : kKinds) {
        ReportForm form;
        const auto pages = paintDefault(kind, 120, form);
        ASSERT_EQ(pages.size(), 2u);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QImage image = renderPage(pages[p]);
            EXPECT_EQ(image.size(), QSize(992, 1403)) << "A4 at 120 dpi";
            rova::test::screenshotIfAsked(
                image, QStringLiteral("layout-%1-page%2").arg(kind).arg(p + 1));
        }
    }
}
