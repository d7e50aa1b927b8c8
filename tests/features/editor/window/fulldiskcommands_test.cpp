// The estimate's commands on a disk that runs out of room. The room left is swept from none
// upward in small steps until the command goes through: every try either says the disk is full
// and leaves the estimate, the items master, 元に戻す and the totals shown as they were, or says
// nothing and has made the whole change; the estimate is whole after every try. A line typed
// and refused stays in edit as typed, and the next try only posts it again.

#include "../exactundo.h"
#include "../itemsmasterfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "formats/undosnapshot.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "support/filebytes.h"
#include "support/failuresweeps.h"
#include "support/limiteddisk.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"
#include "support/wholeestimates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <map>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::chooseMenuItem;

// Every table file the program opens from here on is on the limited disk (no limit until a
// test sets one).
const bool diskLimited = [] {
    rova::test::LimitedDisk::install();
    return true;
}();

constexpr int kLines = 120;
constexpr qint64 kRoomStep = 4096;
const QString kDiskFull = u"ディスクの空きを増やしてから"_s;

/// Line `gyoNo`: material of item 5001–5010, 1.5 × 33 (an amount of 49.5 to round), or of
/// the compound item 5060 (price: twice the cost) at 80, its cost since become 50.
formats::Row estimateLine(int gyoNo, bool compound)
{
    if (compound) {
        formats::Row line = testLine(0, gyoNo, 5060, "1", "80", 1);
        line.set(fld::fHinsyu, qint64(500));
        line.set(fld::fMGen, u"50"_s);
        return line;
    }
    formats::Row line = testLine(0, gyoNo, 5001 + (gyoNo - 1) % 10, "1.5", "33");
    line.set(fld::fHinsyu, qint64(100));
    return line;
}

/// What a refused try must leave as it was.
struct Kept {
    EstimateFields estimate;
    std::map<QString, QString> itemsMaster;
    bool undoAvailable = false;
    QByteArray undoSnapshot;
    QString totalShown;

    bool operator==(const Kept&) const = default;
};

class FullDiskCommandsTest : public ItemsMasterTest {
protected:
    FullDiskCommandsTest()
    {
        addCompoundItem(u"B*2"_s, {{fld::fTanka, 100.0}, {fld::fGenka, 40.0}});
        for (int code = 5001; code <= 5010; ++code)
            addItem(code, u"部材%1"_s.arg(code), 33);
    }
    ~FullDiskCommandsTest() override { leaveUnchanged(main.get()); }

    /// The estimate of kLines material lines, or compound lines, opened settled.
    EstimateEditor& openEstimate(bool compound)
    {
        main = showMain();
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 6, 0});
        content.workItems = {testWorkItem(0)};
        for (int gyoNo = 1; gyoNo <= kLines; ++gyoNo)
            content.lines.push_back(estimateLine(gyoNo, compound));
        for (formats::Row& line : content.lines)
            line.set(fld::fHikCD, qint64(itemsMasterInUse()));
        const QString file = writeEstimate(u"full.qi6"_s, content);
        EstimateEditor& window = openSettled(*main, file);
        showPage(window, "Tbs2");
        QApplication::setActiveWindow(main.get());
        detailGrid(window).setFocus();
        window.ShowWorkItem(0);
        return window;
    }

    Kept kept(EstimateEditor& window)
    {
        return {estimateFields(*dbm, window.key()), itemsMasterFields(),
            window.document().undoAvailable(),
            rova::test::readFile(formats::undoSnapshotPath(window.document().workFolder(), 1)),
            textOf(window, "LKin")};
    }

    /// One try of `command` on the room left; whether it went through. A line the command
    /// leaves in edit is left with Esc, unless `refusedEdit` checks what it holds: then the
    /// next try posts it again.
    bool tryCommand(EstimateEditor& window, const std::function<void(rova::test::UiScript&)>& command,
        const std::function<void(EstimateEditor&)>& refusedEdit = nullptr)
    {
        const Kept before = kept(window);
        rova::test::UiScript ui;
        command(ui);
        ui.withdrawAnswers();
        db::Table& lines = window.document().lines();
        if (lines.isEditing() && !refusedEdit)
            lines.cancel(); // the user leaves a refused line with Esc
        rova::test::expectWholeEstimate(window.document());
        const auto refusal = std::find_if(ui.messages().begin(), ui.messages().end(),
            [](const ui::MessageRecord& m) { return m.text.contains(kDiskFull); });
        if (refusal == ui.messages().end()) {
            EXPECT_FALSE(kept(window).estimate == before.estimate) << "no message, and no change";
            for (const ui::MessageRecord& message : ui.messages())
                if (message.kind == ui::MsgKind::Error)
                    ADD_FAILURE() << "message: " << message.text.toStdString();
            return true;
        }
        if (refusedEdit)
            refusedEdit(window);
        const Kept after = kept(window);
        EXPECT_EQ(fieldDifferences(before.estimate, after.estimate), "") << "refused, yet changed";
        EXPECT_TRUE(after.itemsMaster == before.itemsMaster) << "refused, yet the items master changed";
        EXPECT_EQ(after.undoAvailable, before.undoAvailable) << "refused, yet 元に戻す changed";
        EXPECT_TRUE(after.undoSnapshot == before.undoSnapshot) << "refused, yet the undo snapshot changed";
        EXPECT_EQ(after.totalShown, before.totalShown) << "refused, yet the total shown changed";
        return false;
    }

    /// 削除 of lines 1 to 5, answered はい: one undo step.
    static void deleteFiveLines(EstimateEditor& window)
    {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Yes);
        markLines(window, 1, 5);
        ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Delete1"));
    }

    /// 元に戻す from the 編集 menu; `ui` answers a refusal.
    static void undo(EstimateEditor& window, rova::test::UiScript& ui)
    {
        ui.answer(ui::MsgResult::Ok);
        ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
    }

    /// A key pressed where the focus is, as the user presses it.
    static void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget gets the key";
        QTest::keyClick(focus, key);
        QCoreApplication::processEvents();
    }

    /// Return, as often as it takes the cursor from the code cell to the quantity cell.
    static void returnToQuantity(EstimateEditor& window)
    {
        const controls::RecordGrid& grid = detailGrid(window);
        for (int cell = 0; cell < 8; ++cell) {
            const int column = grid.currentIndex().column();
            if (column >= 0 && fld::sameField(grid.columns()[column].fieldName, fld::fMSu))
                return;
            press(Qt::Key_Return);
        }
        ADD_FAILURE() << "Return never reached the quantity cell";
    }

    static void typeIntoGrid(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget gets the keys";
        QTest::keyClicks(focus, text);
    }

    /// A new line of item 5003, quantity 5, begun at line `gyoNo` with `start` (Down on the
    /// last line, Ins on another) and left with `leave`; a try after a refused one only leaves
    /// the line the refusal kept in edit.
    void typeNewLine(EstimateEditor& window, int gyoNo, Qt::Key start,
        const std::function<void()>& leave) const
    {
        if (!window.document().lines().isEditing()) {
            goToLine(window, gyoNo);
            press(start);
            typeIntoGrid(u"5003"_s);
            press(Qt::Key_Return);
            returnToQuantity(window);
            typeIntoGrid(u"5"_s);
        }
        leave();
    }

    /// The line typed (typeNewLine) stands as line `gyoNo`.
    void expectNewLineStored(int gyoNo) const
    {
        EXPECT_EQ(lineValue(0, gyoNo, fld::fHinCD).toString(), u"5003"_s);
        EXPECT_EQ(lineValue(0, gyoNo, fld::fMSu).toString(), u"5"_s);
        EXPECT_TRUE(lineValue(0, kLines + 1, fld::fHinCD).isValid()) << "a line was lost";
    }

    /// A refused try leaves the line typed in edit on the detail page, a new line at grid row
    /// `row` with the cursor on it.
    static void expectTypedLineKept(EstimateEditor& window, int row)
    {
        const db::Table& lines = window.document().lines();
        EXPECT_EQ(lines.state(), db::DataSet::State::Insert) << "the line typed is kept";
        EXPECT_EQ(lines.field(fld::fHinCD).asString(), u"5003"_s);
        EXPECT_EQ(lines.field(fld::fMSu).asString(), u"5"_s);
        EXPECT_EQ(detailGrid(window).currentIndex().row(), row) << "the cursor on it";
        EXPECT_EQ(currentPage(window), u"Tbs2"_s);
    }

    MirrorsRestored mirrors;
};

TEST_F(FullDiskCommandsTest, EveryCommandGoesThroughWholeOrLeavesEverythingAsItWas)
{
    struct Command {
        const char* name;
        bool compound; ///< of compound lines, else of material
        /// Before the sweep, with room enough: what the user did before the command.
        std::function<void(EstimateEditor&)> prepare;
        /// The command, as the user gives it; `ui` answers its questions and a refusal.
        std::function<void(EstimateEditor&, rova::test::UiScript&)> run;
        /// What the command made, once it went through.
        std::function<void()> made;
        /// What a refused try leaves in the line it kept in edit, which the next try posts.
        std::function<void(EstimateEditor&)> refusedEdit = nullptr;
    };
    const Command commands[] = {
        {"単価 typed into line 1 with ｵｰﾄﾏｽﾀ", false,
            [this](EstimateEditor&) { main->command(u"SpAuto"_s)->trigger(); },
            [](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                enterLine(window, 1, fld::fMTan, u"250"_s);
            },
            [this] {
                EXPECT_EQ(lineValue(0, 1, fld::fKin).toString(), u"375"_s);
                EXPECT_EQ(itemValue(5001, fld::fTanka).toDouble(), 250);
            }},
        {"貼り付け of every line", false,
            [](EstimateEditor& window) {
                markLines(window, 1, kLines);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Copy1"));
                detailGrid(window).selectedRows().clear();
            },
            [this](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                goToLine(window, 1);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Paste1"));
            },
            [this] {
                EXPECT_TRUE(lineValue(0, 2 * kLines, fld::fHinCD).isValid());
            }},
        {"削除 of half the lines", false, nullptr,
            [](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Yes);
                ui.answer(ui::MsgResult::Ok);
                markLines(window, 1, kLines / 2);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Delete1"));
            },
            [this] {
                EXPECT_FALSE(lineValue(0, kLines / 2 + 1, fld::fHinCD).isValid());
            }},
        {"再計算 of the compound prices from the lines' costs", true, nullptr,
            [](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                ui.dialogs().on(u"FrSai1"_s, [](QDialog& dialog) {
                    dialog.findChild<QCheckBox*>(u"CbFuku1"_s)->click();
                    dialog.findChild<QRadioButton*>(u"RbFuk3"_s)->click(); // 入力値
                    dialog.findChild<QPushButton*>(u"Button1"_s)->click();
                    return dialog.result();
                });
                ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
            },
            [this] { EXPECT_EQ(lineValue(0, kLines, fld::fMTan).toString(), u"100"_s); }},
        {"金額設定 to twice the total", false, nullptr,
            [this](EstimateEditor&, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                ui.dialogs().on(u"FrmKin"_s, [](QDialog& dialog) {
                    dialog.findChild<QLineEdit*>(u"Edit2"_s)->setText(u"12000"_s);
                    dialog.findChild<QPushButton*>(u"Button1"_s)->click();
                    return dialog.result();
                });
                main->command(u"SpKinSet"_s)->trigger();
            },
            [this] {
                EXPECT_NE(lineValue(0, 1, fld::fMTan).toString(), u"33"_s);
            }},
        {"元に戻す of a 削除", false, &deleteFiveLines, &undo,
            [this] { EXPECT_TRUE(lineValue(0, kLines, fld::fHinCD).isValid()); }},
        {"やり直し of a 削除 (元に戻す once more)", false,
            [](EstimateEditor& window) {
                deleteFiveLines(window);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
            },
            &undo, [this] { EXPECT_FALSE(lineValue(0, kLines - 4, fld::fHinCD).isValid()); }},
        {"a new line typed after the last", false, nullptr,
            [this](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                typeNewLine(window, kLines, Qt::Key_Down, [] { press(Qt::Key_Up); });
            },
            [this] { expectNewLineStored(kLines + 1); },
            [](EstimateEditor& window) { expectTypedLineKept(window, kLines); }},
        {"a new line inserted in the middle", false, nullptr,
            [this](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                typeNewLine(window, 60, Qt::Key_Insert, [] { press(Qt::Key_Up); });
            },
            [this] {
                expectNewLineStored(60);
                EXPECT_EQ(lineValue(0, 61, fld::fHinCD).toString(), u"5010"_s) << "line 60 moved down";
            },
            [](EstimateEditor& window) { expectTypedLineKept(window, 59); }},
        {"a new line typed after the last, left for the 表紙 page", false, nullptr,
            [this](EstimateEditor& window, rova::test::UiScript& ui) {
                ui.answer(ui::MsgResult::Ok);
                typeNewLine(window, kLines, Qt::Key_Down, [&window] { showPage(window, "Tbs1"); });
            },
            [this] { expectNewLineStored(kLines + 1); },
            [](EstimateEditor& window) { expectTypedLineKept(window, kLines); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        EstimateEditor& window = openEstimate(command.compound);
        if (command.prepare)
            command.prepare(window);
        const int refused = rova::test::sweepFreeRoom(kRoomStep, [&] {
            return tryCommand(
                window, [&](rova::test::UiScript& ui) { command.run(window, ui); }, command.refusedEdit);
        });
        EXPECT_GT(refused, 3) << "the sweep crossed the room the command needs";
        command.made();
        leaveUnchanged(main.get());
        main.reset();
    }
}

} // namespace
} // namespace rova::editor::test
