/*
 * Exercises the Table cursor on the fixture's line table: how typed values read back, null kept
 * apart from zero and empty text, text cut to a byte width, walking in key order and file names in
 * any case. It also covers empty, copy, remove and create as file operations, conversion, range
 * and required-field errors, key violations, and session aliases and closing. The last tests check
 * the messages for file and folder failures. Each test opens its own cursors, and the database
 * name WORK resolves to the fixture's temporary folder.
 */
#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/conversions.h"
#include "platform/db/statement.h"
#include "platform/db/tablefilelock.h"
#include "support/readonlypath.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>

#include <sqlite3.h>

namespace rova::db::test {
namespace {

using Lines = std::vector<int>;

TEST_F(DbTest, PostedValuesReadBackWithTheirTypes)
{
    auto t = openTable();
    t->append();
    t->field(fld::fMisNo).setAsString("FrmMis");
    t->field(fld::fKouNo).setAsInteger(0);
    t->field(fld::fGyoNo).setAsInteger(1);
    // fMSu is given as text and reads back as the same "1.50" and also as 1.5, while fKin's
    // "1234.5678" reads back as currency 12345678, four decimals scaled by 10000.
    t->field(fld::fMSu).setAsString("1.50");
    t->field(fld::fKake).setAsFloat(0.25);
    t->field(fld::fKin).setAsString("1234.5678");
    t->field("fFlag").setAsBoolean(true);
    // The .5 of the day number reads back as 12:00:00.
    t->field(fld::fDate).setAsDateTime(45383.5);
    // All 300 double-byte characters survive in fMemo, unlike the cut applied to fMei.
    t->field(fld::fMemo).setAsString(QString(300, QChar(u'メ')));
    // The explicit length 6 keeps the zero byte inside the data, and the bytes read back
    // unchanged.
    t->field(fld::fImage).setAsBytes(QByteArray("\xff\xd8\x00jpg", 6));
    t->post();
    // Closing and then reading through a new cursor shows the values came from the file.
    t->close();

    auto r = openTable();
    ASSERT_EQ(r->recordCount(), 1);
    EXPECT_EQ(r->field(fld::fMisNo).asString(), "FrmMis");
    EXPECT_EQ(r->field(fld::fMSu).asString(), "1.50");
    EXPECT_DOUBLE_EQ(r->field(fld::fMSu).asFloat(), 1.5);
    EXPECT_DOUBLE_EQ(r->field(fld::fKake).asFloat(), 0.25);
    EXPECT_EQ(r->field(fld::fKin).asCurrency(), 12345678);
    EXPECT_EQ(r->field(fld::fKin).asString(), "1234.5678");
    EXPECT_TRUE(r->field("fFlag").asBoolean());
    EXPECT_EQ(r->field(fld::fDate).asString(), "2024/04/01 12:00:00");
    EXPECT_EQ(r->field(fld::fMemo).asString().size(), 300);
    EXPECT_EQ(r->field(fld::fImage).asBytes(), QByteArray("\xff\xd8\x00jpg", 6));
    // Fields can also be taken by position: index 1 is fKouNo, out of 12 in all.
    EXPECT_EQ(r->field(1).fieldName(), fld::fKouNo);
    EXPECT_EQ(r->fieldCount(), 12);
}

TEST_F(DbTest, NullStaysDistinctFromZeroAndEmptyText)
{
    auto t = openTable();
    t->append();
    t->field(fld::fMisNo).setAsString("A");
    t->field(fld::fKouNo).setAsInteger(0);
    t->field(fld::fHinCD).setAsString("");
    t->field(fld::fKake).setAsFloat(0);
    t->post();
    t->first();
    // fKouNo set to 0 and fHinCD set to "" are not null, while fGyoNo, fMei and fKin, which were
    // never set, are null.
    EXPECT_FALSE(t->field(fld::fKouNo).isNull());
    EXPECT_TRUE(t->field(fld::fGyoNo).isNull());
    EXPECT_FALSE(t->field(fld::fHinCD).isNull());
    EXPECT_TRUE(t->field(fld::fMei).isNull());
    EXPECT_FALSE(t->field(fld::fKake).isNull());
    EXPECT_TRUE(t->field(fld::fKin).isNull());
    // A null still reads as 0 or "".
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 0);
    EXPECT_EQ(t->field(fld::fMei).asString(), "");

    t->edit();
    t->field(fld::fKake).clear();
    // A blank string given to an integer field stores null, as clear does for fKake.
    t->field(fld::fGyoNo).setAsString(" ");
    t->post();
    EXPECT_TRUE(t->field(fld::fKake).isNull());
    EXPECT_TRUE(t->field(fld::fGyoNo).isNull());
}

TEST_F(DbTest, TextIsCutAtTheFieldsByteWidth)
{
    struct Case {
        QString typed;
        QString stored;
    };
    // fMei holds 10 bytes: ten ASCII letters, five double-byte characters, or "ABC" plus three
    // double-byte characters (9 bytes), because a fourth would need 11.
    const Case cases[] = {
        {"ABCDEFGHIJKL", "ABCDEFGHIJ"}, {"あいうえおか", "あいうえお"},
        {"ABCあいうえお", "ABCあいう"}, // the split double-byte character is dropped
        {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｱｲｳｴｵｶｷｸｹｺ"}, // half-width katakana take one byte
    };
    auto t = openTable();
    t->append();
    for (const Case& c : cases) {
        t->field(fld::fMei).setAsString(c.typed);
        EXPECT_EQ(t->field(fld::fMei).asString(), c.stored) << c.typed.toStdString();
    }
    // The integer becomes 12 digits of text, cut to the first 10.
    t->field(fld::fMei).setAsInteger(123456789012);
    EXPECT_EQ(t->field(fld::fMei).asString(), "1234567890");
}

TEST_F(DbTest, WalksRowsInKeyOrderWithEofAndBof)
{
    auto t = openTable();
    // An empty table is at both eof and bof.
    EXPECT_TRUE(t->eof());
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recordCount(), 0);
    for (int gyo : {3, 1, 2})
        addLine(*t, "A", 0, gyo);
    EXPECT_EQ(lineNumbers(*t), (Lines{1, 2, 3}));
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 3); // next on the last row stays there

    Lines backwards;
    // prior from the first row sets bof, which ends the loop.
    for (t->last(); !t->bof(); t->prior())
        backwards.push_back(t->field(fld::fGyoNo).asInteger());
    EXPECT_EQ(backwards, (Lines{3, 2, 1}));
    EXPECT_EQ(t->recordCount(), 3);
    t->moveTo(1);
    EXPECT_EQ(t->recNo(), 1);
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 2);
}

TEST_F(DbTest, TableFileNamesResolveInAnyCase)
{
    Table t(session);
    t.setDatabaseName("work");
    // The lower-case name finds the file Q8TEST.DB.
    t.setTableName("q8test.db");
    EXPECT_TRUE(t.exists());
    t.open();
    addLine(t, "A", 0, 1);
    t.close();
    t.setTableName("Q8Test"); // ".DB" is added
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    t.close();
    // A name that climbs out of the folder is refused when opened.
    t.setTableName("../Q8TEST.DB");
    EXPECT_THROW(t.open(), DatabaseError);
}

TEST_F(DbTest, CreatingATableReplacesTheOldFileUnderItsCanonicalName)
{
    {
        auto t = openTable();
        addLine(*t, "A", 0, 1);
    }
    // The old file now sits under a lower-case name, which createTable has to replace rather than
    // leave beside the new file.
    QFile::rename(dir.file("Q8TEST.DB"), dir.file("q8test.db"));
    Table t(session);
    t.setDatabaseName("WORK");
    t.setTableName("Q8test.db");
    t.createTable(linesDef());
    EXPECT_TRUE(QFileInfo::exists(dir.file("Q8TEST.DB")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("q8test.db")));
    QFile created(dir.file("Q8TEST.DB"));
    ASSERT_TRUE(created.open(QIODevice::ReadOnly));
    const QByteArray header = created.read(18);
    // Bytes 16 and 17 of a SQLite file header hold the page size, big-endian, so new table files
    // use 16384-byte pages.
    EXPECT_EQ((uchar(header[16]) << 8) | uchar(header[17]), 16384) << "page size of new files";
    t.open();
    EXPECT_EQ(t.recordCount(), 0);
    // A table cannot be created while it is open.
    EXPECT_THROW(t.createTable(linesDef()), DatabaseError); // open
}

TEST_F(DbTest, EmptyDeleteAndCopyAreFileOperations)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    addLine(*t, "A", 0, 2);
    rova::test::TempDir other;
    // The lower-case source name finds Q8TEST.DB, and the copy is made before emptyTable.
    tablefiles::copy(dir.path(), "q8test.db", other.path());
    EXPECT_TRUE(tablefiles::exists(other.path(), "Q8TEST.DB"));
    t->emptyTable();
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recordCount(), 0);
    // Removing fails while a cursor holds the table open and succeeds after close.
    EXPECT_THROW(tablefiles::remove(dir.path(), "Q8TEST.DB"), DatabaseError); // in use
    t->close();
    tablefiles::remove(dir.path(), "Q8TEST.DB");
    EXPECT_FALSE(tablefiles::exists(dir.path(), "Q8TEST.DB"));

    Table copy(session);
    copy.setDatabaseName(other.path());
    copy.setTableName("Q8TEST.DB");
    copy.open();
    EXPECT_EQ(copy.recordCount(), 2);
    // The copy keeps both rows and all three indexes of the definition.
    EXPECT_EQ(copy.definition().indexes.size(), 3);
}

TEST_F(DbTest, AssigningOutsideEditIsRefused)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    // After addLine the cursor is no longer editing, so an assignment is refused.
    EXPECT_THROW(t->field(fld::fMei).setAsString("x"), DatabaseError);
    EXPECT_THROW(t->field("nofield"), DatabaseError);
    // Field lookup by name ignores case and returns the same Field object.
    EXPECT_EQ(t->findField("FMEI"), &t->field(fld::fMei));
}

TEST_F(DbTest, ConversionsOfTypedValues)
{
    auto t = openTable();
    t->append();
    EXPECT_THROW(t->field(fld::fKouNo).setAsString("abc"), ConversionError);
    EXPECT_THROW(t->field(fld::fKake).setAsString("1.2.3"), ConversionError);
    t->field(fld::fKin).setAsFloat(0.1 + 0.2);
    // 0.1 + 0.2 lands as exactly 0.3, which is 3000 in units of 1/10000, so the float's error is
    // rounded off.
    EXPECT_EQ(t->field(fld::fKin).asCurrency(), 3000);
    t->field(fld::fKin).setAsString("-0.00005");
    // -0.00005 is -0.5 units, which becomes -1.
    EXPECT_EQ(t->field(fld::fKin).asCurrency(), -1);
    t->field(fld::fMSu).setAsFloat(1.5);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "1.5");
    t->field(fld::fMSu).setAsFloat(0);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "0");
    // fMSu takes "x1" as text, but reading it as a number fails.
    t->field(fld::fMSu).setAsString("x1");
    EXPECT_THROW(t->field(fld::fMSu).asFloat(), ConversionError);
    t->field(fld::fKouNo).setAsFloat(2.5);
    EXPECT_EQ(t->field(fld::fKouNo).asInteger(), 2); // rounds half to even
    EXPECT_EQ(conversions::formatCurrency(-12345), "-1.2345");
}

TEST_F(DbTest, FieldRangeAndRequiredFieldErrorsUseThePlatformTexts)
{
    auto t = openTable();
    t->append();
    Field& kou = t->field(fld::fKouNo);
    kou.setDisplayLabel("工事番号");
    kou.setMinValue(1);
    kou.setMaxValue(999);
    try {
        kou.setAsInteger(1000);
        FAIL();
    } catch (const FieldRangeError& e) {
        // The message carries the value, the label set by setDisplayLabel and both bounds.
        EXPECT_EQ(e.message(),
            "1000 は項目 '工事番号' に適した値ではありません。1 から 999 の範囲が許されます");
    }
    EXPECT_TRUE(kou.isNull()); // the assignment was refused
    // 40000 is above 32767, the top of a signed 16-bit field.
    EXPECT_THROW(t->field(fld::fGyoNo).setAsInteger(40000), FieldRangeError); // 16-bit
    t->field(fld::fMisNo).setAsString("A");
    t->field(fld::fHinCD).setRequired(true);
    try {
        t->post();
        FAIL();
    } catch (const RequiredFieldError& e) {
        // With no display label set, the message names the field by its name.
        EXPECT_EQ(e.message(), "項目 'fHinCD' の値が必要です");
    }
    // The refused post leaves the row in Insert so it can be completed.
    EXPECT_EQ(t->state(), DataSet::State::Insert);
}

TEST_F(DbTest, KeyViolationKeepsTheRowInInsert)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    t->append();
    t->field(fld::fMisNo).setAsString("A");
    t->field(fld::fKouNo).setAsInteger(0);
    t->field(fld::fGyoNo).setAsInteger(1);
    // The key A, 0, 1 is already posted; the row stays in Insert, so a new line number lets the
    // same row post.
    EXPECT_THROW(t->post(), KeyViolation);
    EXPECT_EQ(t->state(), DataSet::State::Insert);
    t->field(fld::fGyoNo).setAsInteger(2);
    t->post();
    EXPECT_EQ(t->recordCount(), 2);
}

TEST_F(DbTest, EditingAnEmptyTableInserts)
{
    auto t = openTable();
    // Edit on an empty table starts an insert, and cancel returns to Browse without adding a row.
    t->edit();
    EXPECT_EQ(t->state(), DataSet::State::Insert);
    t->cancel();
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(t->recordCount(), 0);
}

TEST(DbSession, AliasesAreRepointableAndUnknownOnesAreEmpty)
{
    Session s("Session1");
    EXPECT_EQ(s.aliasPath("VADEREV6"), "");
    s.setAlias("VADEREV6", "/a/");
    // Alias names ignore case, so this call repoints the alias set above; an unknown alias gives
    // "".
    s.setAlias("vaderev6", "/b/");
    EXPECT_EQ(s.aliasPath("VADEREV6"), "/b/");
    EXPECT_TRUE(s.hasAlias("VaDeReV6"));
    s.removeAlias("VADEREV6");
    EXPECT_FALSE(s.hasAlias("VADEREV6"));
}

TEST_F(DbTest, CloseSessionTablesClosesEveryCursorOfTheSession)
{
    auto a = openTable();
    auto b = openTable("IX2");
    Session other("Session1");
    other.setAlias("WORK", dir.path());
    Table c(other);
    c.setDatabaseName("WORK");
    c.setTableName("Q8TEST.DB");
    c.open();
    a->append();
    a->field(fld::fMisNo).setAsString("A");
    // Only cursors of session count, so a and b are counted but not c from the other session.
    EXPECT_EQ(session.openTableCount(), 2);
    session.closeTables();
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(c.active());
    // closeTables posted a's pending append before closing, so c sees one row.
    EXPECT_EQ(c.recordCount(), 1); // the row being edited was posted first
}

// A failure of the file behind a table names the file and the system's cause, so a message
// about a folder the program cannot write says which folder and why.
TEST_F(DbTest, FileFailuresNameTheFileAndTheCause)
{
    // Creating in a folder that does not exist names the path and says it was not found.
    const QString missing = dir.file("missing");
    try {
        tablefiles::create(missing, linesDef());
        ADD_FAILURE() << "created in a missing folder";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("見つかりません")))
            << error.message().toStdString();
    }

    const QString path = dir.file("Q8TEST.DB");
    sqlite3* readOnly = nullptr;
    ASSERT_EQ(sqlite3_open_v2(
                  QFile::encodeName(path).constData(), &readOnly, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    try {
        Statement(readOnly, QStringLiteral("delete from DB")).run();
        ADD_FAILURE() << "wrote through a read-only connection";
    } catch (const DatabaseError& error) {
        // A write refused by a read-only connection is reported as the table's file not being
        // writable.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("テーブル '%1' に書き込めません").arg(path)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
    sqlite3_close_v2(readOnly);
}

// The program on a data folder it may not write: the first write names the table's file and
// says why, where SQLite alone says "unable to open database file".
TEST_F(DbTest, AWriteIntoAReadOnlyFolderNamesTheFileAndTheCause)
{
    const rova::test::ReadOnlyPath folder(dir.path());
    if (folder.writable())
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    try {
        auto t = openTable();
        addLine(*t, QStringLiteral("FrmMis"), 0, 1);
        ADD_FAILURE() << "wrote into a read-only folder";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(dir.file("Q8TEST.DB")))
            << error.message().toStdString();
        // Either cause may be reported, depending on how the system refuses the write.
        EXPECT_TRUE(error.message().contains(QStringLiteral("アクセスが許可されていません"))
            || error.message().contains(QStringLiteral("読み取り専用のﾄﾞﾗｲﾌﾞにあります")))
            << error.message().toStdString();
    }
}

// A use that needs a lock in a folder the user may not write (a read-only work folder at
// start-up, an items master's folder) says the folder cannot be written, whether its lock folder
// is there or not; a lock folder that alone refuses its lock files is the one named.
TEST_F(DbTest, ALockRefusedByAFolderThatCannotBeWrittenSaysSo)
{
    const QString locks = dir.file(".rova6-locks");
    const struct {
        const char* what;
        bool lockFolderKept;
        bool folderReadOnly;
    } cases[] = {
        {"no lock folder yet", false, true},
        {"the lock folder read-only too", true, true},
        {"only the lock folder read-only", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no lock folder and builds it only when the case keeps one.
        QDir(locks).removeRecursively();
        if (c.lockFolderKept)
            ASSERT_TRUE(QDir().mkpath(locks));
        // These optionals live for one pass only, so both folders are writable again before the
        // next case removes the lock folder.
        std::optional<rova::test::ReadOnlyPath> readOnlyLocks;
        if (c.lockFolderKept)
            readOnlyLocks.emplace(locks);
        std::optional<rova::test::ReadOnlyPath> readOnlyFolder;
        if (c.folderReadOnly)
            readOnlyFolder.emplace(dir.path());
        // A skip here also ends the remaining cases.
        if ((readOnlyLocks && readOnlyLocks->writable())
            || (readOnlyFolder && readOnlyFolder->writable()))
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
        const std::pair<const char*, std::function<void()>> uses[] = {
            {"hold the folder", [&] { TableFileLock::forFolderAlone(dir.path()); }},
            {"hold the table for replacing",
                [&] { tablefiles::holdForReplacing(dir.path(), "Q8TEST.DB"); }},
        };
        for (const auto& [what, use] : uses) {
            SCOPED_TRACE(what);
            try {
                use();
                ADD_FAILURE() << "a lock was taken";
            } catch (const DatabaseError& error) {
                const QString folderRefuses
                    = QStringLiteral("ﾌｫﾙﾀﾞ '%1' に書き込めません (").arg(dir.path());
                // The folder's own message appears exactly when the folder is read-only, and the
                // lock folder is named only when it alone refuses its lock files.
                EXPECT_EQ(error.message().startsWith(folderRefuses), c.folderReadOnly)
                    << error.message().toStdString();
                EXPECT_EQ(
                    error.message().contains(QStringLiteral(".rova6-locks")), !c.folderReadOnly)
                    << error.message().toStdString();
            }
        }
    }
}

} // namespace
} // namespace rova::db::test
