// No number of a line is cut by its field: every writer that gives a line a number whose text
// its field cannot hold whole (a price of fourteen characters in the thirteen of fMTan, a
// quantity of twelve in the eleven of fMSu) is refused as a value beyond the range, the message
// naming the field's figure (見積数, 単価) and the number that did not fit, and the estimate
// stays as it was, with the undo of the command before when the writer takes one.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/codes/setcountdialog.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// The lump-sum item of the set 7100 (a set of it once).
constexpr int LumpSumItem = 6004;

class UncutNumbersTest : public MainWindowTest {
protected:
    /// The lines of work item 0 given; the estimate in tax mode `taxMode`.
    EstimateEditor& open(std::vector<formats::Row> lines, int taxMode)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.lines = std::move(lines);
        content.workItems = {testWorkItem(0)};
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("uncut.qi6"), content));
        showPage(window, "Tbs2");
        return window;
    }

    /// Line `gyoNo` becomes the current line with the cell of `field` selected.
    static void select(EstimateEditor& window, int gyoNo, const char* field)
    {
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
        selectDetailColumn(window, field);
    }

    /// The dialog `form` gets `texts` in its boxes and `button` is clicked.
    void answer(const char* form, std::vector<std::pair<const char*, QString>> texts,
        const char* button = "Button1")
    {
        ui.dialogs().on(QString::fromLatin1(form), [texts, button](QDialog& dialog) {
            for (const auto& [box, text] : texts)
                dialog.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text);
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        });
    }

    /// 単価一括変換 of line 1 by `rate` per cent: a command that offers 元に戻す.
    void convertPrices(EstimateEditor& window, const char* rate)
    {
        answer("FrmTan1", {{"Edit1", "1"}, {"Edit2", "1"}, {"Edit3", rate}}, "Button2");
        ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTanHen"));
    }

    /// The lump-sum item at `price` of classification 6 and the set 7100 of it once (once
    /// added, the item takes the new price).
    void addLumpSumSet(double price)
    {
        db::Table& items = dbm->TblHin();
        items.open();
        if (items.findKey({LumpSumItem})) {
            items.edit();
            items.field(fld::fTanka).setAsFloat(price);
            items.post();
            items.close();
            return;
        }
        addClassification(6);
        addClassification(7);
        for (const int code : {LumpSumItem, 7100}) {
            items.append();
            items.field(fld::fCD).setAsInteger(code);
            items.field(fld::fMei).setAsString(QStringLiteral("据付%1").arg(code));
            items.field(fld::fTani)
                .setAsString(code == 7100 ? QStringLiteral("組") : QStringLiteral("式"));
            items.field(fld::fTanka).setAsFloat(code == 7100 ? 1 : price);
            items.field(fld::fSetFlg).setAsString(code == 7100 ? QStringLiteral("1") : QString());
            items.post();
        }
        items.close();
        db::Table& sets = dbm->TblSet();
        sets.open();
        sets.append();
        sets.field(fld::fCD).setAsInteger(7100);
        sets.field(fld::fGyo).setAsInteger(1);
        sets.field(fld::fHinCD).setAsInteger(LumpSumItem);
        sets.field(fld::fBai).setAsInteger(1);
        sets.post();
        sets.close();
    }

    void answerSetCount(const QString& count)
    {
        ui.dialogs().on<SetCountDialog>([count](SetCountDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(count);
            dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
            return dialog.result();
        });
    }

    /// 数量一括変換 of line 1 by 99999 per cent.
    std::function<void(EstimateEditor&)> scaleQuantities()
    {
        return [this](EstimateEditor& window) {
            answer("FrmTan2", {{"Edit1", "1"}, {"Edit2", "1"}, {"Edit3", "99999"}}, "Button2");
            chooseMenuItem(window, "MnMitumori", "MnSuHen");
        };
    }

    /// The set 7100 of the lump sum at `price` typed into line 1's code, `count` sets of it.
    std::function<void(EstimateEditor&)> expandLumpSumSet(double price, const char* count)
    {
        return [this, price, count](EstimateEditor& window) {
            addLumpSumSet(price);
            answerSetCount(QString::fromLatin1(count));
            window.editState().codeEntryMode = 1;
            EXPECT_FALSE(enterLine(window, 1, fld::fHinCD, QStringLiteral("7100")));
        };
    }

    std::unique_ptr<shell::MainWindow> main;
    rova::test::UiScript ui;
};

formats::Row material(int gyoNo, int code, const char* quantity, const char* price)
{
    formats::Row line = testLine(0, gyoNo, code, quantity, price);
    line.set(fld::fHinsyu, qint64(100));
    return line;
}

/// The refusal of a number its field cannot hold, as the error box shows it.
QString beyond(const char* message)
{
    return QStringLiteral("\r\n") + QString::fromUtf8(message);
}

TEST_F(UncutNumbersTest, EveryWriterOfALinesNumberIsRefusedWholeWhereItsFieldWouldCutIt)
{
    struct Writer {
        const char* name;
        std::vector<formats::Row> lines;
        int taxMode;
        std::function<void(EstimateEditor&)> write;
        QString message;
        bool takesUndo; ///< offers 元に戻す (the others start by putting the line in edit)
    };
    const Writer writers[] = {
        {"税込単価 in tax mode 3 (the price a tenth)", {material(1, 5001, "1", "100")}, 3,
            [](EstimateEditor& window) {
                EXPECT_FALSE(enterLine(window, 1, fld::fSouTan, QStringLiteral("11000000000000")));
            },
            QStringLiteral("項目 '税込単価' は10桁以内（少数点以下最大1桁）で入力してください"),
            false},
        {"金額×％", {material(1, 5001, "1", "100")}, 1,
            [this](EstimateEditor& window) {
                select(window, 1, fld::fMTan);
                answer("FrmKei3", {{"Edit1", "100000000000"}, {"Edit2", "10000"}});
                chooseMenuItem(window, "MnMitumori", "MnKinP");
            },
            beyond("単価 10,000,000,000,000 は大きすぎます"), false},
        {"合計×％", {material(1, 5001, "1", "100"), material(2, 5002, "1000", "5000000000")}, 1,
            [this](EstimateEditor& window) {
                select(window, 1, fld::fMTan);
                answer("FrmKei2", {{"Edit3", "200"}});
                chooseMenuItem(window, "MnMitumori", "MnKei");
            },
            beyond("単価 10,000,000,000,000 は大きすぎます"), false},
        {"金額設定 (0.01 × 200 to 999,999,999,999)", {material(1, 5001, "0.01", "100")}, 1,
            [this](EstimateEditor&) {
                answer("FrmKin", {{"Edit2", "999999999999"}});
                main->command(QStringLiteral("SpKinSet"))->trigger();
            },
            beyond("単価 99,999,999,999,900 は大きすぎます"), true},
        {"数量一括変換 ×99999 %", {material(1, 5001, "1000000000", "1")}, 1, scaleQuantities(),
            beyond("見積数 999,990,000,000 は大きすぎます"), true},
        {"a lump-sum set member 100,000,000 × 999,999", {material(1, 5001, "1", "100")}, 1,
            expandLumpSumSet(100000000, "999999"), beyond("単価 99,999,900,000,000 は大きすぎます"),
            false},
        {"数量一括変換 ×99999 % of a quantity with decimals", {material(1, 5001, "12345.678", "1")},
            1, scaleQuantities(), beyond("見積数 12,345,554.543 は大きすぎます"), true},
        {"a lump-sum set member 9,999,999 × 999,999.5 (a price with a decimal too many)",
            {material(1, 5001, "1", "100")}, 1, expandLumpSumSet(9999999, "999999.5"),
            beyond("単価 9,999,994,000,000.5 は大きすぎます"), false},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        EstimateEditor& window = open(writer.lines, writer.taxMode);
        const EstimateFields opened = estimateFields(*dbm, window.key());
        if (writer.takesUndo)
            convertPrices(window, "200");
        const EstimateFields before = estimateFields(*dbm, window.key());
        const std::size_t shown = ui.messages().size();

        ui.answer(ui::MsgResult::Ok);
        writer.write(window);
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_EQ(ui.messages().back().text, writer.message);
        if (window.document().lines().isEditing())
            window.document().lines().cancel(); // the user's Esc
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
        if (writer.takesUndo) {
            ASSERT_TRUE(window.document().undoAvailable()) << "the undo of the command before";
            ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
            EXPECT_EQ(fieldDifferences(opened, estimateFields(*dbm, window.key())), "");
        }
        window.document().setModified(false);
        main.reset();
    }
}

} // namespace
} // namespace rova::editor::test
