// The 建設物価 price-book import: layouts, the two passes, the conversion table and the
// rejected-lines file.

#include "../itemsmasterfixture.h"

#include "features/masters/pricebooks/conversiontable.h"
#include "features/masters/pricebooks/kbimport.h"
#include "formats/pricebookkb.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"
#include "support/filebytes.h"

#include <QDir>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;


// Encodes one long-layout line in CP932, as the import reads it, ending in CRLF; empty arguments
// give empty fields, as in the header line each test puts first.
QByteArray csvLine(const QString& code, const QString& name, const QString& spec,
    const QString& unit, const QString& price)
{
    // the long layout: code 1, name 2, spec 3, unit 7, price 10, twelve fields
    return text::toCp932(code + u',' + name + u',' + spec + u",x,x,x,"_s + unit + u",x,x,"_s + price
        + u",x,x\r\n"_s);
}

// Each test starts with classifications 5 and 6, a units table holding code 3, and one conversion
// row that sends codes 010000 to 019999 to classifications 5 then 6.
class KBImportTest : public ItemsMasterTest {
protected:
    KBImportTest()
    {
        addClassification(5);
        addClassification(6);
        // The test of a full classification shows the last two values working as a range: new
        // items go to classification 5 and, once it is full, to 6.
        options.table = {{u"1"_s, {}, u"→"_s, {}, u"010000"_s, u"019999"_s, u"5"_s, u"6"_s, {}}};
        makeUnits();
    }

    // Creates the units table in the work folder with one unit, code 3; a line whose unit code is
    // missing from it gets no unit text, as the test with unit 9 shows.
    void makeUnits()
    {
        db::Session units;
        db::Table table(units);
        table.setDatabaseName(work());
        table.setTableName(QString::fromLatin1(model::schema::kPriceBookUnitsTable));
        table.createTable(model::schema::tableDef(QString::fromLatin1(model::schema::kPriceBookUnitsTable)));
        table.open();
        table.append();
        table.field(fld::fCD).setAsInteger(3);
        table.field(fld::fTan).setAsString(u"ｍ"_s);
        table.post();
    }
    QString work() const { return folder.file(u"work"_s); }
    // Writes the bytes to a file in the temporary folder and imports it with the fixture's
    // session, work folder and options, returning the import's counts.
    PriceBookCounts import(const QByteArray& bytes, const char* name = "kb.csv")
    {
        const QString file = folder.file(QString::fromLatin1(name));
        rova::test::writeFile(file, bytes);
        return ImportKB({session, work()}, file, options);
    }
    QByteArray rejected() const
    {
        return rova::test::readFile(QDir(work()).filePath(QString::fromUtf8(kKBRejectedFile)));
    }
    // Gives an item the external code that pass 1 matches, and optionally a colour, so a test can
    // see pass 1 clear that mark.
    void setExpCD(int code, const QString& expCode, int color = 0)
    {
        itemTable->findKey({code});
        itemTable->edit();
        itemTable->field(fld::fExpCD1).setAsString(expCode);
        if (color)
            itemTable->field(fld::fColor).setAsInteger(color);
        itemTable->post();
    }
    QString field(int code, const char* name)
    {
        itemTable->refresh();
        return itemTable->findKey({code}) ? itemTable->field(name).asString() : u"<none>"_s;
    }

    KBImportOptions options;
};

TEST_F(KBImportTest, LayoutsFollowTheFirstLine)
{
    using formats::KBLayout;
    // Comma-separated lines are told apart by field count (11 short, 12 long), fixed lines by
    // length (60 bytes short, 61 long).
    EXPECT_EQ(formats::ChooseKBLayout("1,2,3,4,5,6,7,8,9,10,11", true), KBLayout::CsvShort);
    EXPECT_EQ(formats::ChooseKBLayout("1,2,3,4,5,6,7,8,9,10,11,12", true), KBLayout::CsvLong);
    EXPECT_EQ(formats::ChooseKBLayout(QByteArray(60, 'x'), false), KBLayout::FixedShort);
    EXPECT_EQ(formats::ChooseKBLayout(QByteArray(61, 'x'), false), KBLayout::FixedLong);
    const formats::PriceBookArticle article
        = formats::DecodeKBLine("0101010001,a,b,x,x,x,3,x,x,12345,x,x", KBLayout::CsvLong, 12);
    EXPECT_EQ(article.price, 123.45);
    EXPECT_EQ(article.unit, u"3"_s);
    // Fixed long: code 1-10, name 11-40, spec 41-70, unit 74-75, price 82-92; trailing
    // full-width blanks of the name go, half-width ones stay.
    QByteArray fixed = "0101010001" + text::toCp932(u"鋼管"_s + QString(13, u'　'))
        + QByteArray(28, 'S') + "  xxx 3xxxxxx      12345";
    const formats::PriceBookArticle long_ = formats::DecodeKBLine(fixed, KBLayout::FixedLong, 0);
    EXPECT_EQ(long_.name, u"鋼管"_s);
    EXPECT_EQ(long_.spec, QString(28, u'S') + u"  "_s); // half-width blanks stay
    EXPECT_EQ(long_.price, 123.45);
    // Two fields are too few for the short layout even though they match the count passed.
    EXPECT_THROW(formats::DecodeKBLine("0101010001,a", KBLayout::CsvShort, 2),
        formats::PriceBookLineError);
    EXPECT_THROW(formats::DecodeKBLine("0101010001,a,b,x,x,x,3,x,x,12345,x,x,x", KBLayout::CsvLong, 12),
        formats::PriceBookLineError) << "a field more than the first line has";
}

TEST_F(KBImportTest, Pass1UpdatesByExternalCodeAndPass2AddsIntoTheTableClassifications)
{
    addItem(5001, u"old"_s);
    setExpCD(5001, u"0100000001"_s, 7);
    // Counts are compared in the order read, updated, added, rejected: five data lines (the header
    // is not counted), 5001 updated, 5002 and 5003 added, and the 02 line and the line without a
    // price rejected.
    const PriceBookCounts counts = import(csvLine(u"header"_s, {}, {}, {}, {})
        + csvLine(u"0100000001"_s, u"管"_s, u"25A"_s, u"3"_s, u"12345"_s)
        + csvLine(u"0100000002"_s, u"弁"_s, u"20A"_s, u"3"_s, u"500"_s)
        + csvLine(u"0100000003"_s, u"継手"_s, {}, u"9"_s, u"100"_s)
        + csvLine(u"0200000001"_s, u"外"_s, {}, u"3"_s, u"1"_s) // no table row covers it
        + csvLine(u"0100000004"_s, u"x"_s, {}, u"3"_s, u"12a"_s)); // no price
    EXPECT_EQ(counts, (PriceBookCounts{5, 1, 2, 2, 0}));
    // The price goes in with its decimals, and the name becomes name and spec joined by "_".
    EXPECT_EQ(field(5001, fld::fTanka), u"123.45"_s);
    EXPECT_EQ(field(5001, fld::fMei), u"管_25A"_s);
    EXPECT_EQ(field(5001, fld::fColor), QString()); // pass 1 clears the mark
    // 5001 is taken, so the first free code of classification 5 is 5002.
    EXPECT_EQ(field(5002, fld::fMei), u"弁_20A"_s); // the lowest free code
    EXPECT_EQ(field(5002, fld::fTani), u"ｍ"_s);
    EXPECT_EQ(field(5002, fld::fExpCD1), u"0100000002"_s);
    EXPECT_EQ(field(5002, fld::fKake1), u"0"_s);
    EXPECT_EQ(field(5003, fld::fTani), QString()); // unit code 9 is not in the table
    // The rejected file holds its header line, then the rejections of pass 1 before those of pass
    // 2; the CRLF after the last line leaves a fourth, empty piece after the split.
    const QList<QByteArray> lines = rejected().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(text::toCp932(u"更新開始　"_s)));
    EXPECT_TRUE(lines[1].startsWith("0100000004,")); // pass 1: no price
    EXPECT_TRUE(lines[2].startsWith("0200000001,")); // pass 2: no place
}

TEST_F(KBImportTest, AFullClassificationGivesWayToTheNextOfTheRange)
{
    // 5001 to 5999 fill classification 5, so the two new items go to 6001 and 6002.
    for (int n = 1; n <= 999; ++n)
        addItem(5000 + n, u"full"_s);
    options.updateNames = false;
    const PriceBookCounts counts
        = import("h,1,2,3,4,5,6,7\r\n010001,,,,3,,,200\r\n010002,,,,3,,,300\r\n");
    EXPECT_EQ(counts, (PriceBookCounts{2, 0, 2, 0, 0}));
    EXPECT_EQ(field(6001, fld::fTanka), u"2"_s);
    EXPECT_EQ(field(6001, fld::fMei), QString()); // the short layout has no name
    EXPECT_EQ(field(6002, fld::fTanka), u"3"_s);
}

TEST_F(KBImportTest, AnEmptyFileLeavesTheRejectedFileWithItsHeaderOnly)
{
    // Empty input gives all-zero counts and a rejected file of just its header line.
    EXPECT_EQ(import({}), PriceBookCounts{});
    EXPECT_EQ(rejected().count('\n'), 1);
    EXPECT_TRUE(rejected().startsWith(text::toCp932(u"更新開始　"_s)));
}

// A data line is comma-separated values: a blank inside an unquoted field stays in it, and a
// line with more or fewer fields than the first one is rejected instead of read shifted.
TEST_F(KBImportTest, ALineIsSplitOnCommasAndMustHaveTheFirstLinesFieldCount)
{
    addItem(5001, u"old"_s);
    setExpCD(5001, u"0100000001"_s);
    // Thirteen fields against the header's twelve: the line is rejected whole, and written as it
    // stands at the end of the rejected file.
    const QByteArray shifted = text::toCp932(u"0100000002,12mm,塗装品,x,x,x,x,3,x,x,999,x,x\r\n"_s);
    const PriceBookCounts counts = import(csvLine(u"header"_s, {}, {}, {}, {})
        + csvLine(u"0100000001"_s, u"12mm 塗装品"_s, u"赤"_s, u"3"_s, u"250000"_s) + shifted);
    // The blank inside "12mm 塗装品" stays in the name, 250000 reads as 2500, and the shifted line
    // adds nothing, so 5002 does not exist.
    EXPECT_EQ(counts, (PriceBookCounts{2, 1, 0, 1, 0}));
    EXPECT_EQ(field(5001, fld::fTanka), u"2500"_s);
    EXPECT_EQ(field(5001, fld::fMei), u"12mm 塗装品_赤"_s);
    EXPECT_EQ(field(5002, fld::fMei), u"<none>"_s);
    EXPECT_TRUE(rejected().endsWith(shifted));
}

// A row of the table that cannot be used stops the import only when a line comes to it; the
// import then changes nothing and names the row and the line.
TEST_F(KBImportTest, ABadTableRowStopsTheImportOnlyWhenALineNeedsIt)
{
    addItem(5001, u"old"_s);
    setExpCD(5001, u"0100000001"_s);
    // Row 2 covers 020000 to 029999 with its classification range reversed (6 to 5).
    options.table.append({u"2"_s, {}, {}, {}, u"020000"_s, u"029999"_s, u"6"_s, u"5"_s});
    const QByteArray good = csvLine(u"header"_s, {}, {}, {}, {})
        + csvLine(u"0100000001"_s, u"a"_s, u"b"_s, u"3"_s, u"100"_s)
        + csvLine(u"0100000002"_s, u"c"_s, u"d"_s, u"3"_s, u"200"_s);
    // No line falls in row 2's range, so this import goes through: 5001 updated and 0100000002
    // added.
    EXPECT_EQ(import(good), (PriceBookCounts{2, 1, 1, 0, 0}));
    EXPECT_EQ(field(5001, fld::fMei), u"a_b"_s);

    const QByteArray needsRow2 = csvLine(u"0200000001"_s, u"e"_s, u"f"_s, u"3"_s, u"300"_s);
    // Here 0200000001 needs row 2, so the import throws PriceBookImportError, and the update of
    // 5001 from the earlier line in the same file is not kept.
    try {
        import(csvLine(u"header"_s, {}, {}, {}, {})
            + csvLine(u"0100000001"_s, u"g"_s, u"h"_s, u"3"_s, u"100"_s) + needsRow2);
        FAIL() << "a reversed range was used";
    } catch (const PriceBookImportError& error) {
        EXPECT_TRUE(error.message().startsWith(
            u"変換テーブル 2 行目は使えません（start Hme > end Hme error）"_s));
        EXPECT_TRUE(error.message().endsWith(text::fromCp932(needsRow2.trimmed())));
    }
    EXPECT_EQ(field(5001, fld::fMei), u"a_b"_s) << "nothing changed";
    EXPECT_EQ(ConversionTableFaults(options.table, true, u"hinload_KB.dat"_s),
        QStringList{u"hinload_KB.dat 3 行目: 2,,,,020000,029999,6,5（start Hme > end Hme error）"_s});
}

} // namespace
} // namespace rova::masters::test
