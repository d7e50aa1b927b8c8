/*
 * Checks how HeaderPosting fills a header row: BeforePost stamps the registration date, the era
 * and zero defaults, and setSubmissionYear with submissionYearText converts an era year to a
 * western year and back. The fixture appends one header row keyed by its misNo, positions the
 * table on it, and builds the posting from the era name and its base year. Each test puts the row
 * into edit mode before writing.
 */
#include "features/editor/posting/headerposting.h"
#include "model/schema/fieldnames.h"

#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/text/converterror.h"
#include "support/editortables.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;

namespace {

class HeaderPostingTest : public ::testing::Test {
protected:
    HeaderPostingTest()
    {
        tables.append(schema::kHeaderTable, {{fld::fMisNo, "FrmMis"}});
        header.findKey({"FrmMis"});
    }

    int value(const char* name) { return header.field(QLatin1String(name)).asInteger(); }

    editor::test::EditorTables tables;
    db::Table& header = tables.table(schema::kHeaderTable);
    // 1988 is the base year that BeforePost copies into both Wa1 and Wa2.
    HeaderPosting posting{header, QStringLiteral("平成"), 1988};
};

TEST_F(HeaderPostingTest, BeforePostSetsTheRegistrationDateAndZeroes)
{
    header.edit();
    posting.BeforePost(QDate(2024, 4, 15));

    EXPECT_EQ(header.field(fld::fNengo1).asString(), QStringLiteral("平成"));
    EXPECT_EQ(value(fld::fYY1), 2024);
    EXPECT_EQ(value(fld::fMM1), 4);
    EXPECT_EQ(value(fld::fDD1), 15);
    EXPECT_EQ(value(fld::fWa1), 1988);
    EXPECT_EQ(value(fld::fWa2), 1988);
    EXPECT_FALSE(header.field(fld::fZei).isNull());
    EXPECT_EQ(header.field(fld::fRoumu3).asString(), QStringLiteral("0"));
    EXPECT_EQ(header.field(fld::fPPatNo).asString(), QStringLiteral("0"));
}

TEST_F(HeaderPostingTest, EraYearIsStoredAsWesternYearAndShownBack)
{
    header.edit();
    header.field(fld::fWa2).setAsInteger(1988);
    posting.setSubmissionYear(QStringLiteral("5"));
    // Era year 5 on base 1988 is stored as 1988 + 5 = 1993, and submissionYearText subtracts the
    // base again.
    EXPECT_EQ(value(fld::fYY2), 1993);
    EXPECT_EQ(
        HeaderPosting::submissionYearText(value(fld::fYY2), value(fld::fWa2)), QStringLiteral("5"));

    // An empty year clears YY2 to 0, which reads back as empty text rather than an era year.
    posting.setSubmissionYear(QString());
    EXPECT_EQ(value(fld::fYY2), 0);
    EXPECT_EQ(HeaderPosting::submissionYearText(0, 1988), QString());
    EXPECT_THROW(posting.setSubmissionYear(QStringLiteral("x")), text::ConvertError);
}

} // namespace
