// A text put into a cell as if typed: numbers become numbers shown as written, every other text
// keeps its look.
#include "platform/sheet/typedentry.h"

#include <gtest/gtest.h>

namespace rova::sheet {
namespace {

TEST(TypedEntry, NumberTextsBecomeNumbersShownAsWritten)
{
    const struct {
        const char* text;
        double value;
        const char* format;
    } numbers[] = {{"990", 990, "0"}, {"0", 0, "0"}, {"12,345", 12345, "#,##0"},
        {"-1,234,567", -1234567, "#,##0"}, {"1,234.5000", 1234.5, "#,##0.0000"},
        {"2.5", 2.5, "0.0"}, {".25", 0.25, "#.00"}, {"-.5", -0.5, "#.0"},
        {"4901234567890", 4901234567890, "0"}, {"0.10", 0.1, "0.00"}};
    for (const auto& [text, value, format] : numbers) {
        // Each plain number keeps the look it was typed in: grouping commas give #,##0, decimals
        // give as many zeros after the point, and a missing leading zero gives #. For example,
        // ".25" becomes 0.25 shown as "#.00".
        const TypedEntry entry = typedEntryOf(QString::fromLatin1(text));
        ASSERT_TRUE(std::holds_alternative<double>(entry.value)) << text;
        EXPECT_DOUBLE_EQ(std::get<double>(entry.value), value) << text;
        EXPECT_EQ(entry.numberFormat, QString::fromLatin1(format)) << text;
    }
}

TEST(TypedEntry, OtherTextsStayText)
{
    for (const char* text : {"001", "1-2", "1e5", " 12", "12 ", "1,23", "12,3456", ",123", "-",
             ".", "1.", "+5", "-0", "1234567890123456", "2024/01/05", "12,345円", "１２"}) {
        const TypedEntry entry = typedEntryOf(QString::fromUtf8(text));
        EXPECT_EQ(entry.value, CellValue(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(entry.numberFormat.isEmpty()) << text;
    }
    // An empty text gives no value at all rather than an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(typedEntryOf({}).value));
}

} // namespace
} // namespace rova::sheet
