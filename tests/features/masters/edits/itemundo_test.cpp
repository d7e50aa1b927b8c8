// Copy, cut and undo of whole items with their pictures and set rows.

#include "../itemsmasterfixture.h"

#include "features/masters/edits/itemclipboard.h"
#include "features/masters/edits/itemundo.h"
#include "features/masters/rules/setrowsforundo.h"
#include "formats/itemrecordfile.h"
#include "formats/recordfileerror.h"
#include "formats/recordfilewriter.h"
#include "formats/setrowrecordfile.h"

#include <QFileInfo>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;
using formats::ItemClipRecord;
using formats::ItemRecordFlag;

class ItemUndoTest : public ItemsMasterTest {
protected:
    // Each helper runs one operation through a new object on the shared session and files.
    void cut(const QList<int>& codes) { ItemClipboard(session, files).cut(codes); }
    void copy(const QList<int>& codes) { ItemClipboard(session, files).copy(codes); }
    void undo() { ItemUndo(session, files).run(); }

    /// A set 5001 of the members 5002, 5003 and 5004, and a second set 6001 of 6002 and 5003.
    void addTwoSets()
    {
        // 5003 belongs to both sets, so losing one set leaves its flag and its row in the other.
        // 5002 alone has a picture.
        addItem(5001, u"ｾｯﾄA"_s, u"1"_s);
        addItem(5002, u"部材2"_s, u"2"_s, QByteArray("JPEG-2"));
        addItem(5003, u"部材3"_s, u"2"_s);
        addItem(5004, u"部材4"_s, u"2"_s);
        addItem(6001, u"ｾｯﾄB"_s, u"1"_s);
        addItem(6002, u"部材6"_s, u"2"_s);
        addSetRow(5001, 1, 5002);
        addSetRow(5001, 2, 5003);
        addSetRow(5001, 3, 5004);
        addSetRow(6001, 1, 6002);
        addSetRow(6001, 2, 5003);
    }

    std::vector<ItemClipRecord> records(const QString& path)
    {
        std::vector<ItemClipRecord> result;
        formats::ItemRecordReader reader(path);
        // next() yields an empty optional at the end of the file, which ends the loop. Records
        // come back in file order.
        while (const auto record = reader.next())
            result.push_back(*record);
        return result;
    }

    void writeUndoFile(const std::vector<std::pair<ItemClipRecord, QByteArray>>& entries)
    {
        formats::RecordFileWriter file(files.itemUndo());
        for (const auto& [record, picture] : entries)
            formats::writeItemRecord(file, record, picture);
        file.commit();
        // An empty set-row undo file is committed as well, so the undo reads item records with no
        // set rows beside them.
        formats::RecordFileWriter(files.setRowUndo()).commit();
    }
};

TEST_F(ItemUndoTest, UndoOfACutSetItemRestoresItsRowsAndItsMembersFlags)
{
    addTwoSets();
    const auto itemsBefore = items();
    const auto rowsBefore = setRows();

    // Cutting the set item 5001 drops its three rows, while 6001's rows stay.
    cut({5001});
    EXPECT_FALSE(items().contains(5001));
    EXPECT_EQ(items().at(5002).setFlag, QString()); // in no other set
    EXPECT_EQ(items().at(5003).setFlag, u"2"_s); // still a member of 6001
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{6001, 1, 6002}, {6001, 2, 5003}}));

    undo();
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemUndoTest, UndoOfACutMemberPutsItBackIntoEverySetAtItsRow)
{
    addTwoSets();
    const auto itemsBefore = items();
    const auto rowsBefore = setRows();

    cut({5003});
    // Without 5003, set 5001 closes up and 5004 moves from row 3 to row 2; 6001 keeps only its row
    // 1. The undo must put 5003 back at row 2 in both sets and push 5004 back to row 3.
    EXPECT_EQ(
        setRows(), (std::vector<SetRowState>{{5001, 1, 5002}, {5001, 2, 5004}, {6001, 1, 6002}}));

    undo();
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemUndoTest, ASecondUndoRedoesTheCut)
{
    addTwoSets();
    cut({5001, 5003});
    const auto itemsAfterCut = items();
    const auto rowsAfterCut = setRows();

    // The first undo restores what the cut removed and the second undoes that restore, so the
    // state matches the one right after the cut.
    undo();
    undo();
    EXPECT_EQ(items(), itemsAfterCut);
    EXPECT_EQ(setRows(), rowsAfterCut);
}

TEST_F(ItemUndoTest, CuttingASetWithOneOfItsMembersRecordsThatRowOnce)
{
    addTwoSets();
    cut({5001, 5003});

    // readSetRowRecords reads the set-row undo file that the cut wrote. Each record is reduced to
    // its set, row and member for comparison.
    const auto rows = formats::readSetRowRecords(files.setRowUndo());
    std::vector<SetRowState> recorded;
    for (const auto& row : rows)
        recorded.push_back({row.cd, row.gyo, row.hinCD});
    // 5001's three rows with the set item, and 5003's row in 6001; its row in 5001 not again.
    EXPECT_EQ(recorded,
        (std::vector<SetRowState>{
            {5001, 1, 5002}, {5001, 2, 5003}, {5001, 3, 5004}, {6001, 2, 5003}}));
}

TEST_F(ItemUndoTest, TheClipboardHoldsTheItemsWithTheirPicturesOnly)
{
    addItem(1001, u"画像あり"_s, {}, QByteArray("JPEG-BYTES"));
    addItem(1002, u"画像なし"_s);
    // 1999 is no item and is skipped. The records come out in code order, 1001 first, even though
    // 1002 was asked for first.
    copy({1002, 1001, 1999});

    const auto clipped = records(files.clipboard());
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_EQ(clipped[0].code, 1001);
    // A copied record carries the Deleted flag even though the copy deletes nothing.
    EXPECT_EQ(clipped[0].flag, ItemRecordFlag::Deleted);
    EXPECT_EQ(clipped[0].pictureSize, 10);
    EXPECT_EQ(clipped[1].pictureSize, 0);
    // Each record takes kSize bytes and is followed by its picture bytes: 10 for 1001 and none for
    // 1002. So the file is two records plus 10 bytes.
    EXPECT_EQ(QFileInfo(files.clipboard()).size(), 2 * ItemClipRecord::kSize + 10);
    EXPECT_EQ(items().size(), 2u); // a copy deletes nothing
}

TEST_F(ItemUndoTest, ACopyAfterACutLeavesNothingToUndo)
{
    addTwoSets();
    cut({5002});
    // The copy replaces what the cut left to undo, so the undo after it changes neither items nor
    // rows.
    copy({5004});
    const auto itemsBefore = items();
    const auto rowsBefore = setRows();

    undo();
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(setRows(), rowsBefore);
}

TEST_F(ItemUndoTest, RestoringAnItemKeepsItsPictureAndColourUnlessTheRecordHasThem)
{
    addItem(2001, u"旧"_s, {}, QByteArray("OLD-PICTURE"), 0x00FF00);
    addItem(2002, u"旧"_s, {}, QByteArray("OLD-PICTURE"), 0x00FF00);
    ItemClipRecord deleted;
    deleted.flag = ItemRecordFlag::Deleted;
    deleted.code = 2001;
    deleted.name = u"新"_s;
    // The second record copies the first and changes only the flag and the code, so the two differ
    // only in which pass restores them.
    ItemClipRecord changed = deleted;
    changed.flag = ItemRecordFlag::Modified;
    changed.code = 2002;
    writeUndoFile({{deleted, {}}, {changed, {}}});

    undo();
    // Pass 2 leaves the picture alone without picture bytes, pass 3 clears it; a colour of
    // 0 in the record leaves the item's colour in both.
    EXPECT_EQ(items().at(2001), (ItemState{u"新"_s, {}, "OLD-PICTURE", 0x00FF00, 0}));
    EXPECT_EQ(items().at(2002), (ItemState{u"新"_s, {}, {}, 0x00FF00, 0}));
}

TEST_F(ItemUndoTest, AnUndoThatFailsHalfWayChangesNothing)
{
    addItem(3001, u"挿入された"_s);
    addItem(3002, u"元"_s);
    ItemClipRecord inserted;
    inserted.flag = ItemRecordFlag::Inserted;
    inserted.code = 3001;
    ItemClipRecord deleted;
    deleted.flag = ItemRecordFlag::Deleted;
    deleted.code = 3002;
    writeUndoFile({{inserted, {}}, {deleted, {}}});
    // Cut the file inside the second record: pass 1 deletes 3001 before pass 2 trips on it.
    QFile file(files.itemUndo());
    // 2 * kSize - 10 leaves the first record whole and the second 10 bytes short.
    ASSERT_TRUE(file.resize(2 * ItemClipRecord::kSize - 10));
    const auto before = items();

    EXPECT_THROW(undo(), formats::RecordFileError);
    // The items must equal those from before the undo, so the deletion of 3001 made in pass 1 must
    // not last once pass 2 throws.
    EXPECT_EQ(items(), before);
}

TEST_F(ItemUndoTest, UndoOfRecodedSetRowsTurnsTheirCodesBack)
{
    addItem(7001, u"ｾｯﾄ"_s, u"1"_s);
    addItem(7003, u"部材"_s, u"2"_s);
    addSetRow(7001, 1, 7003); // was (7000+5 → 7001, member 7002 → 7003) by a code change
    model::SetRowRecord record;
    record.operation = std::uint8_t(SetRowUndoKind::Recoded);
    record.cd = 7001;
    record.gyo = 1;
    record.hinCD = 7003;
    record.bai = 2;
    record.oCD = 7005;
    record.oHinCD = 7002;
    // An empty item undo file is committed, so the undo acts on the single set row alone.
    formats::RecordFileWriter(files.itemUndo()).commit();
    formats::RecordFileWriter setUndo(files.setRowUndo());
    formats::writeSetRowRecord(setUndo, record);
    setUndo.commit();

    undo();
    // Undo moves the row's set and member from 7001 and 7003 back to the old codes 7005 and 7002,
    // keeping row 1.
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{7005, 1, 7002}}));
    // The redo record written by this undo swaps each pair: cd is now 7005 with oCD 7001, and
    // oHinCD is 7003. That is why a second undo turns the row forward again.
    const auto redo = formats::readSetRowRecords(files.setRowUndo());
    ASSERT_EQ(redo.size(), 1u);
    EXPECT_EQ(redo[0].cd, 7005);
    EXPECT_EQ(redo[0].oCD, 7001);
    EXPECT_EQ(redo[0].oHinCD, 7003);
    undo();
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{7001, 1, 7003}}));
}

TEST_F(ItemUndoTest, TheUndoFilesAreNotTheEditorsSnapshots)
{
    // Both the undo and the redo file names, compared in lower case, must differ from temp001.dat
    // and temp002.dat.
    for (const QString& path : {files.itemUndo(), files.itemRedo()}) {
        const QString name = QFileInfo(path).fileName().toLower();
        EXPECT_NE(name, u"temp001.dat"_s);
        EXPECT_NE(name, u"temp002.dat"_s);
    }
}

} // namespace
} // namespace rova::masters::test
