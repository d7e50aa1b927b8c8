/*
 * Tests of the estimate editor's cover page (表紙): a table of typed keys checks the key filter on
 * its own, and the rest open an estimate in the main window and drive the page's boxes with focus
 * changes, keys and clipboard pastes. The fixture seeds customers and persons into the masters,
 * moves the focus into a named box as a click does, and types by selecting all and sending keys.
 * Each test checks what lands in the open header, in the stored header and in the masters, along
 * with the status bar prompt and the messages and beeps the UiScript records. Any answer a message
 * needs must be queued with ui.answer before the step that shows it.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "features/editor/codeguideaccess.h"
#include "features/editor/cover/coverkeyfilter.h"
#include "features/editor/cover/coverpage.h"
#include "formats/sampleestimate.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/statuspanels.h"
#include "support/namedchild.h"
#include "support/readonlypath.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace rova::editor::test {
namespace {

using ui::MsgResult;

// Each case is judged by accepts() alone, with no widget. In these cases the width refuses a key
// only for Digits: "1234" in a box four wide refuses '5' unless the text is selected, because the
// digit then replaces it. The labour price box takes '/' after "1500*11", seven characters in a
// box six wide. Backspace, Enter and Esc pass even in a full box, while Ctrl+V arrives as the
// control character 0x16 and is refused, so pasting has to come through the box's key handling
// rather than as a typed character.
TEST(CoverKeyFilter, DigitAndLabourPriceBoxesTakeOnlyTheirKeys)
{
    // One row: the key class of the box, the character typed, the box's text before the key,
    // whether that text is selected, the box's width, and the expected verdict.
    struct Case {
        CoverKeys keys;
        char16_t typed;
        const char* text;
        bool selected;
        int width;
        bool accepted;
    };
    const Case cases[] = {
        {CoverKeys::Digits, u'5', "12", false, 4, true},
        {CoverKeys::Digits, u'5', "1234", false, 4, false}, // the field is full
        {CoverKeys::Digits, u'5', "1234", true, 4, true}, // the digit replaces the selection
        {CoverKeys::Digits, u'a', "", false, 4, false},
        {CoverKeys::Digits, u'.', "", false, 10, false},
        {CoverKeys::Digits, u'-', "", false, 10, false},
        {CoverKeys::Digits, 0x08, "1234", false, 4, true}, // Backspace
        {CoverKeys::Digits, 0x0d, "1234", false, 4, true}, // Enter
        {CoverKeys::Digits, 0x1b, "1234", false, 4, true}, // Esc
        {CoverKeys::Digits, 0x16, "", false, 4, false}, // Ctrl+V
        {CoverKeys::LabourPrice, u'*', "1500", false, 6, true},
        {CoverKeys::LabourPrice, u'/', "1500*11", false, 6, true}, // longer than the field
        {CoverKeys::LabourPrice, u'+', "", false, 6, true},
        {CoverKeys::LabourPrice, u'-', "", false, 6, true},
        {CoverKeys::LabourPrice, u'.', "1500*1", false, 6, false},
        {CoverKeys::LabourPrice, u'x', "", false, 6, false},
        {CoverKeys::Any, u'x', "abcd", false, 4, true},
    };
    for (const Case& c : cases) {
        // BoxState carries only what the verdict depends on: the current text, whether it is
        // selected and the box's width.
        const CoverKeyFilter::BoxState box{QString::fromLatin1(c.text), c.selected, c.width};
        // The extra output names the key class, the character code and the text, so a failing row
        // can be found in the table.
        EXPECT_EQ(CoverKeyFilter::accepts(c.keys, QChar(c.typed), box), c.accepted)
            << int(c.keys) << " " << int(c.typed) << " " << c.text;
    }
}

/// A code guide that records what the cover page asks of it.
class FakeGuide : public CodeGuideAccess {
public:
    // Each override only reads or writes the public fields below, so a test can set the guide's
    // state directly and check what the cover page asked of it.
    bool isVisible() const override { return visible; }
    int listType() const override { return list; }
    void setListType(int type) override { list = type; }
    // Records the list type current at load time, so a test can see which list was loaded and in
    // what order.
    void loadList() override { loaded.append(list); }
    void showWithoutFocus() override { visible = true; }
    void hide() override { visible = false; }
    void focusList() override { ++focused; }
    void locate(const QString& code) override { located.append(code); }

    bool visible = false;
    // -1 is a list type none of the tests sets, so a list type found here later was set by the
    // cover page.
    int list = -1;
    QList<int> loaded;
    // Counts focusList calls; each F1 on a box with a list adds one in the guide test.
    int focused = 0;
    // The codes passed to locate, in call order; a code absent here was never looked up in the
    // guide.
    QStringList located;
};

class CoverPageTest : public MainWindowTest {
protected:
    // Writes a fresh cover.qi6, shows the main window, opens the file in it and returns the only
    // editor window. The window is stored in main, which the other helpers and prompt() depend on,
    // so this has to run before them.
    EstimateEditor& open()
    {
        const QString path = writeEstimate(QStringLiteral("cover.qi6"));
        main = showMain();
        main->OpenEstimateFile(path);
        EXPECT_EQ(main->editorWindows().size(), 1);
        return *main->editorWindows().last();
    }

    /// Adds a customer to the masters.
    void addCustomer(int code, const QString& name, int rate, int rounding, int group)
    {
        db::Table& customers = dbm->TblTis();
        // The table is opened only when it is not already active, so consecutive calls reuse the
        // open cursor.
        if (!customers.active())
            customers.open();
        customers.append();
        customers.field(fld::fTeiCD).setAsInteger(code);
        customers.field(fld::fTei1).setAsString(name);
        customers.field(fld::fTei2).setAsString(QStringLiteral("御中"));
        customers.field(fld::fAdd1).setAsString(QStringLiteral("大阪市北区"));
        customers.field(fld::fTel1).setAsString(QStringLiteral("06-1234-5678"));
        customers.field(fld::fYubin).setAsString(QStringLiteral("530-0001"));
        customers.field(fld::fTRitsu).setAsInteger(rate);
        // With a rounding of 0 the field is left unwritten; the customer-code test then sees the
        // header's rounding come out as 1.
        if (rounding > 0) // 0 stands for a customer without a rounding
            customers.field(fld::fHasu).setAsInteger(rounding);
        customers.field(fld::fCD2).setAsInteger(group);
        // Posting writes the row to the master, so a later lookup by code in the editor can find
        // it.
        customers.post();
    }

    void addPerson(int code, const QString& name)
    {
        db::Table& persons = dbm->TblTnt();
        if (!persons.active())
            persons.open();
        persons.append();
        persons.field(fld::fTanCD).setAsInteger(code);
        persons.field(fld::fTMei).setAsString(name);
        persons.post();
    }

    // Reads the open document's header cursor, so it shows edits that have not been posted yet,
    // unlike headerValue, which the tests use after a post.
    static QString value(EstimateEditor& window, const char* field)
    {
        return window.document().header().field(field).asString();
    }

    /// Shows the cover page and puts the focus into one of its boxes, as a click does.
    QLineEdit& enter(EstimateEditor& window, const char* name)
    {
        // The main window is made active first so that focus changes inside it take effect and the
        // box's focus handlers run.
        QApplication::setActiveWindow(main.get());
        showPage(window, "Tbs1");
        QLineEdit* box = window.coverPage().box(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        // MouseFocusReason makes the focus change look like a click, which drives the same entry
        // handling (prompt, guide) that a user's click does.
        box->setFocus(Qt::MouseFocusReason);
        // The events are processed so the focus-in handling has run before the caller checks the
        // prompt or the guide.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box) << name;
        return *box;
    }

    /// Replaces the text of a box by typing.
    QLineEdit& type(EstimateEditor& window, const char* name, const QString& text)
    {
        QLineEdit& box = enter(window, name);
        // Selecting all first makes the typed text replace the box's contents; each key still
        // passes the box's filter, so refused characters are dropped and beep.
        box.selectAll();
        QTest::keyClicks(&box, text);
        return box;
    }

    // Panel 0 of the status bar holds the prompt for the focused box; panel 1 holds the Esc hint.
    QString prompt() const { return main->statusPanels().text(0); }

    std::unique_ptr<shell::MainWindow> main;
};

// Each setAsString must throw FieldRangeError with the exact message and leave the field as it
// was. The boundary values set afterwards (month 0 and 12, rate 500) must pass without a throw,
// and cancel discards them. The display widths checked at the end are the same widths that limit
// the digit boxes.
TEST_F(CoverPageTest, HeaderFieldsRefuseValuesOutsideTheirRanges)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const std::tuple<const char*, const char*, const char*> refused[] = {
        {fld::fMM2, "13", "13 は項目 '月' に適した値ではありません。0 から 12 の範囲が許されます"},
        {fld::fDD2, "32", "32 は項目 '日' に適した値ではありません。0 から 31 の範囲が許されます"},
        {fld::fTRitsu, "501",
            "501 は項目 '単価率' に適した値ではありません。0 から 500 の範囲が許されます"},
        {fld::fZRitsu, "0",
            "0 は項目 '消費税率' に適した値ではありません。1 から 100 の範囲が許されます"},
        {fld::fGrpCD, "1000",
            "1000 は項目 'グループコード' に適した値ではありません。0 から 999 の範囲が許されます"},
    };
    // Putting the header into edit first makes the throw come from the range check, not from a
    // header that cannot be written.
    window.document().header().edit();
    for (const auto& [field, text, message] : refused) {
        const QString before = value(window, field);
        try {
            window.document().header().field(field).setAsString(QString::fromLatin1(text));
            ADD_FAILURE() << field << " took " << text;
        } catch (const db::FieldRangeError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(message));
        }
        EXPECT_EQ(value(window, field), before) << field;
    }
    window.document().header().field(fld::fMM2).setAsInteger(0);
    window.document().header().field(fld::fMM2).setAsInteger(12);
    window.document().header().field(fld::fTRitsu).setAsInteger(500);
    window.document().header().cancel();

    EXPECT_EQ(window.document().header().field(fld::fTeiCD).displayWidth(), 4);
    EXPECT_EQ(window.document().header().field(fld::fTanCD).displayWidth(), 3);
    EXPECT_EQ(window.document().header().field(fld::fJyuKu).displayWidth(), 1);
    EXPECT_EQ(window.document().header().field(fld::fMM2).displayWidth(), 10);
}

// A zero month and a zero company code come back empty in both text() and displayText(), while a
// nonzero month such as 7 shows as "7".
TEST_F(CoverPageTest, ZeroMonthDayCompanyAndGroupShowAsEmpty)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    editHeader(window, fld::fMM2, QStringLiteral("0"));
    editHeader(window, fld::fSyaCD, QStringLiteral("0"));
    for (const char* field : {fld::fMM2, fld::fSyaCD}) {
        EXPECT_EQ(window.document().header().field(field).text(), QString()) << field;
        EXPECT_EQ(window.document().header().field(field).displayText(), QString()) << field;
    }
    editHeader(window, fld::fMM2, QStringLiteral("7"));
    EXPECT_EQ(window.document().header().field(fld::fMM2).text(), QStringLiteral("7"));
}

// Customer code "0025" is looked up as customer 25. The name, honorific, address, phone and
// postcode are copied into the header, the rate becomes 90 and the group 3. The customer has no
// rounding, which comes out as 1 and shows as 四捨五入. A tag of 0 means nothing is left to register.
// Clearing the code empties only the customer's name, address, phone and postcode fields.
TEST_F(CoverPageTest, CustomerCodeFillsTheHeaderAndClearingKeepsRateAndRounding)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    addCustomer(25, QStringLiteral("株式会社北浜工務店"), 90, 0, 3);

    editHeader(window, fld::fTeiCD, QStringLiteral("0025"));
    EXPECT_EQ(value(window, fld::fTei1), QStringLiteral("株式会社北浜工務店"));
    EXPECT_EQ(value(window, fld::fTei2), QStringLiteral("御中"));
    EXPECT_EQ(value(window, fld::fTAdd1), QStringLiteral("大阪市北区"));
    EXPECT_EQ(value(window, fld::fTTel1), QStringLiteral("06-1234-5678"));
    EXPECT_EQ(value(window, fld::fTYubin), QStringLiteral("530-0001"));
    EXPECT_EQ(value(window, fld::fTRitsu), QStringLiteral("90"));
    EXPECT_EQ(value(window, fld::fHasu), QStringLiteral("1")); // a rounding below 1 becomes 1
    EXPECT_EQ(value(window, fld::fGrpCD), QStringLiteral("3"));
    EXPECT_EQ(textOf(window, "EditTanHa"), QStringLiteral("四捨五入"));
    EXPECT_EQ(window.document().header().field(fld::fTeiCD).tag(), 0);

    editHeader(window, fld::fTeiCD, QString());
    for (const char* field :
        {fld::fTei1, fld::fTei2, fld::fTAdd1, fld::fTAdd2, fld::fTTel1, fld::fTTel2, fld::fTYubin})
        EXPECT_EQ(value(window, field), QString()) << field;
    EXPECT_EQ(value(window, fld::fTRitsu), QStringLiteral("90"));
    EXPECT_EQ(value(window, fld::fHasu), QStringLiteral("1"));
    EXPECT_EQ(value(window, fld::fGrpCD), QStringLiteral("3"));
    // A known code and an empty code ask nothing, so no message is recorded.
    EXPECT_TRUE(ui.messages().empty());
}

// The new code typed on the cover is registered as the cover is left, with the header that
// names it, or neither is: a customers master that cannot be written leaves the header as it
// was, and the message says the change did not go through.
TEST_F(CoverPageTest, ANewCodeItsMasterRefusesLeavesTheHeaderAsItWas)
{
    // The masters folder is made read-only so registering code 78 has to fail at the header's
    // post. The queued Yes answers the question to register, and the Ok answers the error that
    // follows.
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString before = headerValue(window.key(), fld::fTeiCD);
    db::Table& customers = dbm->TblTis();
    if (!customers.active())
        customers.open();
    // The folder is resolved from the session's alias of the table's database name, which is the
    // folder the post will write to.
    const QString masters = customers.session()->aliasPath(customers.databaseName());
    {
        // The read-only path lives only for this block, which holds the typing, the leaving of the
        // box and the post.
        const rova::test::ReadOnlyPath readOnly(masters);
        // Some file systems ignore a read-only folder; the test would then prove nothing, so it is
        // skipped.
        if (readOnly.writable())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        ui.answer(MsgResult::Yes); // 提出先コードがありません！追加登録しますか？
        ui.answer(MsgResult::Ok);
        type(window, "EditTeiCD", QStringLiteral("78"));
        enter(window, "EditTanCD"); // leaving the box stores its text
        showPage(window, "Tbs2"); // leaving the cover posts the header
    }
    // Neither the master nor the stored header may hold the new code: customer 78 is absent, and
    // the stored code equals the one read before the typing.
    ASSERT_FALSE(dbm->TblTis().findKey({78}));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error) << ui.messages().back().text.toStdString();
    EXPECT_EQ(headerValue(window.key(), fld::fTeiCD), before)
        << "the header names a customer the master does not hold; the message: "
        << ui.messages().back().text.toStdString();
}

// An unknown code asks a Yes/No question to register it. No keeps the typed code (77) but fills
// nothing, and leaves the tag at 0. Yes registers the code when the header is posted, after which
// the tag is 0 again. The same question comes for person codes with its own wording.
TEST_F(CoverPageTest, UnknownCodesAskToRegisterAndKeepTheTypedCode)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString name = value(window, fld::fTei1);

    ui.answer(MsgResult::No);
    editHeader(window, fld::fTeiCD, QStringLiteral("77"));
    EXPECT_EQ(
        ui.messages().back().text, QStringLiteral("提出先コードがありません！追加登録しますか？"));
    EXPECT_EQ(ui.messages().back().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(value(window, fld::fTeiCD), QStringLiteral("77"));
    EXPECT_EQ(value(window, fld::fTei1), name);
    EXPECT_EQ(window.document().header().field(fld::fTeiCD).tag(), 0);

    // A Yes registers the code when the header is posted.
    ui.answer(MsgResult::Yes);
    editHeader(window, fld::fTeiCD, QStringLiteral("78"));
    EXPECT_EQ(window.document().header().field(fld::fTeiCD).tag(), 0);
    EXPECT_TRUE(dbm->TblTis().findKey({78}));

    ui.answer(MsgResult::Yes);
    editHeader(window, fld::fTanCD, QStringLiteral("55"));
    EXPECT_EQ(
        ui.messages().back().text, QStringLiteral("担当者コードがありません！追加登録しますか？"));
    EXPECT_TRUE(dbm->TblTnt().findKey({55}));

    // Code 0 asks nothing and clears the request.
    db::Table& header = window.document().header();
    // Editing the field by hand, without posting, shows the pending request: Yes on 56 leaves tag
    // 1 until a post registers it.
    header.edit();
    ui.answer(MsgResult::Yes);
    header.field(fld::fTanCD).setAsString(QStringLiteral("56"));
    EXPECT_EQ(header.field(fld::fTanCD).tag(), 1);
    // The message count before "0" is written, so the next check proves that code 0 asked nothing.
    const std::size_t asked = ui.messages().size();
    header.field(fld::fTanCD).setAsString(QStringLiteral("0"));
    EXPECT_EQ(ui.messages().size(), asked);
    EXPECT_EQ(header.field(fld::fTanCD).tag(), 0);
    // Cancelling discards 56 and the cleared request, so person 56 is never registered.
    header.cancel();
}

// With the guide visible on the person list, a person code is located in it ("12"). A customer
// code then is not located, because the guide shows another list, so located holds "12" only.
// Rounding 2 shows as 切り捨て.
TEST_F(CoverPageTest, PersonCodeFillsTheNameAndMovesAVisibleGuide)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    FakeGuide guide;
    // The fake guide is a local, so it is detached again before the test ends.
    window.coverPage().setCodeGuide(&guide);
    addPerson(12, QStringLiteral("佐藤花子"));
    addCustomer(31, QStringLiteral("丸の内設計"), 100, 2, 0);

    guide.visible = true;
    guide.list = kPersonList;
    editHeader(window, fld::fTanCD, QStringLiteral("12"));
    EXPECT_EQ(value(window, fld::fTMei), QStringLiteral("佐藤花子"));
    editHeader(window, fld::fTeiCD, QStringLiteral("31")); // the guide shows persons: stays
    EXPECT_EQ(guide.located, QStringList{QStringLiteral("12")});
    EXPECT_EQ(textOf(window, "EditTanHa"), QStringLiteral("切り捨て"));

    // An empty person code leaves the name.
    editHeader(window, fld::fTanCD, QString());
    EXPECT_EQ(value(window, fld::fTMei), QStringLiteral("佐藤花子"));
    window.coverPage().setCodeGuide(nullptr);
}

// Entering the month box shows the stored month, the box's prompt and the Esc hint, and the header
// stays in Browse. The first typed key moves it to Edit and marks the document modified. Leaving
// the box stores the text in the header, and the explicit post writes it, so the stored month
// reads 7. A month typed as 0 shows as an empty box once the box is left.
TEST_F(CoverPageTest, TypingInABoxEditsTheHeaderAndPostingStoresIt)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    EXPECT_EQ(enter(window, "EditTeiMM").text(), value(window, fld::fMM2));
    EXPECT_EQ(prompt(), QStringLiteral("提出日 入力"));
    EXPECT_EQ(main->statusPanels().text(1), QStringLiteral("[キャンセル：Esc]"));
    EXPECT_EQ(window.document().header().state(), db::DataSet::State::Browse);

    type(window, "EditTeiMM", QStringLiteral("7"));
    EXPECT_EQ(window.document().header().state(), db::DataSet::State::Edit);
    EXPECT_TRUE(window.document().isModified());
    enter(window, "EditTeiCD"); // leaving the box stores its text
    EXPECT_EQ(prompt(), QStringLiteral("提出先 コード番号入力（画面選択 Ｆ １）"));
    window.document().header().post();
    EXPECT_EQ(headerValue(window.key(), fld::fMM2), QStringLiteral("7"));

    type(window, "EditTeiMM", QStringLiteral("0"));
    enter(window, "EditTeiDD");
    EXPECT_EQ(window.coverPage().box(QStringLiteral("EditTeiMM"))->text(), QString());
    EXPECT_TRUE(ui.messages().empty());
}

// 13 is outside the month's 0 to 12 range. Moving the focus to the day box makes the page check
// the value; the error text begins with "\r\n". The queued Ok dismisses it, after which the field
// and the box are back at the old month and the focus stays in the month box.
TEST_F(CoverPageTest, ABoxRefusesAValueOutsideItsFieldsRange)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString month = value(window, fld::fMM2);
    ui.answer(MsgResult::Ok);
    QLineEdit& box = type(window, "EditTeiMM", QStringLiteral("13"));
    window.coverPage().box(QStringLiteral("EditTeiDD"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui.onlyMessage(),
        QStringLiteral(
            "\r\n13 は項目 '月' に適した値ではありません。0 から 12 の範囲が許されます"));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error);
    EXPECT_EQ(value(window, fld::fMM2), month);
    EXPECT_EQ(box.text(), month);
    EXPECT_EQ(QApplication::focusWidget(), &box);
}

// The code box drops 'a' and then a fifth digit, one beep each, so two beeps. With the text
// selected a '5' replaces it. Entering the labour box leaves the code box, which looks up the
// unknown customer 5; the question beeps and is answered No. The labour box then drops the '.',
// giving "1500*11" and a fourth beep, while "1500*11/10", ten characters, goes in without any.
TEST_F(CoverPageTest, DigitAndLabourBoxesDropRefusedKeysWithABeep)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    QLineEdit& code = type(window, "EditTeiCD", QStringLiteral("12a34"));
    EXPECT_EQ(code.text(), QStringLiteral("1234"));
    QTest::keyClicks(&code, QStringLiteral("5"));
    EXPECT_EQ(code.text(), QStringLiteral("1234")); // the field holds four characters
    EXPECT_EQ(ui.beeps().size(), 2u);
    code.selectAll();
    QTest::keyClicks(&code, QStringLiteral("5"));
    EXPECT_EQ(code.text(), QStringLiteral("5"));

    ui.answer(MsgResult::No); // leaving the box looks customer 5 up

    QLineEdit& labour = type(window, "EditRou1", QStringLiteral("1500*1.1"));
    EXPECT_EQ(ui.beeps().size(), 4u); // the question's beep and the point's
    EXPECT_EQ(labour.text(), QStringLiteral("1500*11"));
    labour.selectAll();
    QTest::keyClicks(&labour, QStringLiteral("1500*11/10"));
    EXPECT_EQ(labour.text(), QStringLiteral("1500*11/10"));
    EXPECT_EQ(ui.beeps().size(), 4u);
    window.document().header().cancel();
}

// The keys of the 編集 commands are no typed characters the filters drop: in the number boxes
// Ctrl+A selects the text and Ctrl+V puts the clipboard's text in its place, as 貼り付け of the
// menu does, and the header takes it when the box is left; Ctrl+C copies the text.
TEST_F(CoverPageTest, NumberBoxesTakeTheKeysOfSelectAllPasteAndCopy)
{
    // Each row names a number box, the header field it edits and the text placed on the clipboard.
    const struct {
        const char* box;
        const char* field;
        const char* pasted;
    } cases[] = {
        {"EditRou1", fld::fRoumu1, "12000"},
        {"EditRou5", fld::fRoumu5, "15500"},
        {"EditTanRistu", fld::fTRitsu, "95"},
        {"EditSyoSyori", fld::fZSyori, "2"},
    };
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QLineEdit& box = type(window, c.box, QStringLiteral("1"));
        // Home moves the cursor without selecting, so the selection checked next can only come
        // from Ctrl+A.
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box.selectedText(), QStringLiteral("1"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QLatin1String(c.pasted));
        // Tab leaves the box, which is when the header takes the pasted text.
        QTest::keyClick(&box, Qt::Key_Tab);
        EXPECT_EQ(value(window, c.field), QLatin1String(c.pasted));

        // The clipboard is emptied first, so after Ctrl+A and Ctrl+C it can only hold the pasted
        // text again if the copy worked.
        QApplication::clipboard()->clear();
        box.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(c.pasted));
    }
    EXPECT_TRUE(ui.beeps().empty());
    EXPECT_TRUE(ui.messages().empty());
    // The pasted values are posted and the modified flag cleared, so the header and the document
    // are left settled.
    window.document().header().post();
    window.document().setModified(false);
}

// A figure pasted into a number box is taken whole or refused, never cut to the box's length:
// 1500 pasted into 単価率 (three characters) is no rate of 150.
TEST_F(CoverPageTest, APastedFigureLongerThanItsBoxIsNotCut)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const QString before = value(window, fld::fTRitsu);
    QApplication::clipboard()->setText(QStringLiteral("1500"));
    QLineEdit& box = enter(window, "EditTanRistu");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(box.text(), QStringLiteral("150"));
    // This Ok serves only the range's refusal; withdrawAnswers removes it again when the box
    // refused the paste itself and no message came.
    ui.answer(ui::MsgResult::Ok); // the range's refusal, where the box takes the figure whole
    QTest::keyClick(&box, Qt::Key_Tab);
    ui.withdrawAnswers();
    EXPECT_EQ(value(window, fld::fTRitsu), before);
    EXPECT_FALSE(ui.beeps().empty() && ui.messages().empty()) << "nothing said";
    window.document().header().cancel();
    window.document().setModified(false);
}

// A paste holding a character the box's keys would not type is refused whole with a beep, the
// box keeping its text: a lone decimal point in a labour box, a letter in a code box.
TEST_F(CoverPageTest, APasteOfCharactersTheBoxRefusesLeavesItsText)
{
    const struct {
        const char* box;
        const char* pasted;
    } cases[] = {{"EditRou1", "."}, {"EditRou1", "12.5"}, {"EditTeiCD", "12a"}};
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        QLineEdit& box = type(window, c.box, QStringLiteral("1"));
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        const std::size_t beeps = ui.beeps().size();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("1"));
        EXPECT_EQ(ui.beeps().size(), beeps + 1);
    }
    EXPECT_TRUE(ui.messages().empty());
    window.document().header().cancel();
    window.document().setModified(false);
}

// Leaving the code box for the name box fills the name from customer 25, the rate box with 90 and
// the rounding label with 切り上げ for rounding 3, and the prompt switches to the name box's.
TEST_F(CoverPageTest, ATypedCustomerCodeShowsTheCustomersName)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    addCustomer(25, QStringLiteral("株式会社北浜工務店"), 90, 3, 0);
    type(window, "EditTeiCD", QStringLiteral("25"));
    QLineEdit& name = enter(window, "EditTeiSaki");
    EXPECT_EQ(name.text(), QStringLiteral("株式会社北浜工務店"));
    EXPECT_EQ(window.coverPage().box(QStringLiteral("EditTanRistu"))->text(), QStringLiteral("90"));
    EXPECT_EQ(textOf(window, "EditTanHa"), QStringLiteral("切り上げ"));
    EXPECT_EQ(prompt(), QStringLiteral("提出先名（上段）入力（３２文字以内）"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CoverPageTest, LeavingTheOrderStateChecksItsCode)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    QLineEdit* memo = window.coverPage().box(QStringLiteral("EditMemo"));
    // Types the text into the order-state box and tabs to the memo box. For an empty text,
    // Backspace deletes the selection that type() left, since typing nothing changes nothing.
    const auto leaveWith = [&](const QString& text) {
        QLineEdit& state = type(window, "EditJyuKu", text);
        if (text.isEmpty())
            QTest::keyClick(&state, Qt::Key_Backspace);
        memo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return &state;
    };

    // State 4 is refused with a warning that keeps the focus in the box. 3 shows 失注, and an empty
    // box counts as 1 and shows 未定. Only the warning is recorded, so exactly one message.
    ui.answer(MsgResult::Ok);
    QLineEdit* state = leaveWith(QStringLiteral("4"));
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n受注区分コードの誤り"));
    EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Warning);
    EXPECT_EQ(QApplication::focusWidget(), state);

    leaveWith(QStringLiteral("3"));
    EXPECT_EQ(textOf(window, "EditJMei"), QStringLiteral("失注"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    leaveWith(QString()); // empty counts as 1
    EXPECT_EQ(textOf(window, "EditJMei"), QStringLiteral("未定"));
    EXPECT_EQ(ui.messages().size(), 1u);
    window.document().header().cancel();
}

// With automatic display off, entering the person box selects the person list but leaves the guide
// hidden. F1 shows the guide, loads the list once and focuses it once. A visible guide then
// follows the boxes that have lists, such as remarks. With automatic display on, entering a box
// without a list hides the guide and entering the customer box shows it again.
TEST_F(CoverPageTest, EnteringBoxesAndF1DriveTheCodeGuide)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    FakeGuide guide;
    window.coverPage().setCodeGuide(&guide);

    // Without automatic display a hidden guide stays hidden; F1 shows it and focuses it.
    main->command(QStringLiteral("MnAutoG"))->setChecked(false);
    QLineEdit& person = enter(window, "EditTanCD");
    EXPECT_FALSE(guide.visible);
    EXPECT_EQ(guide.list, kPersonList);
    QTest::keyClick(&person, Qt::Key_F1);
    EXPECT_TRUE(guide.visible);
    EXPECT_EQ(guide.loaded, QList<int>{kPersonList});
    EXPECT_EQ(guide.focused, 1);

    // A visible guide follows the boxes with lists; automatic display hides it elsewhere.
    enter(window, "EditBikou");
    EXPECT_EQ(guide.loaded.back(), int(kRemarkList));
    EXPECT_EQ(prompt(), QStringLiteral("備考 入力（３２文字以内）備考マスタ...Ｆ １"));
    // The month box has no list; with automatic display off the guide stays as it was, visible.
    enter(window, "EditTeiMM");
    EXPECT_TRUE(guide.visible);
    main->command(QStringLiteral("MnAutoG"))->setChecked(true);
    enter(window, "EditTeiDD");
    EXPECT_FALSE(guide.visible);
    enter(window, "EditTeiCD");
    EXPECT_TRUE(guide.visible);
    EXPECT_EQ(guide.loaded.back(), int(kCustomerList));
    // F1 on a box whose guide is already visible still focuses the list, making two focus calls in
    // all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(guide.focused, 2);
    window.coverPage().setCodeGuide(nullptr);
}

// Whichever way the user leaves 表紙, what was typed there is in the estimate: the header is
// posted (its backup and the estimate's context follow the post).
TEST_F(CoverPageTest, EveryWayOfLeavingTheCoverPagePostsWhatWasTyped)
{
    rova::test::UiScript ui;
    ui.dialogs().reject(QStringLiteral("FrmJyou")); // the material totals' conditions
    EstimateEditor& window = open();
    QTabBar& tabs = *rova::test::namedChild<QTabWidget>(window, "PgcMis").tabBar();
    // Sends the key combination to whichever widget has the focus, as a user's key press would.
    const auto press = [](QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    };
    const struct {
        const char* way;
        std::function<void()> leave;
        const char* page;
    } ways[] = {
        {"a click on the 明細 tab",
            [&] { QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center()); },
            "Tbs2"},
        {"F11", [&] { press(QKeyCombination(Qt::Key_F11)); }, "Tbs2"},
        {"F12", [&] { press(QKeyCombination(Qt::Key_F12)); }, "Tbs4"},
        {"明細(&M) of the menu",
            [&] { window.findChild<QAction*>(QStringLiteral("K3"))->trigger(); }, "Tbs2"},
    };
    int labourPrice = 20000;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Each pass stores a new price, 20001 and so on, so a value left stored by an earlier pass
        // cannot satisfy the check.
        const QString typed = QString::number(++labourPrice);
        type(window, "EditRou1", typed);
        way.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(currentPage(window), QLatin1String(way.page));
        EXPECT_EQ(window.document().header().state(), db::DataSet::State::Browse);
        EXPECT_EQ(headerValue(window.key(), fld::fRoumu1), typed);
    }
    EXPECT_TRUE(ui.messages().empty());
    window.document().setModified(false);
}

// A labour price typed on 表紙 is the one the compound prices of the lines entered next take:
// A + C × E = 1,000 + 0.5 × 20,000.
TEST_F(CoverPageTest, ACompoundPriceTakesTheLabourPriceTypedOnTheCoverPage)
{
    // The compound item's formula is A+C*E, with A = 1000 and C = 0.5. E is the labour price 20000
    // typed on the cover, so the line's price is 1,000 + 0.5 × 20,000 = 11,000. Clicking the 明細
    // tab is what posts the cover, before the compound-price mode is turned on.
    addCompoundItem(QStringLiteral("A+C*E"), {{fld::fTanka, 1000.0}, {fld::fKake1, 0.5}});
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    type(window, "EditRou1", QStringLiteral("20000"));
    QTabBar& tabs = *rova::test::namedChild<QTabWidget>(window, "PgcMis").tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    main->command(QStringLiteral("SpFuku"))->trigger(); // 複合単価

    db::Table& lines = window.document().lines();
    ASSERT_TRUE(lines.findKey({window.key(), 0, 1}));
    lines.edit();
    window.editState().codeEntryMode = 1;
    // Setting the product code is what computes the line, with line kind 1 and the compound unit
    // price.
    lines.field(fld::fHinCD).setText(QStringLiteral("5060"));
    EXPECT_EQ(lines.field(fld::fGyoKu).asInteger(), 1);
    EXPECT_EQ(lines.field(fld::fMTan).asString(), QStringLiteral("11000"));
    lines.cancel();
    EXPECT_TRUE(ui.messages().empty());
    window.document().setModified(false);
}

// The commands that read the header take what 表紙 holds, also when the user starts them
// from there.
TEST_F(CoverPageTest, CommandsRunFromTheCoverPageTakeWhatWasTyped)
{
    rova::test::UiScript ui;
    main = showMain();
    // The sample estimate gets two priced lines and a work item, so the print, export,
    // recalculation and amount commands have something to work on.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 2, 0});
    content.lines = {testLine(0, 1, 5001, "2", "100"), testLine(0, 2, 5002, "1", "300")};
    content.workItems = {testWorkItem(0)};
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("cover.qi6"), content));
    window.document().setModified(false);
    // Returns a command that triggers the editor's action of that object name; the window is
    // captured by reference and the name by value.
    const auto item = [&](const char* name) {
        return [&window, name] { window.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    const struct {
        const char* command;
        std::function<void()> run;
        const char* dialog;
    } commands[] = {
        {"印刷(&P)...", item("PrintSetup1"), "FrmPg1"},
        {"ｴｸｾﾙﾌｧｲﾙ出力(&F)...", item("N16"), "FrExpExl"},
        {"再計算(&R)", item("K11"), "FrSai1"},
        {"金額表示(&K)", item("K6"), "FrmKinH"},
        {"the frame's 原価明細表(&G)",
            [&] { main->command(QStringLiteral("MnLstGen"))->trigger(); }, "FrmPg1"},
    };
    int labourPrice = 30000;
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        // The dialog is rejected ahead of time, so running the command stops once it has shown
        // that dialog.
        ui.dialogs().reject(QString::fromLatin1(command.dialog));
        const QString typed = QString::number(++labourPrice);
        type(window, "EditRou1", typed);
        // The command runs while the focus is still in the labour box, so the header must be
        // posted by the command itself, not by the box being left.
        command.run();
        EXPECT_EQ(ui.dialogs().shown().last(), QLatin1String(command.dialog));
        EXPECT_EQ(window.document().header().state(), db::DataSet::State::Browse);
        EXPECT_EQ(headerValue(window.key(), fld::fRoumu1), typed);
    }
    EXPECT_TRUE(ui.messages().empty());
    window.document().setModified(false);
}

// The status bar tells what the focused box expects however the focus comes back to it: a
// window opened over it, another window closing, the window left and activated again.
TEST_F(CoverPageTest, TheInputGuideFollowsTheFocusIntoAnotherWindowAndBack)
{
    rova::test::UiScript ui;
    EstimateEditor& first = open();
    // The honorific box's prompt is the reference value; it must come back once the focus returns
    // to this box.
    enter(first, "EditKeiCD");
    const QString honorific = QStringLiteral("敬称 番号入力（１…御中／２…様／３…殿／４…その他）");
    ASSERT_EQ(prompt(), honorific);

    main->OpenEstimateFile(writeEstimate(QStringLiteral("cover2.qi6")));
    ASSERT_EQ(main->editorWindows().size(), 2);
    EstimateEditor& second = *main->editorWindows().last();
    QCoreApplication::processEvents();
    // After a second window opens, the prompt must no longer be the first window's, since the
    // focus has moved into the new window.
    EXPECT_NE(prompt(), honorific) << "the new window's focus says nothing of the first's box";
    enter(second, "EditMisNo2");
    EXPECT_EQ(prompt(), QStringLiteral("見積番号 入力（半角１２文字以内）"));

    // Closing the second window's frame gives the focus back to the first window's box, and its
    // prompt must follow.
    second.parentWidget()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(prompt(), honorific) << "the first window's box has the focus again";
}

// Enter and the number pad's Enter both move on to the next box.
TEST_F(CoverPageTest, BothEnterKeysMoveToTheNextBox)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    QStringList reached;
    // The main Enter key and the number pad's Enter, which arrives with KeypadModifier.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
             std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        QLineEdit& box = enter(window, "EditMisNo2");
        QTest::keyClick(&box, key, modifiers);
        const QWidget* focus = QApplication::focusWidget();
        // Only a widget inside the cover page counts, so Enter that leaves the page or drops the
        // focus records "(none)".
        reached << (focus && window.coverPage().isAncestorOf(focus) ? focus->objectName()
                                                                    : QStringLiteral("(none)"));
    }
    ASSERT_EQ(reached.size(), 2);
    EXPECT_NE(reached[0], QStringLiteral("EditMisNo2"));
    EXPECT_NE(reached[0], QStringLiteral("(none)"));
    EXPECT_EQ(reached[1], reached[0]) << "the number pad's Enter goes where Enter goes";
    EXPECT_TRUE(ui.messages().empty());
}

// The frame is resized to a fixed 1000 by 660 and events are processed so the layout is settled
// before the check. A screenshot is taken only when one is asked for.
TEST_F(CoverPageTest, CoverPageScreenshot)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    showPage(window, "Tbs1");
    window.parentWidget()->resize(1000, 660);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        window.coverPage().box(QStringLiteral("EditTeiSaki"))->text(), value(window, fld::fTei1));
    rova::test::screenshotIfAsked(*window.parentWidget(), QStringLiteral("cover-page-boxes"));
}

} // namespace
} // namespace rova::editor::test
