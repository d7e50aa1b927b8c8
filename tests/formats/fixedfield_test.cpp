/*
 * Tests the fixed-width record field writers and the check for newer field names. CopyToFixedField
 * writes a string's encoded bytes at an offset, up to a width. It leaves the rest of the record as
 * it was, adds no padding or terminator, and throws std::out_of_range when the bytes would run
 * past the record. CopyTextToField copies all of a text's bytes with no width limit. IsNewerField
 * sorts field names into those older grids lack and those they have.
 */
#include "formats/fixedfield.h"
#include "model/schema/fieldnames.h"

#include <gtest/gtest.h>

#include "platform/text/bytes.h"

#include <stdexcept>

namespace fld = rova::fld;

using namespace rova::formats;
using rova::test::bytes;

TEST(CopyToFixedField, CopiesAtMostTheWidthAndLeavesTheRestAsItWas)
{
    struct Case {
        const char* text;
        int width;
        QByteArray expected;
    };
    const Case cases[] = {
        {"ABCDEFG", 4, bytes({'A', 'B', 'C', 'D', 0xEE})},
        {"ABC", 4, bytes({'A', 'B', 'C', 0xEE, 0xEE})},
        {"", 4, bytes({0xEE, 0xEE, 0xEE, 0xEE, 0xEE})},
        // 見 is 0x8C 0xA9: a width of 3 cuts the second character after its lead byte.
        {"見見", 3, bytes({0x8C, 0xA9, 0x8C, 0xEE, 0xEE})},
    };
    for (const Case& c : cases) {
        // Six bytes of 0xEE with the field at offset 1 mean record.mid(1) holds the four-byte
        // field plus one byte past it. That byte must stay 0xEE to show nothing is written beyond
        // the width, and the empty-text case shows no padding is written.
        QByteArray record(6, '\xEE');
        CopyToFixedField(record, 1, QString::fromUtf8(c.text), c.width);
        EXPECT_EQ(record.mid(1), c.expected) << c.text << " in " << c.width;
    }
}

TEST(CopyToFixedField, RefusesAFieldOutsideTheRecord)
{
    QByteArray record(4, '\0');
    // Offset 2 leaves two bytes. "ABC" needs three and throws, while "AB" fits, so the bound is
    // checked against the bytes written, not against the width of 3.
    EXPECT_THROW(CopyToFixedField(record, 2, "ABC", 3), std::out_of_range);
    EXPECT_NO_THROW(CopyToFixedField(record, 2, "AB", 3));
}

TEST(CopyTextToField, CopiesEveryByteWithoutTerminator)
{
    QByteArray record(8, '\xEE');
    CopyTextToField(record, 1, "rep");
    EXPECT_EQ(record, bytes({0xEE, 'r', 'e', 'p', 0xEE, 0xEE, 0xEE, 0xEE}));
    // Offset 6 plus three bytes reaches 9, past the 8-byte record.
    EXPECT_THROW(CopyTextToField(record, 6, "rep"), std::out_of_range);
}

TEST(IsNewerField, KnowsTheFieldsOlderGridsLack)
{
    struct Case {
        const char* name;
        bool newer;
    };
    const Case cases[] = {
        {fld::fMKake3, true},
        {fld::fKaMei0, true},
        {fld::fBikou2, true},
        {fld::fFTanCD, true},
        {fld::fMasTan, true},
        {"fmkake3", false},
        {"fkamei0", false},
        {fld::fKake, false},
        {fld::fMei, false},
        {fld::fBikou, false},
        {fld::fKin, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerField(c.name), c.newer) << c.name;
}
