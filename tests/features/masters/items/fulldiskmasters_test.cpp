// The items master's commands on a disk that runs out of room. The room left is swept from
// none upward in small steps until the command goes through: every try either says the disk is
// full and leaves the items and their set rows as they were, or says nothing and has made the
// whole change; the set rows always name items that exist, with the flags they give them.

#include "itemsmanagerfixture.h"

#include "controls/recordgrid.h"
#include "features/masters/items/itemspage.h"
#include "features/masters/pricebooks/kbimportdialog.h"
#include "formats/itemworkfiles.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "support/filebytes.h"
#include "support/failuresweeps.h"
#include "support/limiteddisk.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Every table file the program opens from here on is on the limited disk (no limit until a
// test sets one).
const bool diskLimited = [] {
    rova::test::LimitedDisk::install();
    return true;
}();

constexpr qint64 kRoomStep = 4096;
const QString kDiskFull = u"ディスクの空きを増やしてから"_s;

/// The items master as the tests compare it: every item's code, name and set flag, and every
/// set row.
struct MasterState {
    std::map<int, std::pair<QString, QString>> items;
    std::vector<std::tuple<int, int, int>> setRows; ///< set, row number, member

    bool operator==(const MasterState&) const = default;
};

/// The items manager's files of the last command: what 元に戻す gives back (items, set rows)
/// and what the clipboard holds.
std::vector<QByteArray> commandFilesOf(const QString& workFolder)
{
    const formats::ItemWorkFiles files(workFolder);
    return {rova::test::readFile(files.itemUndo()), rova::test::readFile(files.setRowUndo()),
        rova::test::readFile(files.clipboard())};
}

class FullDiskMastersTest : public ItemsManagerWindowTest {
protected:
    /// Items 5001–5060; 5001 a set of the 18 members 5002–5019.
    FullDiskMastersTest()
    {
        addClassification(5);
        addClassification(6);
        for (int code = 5001; code <= 5060; ++code)
            addItem(code, u"部材%1"_s.arg(code), u"P-%1"_s.arg(code));
        setFlag(5001, u"1"_s);
        const auto rows = itemsTable(model::schema::kSetRowsTable);
        for (int member = 5002; member <= 5019; ++member) {
            setFlag(member, u"2"_s);
            rows->append();
            rows->field(fld::fCD).setAsInteger(5001);
            rows->field(fld::fGyo).setAsInteger(member - 5001);
            rows->field(fld::fHinCD).setAsInteger(member);
            rows->post();
        }
    }

    void setFlag(int code, const QString& flag)
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        ASSERT_TRUE(items->findKey({code}));
        items->edit();
        items->field(fld::fSetFlg).setAsString(flag);
        items->post();
    }

    MasterState master()
    {
        MasterState state;
        const auto items = itemsTable(model::schema::kItemsTable);
        for (items->first(); !items->eof(); items->next())
            state.items[items->field(fld::fCD).asInteger()]
                = {items->field(fld::fMei).asString(), items->field(fld::fSetFlg).asString()};
        const auto rows = itemsTable(model::schema::kSetRowsTable);
        for (rows->first(); !rows->eof(); rows->next())
            state.setRows.emplace_back(rows->field(fld::fCD).asInteger(),
                rows->field(fld::fGyo).asInteger(), rows->field(fld::fHinCD).asInteger());
        return state;
    }

    /// Every set row names a set item and a member of it that exist.
    static void expectWholeSets(const MasterState& state)
    {
        for (const auto& [set, row, member] : state.setRows) {
            EXPECT_EQ(state.items.count(set) ? state.items.at(set).second : u"none"_s, u"1"_s)
                << "the set of row " << set << ":" << row;
            EXPECT_EQ(state.items.count(member) ? state.items.at(member).second : u"none"_s, u"2"_s)
                << "the member of row " << set << ":" << row;
        }
    }

    /// One try of `command` on the room left; whether it went through.
    bool tryCommand(const std::function<void(rova::test::UiScript&)>& command)
    {
        const MasterState before = master();
        const QString work = dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
        const std::vector<QByteArray> filesBefore = commandFilesOf(work);
        rova::test::UiScript ui;
        command(ui);
        ui.withdrawAnswers();
        const MasterState after = master();
        expectWholeSets(after);
        const bool refused = std::any_of(ui.messages().begin(), ui.messages().end(),
            [](const ui::MessageRecord& m) { return m.text.contains(kDiskFull); });
        if (refused) {
            EXPECT_TRUE(after == before) << "refused, yet the items master changed";
            const std::vector<QByteArray> filesAfter = commandFilesOf(work);
            EXPECT_TRUE(filesAfter[0] == filesBefore[0] && filesAfter[1] == filesBefore[1])
                << "refused, yet 元に戻す now gives back the refused command";
            EXPECT_TRUE(filesAfter[2] == filesBefore[2]) << "refused, yet the clipboard changed";
            return false;
        }
        EXPECT_FALSE(after == before) << "no message, and no change";
        for (const ui::MessageRecord& message : ui.messages())
            if (message.kind == ui::MsgKind::Error)
                ADD_FAILURE() << "message: " << message.text.toStdString();
        return true;
    }

    /// Tries `command` with the room swept from none in steps of kRoomStep until it goes
    /// through; the number of tries refused.
    int sweep(const std::function<void(rova::test::UiScript&)>& command)
    {
        return rova::test::sweepFreeRoom(kRoomStep, [&] { return tryCommand(command); });
    }

    /// A 建設物価 file of `count` new articles, mapped into classification 6 by the dialog.
    QString priceBookFile(int count) const
    {
        QString lines = u"h,1,2,3,4,5,6,7,8,9,10,11\r\n"_s;
        for (int n = 1; n <= count; ++n)
            lines += u"01%1,管%2,25A,,,,3,,,%3,,\r\n"_s.arg(n, 8, 10, QLatin1Char('0')).arg(n).arg(n * 10);
        const QString file = QDir(dbm->AliasPath(u"RUDUZOD6"_s)).filePath(u"kb.csv"_s);
        rova::test::writeFile(file, text::toCp932(lines));
        return file;
    }
};

TEST_F(FullDiskMastersTest, ACodeChangeWithSetRowsGoesThroughWholeOrNotAtAll)
{
    auto window = openWindow();
    const int refused = sweep([&](rova::test::UiScript& ui) {
        ui.answer(ui::MsgResult::Ok);
        ui.dialogs().on("FrmHani3", [](QDialog& d) {
            child<QLineEdit>(d, "eStrHin").setText(u"5001"_s);
            child<QLineEdit>(d, "eEndHin").setText(u"5060"_s);
            child<QLineEdit>(d, "eNewHin").setText(u"6001"_s);
            child<QPushButton>(d, "BtOK").click();
            return d.result();
        });
        child<QToolButton>(*window, "SpCdAdd").click();
    });
    EXPECT_GT(refused, 3) << "the sweep crossed the room the change needs";
    const MasterState made = master();
    EXPECT_EQ(made.items.begin()->first, 6001);
    EXPECT_EQ(made.items.rbegin()->first, 6060);
    ASSERT_EQ(made.setRows.size(), 18u);
    EXPECT_EQ(made.setRows.front(), std::make_tuple(6001, 1, 6002));
}

TEST_F(FullDiskMastersTest, ADeleteOfSetItemsGoesThroughWholeOrNotAtAll)
{
    auto window = openWindow();
    child<QToolButton>(*window, "SpGyoSel").click();
    const int refused = sweep([&](rova::test::UiScript& ui) {
        answerRange(ui, u"5001"_s, u"5006"_s);
        child<QToolButton>(*window, "SpHani").click();
        ui.answer(ui::MsgResult::Yes);
        ui.answer(ui::MsgResult::Ok);
        auto& grid = window->itemsPage().grid();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    });
    EXPECT_GT(refused, 3) << "the sweep crossed the room the delete needs";
    const MasterState made = master();
    EXPECT_EQ(made.items.begin()->first, 5007);
    EXPECT_TRUE(made.setRows.empty());
    EXPECT_EQ(made.items.at(5019).second, QString()) << "a member of no set any more";
}

TEST_F(FullDiskMastersTest, APriceBookImportGoesThroughWholeOrNotAtAll)
{
    const QString file = priceBookFile(150);
    const int refused = sweep([&](rova::test::UiScript& ui) {
        ui.answer(ui::MsgResult::Ok);
        KBImportDialog dialog(PriceBookDialogSetup{dbm->itemsSession(), dbm->AliasPath(u"RUDUZOD6"_s),
            dbm->AliasPath(u"RIZIVAD6"_s), u"ﾃﾞﾌｫﾙﾄ"_s});
        const char* boxes[] = {"eS1", "eS2", "eS3", "eE1", "eE2", "eE3", "eH1", "eH2"};
        const char* values[] = {"01", "00", "00", "01", "99", "99", "6", "6"};
        for (int i = 0; i < 8; ++i)
            child<QLineEdit>(dialog, boxes[i]).setText(QString::fromLatin1(values[i]));
        child<QPushButton>(dialog, "BtAdd").click();
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        child<QPushButton>(dialog, "BtFile").click();
        child<QPushButton>(dialog, "BtUpdate").click();
    });
    EXPECT_GT(refused, 3) << "the sweep crossed the room the import needs";
    EXPECT_EQ(master().items.size(), 60u + 150u);
}

} // namespace
} // namespace rova::masters::test
