#include "platform/sheet/sheeterror.h"
#include "platform/sheet/xlsxfile.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace rova::sheet {
namespace {

/// One part of the .xlsx package, unzipped.
QString partOf(const QString& file, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

Workbook sampleWorkbook()
{
    Workbook book;
    Worksheet& sheet = book.sheet(0);
    PageSetup& page = sheet.pageSetup();
    page.paperSize = PageSetup::kPaperB5;
    page.landscape = true;
    page.headerMargin = 0;
    page.topMargin = 34;
    sheet.setColumnWidth(2, 10.25);
    sheet.setRowHeight(2, 2, 28.5);
    sheet.setText(cellAt(QStringLiteral("D2")), QStringLiteral("御見積書"));
    sheet.merge(rangeAt(QStringLiteral("C2:G2")));
    sheet.setNumber(cellAt(QStringLiteral("C9")), 1234567);
    sheet.setNumberFormat(rangeAt(QStringLiteral("C9")), QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0"));
    sheet.setText(cellAt(QStringLiteral("B22")), QStringLiteral("001"));
    sheet.setBorder(rangeAt(QStringLiteral("B22")), Edge::Bottom, {1, 1});
    sheet.addPageBreak(48);
    sheet.addPageBreak(94);
    sheet.addBox({640, 248, 37, 37});
    book.addSheet().pageSetup().paperSize = PageSetup::kPaperA4;
    return book;
}

TEST(XlsxFile, WritesPaperMergesBreaksValuesAndTheStampBox)
{
    const test::TempDir dir;
    const QString file = dir.file(QStringLiteral("estimate.xlsx"));
    saveXlsx(sampleWorkbook(), file);

    const QString sheet1 = partOf(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(u"paperSize=\"13\"")) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(u"orientation=\"landscape\""));
    EXPECT_TRUE(sheet1.contains(u"<mergeCell ref=\"C2:G2\"/>"));
    EXPECT_TRUE(sheet1.contains(u"<brk id=\"47\" max=\"16383\" man=\"1\"/>"));
    EXPECT_TRUE(sheet1.contains(u"<brk id=\"93\""));
    EXPECT_TRUE(sheet1.contains(u"top=\"0.4722"));
    EXPECT_TRUE(sheet1.contains(u"header=\"0.001\""));
    EXPECT_TRUE(sheet1.contains(u"<c r=\"C9\" s=\"")) << "the amount is a number";
    EXPECT_TRUE(sheet1.contains(u"<v>1234567</v>"));
    EXPECT_TRUE(sheet1.contains(u"<drawing"));
    EXPECT_TRUE(sheet1.contains(u"ht=\"28.5\""));
    EXPECT_TRUE(sheet1.contains(u"defaultRowHeight=\"13.5\""));

    const QString strings = partOf(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(u"御見積書"));
    EXPECT_TRUE(strings.contains(u"<t>001</t>")) << "a code stays text";
    EXPECT_TRUE(partOf(file, QStringLiteral("xl/styles.xml")).contains(u"¥"));
    EXPECT_TRUE(partOf(file, QStringLiteral("xl/worksheets/sheet2.xml")).contains(u"paperSize=\"9\""));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("estimate.xlsx")})
        << "no temporary file is left";
}

TEST(XlsxFile, AFailedSaveNamesTheCauseAndKeepsTheOldFile)
{
    const test::TempDir dir;
    EXPECT_THROW(saveXlsx(sampleWorkbook(), dir.file(QStringLiteral("missing/estimate.xlsx"))),
        SheetError);

    const QString file = dir.file(QStringLiteral("estimate.xlsx"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Workbook duplicateNames;
    duplicateNames.addSheet().setName(QStringLiteral("Sheet1"));
    try {
        saveXlsx(duplicateNames, file);
        FAIL() << "two sheets of one name were written";
    } catch (const SheetError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"Sheet1"));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(XlsxFile, BorderNumbersMapThroughOneTable)
{
    EXPECT_EQ(xlsxBorderStyle({1, 1}), LXW_BORDER_HAIR);
    EXPECT_EQ(xlsxBorderStyle({1, 2}), LXW_BORDER_THIN);
    EXPECT_EQ(xlsxBorderStyle({0, 3}), LXW_BORDER_MEDIUM);
    EXPECT_EQ(xlsxBorderStyle({0, 2}), LXW_BORDER_THIN);
    EXPECT_EQ(xlsxBorderStyle({2, 2}), LXW_BORDER_DOTTED);
    EXPECT_EQ(xlsxBorderStyle({-4142, 2}), LXW_BORDER_NONE);
    EXPECT_EQ(xlsxBorderStyle({7, 9}), LXW_BORDER_THIN);
}

} // namespace
} // namespace rova::sheet
