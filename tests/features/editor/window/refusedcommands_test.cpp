// A command refused partway leaves no trace: the estimate's rows, the items master, 元に戻す
// (which still gives back the estimate before the command before) and the automatic backup copy
// stay exactly as they were.

#include "../exactundo.h"
#include "../itemsmasterfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/posting/linepostingstate.h"
#include "formats/autobackup.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/dbctrlgrid.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <map>
#include <vector>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::chooseMenuItem;

// The estimate of the fixture, work item 0 in tax mode 2 at a tax rate of 0 (no tax at all):
// - line 1 of 50,000 × 9,000,000,000, line 2 of 53,333 × 9,000,000,000 and line 3 of −5,000 ×
//   9,000,000,000 come to 884,997,000,000,000, close to the money range (922,337,203,685,477):
//   a second line 1, lines 1 and 2 without line 3, or line 1 at a price of 9,999,999,999 or
//   110 % of its price go beyond it;
// - lines 4 and 5 hold 60,000,000,000 of item 5004 each: merged, 120,000,000,000 is more than
//   見積数 holds;
// - lines 6 and 7 cost 9,000,000,000 once (見積数量×原価, the setting the estimate opens at) or
//   100,000 times (原価数量×原価): 初期設定 to 原価数量×原価 is refused, and the estimate stays
//   settled at the setting before, so that any whole recalculation is refused after it;
// - line 8 has quantity 0, line 9 (1 × 100) is deleted at once, the command before the one
//   refused;
// - item 5010 of the items master costs 10,000,000,000,000, more than a line's 単価 holds.

/// Line `gyoNo` of work item 0 of item `code`, from the items master in use.
formats::Row itemLine(int gyoNo, int code, const char* quantity, const char* price)
{
    formats::Row line = testLine(0, gyoNo, code, quantity, price);
    line.set(fld::fHinsyu, qint64(100));
    return line;
}

/// How the user leaves the line a refused command left in edit.
enum class LineLeft {
    NotInEdit,
    ByEsc, ///< where it is still in edit
    MovingOn, ///< the line is posted as it stands
};

class RefusedCommandsTest : public ItemsMasterTest {
protected:
    RefusedCommandsTest()
    {
        setSetting(fld::fGSyori, u"2"_s); // 見積数量×原価
        addClassification(5);
        for (const int code : {5001, 5002, 5003, 5004, 5006, 5008, 5009})
            addItem(code, u"部材%1"_s.arg(code), 100);
        addItem(5010, u"特注品"_s, 10000000000000.0);
    }
    /// The windows close while the settings are still those the estimates stand at.
    ~RefusedCommandsTest() override
    {
        if (main)
            for (EstimateEditor* open : main->editorWindows())
                open->document().setModified(false);
        main.reset();
    }

    /// The fixture's estimate, opened after `behind` (an estimate every setting takes) when
    /// asked, its line 9 deleted.
    EstimateEditor& openWithCommandBefore(bool behind)
    {
        main = showMain();
        if (behind)
            openSettled(*main, writeEstimate(u"behind.qi6"_s, content({itemLine(1, 5001, "1", "100")})));
        std::vector<formats::Row> lines{itemLine(1, 5001, "50000", "9000000000"),
            itemLine(2, 5002, "53333", "9000000000"), itemLine(3, 5003, "-5000", "9000000000"),
            itemLine(4, 5004, "60000000000", "0.0001"), itemLine(5, 5004, "60000000000", "0.0001"),
            costLine(6), costLine(7), itemLine(8, 5008, "0", "100"),
            itemLine(9, 5009, "1", "100")};
        for (formats::Row& line : lines)
            line.set(fld::fHikCD, qint64(itemsMasterInUse()));
        EstimateEditor& window
            = openSettled(*main, writeEstimate(u"refused.qi6"_s, content(std::move(lines))));
        showPage(window, "Tbs2");
        opened = estimateFields(*dbm, window.key());
        ui.answer(ui::MsgResult::Yes);
        deleteLine(window, 9);
        EXPECT_TRUE(window.document().undoAvailable());
        return window;
    }

    static formats::EstimateContent content(std::vector<formats::Row> lines)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 6, 0});
        content.header.set(fld::fZSyori, u"2"_s);
        content.header.set(fld::fZRitsu, qint64(0)); // tax-included amounts as the amounts
        content.lines = std::move(lines);
        content.workItems = {testWorkItem(0)};
        return content;
    }

    static formats::Row costLine(int gyoNo)
    {
        formats::Row line = itemLine(gyoNo, 5006, "1", "1");
        line.set(fld::fGSu, u"100000"_s);
        line.set(fld::fMGen, u"9000000000"_s);
        return line;
    }

    static void goTo(EstimateEditor& window, int gyoNo, const char* field = fld::fMei)
    {
        window.ShowWorkItem(0);
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
        selectDetailColumn(window, field);
    }

    void deleteLine(EstimateEditor& window, int gyoNo)
    {
        goTo(window, gyoNo);
        ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Delete1"));
    }

    /// 初期設定 with the cost setting `button` (rGSyori0 原価数量×原価, rGSyori1 見積数量×原価).
    void chooseCostSetting(const char* button)
    {
        ui.dialogs().on(u"TFrmDrv"_s, [button](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QString::fromLatin1(button))->click();
            dialog.findChild<QPushButton*>(u"Button2"_s)->click();
            return dialog.result();
        });
        main->command(u"Minit1"_s)->trigger();
    }

    /// The backup copy once the copies asked for are written; empty when there is none.
    QByteArray backupCopy(EstimateEditor& window) const
    {
        QCoreApplication::processEvents();
        window.document().waitForBackups();
        QFile file(formats::autoBackupPath(dbm->BackupDir(), window.document().autosaveName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    MirrorsRestored mirrors;
    rova::test::UiScript ui;
    EstimateFields opened; ///< the estimate before the command before
};

TEST_F(RefusedCommandsTest, ACommandRefusedPartwayLeavesEstimateMasterUndoAndBackupAsTheyWere)
{
    struct Refusal {
        const char* name;
        std::function<void(EstimateEditor&)> run; ///< the command, refused
        /// The command runs after 初期設定 to 原価数量×原価 was refused.
        bool afterRefusedSettling = false;
        /// The answers to the questions before the refusal and to the refusal's message box.
        std::vector<ui::MsgResult> answers{ui::MsgResult::Ok};
        /// The command is no undo step of its own when it puts a line in edit, which ends the
        /// undo; the user then leaves the line.
        LineLeft line = LineLeft::NotInEdit;
        /// An estimate every setting takes is open behind the one refused.
        bool behind = false;
    };
    const Refusal refusals[] = {
        {"貼り付け of a second line 1",
            [](EstimateEditor& window) {
                goTo(window, 1);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Copy1"));
                goTo(window, 2);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Paste1"));
            }},
        {"削除 of line 3", [this](EstimateEditor& window) { deleteLine(window, 3); }, false,
            {ui::MsgResult::Yes, ui::MsgResult::Ok}},
        {"並べ替え merging lines 4 and 5",
            [this](EstimateEditor& window) {
                ui.dialogs().on(u"FrmHani1"_s, [](QDialog& dialog) {
                    dialog.findChild<QLineEdit*>(u"Edit1"_s)->setText(u"4"_s);
                    dialog.findChild<QLineEdit*>(u"Edit2"_s)->setText(u"5"_s);
                    dialog.findChild<QPushButton*>(u"Button1"_s)->click();
                    return dialog.result();
                });
                ui.dialogs().on(u"FrmSort1"_s, [](QDialog& dialog) {
                    auto* merging = dialog.findChild<QAbstractButton*>(u"CBox1"_s);
                    if (!merging->isChecked())
                        merging->click();
                    dialog.findChild<QPushButton*>(u"Button1"_s)->click();
                    return dialog.result();
                });
                ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "SMnSort1"));
            }},
        {"単価一括変換 of line 1 ×110 %",
            [this](EstimateEditor& window) {
                ui.dialogs().on(u"FrmTan1"_s, [](QDialog& dialog) {
                    dialog.findChild<QLineEdit*>(u"Edit1"_s)->setText(u"1"_s);
                    dialog.findChild<QLineEdit*>(u"Edit2"_s)->setText(u"1"_s);
                    dialog.findChild<QLineEdit*>(u"Edit3"_s)->setText(u"110"_s);
                    dialog.findChild<QPushButton*>(u"Button2"_s)->click();
                    return dialog.result();
                });
                ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanHen"));
            }},
        {"ｵｰﾄﾏｽﾀ: 単価 9,999,999,999 typed into line 1",
            [this](EstimateEditor& window) {
                main->command(u"SpAuto"_s)->trigger();
                window.ShowWorkItem(0);
                EXPECT_FALSE(enterLine(window, 1, fld::fMTan, u"9999999999"_s));
            },
            false, {ui::MsgResult::Ok}, LineLeft::ByEsc},
        {"item 5010 picked from the material guide into line 1",
            [this](EstimateEditor& window) {
                goTo(window, 1, fld::fHinCD);
                controls::RecordGrid& grid = detailGrid(window);
                grid.setFocus();
                QTest::keyClick(&grid, Qt::Key_Return); // the code cell in edit
                MaterialGuideWindow& guide = *main->materialGuideWindow();
                guide.show();
                guide.setView(MaterialGuideWindow::View::Panels);
                guide.ShowItemInGuide(5010);
                QTest::keyClick(guide.findChild<ui::DbCtrlGrid*>(u"DBCtrGrd2"_s), Qt::Key_Return);
            },
            false, {ui::MsgResult::Ok}, LineLeft::MovingOn},
        {"item 5010 picked from the material guide onto line 1's code, the line not in edit",
            [this](EstimateEditor& window) {
                goTo(window, 1, fld::fHinCD);
                MaterialGuideWindow& guide = *main->materialGuideWindow();
                guide.show();
                guide.setView(MaterialGuideWindow::View::Panels);
                guide.ShowItemInGuide(5010);
                QTest::keyClick(guide.findChild<ui::DbCtrlGrid*>(u"DBCtrGrd2"_s), Qt::Key_Return);
            }},
        {"item 5010 typed as line 1's code",
            [](EstimateEditor& window) {
                window.editState().codeEntryMode = 1;
                EXPECT_FALSE(enterLine(window, 1, fld::fHinCD, u"5010"_s));
            },
            false, {ui::MsgResult::Ok}, LineLeft::MovingOn},
        {"初期設定 to 原価数量×原価, with an estimate behind that takes it",
            [this](EstimateEditor&) { chooseCostSetting("rGSyori0"); }, false, {ui::MsgResult::Ok},
            LineLeft::NotInEdit, true},
        {"再計算",
            [this](EstimateEditor& window) {
                ui.dialogs().on(u"FrSai1"_s, [](QDialog&) { return int(QDialog::Accepted); });
                ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
            },
            true},
        {"数量0の明細行を削除 of line 8",
            [this](EstimateEditor& window) {
                ui.dialogs().on(u"FrDelMei"_s, [](QDialog& dialog) {
                    dialog.findChild<QPushButton*>(u"BtOk"_s)->click();
                    return dialog.result();
                });
                goTo(window, 1);
                ASSERT_TRUE(chooseMenuItem(window, "Edit1", "M1"));
            },
            true},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EstimateEditor& window = openWithCommandBefore(refusal.behind);
        if (refusal.afterRefusedSettling) {
            ui.answer(ui::MsgResult::Ok);
            chooseCostSetting("rGSyori0");
            ASSERT_TRUE(ui.messages().back().text.endsWith(u"は大きすぎます"_s));
            ASSERT_TRUE(window.document().undoAvailable()) << "the 削除 kept its undo";
        }
        const EstimateFields before = estimateFields(*dbm, window.key());
        const std::map<QString, QString> items = itemsMasterFields();
        const QByteArray backup = backupCopy(window);
        const std::size_t shown = ui.messages().size();

        for (const ui::MsgResult answer : refusal.answers)
            ui.answer(answer);
        refusal.run(window);
        EXPECT_EQ(ui.messages().size(), shown + refusal.answers.size());
        EXPECT_TRUE(ui.messages().back().text.endsWith(u"は大きすぎます"_s))
            << ui.messages().back().text.toStdString();
        db::Table& lines = window.document().lines();
        if (refusal.line == LineLeft::ByEsc && lines.isEditing())
            lines.cancel();
        if (refusal.line == LineLeft::MovingOn) {
            EXPECT_TRUE(lines.isEditing());
            lines.post(); // as the next move or 上書き保存 does
        }
        EXPECT_FALSE(lines.isEditing());
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
        EXPECT_EQ(itemsMasterFields(), items) << "the items master";
        EXPECT_EQ(backupCopy(window), backup) << "the backup copy";
        if (refusal.line == LineLeft::NotInEdit) {
            EXPECT_TRUE(window.document().undoAvailable()) << "the undo of the 削除";
            EXPECT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
            EXPECT_EQ(fieldDifferences(opened, estimateFields(*dbm, window.key())), "")
                << "元に戻す gives back line 9";
        }
        if (refusal.afterRefusedSettling || refusal.behind)
            chooseCostSetting("rGSyori1"); // back to the setting the estimate stands at
        for (EstimateEditor* open : main->editorWindows())
            open->document().setModified(false);
        main.reset();
    }
}

// A cut whose delete is refused (lines 3 and 4 marked: without line 3 the total is beyond the
// range) leaves the line clipboard as it was, empty or holding what was copied before, and the
// lines marked; the estimate too (the other refusals above).
TEST_F(RefusedCommandsTest, ARefusedCutLeavesTheClipboardAndTheMarksAsTheyWere)
{
    const auto clipboardCodes = [this] {
        db::Table clipboard(dbm->workSession());
        documents::OpenWorkTable(clipboard, model::schema::kLineClipboardTable);
        QStringList codes;
        for (clipboard.first(); !clipboard.eof(); clipboard.next())
            codes << clipboard.field(fld::fHinCD).asString();
        return codes;
    };
    const auto ctrlClickLine = [](EstimateEditor& window, int gyoNo) {
        controls::RecordGrid& grid = detailGrid(window);
        const QRect cell = grid.visualRect(grid.gridModel().index(gyoNo - 1, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    };
    for (const bool copiedBefore : {false, true}) {
        SCOPED_TRACE(copiedBefore ? "line 1 copied before" : "nothing copied before");
        EstimateEditor& window = openWithCommandBefore(false);
        const QStringList before = copiedBefore ? QStringList{u"5001"_s} : clipboardCodes();
        if (copiedBefore) {
            goTo(window, 1);
            ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Copy1"));
            ASSERT_EQ(clipboardCodes(), before);
        }
        goTo(window, 1);
        ctrlClickLine(window, 3);
        ctrlClickLine(window, 4);
        db::Table& lines = window.document().lines();
        ASSERT_EQ(detailGrid(window).selectedRows().countIn(lines), 2);

        ui.answer(ui::MsgResult::Ok);
        ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Cut1"));
        EXPECT_TRUE(ui.messages().back().text.endsWith(u"は大きすぎます"_s));
        EXPECT_EQ(clipboardCodes(), before);
        EXPECT_EQ(detailGrid(window).selectedRows().countIn(lines), 2);
        EXPECT_EQ(window.document().lineClipboardFilled(), copiedBefore) << "what 貼り付け offers";
        window.document().setModified(false);
        main.reset();
    }
}

} // namespace
} // namespace rova::editor::test
