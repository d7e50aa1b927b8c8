// Set-item rows and the 28-byte record of the set-undo files.

#include "model/engine/setrowrecord.h"

#include <gtest/gtest.h>

namespace rova::test {
namespace {

using namespace rova::model;

// Seven fields of four bytes each give the 28-byte Size.
TEST(EngineSetRowRecord, LayoutIsLittleEndianWithZeroPadding)
{
    SetRowRecord record;
    record.operation = 3;
    record.cd = 0x01020304;
    record.gyo = 0x0506;
    record.hinCD = 2001;
    record.bai = -2;
    record.oCD = 1001;
    record.oHinCD = 0x0A0B0C0D;
    const QByteArray bytes = record.toBytes();
    ASSERT_EQ(bytes.size(), SetRowRecord::Size);
    // Every field is four little-endian bytes. The 16-bit row 0x0506 becomes 06 05 followed by two
    // zero bytes, and multiplier -2 becomes fe ff 00 00: the high bytes are zero padding, not sign
    // extension. 2001 is 0x07d1, stored as d1 07 00 00.
    const QByteArray expected = QByteArray::fromHex("03000000"
                                                    "04030201"
                                                    "06050000"
                                                    "d1070000"
                                                    "feff0000"
                                                    "e9030000"
                                                    "0d0c0b0a");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    // Decoding the encoded bytes and encoding them again gives identical bytes.
    const auto read = SetRowRecord::fromBytes(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toBytes(), bytes);
    // Input shorter than Size gives an empty result, not a partial record.
    EXPECT_FALSE(SetRowRecord::fromBytes(bytes.left(27)));
}

// SetRowToRecord fills only the row fields and leaves operation as the caller set it; an empty
// multiplier becomes 1.
TEST(EngineSetRowRecord, EmptyMultiplierIsSavedAsOne)
{
    SetRow row{1001, 2, 2002, std::nullopt, 1001, 2002};
    SetRowRecord record;
    record.operation = 9;
    SetRowToRecord(row, record);
    EXPECT_EQ(record.bai, 1);
    EXPECT_EQ(record.operation, 9); // the caller's
    row.bai = 4;
    SetRowToRecord(row, record);
    EXPECT_EQ(record.bai, 4);
}

// With false, only the set code of the target row is kept (1005) and every other field is taken
// from the record; with true, the record's 1001 replaces it as well.
TEST(EngineSetRowRecord, RestoreWithOrWithoutTheSetCode)
{
    SetRowRecord record;
    SetRowToRecord(SetRow{1001, 2, 2002, 3, 1000, 2000}, record);
    SetRow row{1005, 9, 9, 9, 9, 9};
    RecordToSetRow(record, row, false);
    EXPECT_EQ(row.cd, 1005);
    EXPECT_EQ(row.gyo, 2);
    EXPECT_EQ(row.hinCD, 2002);
    EXPECT_EQ(row.bai, 3);
    EXPECT_EQ(row.oCD, 1000);
    EXPECT_EQ(row.oHinCD, 2000);
    RecordToSetRow(record, row, true);
    EXPECT_EQ(row.cd, 1001);
}

} // namespace
} // namespace rova::test
