/*
 * Tests BulkAppend, RangeReader and deleteRange on the DbTest detail-line table. A bulk append
 * must store values exactly as field assignments and a post would: converted, cut to width, with
 * no events fired. It must refuse whatever a post refuses and roll back all of its rows, along
 * with any outer transaction. Range reads walk a key's rows in index order without moving the
 * cursor. A range delete removes only the rows of its key, fires no delete events, and follows a
 * joined transaction.
 */
#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/bulkappend.h"
#include "platform/db/field.h"
#include "platform/db/rangereader.h"
#include "platform/db/transaction.h"

#include <limits>

namespace rova::db::test {
namespace {

/// A row of the test table: key, work item, line, code and name; the rest null.
std::vector<Value> line(const QString& misNo, qint64 kouNo, qint64 gyoNo, const QString& code = {},
    const QString& name = {})
{
    // There is one slot per field of linesDef, so slots 0 to 4 are fMisNo, fKouNo, fGyoNo, fHinCD
    // and fMei. Every slot left unset stays a default Value, which the tests use as null.
    std::vector<Value> values(linesDef().fields.size());
    values[0] = misNo;
    values[1] = kouNo;
    values[2] = gyoNo;
    // A text is written only when it is non-null, so the defaults leave the code and name slots
    // null.
    if (!code.isNull())
        values[3] = code;
    if (!name.isNull())
        values[4] = name;
    return values;
}

std::vector<int> rangeLineNumbers(Table& t, const KeyValues& start, const KeyValues& end)
{
    std::vector<int> numbers;
    RangeReader reader = t.readRange(start, end);
    while (reader.next())
        numbers.push_back(int(std::get<qint64>(reader.values()[2])));
    return numbers;
}

/// A field of the line `gyoNo` of `misNo`, whatever its work item.
Value fieldOfLine(Table& t, const QString& misNo, int gyoNo, const char* name)
{
    // The search walks the whole table by cursor rather than by key, because the work item is not
    // given, and it takes the first match.
    for (t.first(); !t.eof(); t.next())
        if (t.field(fld::fMisNo).asString() == misNo && t.field(fld::fGyoNo).asInteger() == gyoNo)
            return t.field(name).value();
    // The failure is non-fatal, so the caller's comparison still runs, against a null Value.
    ADD_FAILURE() << "no line " << misNo.toStdString() << " " << gyoNo;
    return {};
}

TEST_F(DbTest, ABulkAppendConvertsValuesAsAssignmentsDoWithoutEvents)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    t->first();
    int events = 0;
    // Every table and field event bumps the counter, and the bulk append must leave it at 0.
    t->events().beforePost = [&](Table&) { ++events; };
    t->events().afterPost = [&](Table&) { ++events; };
    t->field(fld::fMei).events().onValidate = [&](Field&) { ++events; };
    t->field(fld::fMei).events().onChange = [&](Field&) { ++events; };

    std::vector<Value> values = line("ignored", 0, 2, "1001", "ﾎﾞﾙﾄﾎﾞﾙﾄ六角ボルト");
    values[5] = 1.5; // a float into a decimal-text field
    values[6] = QStringLiteral("2.25"); // a text into a float field
    values[7] = QStringLiteral("12.5"); // currency from text
    BulkAppend append(*t);
    // Column 0 of every appended row takes this fixed value in place of the row's own slot. fMisNo
    // is Text 12, so the key is stored as "Bkey-longer-", which is why the first row's "ignored"
    // never appears.
    append.setFixed(
        0, QStringLiteral("Bkey-longer-than-width")); // cut to 12 bytes like a key assignment
    append.append(values);
    // Neither an empty misNo nor the missing first slot of the next row matters: both rows land
    // under the fixed key.
    append.append(line("", 0, 3)); // nulls stay null
    append.append(std::vector<Value>{Value{}, qint64(0), qint64(4)}); // short row: rest null
    append.commit();

    EXPECT_EQ(events, 0);
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 1) << "the cursor did not move";
    // The count of 4 is the one line from addLine plus the three appended rows.
    EXPECT_EQ(t->recordCount(), 4) << "the cursor sees the appended rows";
    ASSERT_TRUE(t->findKey({"Bkey-longer-", 0, 2}));
    // fMei is 10 bytes wide. The eight half-width kana take one byte each and 六 takes two, which
    // fills the width, so ボルト is dropped.
    EXPECT_EQ(t->field(fld::fMei).asString(), "ﾎﾞﾙﾄﾎﾞﾙﾄ六") << "texts are cut to their CP932 width";
    EXPECT_EQ(t->field(fld::fMSu).asString(), "1.5");
    EXPECT_EQ(t->field(fld::fKake).asFloat(), 2.25);
    // Currency reads back in ten-thousandths, so "12.5" comes back as 125000.
    EXPECT_EQ(t->field(fld::fKin).asCurrency(), 125000);
    ASSERT_TRUE(t->findKey({"Bkey-longer-", 0, 3}));
    EXPECT_TRUE(t->field(fld::fHinCD).isNull());
    EXPECT_TRUE(t->field(fld::fKake).isNull());
    ASSERT_TRUE(t->findKey({"Bkey-longer-", 0, 4}));
    EXPECT_TRUE(t->field(fld::fImage).isNull());
}

TEST_F(DbTest, ABulkAppendStoresEveryKindOfValueAsAnAssignmentStoresIt)
{
    // Values already in their field's form and values that need converting, cutting or
    // normalising, each stored once by a bulk append and once by assignments and a post.
    const std::vector<std::pair<const char*, std::vector<Value>>> cases = {
        {fld::fKouNo, {qint64(32767), qint64(-32768), 7.5, QStringLiteral(" 12 ")}},
        {fld::fHinCD, {QStringLiteral("1001"), qint64(42), 2.5, QString()}},
        {fld::fMei,
            {QStringLiteral("ABCDE"), QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("六角ボルト"),
                QStringLiteral("六角ボルトX"), QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻ")}},
        {fld::fMSu, {1.5, qint64(3), QStringLiteral("12345678901234")}},
        {fld::fKake, {1.5, qint64(3), QStringLiteral("2.5"), QStringLiteral("")}},
        {fld::fKin, {qint64(12345), 1.25, QStringLiteral("7.5")}},
        {"fFlag", {qint64(5), qint64(0), 2.0, QStringLiteral("True")}},
        {fld::fDate, {45000.5, qint64(45000)}},
        {fld::fMemo, {QStringLiteral("メモ").repeated(400), qint64(9)}},
        {fld::fImage, {QByteArray("\x00\x01jpg", 5)}},
    };
    auto t = openTable();
    int gyoNo = 0;
    for (const auto& [name, values] : cases) {
        for (const Value& value : values) {
            ++gyoNo;
            std::vector<Value> row = line("A", 0, gyoNo);
            // The slot is found by the field's index, so each case reaches its own column.
            row[size_t(t->field(name).index())] = value;
            // A fresh BulkAppend commits the A row by itself before the same value goes through
            // assignment and post under key B with the same line number.
            BulkAppend append(*t);
            append.append(row);
            append.commit();
            t->append();
            t->field(fld::fMisNo).setAsString("B");
            t->field(fld::fGyoNo).setAsInteger(gyoNo);
            t->field(name).setValue(value);
            t->post();
            // Any difference between the two paths in converting, cutting or normalising fails
            // only the case that caused it.
            EXPECT_EQ(fieldOfLine(*t, "A", gyoNo, name), fieldOfLine(*t, "B", gyoNo, name))
                << name << " case " << gyoNo;
        }
    }
}

TEST_F(DbTest, ABulkAppendRefusesWhatAPostRefusesAndRollsBackEveryRow)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    // Two valid B rows precede the bad one. The throw may come from append or from commit, and
    // afterwards neither B row may remain.
    auto attempt = [&](const std::vector<Value>& bad) {
        BulkAppend append(*t);
        append.append(line("B", 0, 1));
        append.append(line("B", 0, 2));
        append.append(bad);
        append.commit();
    };
    EXPECT_THROW(attempt(line("B", 0, 1)), KeyViolation); // a key of this append
    EXPECT_THROW(attempt(line("A", 0, 1)), KeyViolation); // a key already stored
    // 70000 does not fit the 16-bit fKouNo.
    EXPECT_THROW(attempt(line("B", 70000, 3)), FieldRangeError); // beyond a 16-bit integer
    std::vector<Value> notANumber = line("B", 0, 3);
    notANumber[6] = QStringLiteral("abc");
    EXPECT_THROW(attempt(notANumber), ConversionError);
    std::vector<Value> infinite = line("B", 0, 3);
    infinite[6] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(attempt(infinite), FieldRangeError);
    // A range set on the cursor applies to values already in the field's form.
    t->field(fld::fKake).setMaxValue(10);
    // A qint64 of 20000 is already a currency in ten-thousandths, that is 2.0, which is above the
    // maximum of 1. For fKake, 11 is above 10 whether it arrives as a float or as an integer.
    t->field(fld::fKin).setMaxValue(1);
    for (const auto& [column, value] :
        {std::pair{6, Value(11.0)}, {6, Value(qint64(11))}, {7, Value(qint64(20000))}}) {
        std::vector<Value> beyond = line("B", 0, 3);
        beyond[size_t(column)] = value;
        EXPECT_THROW(attempt(beyond), FieldRangeError) << column;
    }
    // Clearing the ranges means the later attempts fail only for the rule under test.
    t->field(fld::fKake).setMaxValue(std::nullopt);
    t->field(fld::fKin).setMaxValue(std::nullopt);
    t->field(fld::fHinCD).setRequired(true);
    // This row carries no code, so the now-required fHinCD is null.
    EXPECT_THROW(attempt(line("B", 0, 3)), RequiredFieldError);
    std::vector<Value> blankCode = line("B", 0, 3);
    blankCode[3] = QString();
    EXPECT_THROW(attempt(blankCode), RequiredFieldError);
    t->field(fld::fHinCD).setRequired(false);
    t->field(fld::fMisNo).setRequired(true);
    {
        BulkAppend append(*t);
        append.setFixed(0, Value{});
        // A null fixed key fails in append itself, before any commit.
        EXPECT_THROW(append.append(line("B", 0, 3)), RequiredFieldError) << "a fixed null";
    }
    t->field(fld::fMisNo).setRequired(false);
    // After every refused attempt, only the line stored by addLine is left.
    EXPECT_EQ(lineNumbers(*t), (std::vector<int>{1}));

    // Inside an outer transaction a failed append rolls back the outer work too.
    try {
        Transaction transaction;
        // The C line joins this transaction. The KeyViolation escapes before commit, and the count
        // of 1 below shows C was undone along with the append.
        addLine(*t, "C", 0, 1);
        attempt(line("A", 0, 1));
        transaction.commit();
    } catch (const KeyViolation&) {
    }
    EXPECT_EQ(t->recordCount(), 1);
}

TEST_F(DbTest, ARangeReadStreamsTheRowsOfAKeyInIndexOrder)
{
    auto t = openTable();
    {
        BulkAppend append(*t);
        // Lines are appended in the order 3, 1, 2, so any order in the results comes from the
        // index.
        for (const char* key : {"A", "B", "C"})
            for (int gyo : {3, 1, 2})
                append.append(line(key, 0, gyo, QStringLiteral("%1%2").arg(key).arg(gyo)));
        append.append(line("B", 1, 1));
        append.commit();
    }
    t->findKey({"C", 0, 2});
    EXPECT_EQ(rangeLineNumbers(*t, {"B"}, {"B"}), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(rangeLineNumbers(*t, {"B", 0, 2}, {"B", 1}), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(rangeLineNumbers(*t, {"Z"}, {"Z"}).empty());
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "C2") << "reading does not move the cursor";

    RangeReader reader = t->readRange({"A", 0, 1}, {"A", 0, 1});
    ASSERT_TRUE(reader.next());
    const std::vector<Value>& values = reader.values();
    ASSERT_EQ(values.size(), size_t(t->fieldCount()));
    EXPECT_EQ(values[0], Value(QStringLiteral("A")));
    EXPECT_EQ(values[3], Value(QStringLiteral("A1")));
    EXPECT_TRUE(isNull(values[4]));
    EXPECT_FALSE(reader.next());
}

TEST_F(DbTest, ARangeReadIntoReusedValuesGivesWhatAFreshReadGives)
{
    auto t = openTable();
    {
        BulkAppend append(*t);
        std::vector<Value> first = line("A", 0, 1, "1001", "六角ﾎﾞﾙﾄ");
        first[5] = QStringLiteral("1.50");
        first[6] = 2.25;
        first[7] = qint64(125000);
        first[11] = QByteArray("\x00\xff\x10", 3);
        append.append(first);
        // The second row has shorter texts and nulls where the first row held values, and the
        // third row's blob grows to 5000 bytes, so any leftover from the previous row would show
        // as a difference.
        append.append(line("A", 0, 2, "ab")); // shorter texts, nulls where values were
        std::vector<Value> third = line("A", 0, 3, "x", "long name");
        third[11] = QByteArray(5000, 'p');
        append.append(third);
        append.commit();
    }
    std::vector<std::vector<Value>> fresh;
    RangeReader byNext = t->readRange({"A"}, {"A"});
    while (byNext.next())
        fresh.push_back(byNext.values());
    ASSERT_EQ(fresh.size(), 3u);

    RangeReader reader = t->readRange({"A"}, {"A"});
    // The vector is sized once, and each nextInto must overwrite every slot of it.
    std::vector<Value> reused(size_t(t->fieldCount()));
    for (const std::vector<Value>& expected : fresh) {
        ASSERT_TRUE(reader.nextInto(reused));
        EXPECT_EQ(reused, expected);
    }
    // Once the last row has been read, nextInto returns false.
    EXPECT_FALSE(reader.nextInto(reused));
}

TEST_F(DbTest, ARangeDeleteRemovesOnlyTheRowsOfItsKey)
{
    auto t = openTable();
    auto other = openTable();
    // AB shares the prefix A, so a range on A must not reach AB's rows.
    for (const char* key : {"A", "AB", "B"})
        for (int gyo = 1; gyo <= 3; ++gyo)
            addLine(*t, key, 0, gyo);
    // This second cursor is placed on a row that the delete is about to remove.
    ASSERT_TRUE(other->findKey({"A", 0, 2}));
    int events = 0;
    t->events().beforeDelete = [&](Table&) { ++events; };

    // The call returns the number of rows removed and fires no beforeDelete.
    EXPECT_EQ(t->deleteRange({"A"}, {"A"}), 3);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(t->recordCount(), 6);
    EXPECT_EQ(rangeLineNumbers(*t, {"AB"}, {"AB"}), (std::vector<int>{1, 2, 3}));
    other->first();
    EXPECT_EQ(other->field(fld::fMisNo).asString(), "AB") << "other cursors see the rows gone";

    EXPECT_EQ(t->deleteRange({"B", 0, 2}, {"B", 0, 32767}), 2);
    EXPECT_EQ(rangeLineNumbers(*t, {"B"}, {"B"}), (std::vector<int>{1}));
    {
        Transaction transaction; // joins: not committed = rows back
        EXPECT_EQ(t->deleteRange({"AB"}, {"AB"}), 3);
    }
    // The count of 4 is 9 rows less A's 3 and B's 2, with AB's 3 back after the uncommitted
    // transaction.
    EXPECT_EQ(t->recordCount(), 4);
}

} // namespace
} // namespace rova::db::test
