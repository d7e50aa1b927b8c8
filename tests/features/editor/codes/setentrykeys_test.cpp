// A set item typed into the detail grid with keys, its count typed into ｾｯﾄ数入力: the members
// go in whole or not at all, and the count is taken as a typed quantity is.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/codes/setcountdialog.h"
#include "formats/undosnapshot.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/filebytes.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::namedChild;

struct Item {
    int code;
    const char* unit;
    double price;
};

class SetEntryKeysTest : public MainWindowTest {
protected:
    /// Items 6001 (120), 6002 (1,000,000,000), 6003 (500,000,000) and 6004 (10,000); the set
    /// 7000 of 6001 and 6002, 7001 of 6001 and 6003 twice, 7002 of 6004.
    SetEntryKeysTest()
    {
        for (const int classification : {5, 6, 7})
            addClassification(classification);
        db::Table& items = dbm->TblHin();
        items.open();
        for (const Item& item : {Item{6001, "個", 120}, {6002, "m", 1e9}, {6003, "m", 5e8},
                 {6004, "m", 10000}, {7000, "組", 1}, {7001, "組", 1}, {7002, "組", 1}}) {
            items.append();
            items.field(fld::fCD).setAsInteger(item.code);
            items.field(fld::fMei).setAsString(QStringLiteral("部材%1").arg(item.code));
            items.field(fld::fTani).setAsString(QString::fromUtf8(item.unit));
            items.field(fld::fTanka).setAsFloat(item.price);
            items.field(fld::fSetFlg).setAsString(item.code >= 7000 ? u"1"_s : QString());
            items.post();
        }
        db::Table& sets = dbm->TblSet();
        sets.open();
        for (const auto& [set, row, member] : {std::tuple{7000, 1, 6001}, {7000, 2, 6002},
                 {7001, 1, 6001}, {7001, 2, 6003}, {7001, 3, 6003}, {7002, 1, 6004}}) {
            sets.append();
            sets.field(fld::fCD).setAsInteger(set);
            sets.field(fld::fGyo).setAsInteger(row);
            sets.field(fld::fHinCD).setAsInteger(member);
            sets.field(fld::fBai).setAsInteger(1);
            sets.post();
        }
    }

    /// Work item 0: lines 1 to 3 of 1 × 100, line 4 of 0 × 100 and their subtotal as line 5;
    /// opened and its detail page shown with the keys in the grid.
    EstimateEditor& open()
    {
        formats::EstimateContent content = formats::sampleEstimate();
        content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 5001, "1", "100"),
            testLine(0, 3, 5001, "1", "100"), testLine(0, 4, 5001, "0", "100"),
            testLine(0, 5, 91001, "1", "0", 5)};
        content.lines[4].set(fld::fGSu, QStringLiteral("4"));
        content.workItems = {testWorkItem(0)};
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("セット.qi6"), content));
        showPage(window, "Tbs2");
        detailGrid(window).setFocus();
        return window;
    }

    static void key(EstimateEditor& window, Qt::Key k)
    {
        QTest::keyClick(&detailGrid(window), k);
        QCoreApplication::processEvents();
    }

    /// Enter on line `gyoNo` opens its code cell, `code` is typed and Enter takes it.
    static void typeCode(EstimateEditor& window, int gyoNo, const QString& code)
    {
        ASSERT_TRUE(window.document().lines().locate(fld::fGyoNo, {gyoNo}));
        key(window, Qt::Key_Return);
        ASSERT_EQ(detailGrid(window).selectedField()->fieldName(), fld::fHinCD);
        QTest::keyClicks(&detailGrid(window), code);
        key(window, Qt::Key_Return);
    }

    /// ｾｯﾄ数入力 takes `count` typed and OK; a count it keeps refusing is left with ｷｬﾝｾﾙ.
    void answerCount(const QString& count)
    {
        ui.dialogs().on<SetCountDialog>([count](SetCountDialog& dialog) {
            QTest::keyClicks(&namedChild<QLineEdit>(dialog, "eSu"), count);
            namedChild<QPushButton>(dialog, "BtOK").click();
            if (dialog.result() != QDialog::Accepted)
                namedChild<QPushButton>(dialog, "BtCancel").click();
            return dialog.result();
        });
    }

    /// 数量0の明細行を削除: line 4 goes, and the estimate with it is the undo snapshot.
    void deleteZeroLines(EstimateEditor& window)
    {
        ui.dialogs().on("FrDelMei", [](QDialog& dialog) {
            namedChild<QPushButton>(dialog, "BtOk").click();
            return dialog.result();
        });
        ASSERT_TRUE(rova::test::chooseMenuItem(window, "Edit1", "M1"));
    }

    QString stored(EstimateEditor& window, int gyoNo, const char* field) const
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        return lines.findKey({window.key(), 0, gyoNo}) ? lines.field(field).asString()
                                                       : QStringLiteral("(none)");
    }

    static QByteArray undoSnapshot(EstimateEditor& window)
    {
        QFile file(formats::undoSnapshotPath(window.document().workFolder(), 1));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

// A set whose second member's amount (1,000,000,000 × 999,999), or whose members' total, is
// beyond the money range is refused with the amount's message before anything stays: no line
// written or moved, the line in edit as it was, the undo snapshot of the change before as it
// was. Esc leaves the line unchanged; the set entered again with a count that fits goes in as
// one step 元に戻す takes back.
TEST_F(SetEntryKeysTest, ASetRefusedOnTheWayChangesNothing)
{
    const struct {
        const char* set;
        QString message;
    } cases[] = {
        {"7000", u"\r\n金額 999,999,000,000,000 は大きすぎます"_s},
        {"7001", u"\r\n金額 999,999,120,000,080 は大きすぎます"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EstimateEditor& window = open();
        deleteZeroLines(window);
        const QByteArray snapshotBefore = undoSnapshot(window);
        ASSERT_FALSE(snapshotBefore.isEmpty());
        const EstimateFields before = estimateFields(*dbm, window.key());
        answerCount(u"999999"_s);
        ui.answer(ui::MsgResult::Ok);
        typeCode(window, 3, QString::fromLatin1(c.set));

        EXPECT_EQ(ui.messages().back().text.toStdString(), c.message.toStdString());
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
        db::Table& lines = window.document().lines();
        EXPECT_EQ(lines.state(), db::DataSet::State::Edit);
        EXPECT_EQ(lines.field(fld::fGyoNo).asInteger(), 3);
        EXPECT_EQ(lines.field(fld::fHinCD).asString(), u"5001"_s);
        EXPECT_EQ(undoSnapshot(window), snapshotBefore) << "the undo before is kept";

        key(window, Qt::Key_Escape);
        key(window, Qt::Key_Escape);
        EXPECT_FALSE(lines.isEditing());
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");

        answerCount(u"2"_s);
        typeCode(window, 3, QString::fromLatin1(c.set));
        EXPECT_EQ(stored(window, 3, fld::fMSu), u"2"_s);
        EXPECT_EQ(stored(window, 4, fld::fMSu), u"2"_s);
        expectUndoAndRecalculationExact(window, *dbm, before, ui, u"セット"_s);
        window.document().setModified(false);
    }
}

// The count is a typed quantity: kept at three decimals, rounded half away from zero, and the
// members' quantities and amounts with it (0.3333 is 0.333 at 3,330, 1.0005 is 1.001 at
// 10,010); one beyond six integer digits is refused in ｾｯﾄ数入力 with the range message naming
// ｾｯﾄ数 and nothing changes (a 12-digit count was cut to 11 characters).
TEST_F(SetEntryKeysTest, TheSetCountIsTakenAsATypedQuantity)
{
    const struct {
        const char* count;
        const char* quantity; ///< nullptr: refused
        const char* amount;
    } cases[] = {
        {"0.3333", "0.333", "3330"},
        {"1.0005", "1.001", "10010"},
        {"999999.999", "999999.999", "9999999990"},
        {"1000000", nullptr, nullptr},
        {"999999999999", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EstimateEditor& window = open();
        const EstimateFields before = estimateFields(*dbm, window.key());
        const std::size_t shown = ui.messages().size();
        answerCount(QString::fromLatin1(c.count));
        if (!c.quantity)
            ui.answer(ui::MsgResult::Ok);
        typeCode(window, 3, u"7002"_s);

        if (c.quantity) {
            EXPECT_EQ(ui.messages().size(), shown);
            EXPECT_EQ(stored(window, 3, fld::fHinCD), u"6004"_s);
            EXPECT_EQ(stored(window, 3, fld::fMSu).toStdString(), c.quantity);
            EXPECT_EQ(stored(window, 3, fld::fGSu).toStdString(), c.quantity);
            EXPECT_EQ(stored(window, 3, fld::fKin).toStdString(), c.amount);
        } else {
            ASSERT_EQ(ui.messages().size(), shown + 1);
            EXPECT_EQ(ui.messages().back().text,
                u"項目 'ｾｯﾄ数' は6桁以内（少数点以下最大3桁）で入力してください"_s);
            EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
            key(window, Qt::Key_Escape);
            key(window, Qt::Key_Escape);
            EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
        }
        window.document().setModified(false);
    }
}

} // namespace
} // namespace rova::editor::test
