// Codes entered into the estimate editor window's line table: the window's code validation
// fills a line from the items master and expands a set item after the set-count dialog.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "documents/estimaterows.h"
#include "features/editor/codes/setcountdialog.h"
#include "formats/estimatecontent.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "support/dialogtitle.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace rova::editor::test {
namespace {

using formats::Row;

// fKin is stored as 0, yet the header totals expected below count each such line at quantity times
// price.
Row itemLine(int gyoNo, int code, const char* quantity, const char* price)
{
    Row row = formats::newLineRow();
    row.set(fld::fKouNo, qint64(0));
    row.set(fld::fGyoNo, qint64(gyoNo));
    row.set(fld::fHinCD, QString::number(code));
    row.set(fld::fSHin, qint64(code));
    row.set(fld::fMSu, QString::fromLatin1(quantity));
    row.set(fld::fGSu, QString::fromLatin1(quantity));
    row.set(fld::fMTan, QString::fromLatin1(price));
    row.set(fld::fMGen, QStringLiteral("0"));
    row.set(fld::fKin, QStringLiteral("0"));
    return row;
}

// Builds masters and an estimate file for a real main window, then inspects results through the
// window's document and fresh work-table cursors.
class CodeEntryWindowTest : public MainWindowTest {
protected:
    /// An estimate of three lines at 100 each, open in a shown main window.
    EstimateEditor& open()
    {
        formats::EstimateContent content = formats::sampleEstimate();
        content.lines = {itemLine(1, 5001, "1", "100"), itemLine(2, 5001, "1", "100"),
            itemLine(3, 5001, "1", "100")};
        return open(content);
    }

    EstimateEditor& open(formats::EstimateContent& content)
    {
        // Whatever work items the content held are replaced by work item 0 with fFLG 1, the one
        // every line here belongs to.
        Row top = formats::newWorkItemRow();
        top.set(fld::fKouNo, qint64(0));
        top.set(fld::fFLG, qint64(1));
        content.workItems = {top};
        main = showMain();
        return openSettled(*main, writeEstimate(QStringLiteral("codes.qi6"), content));
    }

    void addItem(int code, const char* name, const char* unit, double price, bool set = false)
    {
        // Writes through the window's own items table, opening it on first use; a set item is
        // marked by fSetFlg "1".
        db::Table& items = dbm->TblHin();
        if (!items.active())
            items.open();
        items.append();
        items.field(fld::fCD).setAsInteger(code);
        items.field(fld::fMei).setAsString(QString::fromUtf8(name));
        items.field(fld::fTani).setAsString(QString::fromUtf8(unit));
        items.field(fld::fTanka).setAsFloat(price);
        if (set)
            items.field(fld::fSetFlg).setAsString(QStringLiteral("1"));
        items.post();
    }

    /// The cost and list price of item `code`, added before.
    void setCostAndListPrice(int code, double cost, double listPrice)
    {
        // ASSERT_TRUE in a void helper only returns from the helper, so a missing item skips the
        // edit and the test goes on, failed.
        db::Table& items = dbm->TblHin();
        ASSERT_TRUE(items.findKey({code}));
        items.edit();
        items.field(fld::fGenka).setAsFloat(cost);
        items.field(fld::fTeika).setAsFloat(listPrice);
        items.post();
    }

    void addSetRow(int set, int row, int member, int multiplier)
    {
        db::Table& rows = dbm->TblSet();
        if (!rows.active())
            rows.open();
        rows.append();
        rows.field(fld::fCD).setAsInteger(set);
        rows.field(fld::fGyo).setAsInteger(row);
        rows.field(fld::fHinCD).setAsInteger(member);
        rows.field(fld::fBai).setAsInteger(multiplier);
        rows.post();
    }

    /// Types `code` into the code of line `gyoNo`.
    static void typeCode(EstimateEditor& window, int gyoNo, const QString& code)
    {
        // Mode 1 is forced on the window's state before the code is set, whatever mode the
        // previous entry left.
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
        window.document().lines().edit();
        window.editState().codeEntryMode = 1;
        window.document().lines().field(fld::fHinCD).setText(code);
    }

    QString lineValue(EstimateEditor& window, int gyoNo, const char* field)
    {
        // A separate cursor on the work session reads the stored row, leaving the window's lines
        // cursor where it is.
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        EXPECT_TRUE(lines.findKey({window.key(), 0, gyoNo})) << gyoNo;
        return lines.field(field).asString();
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(CodeEntryWindowTest, TypedCodesFillLinesAndExpandSets)
{
    addClassification(6);
    addClassification(7);
    addItem(6001, "ボックス", "個", 250);
    addItem(6002, "配管", "m", 40);
    addItem(7000, "配管セット", "組", 1, true);
    addSetRow(7000, 1, 6001, 1);
    addSetRow(7000, 2, 6002, 5);
    EstimateEditor& window = open();
    rova::test::UiScript ui;
    // Undo is switched off here so that the check at the end shows the set expansion made it
    // available again.
    main->documents().setUndoAvailable(false);

    typeCode(window, 2, QStringLiteral("6001"));
    EXPECT_EQ(window.document().lines().field(fld::fMei).asString(), QStringLiteral("ボックス"));
    window.document().lines().post();
    EXPECT_EQ(lineValue(window, 2, fld::fMTan), QStringLiteral("250"));
    EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 450);
    EXPECT_EQ(window.editState().codeEntryMode, 2);

    ui.dialogs().on<SetCountDialog>([](SetCountDialog& dialog) {
        EXPECT_TRUE(rova::test::titleFits(dialog)) << "the title bar shows the whole title";
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return dialog.result();
    });
    // The set-count answer of 2 is given inside the validation. The expansion ends the typed edit
    // by throwing db::Abort, and the cursor is back in Browse afterwards.
    EXPECT_THROW(typeCode(window, 3, QStringLiteral("7000")), db::Abort);

    EXPECT_EQ(window.document().lines().state(), db::DataSet::State::Browse);
    EXPECT_EQ(lineValue(window, 3, fld::fHinCD), QStringLiteral("6001"));
    EXPECT_EQ(lineValue(window, 3, fld::fMSu), QStringLiteral("2"));
    EXPECT_EQ(lineValue(window, 4, fld::fHinCD), QStringLiteral("6002"));
    EXPECT_EQ(lineValue(window, 4, fld::fMSu), QStringLiteral("10"));
    EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 100 + 250 + 500 + 400);
    // The cursor ends on the last member line.
    EXPECT_EQ(window.document().lines().field(fld::fGyoNo).asInteger(), 4);
    EXPECT_TRUE(main->documents().undoAvailable());
    window.document().setModified(false);
}

// Prices include the tax (10 %): a lump-sum member of 1,000 x 3 in a set entered twice takes
// 6,000 with its tax-included price 6,600 and its list price 6 x 1,200, and 再計算, which
// takes each unit price back from its tax-included price, keeps them.
TEST_F(CodeEntryWindowTest, ALumpSumSetMemberScalesItsPricesTogether)
{
    addClassification(6);
    addClassification(7);
    addItem(6004, "据付工事", "式", 1000);
    setCostAndListPrice(6004, 600, 1200);
    addItem(7100, "据付セット", "組", 1, true);
    addSetRow(7100, 1, 6004, 3);
    formats::EstimateContent content = formats::sampleEstimate();
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    content.lines = {itemLine(1, 5001, "1", "100"), itemLine(2, 5001, "1", "100")};
    for (Row& line : content.lines)
        line.set(fld::fSouTan, 110.0);
    EstimateEditor& window = open(content);
    rova::test::UiScript ui;
    ui.dialogs().on<SetCountDialog>([](SetCountDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return dialog.result();
    });
    EXPECT_THROW(typeCode(window, 2, QStringLiteral("7100")), db::Abort);

    // Any FrSai1 dialog is accepted, for the recalculation the second pass chooses from the menu.
    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return QDialog::Accepted; });
    // The same figures are checked right after the expansion and again after 再計算, so recalculation
    // must leave them unchanged.
    for (const bool recalculated : {false, true}) {
        SCOPED_TRACE(recalculated ? "再計算" : "expanded");
        if (recalculated) {
            ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", "K11"));
        }
        EXPECT_EQ(lineValue(window, 2, fld::fMTan), QStringLiteral("6000"));
        EXPECT_EQ(lineValue(window, 2, fld::fSouTan).toDouble(), 6600);
        // Cost 600 x 3 x 2 = 3600.
        EXPECT_EQ(lineValue(window, 2, fld::fMGen), QStringLiteral("3600"));
        EXPECT_EQ(lineValue(window, 2, fld::fTeiTan).toDouble(), 7200);
        EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 6100);
        EXPECT_EQ(headerValue(window.key(), fld::fSouKin).toDouble(), 6710);
    }
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
