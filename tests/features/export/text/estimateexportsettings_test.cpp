// ExpMei50.dat: the example of the format, the comma lists' quoting both ways, the blocks that
// are left out or damaged, and the start choices.
#include "estimatetextfixture.h"

#include "features/export/text/commalist.h"
#include "features/export/text/estimateexportsettings.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::exports;
using namespace rova::exports::test;
using namespace Qt::StringLiterals;

TEST(EstimateExportSettings, TheExampleFileByteForByteAndBack)
{
    EstimateExportChoices c;
    c.kind = EstimateExportKind::Tab;
    c.cover = true;
    c.headerItems = {item("見積No.", fld::fMisNo2), item("工事名", fld::fKMei)};
    c.detailItems = {item("名称", fld::fMei)};
    const QByteArray bytes = estimateExportSettingsBytes(c);
    // "0,1" is the Tab kind (0) with the cover on (1). 1003 opens the header block: 1000 plus 3
    // columns, the 項目名 label column and two items. A line of labels follows, then a line of fields
    // whose first cell is empty. 2002 opens the detail block in the same way.
    EXPECT_EQ(bytes, text::toCp932(u"0,1\r\n1003\r\n項目名,見積No.,工事名\r\n,fMisNo2,fKMei\r\n"
                                   "2002\r\n項目名,名称\r\n,fMei\r\n"_s));
    EstimateExportChoices read;
    // Html is set first so that the equality below proves the kind was read from the file.
    read.kind = EstimateExportKind::Html;
    readEstimateExportSettings(bytes, read);
    EXPECT_EQ(read, c);
}

TEST(EstimateExportSettings, EmptyListsAndTheirBlocks)
{
    // The start list holds 39 header items, and the detail list takes the given fields with their
    // labels' full-width spaces removed.
    EstimateExportChoices c = startChoices({item("名　　称", fld::fMei)});
    ASSERT_EQ(c.headerItems.size(), 39);
    EXPECT_EQ(c.detailItems, (QList<ExportItem>{item("名称", fld::fMei)}));
    const EstimateExportChoices start = c;
    c.kind = EstimateExportKind::Csv;
    c.cover = false;
    c.headerItems = {{}};
    c.detailItems = {{}};
    const QByteArray bytes = estimateExportSettingsBytes(c);
    // A header list holding only an empty item writes no block at all. The detail block is still
    // written, with empty cells.
    EXPECT_EQ(bytes, text::toCp932(u"1,0\r\n2002\r\n項目名,\r\n,\r\n"_s));
    EstimateExportChoices read = start;
    readEstimateExportSettings(bytes, read);
    EXPECT_EQ(read.headerItems, start.headerItems) << "no header block: the start list stays";
    EXPECT_EQ(read.detailItems, (QList<ExportItem>{{u" "_s, {}}}))
        << "an empty label item is kept as a space";
    EXPECT_EQ(read.kind, EstimateExportKind::Csv);
    EXPECT_FALSE(read.cover);
}

TEST(EstimateExportSettings, DamagedAndShortFilesKeepWhatTheyCannotSay)
{
    EstimateExportChoices c = startChoices({item("名称", fld::fMei)});
    const EstimateExportChoices start = c;
    // Kind 9 is outside the kinds, so the kind is kept. "1x2" is no block number, so its two lines
    // are skipped. Block 2003 allows 2 items: fGyoNo, trimmed, becomes 行, fMei gets no label, and
    // fKin is dropped.
    readEstimateExportSettings(text::toCp932(u"9\r\n1x2\r\na,b\r\n,c\r\n2003\r\n項目名,行\r\n, fGyoNo ,fMei,fKin\r\n"_s), c);
    EXPECT_EQ(c.kind, start.kind) << "kind 9 is no kind";
    EXPECT_FALSE(c.cover) << "a line without comma is also the flag";
    EXPECT_EQ(c.headerItems, start.headerItems);
    EXPECT_EQ(c.detailItems, (QList<ExportItem>{item("行", fld::fGyoNo), {{}, u"fMei"_s}}))
        << "field names trimmed, items beyond the count dropped, a row without label kept";
    // A file holding only "2" sets the Html kind and leaves the rest alone.
    readEstimateExportSettings(text::toCp932(u"2\r\n"_s), c);
    EXPECT_EQ(c.kind, EstimateExportKind::Html);
}

TEST(CommaList, QuotesWhatNeedsItAndReadsItBack)
{
    const QStringList items{u"項目名"_s, {}, u"名 称"_s, u"a,b"_s, u"say \"hi\""_s, u"x\ty"_s, u"fMei"_s};
    const QString line = joinCommaList(items);
    // A space, a comma, a quote or a tab makes a value quoted, with inner quotes doubled. Empty
    // and plain values stay bare.
    EXPECT_EQ(line, u"項目名,,\"名 称\",\"a,b\",\"say \"\"hi\"\"\",\"x\ty\",fMei"_s);
    EXPECT_EQ(splitCommaList(line), items);
    // Unquoted values are trimmed, and a trailing comma adds an empty item.
    EXPECT_EQ(splitCommaList(u"  a , b,"_s), (QStringList{u"a"_s, u"b"_s, {}}));
    EXPECT_EQ(splitCommaList(u","_s), (QStringList{{}, {}}));
    // An empty line gives no items, while "," gives two empty ones.
    EXPECT_TRUE(splitCommaList({}).isEmpty());
}
