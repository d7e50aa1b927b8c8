/*
 * Checks how the workbook export options file is read and written: the exact bytes of the
 * defaults, a round trip of every choice, how short, broken or LF-ended lines leave the other
 * choices at their defaults, and saving and loading in a folder. The file is Japanese code page
 * text, so the tests build their bytes from UTF-8 literals through text::toCp932.
 */
#include "features/export/workbook/excelexportoptions.h"

#include "platform/text/cp932.h"
#include "support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rova::exports {
namespace {

// Parses into a default-constructed ExcelExportOptions, so each choice the input does not set
// keeps its default.
ExcelExportOptions read(const char* utf8)
{
    ExcelExportOptions options;
    readExcelExportOptions(text::toCp932(QString::fromUtf8(utf8)), options);
    return options;
}

TEST(ExcelExportOptions, DefaultsAreWrittenAsTheEightLinesOfTheFile)
{
    // Line one holds the paper digit and five flags. Lines two to seven hold the three sentences
    // and the carry-forward, total and brought-forward texts. Line eight holds the title mode
    // digit, here 2, followed by an empty title.
    const QByteArray expected = text::toCp932(QStringLiteral(
        "011000\r\n下記の通りお見積り申し上げます。\r\n\r\n\r\n次　葉　繰　越\r\n合　　計\r\n\r\n2\r\n"));
    EXPECT_EQ(excelExportOptionsBytes(ExcelExportOptions{}), expected);
}

TEST(ExcelExportOptions, EveryChoiceComesBackFromTheFile)
{
    ExcelExportOptions options;
    options.paper = 6;
    options.borders = false;
    options.sheetPerWorkItem = true;
    options.speedFirst = true;
    options.sentence2 = QStringLiteral("工期：受注後３０日");
    options.broughtForwardText = QStringLiteral("前　葉　繰　越");
    options.titleMode = 0;
    options.title = QStringLiteral("内訳明細書（長い表題はそのまま）");
    ExcelExportOptions back;
    readExcelExportOptions(excelExportOptionsBytes(options), back);
    EXPECT_EQ(back, options);
}

TEST(ExcelExportOptions, ShortOrBrokenLinesChangeOnlyWhatTheyHold)
{
    const ExcelExportOptions defaults;
    ExcelExportOptions firstOnly = read("700110\r\n");
    EXPECT_EQ(firstOnly.paper, 7);
    EXPECT_FALSE(firstOnly.borders);
    EXPECT_TRUE(firstOnly.sheetPerWorkItem);
    EXPECT_EQ(firstOnly.sentence1, defaults.sentence1);
    EXPECT_EQ(firstOnly.titleMode, 2);

    // A first line shorter than five characters is ignored whole, including its paper digit, so
    // the 5 here is not taken.
    EXPECT_EQ(read("5000\r\n"), defaults) << "a first line of 4 characters changes nothing";
    const ExcelExportOptions five = read("51111");
    EXPECT_EQ(five.paper, 5);
    EXPECT_TRUE(five.blankLumpSumPrice);
    EXPECT_FALSE(five.speedFirst) << "a first line of 5 characters leaves 処理速度優先 off";

    const ExcelExportOptions emptyEighth = read("011000\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\n");
    EXPECT_EQ(emptyEighth.titleMode, 2);
    EXPECT_EQ(emptyEighth.broughtForwardText, u"f");
    // The eighth line's first character is the title mode and the rest of the line is the title.
    const ExcelExportOptions typed = read("011000\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n0御見積内訳\r\n");
    EXPECT_EQ(typed.titleMode, 0);
    EXPECT_EQ(typed.title, u"御見積内訳");

    // The title mode digit 9 is not taken, yet the title after it still is.
    const ExcelExportOptions outside = read("911000\nx\n\n\n\n\n\n9T\n");
    EXPECT_EQ(outside.paper, 0) << "a paper digit outside the list keeps the default";
    EXPECT_EQ(outside.titleMode, 2);
    EXPECT_EQ(outside.title, u"T");
    EXPECT_EQ(outside.sentence1, u"x") << "LF line ends read too";
}

TEST(ExcelExportOptions, TheFileIsSavedAndLoadedInTheWorkFolder)
{
    const test::TempDir dir;
    EXPECT_EQ(loadExcelExportOptions(dir.path()), ExcelExportOptions{});
    ExcelExportOptions options;
    options.paper = 3;
    saveExcelExportOptions(dir.path(), options);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Q7expexl.dat"))));
    EXPECT_EQ(loadExcelExportOptions(dir.path()).paper, 3);
    EXPECT_THROW(saveExcelExportOptions(dir.file(QStringLiteral("missing")), options),
        std::runtime_error);
}

} // namespace
} // namespace rova::exports
