// The cover page's coded and translated header fields, typed into their boxes, and the
// registration of new master codes once the header is posted.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/cover/coverboxes.h"
#include "features/editor/cover/coverpage.h"
#include "model/engine/linekind.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

namespace rova::editor::test {
namespace {

using ui::MsgResult;
using namespace Qt::StringLiterals;

/// A tax line of work item `kouNo` at line `gyoNo` over the three lines above it.
formats::Row taxLineOverThree(int kouNo, int gyoNo)
{
    formats::Row tax = testLine(kouNo, gyoNo, 91002, "1", "0", 4);
    tax.set(fld::fGSu, QStringLiteral("3"));
    return tax;
}

/// Items of 100, 200 and 300 in tax mode `taxMode` at rate 7, print title 1; `taxLine`: a
/// tax line over them follows.
formats::EstimateContent coverEstimate(const char* taxMode, bool taxLine)
{
    // Starts from the sample estimate and overrides only the header fields the cover rules read:
    // the tax mode, the rate 7 that later checks compare against, and a zero payment, which lets
    // the print title move back to the estimate layout.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 6, 0});
    content.header.set(fld::fZSyori, QString::fromLatin1(taxMode));
    content.header.set(fld::fZRitsu, qint64(7));
    content.header.set(fld::fNyukin, 0.0);
    // Three priced lines on work item 0; at rate 7 their total of 100 + 200 + 300 = 600 gives the
    // 42 of tax that TaxModeOneIsRefusedWhileTheEstimateHoldsATaxLine expects from the tax line.
    content.lines = {testLine(0, 1, 5001, "1", "100"), testLine(0, 2, 5002, "1", "200"),
        testLine(0, 3, 5003, "1", "300")};
    if (taxLine)
        content.lines.push_back(taxLineOverThree(0, 4));
    // Only work item 0 exists unless a caller adds more, so every line above belongs to it.
    content.workItems = {testWorkItem(0)};
    return content;
}

// Each test opens a main window holding one estimate written to cover.qi6 and shows the cover
// page; the window is kept in `main` so a test that loops can reset it and open another estimate.
class CoverFieldRulesTest : public MainWindowTest {
protected:
    // The defaults open tax mode 1 without a tax line; tests that need a tax line must pass both
    // arguments.
    EstimateEditor& open(const char* taxMode = "1", bool taxLine = false)
    {
        return open(coverEstimate(taxMode, taxLine));
    }

    EstimateEditor& open(const formats::EstimateContent& content)
    {
        // Assigning the new window to `main` destroys any window an earlier call left there.
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("cover.qi6"), content));
        // The main window is made active so that focus and key clicks reach the cover's boxes; one
        // test clears the active window on purpose later.
        QApplication::setActiveWindow(main.get());
        // Tbs1 is the cover page whose boxes type() and refusal() address by name.
        showPage(window, "Tbs1");
        return window;
    }

    /// Types `text` into box `name` as the user does and leaves it with Tab, so the box
    /// gives its text to the header.
    static void type(EstimateEditor& window, const char* name, const QString& text)
    {
        // ASSERT_NE in a void helper returns only from this helper, so a missing box stops the
        // typing but the calling test goes on.
        QLineEdit* box = window.coverPage().box(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        // The box takes the focus and all its text is selected, so the typed keys replace its
        // whole text.
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        // keyClicks with an empty string sends no keys, so Delete is what empties the selected
        // text.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        // Tab leaves the box, and leaving it is when the box hands its text to the header and when
        // a refusal is raised.
        QTest::keyClick(box, Qt::Key_Tab);
        // Runs pending events so that messages and focus changes queued by the Tab have happened
        // before the caller checks.
        QCoreApplication::processEvents();
    }

    /// Types a refused text into box `name`: the message it shows, once the box is back to
    /// the header's value (Esc) and the header's edit cancelled.
    static QString refusal(EstimateEditor& window, const char* name, const QString& text)
    {
        // A UiScript local to this call answers the refusal with Ok and records the messages shown
        // while typing.
        rova::test::UiScript ui;
        ui.answer(MsgResult::Ok);
        type(window, name, text);
        QLineEdit* box = window.coverPage().box(QString::fromLatin1(name));
        // Esc puts the box back to the header's value and cancel drops the header's pending edit,
        // so the next case starts from the header as last posted.
        QTest::keyClick(box, Qt::Key_Escape);
        window.document().header().cancel();
        // Only the first message is returned; an empty string means nothing was refused.
        return ui.messages().empty() ? QString() : ui.messages().front().text;
    }

    // Reads the document's header row, which may still be in edit after type() has handed a box's
    // text to it.
    static QString value(EstimateEditor& window, const char* field)
    {
        return window.document().header().field(QString::fromLatin1(field)).asString();
    }

    static QLineEdit& box(EstimateEditor& window, const char* name)
    {
        // Looks the box up among the cover page's children by object name, not through the page's
        // box() as type() does.
        return *window.coverPage().findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // The detail grid's field names in column order; tests compare positions in it with indexOf.
    static QStringList gridFields(EstimateEditor& window)
    {
        QStringList fields;
        for (const ui::GridColumn& column : detailGrid(window).columns())
            fields << column.fieldName;
        return fields;
    }

    // Opens the master table when it is not active, appends one row with each field set from text
    // and posts it, so the row exists before the cover looks its code up.
    void addRow(db::Table& master, const std::vector<std::pair<const char*, QString>>& values)
    {
        if (!master.active())
            master.open();
        master.append();
        for (const auto& [field, text] : values)
            master.field(QString::fromLatin1(field)).setAsString(text);
        master.post();
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(CoverFieldRulesTest, CodedBoxesShowTheirWordsAndRefuseOtherCodes)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open("2");
    struct Case {
        const char* box;
        const char* field;
        const char* typed;
        const char* wordsBox;
        const char* words;
    };
    // Each coded box takes a code that the header field stores as typed, and the cover shows that
    // code's words in a neighbouring box.
    const Case cases[] = {
        {"EditHasu", fld::fHasu, "2", "EditTanHa", "切り捨て"},
        {"EditSyoHasu", fld::fZHasu, "3", "EditHaName", "切り上げ"},
        {"EditTanKu", fld::fTanKu, "2", "EditTankaMei", "原価"},
        {"EditSyoSyori", fld::fZSyori, "2", "EditZei", "自動計算しない"},
    };
    for (const Case& c : cases) {
        type(window, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(value(window, c.field), QString::fromLatin1(c.typed)) << c.box;
        EXPECT_EQ(box(window, c.wordsBox).text(), QString::fromUtf8(c.words)) << c.box;
    }
    // Posting makes the accepted codes the stored values, so refusal()'s cancel below cannot take
    // them back and each refusal is compared against them.
    window.document().header().post();
    // Each entry is a box, a code outside its range, and the exact message with its leading CR LF;
    // the tax rate is tried past both ends, 101 and 0, of 1 to 100.
    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"EditHasu", "4", "\r\n端数入力の誤り"},
        {"EditSyoHasu", "0", "\r\n端数入力の誤り"},
        {"EditKeiCD", "5", "\r\n敬称コードの誤り"},
        {"EditInsHyoudai", "4", "\r\n印刷表題コードの誤り"},
        {"EditSyoSyori", "9", "\r\n消費税処理区分の誤り"},
        {"EditTanKu", "4", "\r\n単価区分の誤り"},
        {"EditSyoZei", "101", "\r\n消費税率は 1 から 100 までの整数で入力してください"},
        {"EditSyoZei", "0", "\r\n消費税率は 1 から 100 までの整数で入力してください"},
    };
    for (const auto& [name, typed, message] : refused) {
        // FindCoverBox gives the header field a box feeds, so that field can be read before the
        // refusal and compared after it.
        const char* field = FindCoverBox(QString::fromLatin1(name))->field;
        const QString before = value(window, field);
        EXPECT_EQ(refusal(window, name, QString::fromLatin1(typed)), QString::fromUtf8(message))
            << name;
        // A refused code must leave the header field exactly as it was.
        EXPECT_EQ(value(window, field), before) << name;
    }
}

TEST_F(CoverFieldRulesTest, HonorificFillsItsTextOrOpensItsBox)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // Code 2 fills fKeisyo with a fixed honorific, keeps the text box read-only and moves the
    // focus past it to EditTanRistu.
    type(window, "EditKeiCD", QStringLiteral("2"));
    EXPECT_EQ(value(window, fld::fKeisyo), QStringLiteral("様"));
    EXPECT_TRUE(box(window, "EditKeisyo").isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), &box(window, "EditTanRistu"));

    // Code 4 opens the text box for editing and gives it the focus, while the honorific filled for
    // code 2 stays in the field.
    type(window, "EditKeiCD", QStringLiteral("4"));
    EXPECT_FALSE(box(window, "EditKeisyo").isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), &box(window, "EditKeisyo"));
    EXPECT_EQ(value(window, fld::fKeisyo), QStringLiteral("様"));
}

TEST_F(CoverFieldRulesTest, PrintTitleSwitchesTheLayoutAndAsksForTheConditionNames)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // Ok answers the question about changing the condition names, so they are set for the invoice
    // layout.
    ui.answer(MsgResult::Ok);
    // Print title 2 sets the invoice title, condition names 3 and 6, layout 2, turns off the
    // pattern command and enables BtSei.
    type(window, "EditInsHyoudai", QStringLiteral("2"));
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n条件名を変更しますか？"));
    EXPECT_EQ(value(window, fld::fHyodai), QStringLiteral("御請求書"));
    EXPECT_EQ(window.document().header().field(fld::numbered(fld::fJyo, 3)).asString(),
        QStringLiteral("支払期限"));
    EXPECT_EQ(window.document().header().field(fld::numbered(fld::fJyo, 6)).asString(),
        QStringLiteral("振込先"));
    EXPECT_EQ(window.document().viewState().layoutNo, 2);
    EXPECT_FALSE(window.commandAllowed(QStringLiteral("MnMeiPat"))) << "no patterns";
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("BtSei"))->isEnabled());

    // A payment entered keeps the invoice title.
    window.document().header().field(fld::fNyukin).setAsFloat(5000);
    window.document().header().post();
    EXPECT_EQ(refusal(window, "EditInsHyoudai", QStringLiteral("1")),
        QStringLiteral(
            "明細に入金行が入力されています。入金行を削除してから印刷表題を変更してください。"));
    EXPECT_EQ(value(window, fld::fPHyo), QStringLiteral("2"));

    // With payment mode 1, or without a payment, it goes back to the estimate layout.
    window.document().header().edit();
    window.document().header().field(fld::fNyuKu).setAsInteger(1);
    window.document().header().post();
    // Cancel to the condition-name question keeps the condition names, so name 3 still holds the
    // invoice's text while the title, print title and layout go back.
    ui.answer(MsgResult::Cancel);
    type(window, "EditInsHyoudai", QStringLiteral("1"));
    EXPECT_EQ(window.document().header().field(fld::numbered(fld::fJyo, 3)).asString(),
        QStringLiteral("支払期限"));
    EXPECT_EQ(value(window, fld::fPHyo), QStringLiteral("1"));
    EXPECT_EQ(value(window, fld::fHyodai), QStringLiteral("御見積書"));
    EXPECT_EQ(window.document().viewState().layoutNo, 1);
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("BtSei"))->isEnabled());
    EXPECT_TRUE(shownItem(window, "MnPat0").checked);
}

TEST_F(CoverFieldRulesTest, TaxModeThreeAddsTheTaxIncludedColumnsOnceAndAsksToRecalculate)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open("2");
    // Mode 2 starts without the tax-included price column and with the LSKin label hidden.
    ASSERT_FALSE(gridFields(window).contains(QLatin1String(fld::fSouTan)));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("LSKin"))->isHidden());

    // Yes to the recalculation question; the one message shown is an Information one, and the
    // recalculation leaves an undo step behind.
    ui.answer(MsgResult::Yes);
    type(window, "EditSyoSyori", QStringLiteral("3"));
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral("\r\n見積書を再計算して税込単価、税込金額を設定しますか？"));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Information);
    EXPECT_TRUE(window.document().undoAvailable()) << "the recalculation ran";
    // The tax-included price column must come right after fMTan and the tax-included amount right
    // after fKin.
    const QStringList fields = gridFields(window);
    ASSERT_TRUE(fields.contains(QLatin1String(fld::fMTan))) << fields.join(u' ').toStdString();
    EXPECT_EQ(
        fields.indexOf(QLatin1String(fld::fSouTan)), fields.indexOf(QLatin1String(fld::fMTan)) + 1);
    EXPECT_EQ(
        fields.indexOf(QLatin1String(fld::fSouKin)), fields.indexOf(QLatin1String(fld::fKin)) + 1);
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("LSKin"))->isHidden());
    // The detail page is shown and the frame resized only for the optional screenshot; the cover
    // is shown again so the next typing reaches its boxes.
    showPage(window, "Tbs2");
    window.parentWidget()->resize(1000, 400);
    rova::test::screenshotIfAsked(*window.parentWidget(), QStringLiteral("tax-included-columns"));
    showPage(window, "Tbs1");

    // Typing 3 while the mode is already 3 asks nothing more and leaves the grid's columns as they
    // were, with no second copy.
    type(window, "EditSyoSyori", QStringLiteral("3"));
    EXPECT_EQ(ui.messages().size(), 1u) << "no second question";
    EXPECT_EQ(gridFields(window), fields);

    // Going back to mode 2 removes both tax-included columns.
    type(window, "EditSyoSyori", QStringLiteral("2"));
    EXPECT_FALSE(gridFields(window).contains(QLatin1String(fld::fSouTan)));
    EXPECT_FALSE(gridFields(window).contains(QLatin1String(fld::fSouKin)));
}

// The computed tax would tax a tax line again: one that holds tax, or one over lines not yet
// priced.
TEST_F(CoverFieldRulesTest, TaxModeOneIsRefusedWhileTheEstimateHoldsATaxLine)
{
    for (const bool priced : {true, false}) {
        SCOPED_TRACE(priced ? "tax line with tax" : "tax line over lines without prices");
        rova::test::UiScript ui;
        EstimateEditor& window = open("2", true);
        showPage(window, "Tbs2");
        for (int gyoNo = 1; gyoNo <= 3 && !priced; ++gyoNo)
            ASSERT_TRUE(enterLine(window, gyoNo, fld::fMTan, QStringLiteral("0")));
        // Priced, the lines give 600 × 7 % = 42 of tax; unpriced they give 0, and mode 1 is
        // refused either way.
        EXPECT_EQ(headerValue(window.key(), fld::fZei).toDouble(), priced ? 42 : 0);
        showPage(window, "Tbs1");
        EXPECT_EQ(refusal(window, "EditSyoSyori", QStringLiteral("1")),
            QStringLiteral("明細に消費税が入力されています。自動計算設定できません"));
        EXPECT_EQ(value(window, fld::fZSyori), QStringLiteral("2"));
        // Closes this estimate before the next pass writes and opens cover.qi6 again.
        main.reset();
    }
}

// A work item no line refers to any more is in no total, and neither is its tax line.
TEST_F(CoverFieldRulesTest, TaxModeOneTakesATaxLineTheTotalsDoNotReach)
{
    // Work item 1 gets flag 0 and the detached parent number, so neither its three lines nor its
    // tax line are in any total, and mode 1 is taken without a message.
    formats::EstimateContent content = coverEstimate("2", false);
    formats::Row detached = testWorkItem(1);
    detached.set(fld::fFLG, qint64(0));
    detached.set(fld::fOKouNo, qint64(model::DetachedParentNo));
    content.workItems.push_back(detached);
    for (int gyoNo = 1; gyoNo <= 3; ++gyoNo)
        content.lines.push_back(testLine(1, gyoNo, 5000 + gyoNo, "1", "100"));
    content.lines.push_back(taxLineOverThree(1, 4));
    rova::test::UiScript ui;
    EstimateEditor& window = open(content);
    type(window, "EditSyoSyori", QStringLiteral("1"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(value(window, fld::fZSyori), QStringLiteral("1"));
}

TEST_F(CoverFieldRulesTest, TaxRateTakesTheSettingsRateWhenEmptyAndAsksAboutTaxLines)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open("2", true);
    const QString question = QStringLiteral(
        "この見積書は消費税行を含んでいます。新しい消費税の設定で見積書を再計算しますか？");
    // Emptying the box with a tax line present asks whether to recalculate; Cancel keeps rate 7
    // and runs nothing, so no undo step exists.
    ui.answer(MsgResult::Cancel);
    type(window, "EditSyoZei", QString());
    EXPECT_EQ(ui.onlyMessage(), question);
    EXPECT_EQ(value(window, fld::fZRitsu), QStringLiteral("7")) << "Cancel keeps the rate";
    EXPECT_FALSE(window.document().undoAvailable());

    // With Ok the header takes the rate from CurrentSettings, looked up here by the estimate's
    // key, and the recalculation leaves an undo step.
    ui.answer(MsgResult::Ok);
    type(window, "EditSyoZei", QString());
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().text, question);
    EXPECT_EQ(headerValue(window.key(), fld::fZRitsu),
        QString::number(documents::CurrentSettings().integer(fld::fZRitsu)));
    EXPECT_TRUE(window.document().undoAvailable()) << "the recalculation ran";
}

// A box left empty takes 初期設定's rate; one an earlier version stored past the range (150, or
// none) is refused where the box is left, naming 初期設定 as the place to mend it.
TEST_F(CoverFieldRulesTest, AnEmptyTaxRateRefusesASettingsRatePastTheRange)
{
    EstimateEditor& window = open();
    // A separate cursor on the settings work table; removing fZRitsu's limits lets it store 150 or
    // nothing, as the comment above describes.
    db::Table settings(dbm->workSession());
    documents::OpenWorkTable(settings, model::schema::kSettingsTable);
    db::Field& rate = settings.field(fld::fZRitsu);
    rate.setMinValue(std::nullopt); // as an earlier version's table took it
    rate.setMaxValue(std::nullopt);
    // The stored rate is kept to be put back at the end; the loop uses only EXPECT checks, so a
    // failed case still reaches the restore.
    const db::Value before = rate.value();
    const struct {
        const char* stored;
        const char16_t* refused;
    } cases[] = {
        {"150",
            u"\r\n初期設定の消費税率 150 は 1 から 100 の範囲にありません。"
            u"消費税率を入力するか、初期設定で直してください"},
        {"", u"\r\n初期設定に消費税率がありません。消費税率を入力するか、初期設定で直してください"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.edit();
        rate.setAsString(QString::fromLatin1(c.stored));
        settings.post();
        // Emptying the box with such a settings rate is refused with a message naming the stored
        // value, or its absence, and the header's rate stays 7.
        EXPECT_EQ(refusal(window, "EditSyoZei", QString()), QString::fromUtf16(c.refused));
        EXPECT_EQ(value(window, fld::fZRitsu), QStringLiteral("7"));
    }
    settings.edit();
    rate.setValue(before);
    settings.post();
}

// After the 初期設定 message (the box emptied while 初期設定 holds no rate) the window is not
// active again yet, and its keys reach the box that holds its focus: a rate past the range typed
// there (1010) is refused as the Tab that would leave the box comes, as 555 is where the box is
// left in the active window, and the focus stays in the box.
TEST_F(CoverFieldRulesTest, ARateTypedAfterTheSettingsMessageIsRefusedBeforeTheFocusLeaves)
{
    EstimateEditor& window = open();
    db::Table settings(dbm->workSession());
    documents::OpenWorkTable(settings, model::schema::kSettingsTable);
    db::Field& rate = settings.field(fld::fZRitsu);
    const db::Value before = rate.value();
    // Clearing the settings rate makes an emptied box raise the settings message rather than take
    // a rate.
    settings.edit();
    rate.clear();
    settings.post();
    const QString outOfRange = u"\r\n消費税率は 1 から 100 までの整数で入力してください"_s;
    // Baseline: in the active window, 555 is refused with the range message when the box is left.
    EXPECT_EQ(refusal(window, "EditSyoZei", u"555"_s), outOfRange);

    rova::test::UiScript ui;
    // Two Ok answers: the first for the settings message, the second for the range refusal that
    // follows.
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    type(window, "EditSyoZei", QString());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().text,
        u"\r\n初期設定に消費税率がありません。消費税率を入力するか、初期設定で直してください"_s);
    QWidget& frame = *window.window();
    QLineEdit& rateBox = box(window, "EditSyoZei");
    // After the settings message the focus is back in the rate box.
    ASSERT_EQ(frame.focusWidget(), &rateBox);
    // The window is made inactive; the scope guard makes the frame active again when the test
    // ends, even if an ASSERT returns early.
    QApplication::setActiveWindow(nullptr);
    const auto activeAgain = qScopeGuard([&frame] { QApplication::setActiveWindow(&frame); });
    // Keys are sent to whatever holds the frame's focus; Ctrl+A selects the box's text so 1010
    // replaces it.
    QTest::keyClick(frame.focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(frame.focusWidget(), u"1010"_s);
    QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
    // The Tab raises the range refusal before the focus can leave, and the focus stays in the box.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().text, outOfRange);
    EXPECT_EQ(frame.focusWidget(), &rateBox) << "the focus stays in the box";
    // Esc and cancel drop 1010, so the header keeps rate 7.
    QTest::keyClick(&rateBox, Qt::Key_Escape);
    window.document().header().cancel();
    EXPECT_EQ(value(window, fld::fZRitsu), u"7"_s);
    settings.edit();
    rate.setValue(before);
    settings.post();
}

// An estimate an earlier version made at 初期設定's tax rate of 150 opens at that rate, its
// figures computed at it; but every cursor of the header, not only the cover's, takes a rate
// only within the cover's range.
TEST_F(CoverFieldRulesTest, ARateAFileHoldsPastTheRangeStaysButNoCursorWritesOne)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = coverEstimate("1", false);
    // The file's header holds 150, beyond the cover's 1 to 100 range; it opens without a message
    // and the box shows 150.
    content.header.set(fld::fZRitsu, qint64(150));
    EstimateEditor& window = open(content);
    EXPECT_EQ(box(window, "EditSyoZei").text(), QStringLiteral("150"));

    // Two cursors on the header: one opened here on the work table and dbm's shared one; each must
    // refuse 150 and 0 yet take 100.
    db::Table own(dbm->workSession());
    documents::OpenWorkTable(own, model::schema::kHeaderTable);
    db::Table& shared = dbm->TblKen();
    shared.open();
    for (db::Table* header : {&own, &shared}) {
        ASSERT_TRUE(header->findKey({window.key()}));
        header->edit();
        EXPECT_THROW(header->field(fld::fZRitsu).setAsInteger(150), db::FieldRangeError);
        EXPECT_THROW(header->field(fld::fZRitsu).setAsInteger(0), db::FieldRangeError);
        header->field(fld::fZRitsu).setAsInteger(100);
        // Cancel drops the accepted 100, so the stored rate is still 150 afterwards.
        header->cancel();
    }
    shared.close();
    EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QStringLiteral("150"));
    EXPECT_TRUE(ui.messages().empty());
}

// The user mends on the cover the rate an earlier version's estimate holds (150, or a file's 0):
// the rate typed is taken without a word about the one it replaces, every line settles at it,
// and 元に戻す gives the file's rate and prices back.
TEST_F(CoverFieldRulesTest, ARateAFileHoldsPastTheRangeIsMendedOnTheCover)
{
    const auto taxIncludedPrice = [](EstimateEditor& window) {
        db::Table& lines = window.document().lines();
        EXPECT_TRUE(lines.findKey({window.key(), 0, 1}));
        return lines.field(fld::fSouTan).asFloat();
    };
    const struct {
        qint64 stored;
        double storedPrice; // line 1's tax-included price at the stored rate (price 100)
    } cases[] = {{150, 250}, {0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        rova::test::UiScript ui;
        formats::EstimateContent content = coverEstimate("1", false);
        content.header.set(fld::fZRitsu, c.stored);
        EstimateEditor& window = open(content);
        ASSERT_EQ(taxIncludedPrice(window), c.storedPrice);

        // 10 is taken with no message, and the price of 100 settles at 110.
        type(window, "EditSyoZei", QStringLiteral("10"));
        // The streamed text is evaluated only when the check fails, that is when a message exists,
        // so front() is never reached on an empty list.
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QStringLiteral("10"));
        EXPECT_EQ(taxIncludedPrice(window), 110) << "settled at 10 %";
        ASSERT_TRUE(window.document().undoAvailable());

        // Undo from the Edit1 menu gives back both the stored rate and the price computed at it.
        ASSERT_TRUE(rova::test::chooseMenuItem(window, "Edit1", "Undo1"));
        EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QString::number(c.stored));
        EXPECT_EQ(taxIncludedPrice(window), c.storedPrice);
        EXPECT_TRUE(ui.messages().empty());
        window.document().setModified(false);
        main.reset();
    }
}

TEST_F(CoverFieldRulesTest, TaxSettingsAskNothingWithoutTaxLines)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open("2");
    // Without a tax line, changing the rate and the rounding asks nothing and the rate is taken as
    // typed.
    type(window, "EditSyoZei", QStringLiteral("8"));
    type(window, "EditSyoHasu", QStringLiteral("1"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(value(window, fld::fZRitsu), QStringLiteral("8"));
}

TEST_F(CoverFieldRulesTest, LabourRatesTakeArithmeticAndRemarksTheirCodesText)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    type(window, "EditRou1", QStringLiteral("1000"));
    EXPECT_EQ(value(window, fld::fRoumu1), QStringLiteral("1000"));
    // An expression that starts with an operator applies to the current value: 1000 × 11 / 10
    // gives 1100, displayed as 1,100.
    type(window, "EditRou1", QStringLiteral("*11/10")); // the box takes no decimal point
    EXPECT_EQ(value(window, fld::fRoumu1), QStringLiteral("1100"));
    EXPECT_EQ(
        window.document().header().field(fld::fRoumu1).displayText(), QStringLiteral("1,100"));
    // An emptied rate stores 0 while the box shows nothing.
    type(window, "EditRou2", QString());
    EXPECT_EQ(value(window, fld::fRoumu2), QStringLiteral("0"));
    EXPECT_EQ(box(window, "EditRou2").text(), QString());
    // 12// does not parse as arithmetic and is refused.
    EXPECT_EQ(refusal(window, "EditRou3", QStringLiteral("12//")),
        QStringLiteral("\r\n労務単価入力の誤り"));

    // Remark code 987 is added to the master; EditKouMei swaps that code for its text,
    // EditKouBasyo keeps an unknown 1234 as typed, and EditBikou with an unknown 976 leaves fBikou
    // empty.
    addRow(dbm->TblBco(),
        {{fld::fBikCD, QStringLiteral("987")}, {fld::fBikou, QStringLiteral("駅前再開発工事")}});
    type(window, "EditKouMei", QStringLiteral("987"));
    EXPECT_EQ(value(window, fld::fKMei), QStringLiteral("駅前再開発工事"));
    type(window, "EditKouBasyo", QStringLiteral("1234"));
    EXPECT_EQ(value(window, fld::fKBasyo), QStringLiteral("1234"));
    type(window, "EditBikou", QStringLiteral("976"));
    EXPECT_EQ(value(window, fld::fBikou), QString());
    EXPECT_TRUE(ui.messages().empty());
}

// A labour rate is never cut to its six characters: a typed expression's result keeps the
// decimals the field holds, as the same figure read from a file does (24,628.8 is 24,629 both
// ways), and one whose whole part does not fit is refused with the box's range message while
// the rate keeps its value (1234567 was kept as 123456, and every compound price with it).
TEST_F(CoverFieldRulesTest, ALabourRateIsKeptWholeOrRefused)
{
    formats::EstimateContent content = coverEstimate("1", false);
    // 24628.8, as a file holds it, reads back as 24629.
    content.header.set(fld::fRoumu2, 24628.8); // as a file holds it
    EstimateEditor& window = open(content);
    EXPECT_EQ(value(window, fld::fRoumu2), QStringLiteral("24629"));
    // 23456 × 105 / 100 = 24628.8, held the same way as the file's value.
    type(window, "EditRou1", QStringLiteral("23456*105/100"));
    EXPECT_EQ(value(window, fld::fRoumu1), QStringLiteral("24629"));
    // 1000 / 3 keeps two decimals, 333.33.
    type(window, "EditRou3", QStringLiteral("1000/3"));
    EXPECT_EQ(value(window, fld::fRoumu3), QStringLiteral("333.33"));
    // 1 / 100000 reads back as 0.
    type(window, "EditRou4", QStringLiteral("1/100000"));
    EXPECT_EQ(value(window, fld::fRoumu4), QStringLiteral("0")) << "as a file keeps 0.00001";
    // 2001 / 20 = 100.05, then +1000 makes 1100.05; although its binary form falls just below, it
    // reads 1100.1.
    type(window, "EditRou5", QStringLiteral("2001/20"));
    type(window, "EditRou5", QStringLiteral("+1000")); // 1100.05, in binary 1100.0499999…
    EXPECT_EQ(value(window, fld::fRoumu5), QStringLiteral("1100.1"));
    // After the post, the stored header holds the expression's result, 24629.
    window.document().header().post();
    EXPECT_EQ(headerValue(window.key(), fld::fRoumu1), QStringLiteral("24629"));

    // Each result falls outside -99999 to 999999 and is refused with the range message; the rate
    // keeps its earlier value instead of being cut to six characters.
    const struct {
        const char* box;
        const char* field;
        const char* typed;
        const char* refused;
    } cases[] = {
        {"EditRou1", fld::fRoumu1, "1234567", "1234567 は項目 '労務単価A'"},
        {"EditRou4", fld::fRoumu4, "0-123456", "-123456 は項目 '労務単価D'"},
        {"EditRou5", fld::fRoumu5, "999999+1", "1000000 は項目 '労務単価E'"},
    };
    for (const auto& c : cases) {
        const QString before = value(window, c.field);
        EXPECT_EQ(refusal(window, c.box, QString::fromLatin1(c.typed)),
            QStringLiteral("\r\n") + QString::fromUtf8(c.refused)
                + QStringLiteral(
                    " に適した値ではありません。-99999 から 999999 の範囲が許されます"));
        EXPECT_EQ(value(window, c.field), before) << c.typed;
    }
}

TEST_F(CoverFieldRulesTest, OwnCompanyMustBeInTheMaster)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    // Code 98, absent from the company master, is refused; once addRow puts it there, the same
    // code is taken.
    EXPECT_EQ(refusal(window, "DbSyaCD", QStringLiteral("98")),
        QStringLiteral("自社名コードがありません！"));
    addRow(dbm->TblSya(),
        {{fld::fCD, QStringLiteral("98")}, {fld::fMei1, QStringLiteral("北浜建設")}});
    type(window, "DbSyaCD", QStringLiteral("98"));
    EXPECT_EQ(value(window, fld::fSyaCD), QStringLiteral("98"));
}

// ---- registration of new codes ----

TEST_F(CoverFieldRulesTest, NewCustomerPersonAndGroupAreRegisteredWhenTheHeaderIsPosted)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    db::Table& header = window.document().header();
    // Three Yes answers, one for each registration question: customer, person and group.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    // The codes are set straight on the header, not typed into boxes; posting asks the three
    // questions and registers the customer with its name, rate and rounding, the person and the
    // group.
    header.edit();
    header.field(fld::fTeiCD).setAsString(QStringLiteral("4321"));
    header.field(fld::fTei1).setAsString(QStringLiteral("新町工業"));
    header.field(fld::fTRitsu).setAsInteger(85);
    header.field(fld::fHasu).setAsInteger(3);
    header.field(fld::fTanCD).setAsString(QStringLiteral("321"));
    header.field(fld::fTMei).setAsString(QStringLiteral("高橋"));
    header.field(fld::fGrpCD).setAsInteger(44);
    header.field(fld::fGrpMei).setAsString(QStringLiteral("関西"));
    header.post();
    EXPECT_EQ(ui.messages().size(), 3u);

    db::Table& customers = dbm->TblTis();
    ASSERT_TRUE(customers.findKey({4321}));
    EXPECT_EQ(customers.field(fld::fTei1).asString(), QStringLiteral("新町工業"));
    EXPECT_EQ(customers.field(fld::fTRitsu).asInteger(), 85);
    EXPECT_EQ(customers.field(fld::fHasu).asInteger(), 3);
    EXPECT_EQ(customers.field(fld::fCD2).asInteger(), 0);
    ASSERT_TRUE(dbm->TblTnt().findKey({321}));
    EXPECT_EQ(dbm->TblTnt().field(fld::fTMei).asString(), QStringLiteral("高橋"));
    ASSERT_TRUE(dbm->TblGrp().findKey({44}));
    EXPECT_EQ(dbm->TblGrp().field(fld::fMei).asString(), QStringLiteral("関西"));
    // Once the codes are registered, the tag on the header's fTeiCD reads 0.
    EXPECT_EQ(header.field(fld::fTeiCD).tag(), 0);
}

// Another workstation registers the same codes between the question and the post: its rows
// stay and this one is told.
TEST_F(CoverFieldRulesTest, ACodeRegisteredElsewhereFirstIsNotRegisteredAgain)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    db::Table& header = window.document().header();
    // Two Yes answers for registering customer 4322 and person 322, then two Ok answers for the
    // notices that another workstation registered them first.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Ok);
    ui.answer(MsgResult::Ok);
    header.edit();
    header.field(fld::fTeiCD).setAsString(QStringLiteral("4322"));
    header.field(fld::fTei1).setAsString(QStringLiteral("こちらの名前"));
    header.field(fld::fTanCD).setAsString(QStringLiteral("322"));

    // The shared customers table is opened so that its folder names the master directory the other
    // session opens.
    if (!dbm->TblTis().active())
        dbm->TblTis().open();
    const QString masters = dbm->TblTis().folder();
    // A second session acts as the other workstation and writes both codes straight into the
    // masters before this header is posted.
    db::Session other(QStringLiteral("other workstation"));
    db::Table customers(other);
    customers.setDatabaseName(masters);
    customers.setTableName(QString::fromLatin1(model::schema::kCustomersTable));
    customers.open();
    customers.append();
    customers.field(fld::fTeiCD).setAsInteger(4322);
    customers.field(fld::fTei1).setAsString(QStringLiteral("先の名前"));
    customers.post();
    db::Table persons(other);
    persons.setDatabaseName(masters);
    persons.setTableName(QString::fromLatin1(model::schema::kPersonsTable));
    persons.open();
    persons.append();
    persons.field(fld::fTanCD).setAsInteger(322);
    persons.post();

    // The post finds both codes already present: the other session's customer name stays, and the
    // header keeps 4322.
    header.post();
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(
        ui.messages()[2].text, QStringLiteral("他のﾕｰｻﾞｰが先に提出先ｺｰﾄﾞ 4322 を登録しています"));
    EXPECT_EQ(
        ui.messages()[3].text, QStringLiteral("他のﾕｰｻﾞｰが先に担当者ｺｰﾄﾞ 322 を登録しています"));
    ASSERT_TRUE(dbm->TblTis().findKey({4322}));
    EXPECT_EQ(dbm->TblTis().field(fld::fTei1).asString(), QStringLiteral("先の名前"));
    EXPECT_EQ(headerValue(window.key(), fld::fTeiCD), QStringLiteral("4322"));
}

} // namespace
} // namespace rova::editor::test
