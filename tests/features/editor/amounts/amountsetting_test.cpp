// 金額設定 through the main window's button: the ratio, the exclusions, the price bands, the
// adjustment line and the sub-items, the refusals that leave the estimate and its undo alone,
// and kinset.dat kept between uses.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "model/schema/tablenames.h"
#include "support/limiteddisk.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace rova::editor::test {
namespace {

/// A material line (item kind `hinsyu`) of quantity 1.
formats::Row material(int kouNo, int gyoNo, int code, const char* price, int hinsyu = 100)
{
    // The fourth argument of testLine is the quantity, so with 1 the price is also the line's
    // amount.
    formats::Row line = testLine(kouNo, gyoNo, code, "1", price);
    line.set(fld::fHinsyu, qint64(hinsyu));
    return line;
}

/// The example estimate: 80,000 and 20,000 of material and 50,000 of expenses.
formats::EstimateContent exampleEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    // The kinds decide what 金額設定 may change: 100 and 200 count as material, and the tests expect
    // the 9900 expense line to stay; 150,000 in all.
    content.lines = {material(0, 1, 1001, "80000"), material(0, 2, 1002, "50000", 9900),
        material(0, 3, 1003, "20000", 200)};
    content.workItems = {testWorkItem(0)};
    return content;
}

class AmountSettingTest : public MainWindowTest {
protected:
    ~AmountSettingTest() override
    {
        leaveUnchanged(main.get());
    }


    EstimateEditor& open(const formats::EstimateContent& content)
    {
        // Shows the main window, opens the content written to kin.qi6 and waits for it to settle,
        // then returns the editor so a test can read its lines and total.
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("kin.qi6"), content));
        window.findChild<QAction*>(QStringLiteral("K3"))->trigger();
        return window;
    }

    /// 金額設定 from the main window's button; `fill` sets the dialog's boxes before `button`
    /// is clicked.
    void setAmount(rova::test::UiScript& ui, const std::function<void(QDialog&)>& fill,
        const char* button = "Button1")
    {
        // The handler is registered before the command runs, so it is in place when FrmKin opens;
        // its return value is taken as the dialog's result.
        ui.dialogs().on(QStringLiteral("FrmKin"), [=](QDialog& dialog) {
            fill(dialog);
            rova::test::screenshotIfAsked(dialog, QStringLiteral("amount-setting"));
            // Clicking runs the dialog's own checks; when they refuse, the dialog stays unaccepted
            // and result() reports that.
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        });
        QAction* command = main->command(QStringLiteral("SpKinSet"));
        // A disabled SpKinSet would make trigger() do nothing and the handler would never run, so
        // this is asserted first.
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    static void type(QDialog& dialog, const char* box, const QString& text)
    {
        dialog.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text);
    }

    /// Shows the dialog and types `keys` into its target box by the keyboard; the box.
    static QLineEdit& typeTarget(QDialog& dialog, const QString& keys)
    {
        // The box is shown and focused so that key clicks pass through it as real typing does,
        // with its length limit applied; type() sets the text directly instead.
        dialog.show();
        auto* target = dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        target->setFocus();
        QTest::keyClicks(target, keys);
        return *target;
    }

    double lineValue(EstimateEditor& window, int kouNo, int gyoNo, const char* field)
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        // The key is the document's key plus the work item and line; a missing line is reported as
        // kouNo:gyoNo.
        EXPECT_TRUE(lines.findKey({window.key(), kouNo, gyoNo})) << kouNo << ":" << gyoNo;
        // The field is read as text and converted, so an empty field gives 0.
        return lines.field(QString::fromLatin1(field)).asString().toDouble();
    }

    double total(EstimateEditor& window) { return headerValue(window.key(), fld::fKin).toDouble(); }

    QString settingsFile() const
    {
        // kinset.dat lives in the directory the work alias points to, beside the work tables.
        return QDir(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
            .filePath(QStringLiteral("kinset.dat"));
    }

    QByteArray settingsFileContent() const
    {
        QFile file(settingsFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(AmountSettingTest, TheMaterialIsRescaledToTheTargetAndExcludedLinesStay)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    // 80,000 + 50,000 + 20,000 before any change.
    ASSERT_EQ(total(window), 150000);
    QString shown;
    setAmount(ui, [&](QDialog& d) {
        shown = d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
        type(d, "Edit2", QStringLiteral("180000"));
        type(d, "EdHsyCD1", QStringLiteral("200"));
    });
    // Edit1 shows the current total with thousands separators.
    EXPECT_EQ(shown, QStringLiteral("150,000"));
    EXPECT_EQ(lineValue(window, 0, 1, fld::fMTan), 110000); // R = 1.375
    EXPECT_EQ(lineValue(window, 0, 1, fld::fKin), 110000);
    EXPECT_EQ(lineValue(window, 0, 2, fld::fMTan), 50000);
    EXPECT_EQ(lineValue(window, 0, 3, fld::fMTan), 20000);
    EXPECT_EQ(total(window), 180000);
    EXPECT_TRUE(window.document().undoAvailable());

    // The exclusions were kept and come back in the next dialog.
    EXPECT_EQ(settingsFileContent(), QByteArray("0,0,0,0,0,0\r\n200,,,,,,,,,\r\n"));
    // The first line of kinset.dat holds the six bands' indexes (all 0 here); the second holds ten
    // fields, the first being the 200 from EdHsyCD1. This second run cancels with Button2 and only
    // reads EdHsyCD1 back.
    QString kept;
    setAmount(
        ui, [&](QDialog& d) { kept = d.findChild<QLineEdit*>(QStringLiteral("EdHsyCD1"))->text(); },
        "Button2");
    EXPECT_EQ(kept, QStringLiteral("200"));
}

TEST_F(AmountSettingTest, RefusalsLeaveTheEstimateAndTakeNoUndoSnapshot)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    // Each case fills Edit2 with 160000 first and then puts its own text in one box, so only that
    // box causes the refusal; the last case overrides Edit2 itself.
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    } const cases[] = {
        {"Edit2", "", "\r\n設定金額を入力してください"},
        {"EdHsyCD2", "99", "\r\n品種コードは100から9999の値で入力してください"},
        {"EdHinCD3", "1000", "\r\n品名コードは1001から90999の値で入力してください"},
        {"Edit2", "40000", "\r\n設定金額が変更しない金額より小さいため、単価を計算できません"},
    };
    // The fourth target, 40,000, is below the 50,000 expense line that stays, so no unit price can
    // reach it.
    for (const Case& c : cases) {
        // Each refusal shows one message box, answered with OK, before the dialog is cancelled
        // with Button2.
        ui.answer(ui::MsgResult::Ok);
        setAmount(
            ui,
            [&](QDialog& d) {
                type(d, "Edit2", QStringLiteral("160000"));
                type(d, c.box, QString::fromUtf8(c.text));
                d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                // Button1 is clicked inside fill; a refusal leaves the dialog unaccepted, so the
                // later Button2 still closes it.
                EXPECT_NE(d.result(), QDialog::Accepted) << c.box;
            },
            "Button2");
        EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.message)) << c.box;
    }
    // After all four refusals, the total is still 150,000 and no undo snapshot was taken.
    EXPECT_EQ(total(window), 150000);
    EXPECT_FALSE(window.document().undoAvailable());
}

// A target typed past the money range (922,337,203,685,477) is refused by OK and by 試算 alike:
// the dialog stays with what was typed, the estimate and its undo as they were.
TEST_F(AmountSettingTest, ATargetBeyondTheMoneyRangeIsRefusedAndStaysTyped)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    // Both OK and 試算 (BtCalc) are tried, and each must give one error message and leave the typed
    // text in place.
    for (const char* button : {"Button1", "BtCalc"}) {
        ui.answer(ui::MsgResult::Ok);
        // The count before this pass lets the check see only this pass's message.
        const std::size_t before = ui.messages().size();
        QString kept;
        setAmount(
            ui,
            [&](QDialog& d) {
                // 999,999,999,999,999 has fifteen digits, so the box keeps all of it even though
                // it lies beyond the money range.
                QLineEdit& target = typeTarget(d, QStringLiteral("999999999999999"));
                // Button1 is reached by pressing Return in the box.
                if (QByteArray(button) == "Button1")
                    QTest::keyClick(&target, Qt::Key_Return);
                else
                    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtCalc")),
                        Qt::LeftButton);
                EXPECT_NE(d.result(), QDialog::Accepted) << button;
                kept = target.text();
            },
            "Button2");
        ASSERT_EQ(ui.messages().size(), before + 1) << button;
        EXPECT_EQ(ui.messages().back().kind, ui::MsgKind::Error) << button;
        EXPECT_EQ(kept, QStringLiteral("999999999999999")) << button;
    }
    EXPECT_EQ(total(window), 150000);
    EXPECT_FALSE(window.document().undoAvailable());
}

TEST_F(AmountSettingTest, NoMaterialToChangeIsSaidAndChangesNothing)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = exampleEstimate();
    // Only the 9900 line is left, and it is one the dialog leaves alone, so no unit price can be
    // rescaled toward 60,000.
    content.lines = {material(0, 1, 1002, "50000", 9900)};
    EstimateEditor& window = open(content);
    ui.answer(ui::MsgResult::Ok);
    setAmount(
        ui,
        [&](QDialog& d) {
            type(d, "Edit2", QStringLiteral("60000"));
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        },
        "Button2");
    EXPECT_EQ(
        ui.onlyMessage(), QStringLiteral("\r\n単価を変更する明細がないため、金額は変わりません"));
    EXPECT_EQ(total(window), 50000);
    EXPECT_FALSE(window.document().undoAvailable());
}

TEST_F(AmountSettingTest, BandsRoundTheNewPricesAndTheAdjustmentLineTakesTheRest)
{
    rova::test::UiScript ui;
    setSetting(fld::fHaHin, QStringLiteral("100"));
    setSetting(fld::fHaHinCD, QStringLiteral("1009"));
    formats::EstimateContent content = exampleEstimate();
    content.lines = {
        material(0, 1, 1001, "1234"), material(0, 2, 1002, "766", 9900), material(0, 3, 1009, "0")};
    EstimateEditor& window = open(content);
    setAmount(ui, [&](QDialog& d) {
        // ComboT3 is the band kBands gives a four-digit price, and index 2 is its "10" entry.
        d.findChild<QComboBox*>(QStringLiteral("ComboT3"))->setCurrentIndex(2); // "10"
        type(d, "Edit2", QStringLiteral("2370"));
    });
    // (2,370 − 766) / 1,234 ≈ 1.2998 gives 1,604, which rounds at the tens to 1,600.
    EXPECT_EQ(lineValue(window, 0, 1, fld::fMTan), 1600); // 1234 x 1.2998 at the tens
    // The adjustment line takes 1,604 − 1,600 = 4, so the total meets 2,370 exactly.
    EXPECT_EQ(lineValue(window, 0, 3, fld::fMTan), 4);
    EXPECT_EQ(lineValue(window, 0, 3, fld::fZai), 4);
    EXPECT_EQ(total(window), 2370);
}

/// One band of the unit-price rounding: its box, what it offers, a price in it and that price
/// rescaled by 1.5 at the band's highest code.
struct BandCase {
    // The objectName of the band's combo box.
    const char* box;
    // The box's item texts in order.
    QStringList entries;
    // Index of the box's last entry.
    int highest;
    const char* price;
    // The fMTan expected after the rescale.
    double rescaled;
};

// Each price is multiplied by 1.5 and rounded at the highest entry: 55 → 82.5 → 80, 5,555 →
// 8,332.5 → 8,000, 1,234,567 → 1,851,850.5 → 2,000,000; ComboT2's last entry has no text yet turns
// 832.5 into 1,000.
const BandCase kBands[] = {
    {"ComboT1", {"初期設定", "整数", "10"}, 2, "55", 80}, // 82.5 at the tens
    {"ComboT2", {"初期設定", "整数", "10", "100", ""}, 4, "555", 1000}, // 832.5 at the thousands
    {"ComboT3", {"初期設定", "整数", "10", "100", "1,000"}, 4, "5555", 8000},
    {"ComboT4", {"初期設定", "整数", "10", "100", "1,000", "10,000"}, 5, "55555", 80000},
    {"ComboT5", {"初期設定", "整数", "10", "100", "1,000", "10,000", "100,000"}, 6, "555555",
        800000},
    {"ComboT6", {"初期設定", "整数", "10", "100", "1,000", "10,000", "100,000", "1,000,000"}, 7,
        "1234567", 2000000},
};

/// A material line in each band, 1,851,842 in all: a target of 2,777,763 is a ratio of 1.5.
formats::EstimateContent estimateOfEveryBand()
{
    formats::EstimateContent content = exampleEstimate();
    content.lines.clear();
    for (const BandCase& band : kBands)
        content.lines.push_back(
            material(0, int(content.lines.size()) + 1, 1001 + int(content.lines.size()), band.price));
    return content;
}

QComboBox& bandBox(QDialog& dialog, const BandCase& band)
{
    return *dialog.findChild<QComboBox*>(QString::fromLatin1(band.box));
}

/// Each line of estimateOfEveryBand rescaled by 1.5 at its band's highest code.
void expectRescaledAtTheHighestCodes(const std::function<double(int gyoNo)>& price)
{
    // Line n + 1 holds the price of band n.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(price(n + 1), kBands[n].rescaled) << kBands[n].box;
}

QStringList entriesOf(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// Without kinset.dat the bands take 初期設定's codes, and 初期設定に戻す takes them again; each
// band offers its codes up to its highest, and a new price is rounded at its band's position.
TEST_F(AmountSettingTest, EveryBandOffersItsCodesAndTakesTheSettingsCode)
{
    rova::test::UiScript ui;
    // The codes are set as the settings fTHasu1 to fTHasu6, and each is taken as the index of the
    // band's box; band 2 gets 3, its "100".
    const int settingsCodes[] = {2, 3, 4, 5, 6, 7}; // 初期設定 offers "100" at most in band 2
    for (int n = 0; n < 6; ++n)
        setSetting(fld::numbered(fld::fTHasu, n + 1).toLatin1().constData(),
            QString::number(settingsCodes[n]));
    EstimateEditor& window = open(estimateOfEveryBand());
    setAmount(ui, [&](QDialog& d) {
        for (int n = 0; n < 6; ++n) {
            const BandCase& band = kBands[n];
            EXPECT_EQ(entriesOf(bandBox(d, band)), band.entries) << band.box;
            EXPECT_EQ(bandBox(d, band).currentIndex(), settingsCodes[n]) << band.box;
            // Moving every band to index 1 first makes the return of 初期設定に戻す (Button3) visible as
            // a change.
            bandBox(d, band).setCurrentIndex(1);
        }
        d.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(bandBox(d, kBands[n]).currentIndex(), settingsCodes[n]) << "初期設定に戻す";
        for (const BandCase& band : kBands)
            bandBox(d, band).setCurrentIndex(band.highest);
        type(d, "Edit2", QStringLiteral("2777763"));
    });
    expectRescaledAtTheHighestCodes(
        [&](int gyoNo) { return lineValue(window, 0, gyoNo, fld::fMTan); });
    // The first line of kinset.dat records the indexes in use; band 2 is now at 4, not its
    // settings code 3.
    EXPECT_TRUE(settingsFileContent().startsWith("2,4,4,5,6,7\r\n"));
}

// kinset.dat of the form "2,4,4,5,6,7" sets every band, the second on its entry without text,
// and is written back the same.
TEST_F(AmountSettingTest, KinsetDatSetsTheBandsAndIsWrittenBackTheSame)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(estimateOfEveryBand());
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written after the estimate opens but before the command, so the dialog finds these codes
        // when it opens.
        file.write("2,4,4,5,6,7\r\n");
    }
    setAmount(ui, [&](QDialog& d) {
        for (const BandCase& band : kBands) {
            EXPECT_EQ(bandBox(d, band).currentIndex(), band.highest) << band.box;
            // Band 2's last entry has empty text, so its current text must be empty too.
            EXPECT_EQ(bandBox(d, band).currentText(), band.entries.last()) << band.box;
        }
        type(d, "Edit2", QStringLiteral("2777763"));
    });
    expectRescaledAtTheHighestCodes(
        [&](int gyoNo) { return lineValue(window, 0, gyoNo, fld::fMTan); });
    // The band line is written back as it was read, and the exclusion line holds ten empty fields
    // because no exclusion box was filled.
    EXPECT_EQ(settingsFileContent(), QByteArray("2,4,4,5,6,7\r\n,,,,,,,,,\r\n"));
}

// The target box takes a figure as long as the money range's: fifteen digits, typed.
TEST_F(AmountSettingTest, TheTargetTakesFifteenDigits)
{
    rova::test::UiScript ui;
    open(exampleEstimate());
    QString typed;
    setAmount(
        ui,
        [&](QDialog& d) {
            // Sixteen digits are typed; the box keeps the first fifteen, so the final 1 is
            // dropped.
            typed = typeTarget(d, QStringLiteral("7901683400165141")).text();
            rova::test::screenshotIfAsked(d, QStringLiteral("amount-setting-fifteen-digits"));
        },
        "Button2");
    EXPECT_EQ(typed, QStringLiteral("790168340016514"));
}

TEST_F(AmountSettingTest, TheCostMeasureRescalesTheUnitCosts)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = exampleEstimate();
    content.lines = {material(0, 1, 1001, "80000"), material(0, 2, 1002, "50000", 9900)};
    content.lines[0].set(fld::fMGen, QStringLiteral("50000"));
    content.lines[1].set(fld::fMGen, QStringLiteral("10000"));
    EstimateEditor& window = open(content);
    QString shownCost;
    setAmount(ui, [&](QDialog& d) {
        // Index 1 of Combo1 switches to the cost measure, and Edit1 then shows the fMGen sum
        // 50,000 + 10,000.
        d.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
        shownCost = d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
        type(d, "Edit2", QStringLiteral("110000"));
    });
    EXPECT_EQ(shownCost, QStringLiteral("60,000"));
    EXPECT_EQ(lineValue(window, 0, 1, fld::fMGen), 100000); // R = 2
    EXPECT_EQ(lineValue(window, 0, 1, fld::fGen), 100000);
    EXPECT_EQ(lineValue(window, 0, 1, fld::fMTan), 80000);
    EXPECT_EQ(headerValue(window.key(), fld::fGenka).toDouble(), 110000);
    EXPECT_EQ(total(window), 130000);
}

TEST_F(AmountSettingTest, SubItemsAreRescaledAndTheirReferenceLinesFollow)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = exampleEstimate();
    content.lines = {testLine(0, 1, 12, "2", "0"), material(0, 2, 1002, "3000", 9900),
        material(12, 1, 1001, "1000")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    EstimateEditor& window = open(content);
    ASSERT_EQ(total(window), 5000);
    // The 3,000 line stays, so the reference line must go from 2,000 to 4,000, which doubles the
    // sub-item's material to 2,000.
    setAmount(ui, [&](QDialog& d) { type(d, "Edit2", QStringLiteral("7000")); });
    EXPECT_EQ(lineValue(window, 12, 1, fld::fMTan), 2000); // R = 2
    EXPECT_EQ(lineValue(window, 0, 1, fld::fKin), 4000);
    EXPECT_EQ(total(window), 7000);
}

// Sub-item 3 is referred to from inside the rescaled work item 1 and from work item 2
// outside it: both lines, and the totals above them, take its new prices.
TEST_F(AmountSettingTest, EveryLineReferringToARescaledSubItemFollows)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = exampleEstimate();
    content.lines = {testLine(0, 1, 1, "1", "0"), testLine(0, 2, 2, "1", "0"),
        testLine(1, 1, 3, "2", "0"), testLine(2, 1, 3, "1", "0"), material(3, 1, 1001, "1000")};
    content.workItems = {testWorkItem(0), testWorkItem(1), testWorkItem(2), testWorkItem(3)};
    content.workItems[3].set(fld::fOKouNo, qint64(1));
    EstimateEditor& window = open(content);
    ASSERT_EQ(total(window), 3000);
    // With work item 1 shown, the target applies to it: its 2,000 becomes 4,000 and sub-item 3
    // doubles, so work item 2 follows to 2,000 and the total is 6,000 rather than 4,000.
    window.ShowWorkItem(1);
    setAmount(ui, [&](QDialog& d) { type(d, "Edit2", QStringLiteral("4000")); });
    EXPECT_EQ(lineValue(window, 3, 1, fld::fMTan), 2000); // R = 2
    EXPECT_EQ(lineValue(window, 1, 1, fld::fKin), 4000);
    EXPECT_EQ(lineValue(window, 2, 1, fld::fKin), 2000);
    EXPECT_EQ(lineValue(window, 0, 2, fld::fKin), 2000);
    EXPECT_EQ(total(window), 6000);
}

// The adjustment line of the work item takes what its rescaled sub-item leaves: it sees the
// reference line carrying the sub-item's new prices, and the sub-item's subtotal sums them.
TEST_F(AmountSettingTest, TheAdjustmentLineTakesTheRestAfterTheSubItemsFollowed)
{
    rova::test::UiScript ui;
    setSetting(fld::fHaHin, QStringLiteral("100"));
    setSetting(fld::fHaHinCD, QStringLiteral("1009"));
    formats::EstimateContent content = exampleEstimate();
    formats::Row subtotal = testLine(12, 3, 91001, "1", "0", 5);
    subtotal.set(fld::fGSu, QStringLiteral("2"));
    content.lines = {testLine(0, 1, 12, "1", "0"), material(0, 2, 1009, "0"),
        material(12, 1, 1001, "1000"), material(12, 2, 1003, "333"), subtotal};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    EstimateEditor& window = open(content);
    ASSERT_EQ(total(window), 1333);
    setAmount(ui, [&](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("ComboT3"))->setCurrentIndex(2); // "10"
        type(d, "Edit2", QStringLiteral("2005"));
    });
    const double first = lineValue(window, 12, 1, fld::fKin);
    const double second = lineValue(window, 12, 2, fld::fKin);
    // 2,005 / 1,333 ≈ 1.5041, so 1,504.1 rounds at the tens to 1,500 and 500.9 becomes 501,
    // leaving 2,005 − 2,001 = 4 for the adjustment line.
    EXPECT_EQ(first, 1500); // 1000 x 1.5041 at the tens
    EXPECT_EQ(second, 501); // 333 x 1.5041
    // Both the sub-item's subtotal line and the reference line in work item 0 carry the new 2,001.
    EXPECT_EQ(lineValue(window, 12, 3, fld::fKin), first + second);
    EXPECT_EQ(lineValue(window, 0, 1, fld::fKin), first + second);
    EXPECT_EQ(lineValue(window, 0, 2, fld::fKin), 4);
    EXPECT_EQ(total(window), 2005);
    EXPECT_FALSE(window.CheckTotalsConsistency());
}

// On a full disk kinset.dat cannot be written and the change is refused, by OK as by 試算: one
// box tells the refusal with its advice, and the estimate stays as it was.
TEST_F(AmountSettingTest, OnAFullDiskOneBoxTellsTheRefusal)
{
    rova::test::LimitedDisk::install();
    EstimateEditor& window = open(exampleEstimate());
    // A directory created at kinset.dat's path means the file cannot be opened for writing.
    ASSERT_TRUE(QDir().mkpath(settingsFile())) << "kinset.dat cannot be written";
    for (const char* button : {"Button1", "BtCalc"}) {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        {
            // The zero free-bytes limit ends with this block, so the checks below run without it.
            const rova::test::FreeBytesLimit full(0);
            setAmount(
                ui,
                [&](QDialog& d) {
                    type(d, "Edit2", QStringLiteral("180000"));
                    d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
                },
                "Button2");
        }
        ASSERT_EQ(ui.messages().size(), 1u) << button;
        EXPECT_TRUE(ui.messages().front().text.contains(QStringLiteral("ディスクの空きを増やしてから")))
            << ui.messages().front().text.toStdString();
        EXPECT_EQ(total(window), 150000) << button;
        EXPECT_FALSE(window.document().undoAvailable()) << button;
    }
}

class AmountTrialTest : public AmountSettingTest {
protected:
    /// Rows of the trial's key in every work table.
    int trialRows() const
    {
        int rows = 0;
        // The trial works on a copy under the key FrmMis_zzz, so these rows exist only while a
        // preview is up.
        for (const char* table : {model::schema::kHeaderTable, model::schema::kWorkItemsTable,
                 model::schema::kLinesTable, model::schema::kMemoTable,
                 model::schema::kGridLayoutTable})
            rows += rowCount(table, QStringLiteral("FrmMis_zzz"));
        return rows;
    }
};

TEST_F(AmountTrialTest, ConfirmingThePreviewChangesTheEstimateAsOkDoes)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    // The line clipboard flag is set so that its clearing on confirm can be checked at the end.
    window.document().setLineClipboardFilled();
    QStringList preview;
    int rowsDuringPreview = 0;
    ui.dialogs().on(QStringLiteral("FrSisan"), [&](QDialog& dialog) {
        // EdOldKin, EdNewKin and EdHasu hold the total before, the total after and their
        // difference.
        for (const char* name : {"EdOldKin", "EdNewKin", "EdHasu"})
            preview << dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        rowsDuringPreview = trialRows();
        rova::test::screenshotIfAsked(dialog, QStringLiteral("amount-preview"));
        // Button1 of the preview confirms, which applies the change as OK does.
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    setAmount(
        ui,
        [&](QDialog& d) {
            type(d, "Edit2", QStringLiteral("180000"));
            type(d, "EdHsyCD1", QStringLiteral("200"));
        },
        "BtCalc");
    EXPECT_EQ(preview, (QStringList{"150,000", "180,000", "30,000"}));
    EXPECT_GT(rowsDuringPreview, 0);
    EXPECT_EQ(trialRows(), 0);
    EXPECT_EQ(lineValue(window, 0, 1, fld::fMTan), 110000);
    EXPECT_EQ(total(window), 180000);
    EXPECT_TRUE(window.document().undoAvailable());
    // Confirming also clears the line clipboard flag.
    EXPECT_FALSE(window.document().lineClipboardFilled());
}

TEST_F(AmountTrialTest, ACancelledPreviewOrANothingChangingTargetLeavesNoRows)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    // Every preview in this test is rejected.
    ui.dialogs().reject(QStringLiteral("FrSisan"));
    setAmount(
        ui,
        [&](QDialog& d) {
            type(d, "Edit2", QStringLiteral("180000"));
            d.findChild<QPushButton*>(QStringLiteral("BtCalc"))->click();
            // The second trial gets a message box instead of a preview, so an OK answer is queued
            // for it.
            ui.answer(ui::MsgResult::Ok);
            type(d, "EdHsyCD1", QStringLiteral("200"));
            type(d, "Edit2", QStringLiteral("70000"));
            d.findChild<QPushButton*>(QStringLiteral("BtCalc"))->click();
        },
        "Button2");
    // FrSisan appears once because only the first trial reached a preview.
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"FrmKin", "FrSisan"}));
    EXPECT_EQ(
        ui.onlyMessage(), QStringLiteral("\r\n単価を変更する明細がないため、金額は変わりません"));
    EXPECT_EQ(trialRows(), 0);
    EXPECT_EQ(total(window), 150000);
    EXPECT_FALSE(window.document().undoAvailable());
}

TEST_F(AmountTrialTest, ANewEstimateTakesTheRescaledCopyAndTheSourceStays)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open(exampleEstimate());
    setAmount(
        ui, [&](QDialog& d) { type(d, "Edit2", QStringLiteral("280000")); }, "BtNew");
    ASSERT_EQ(main->editorWindows().size(), 2);
    EstimateEditor& adjusted = *main->editorWindows().last();
    EXPECT_EQ(adjusted.document().caption(), QStringLiteral("無題1"));
    EXPECT_TRUE(adjusted.document().isModified());
    // Kind 200 is not excluded here, so only the 50,000 expense line stays: (280,000 − 50,000) /
    // 100,000 = 2.3, and 80,000 becomes 184,000.
    EXPECT_EQ(lineValue(adjusted, 0, 1, fld::fMTan), 184000); // R = 2.3
    EXPECT_EQ(total(adjusted), 280000);
    EXPECT_EQ(total(window), 150000);
    EXPECT_EQ(trialRows(), 0);
}

TEST_F(AmountTrialTest, ChoosingASubItemInThePreviewShowsItsPricesBeforeAndAfter)
{
    rova::test::UiScript ui;
    formats::EstimateContent content = exampleEstimate();
    content.lines = {testLine(0, 1, 12, "2", "0"), material(0, 2, 1002, "3000", 9900),
        material(12, 1, 1001, "1000")};
    content.lines[0].set(fld::fMei, QStringLiteral("内装"));
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    EstimateEditor& window = open(content);
    QStringList shown;
    ui.dialogs().on(QStringLiteral("FrSisan"), [&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // The first child of the top node is sub-item 12, labelled with its code and the name 内装
        // of the line that refers to it.
        QTreeWidgetItem* node = tree->topLevelItem(0)->child(0);
        shown << node->text(0);
        tree->setCurrentItem(node);
        // Selecting the node fills the second set of boxes with its prices: 1,000 before, 2,000
        // after and 1,000 difference.
        for (const char* name : {"EdOldKin2", "EdNewKin2", "EdHasu2"})
            shown << dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        auto* lines = dialog.findChild<QTableWidget*>(QStringLiteral("MeiGrd1"));
        // Columns 5 and 6 of the first grid row hold that line's price before and after.
        shown << lines->item(0, 5)->text() << lines->item(0, 6)->text();
        // Returning Rejected closes the preview with no change, so the total stays 5,000 and the
        // trial rows are gone.
        return int(QDialog::Rejected);
    });
    setAmount(
        ui,
        [&](QDialog& d) {
            type(d, "Edit2", QStringLiteral("7000"));
            d.findChild<QPushButton*>(QStringLiteral("BtCalc"))->click();
        },
        "Button2");
    EXPECT_EQ(shown, (QStringList{"12  内装", "1,000", "2,000", "1,000", "1,000", "2,000"}));
    EXPECT_EQ(total(window), 5000);
    EXPECT_EQ(trialRows(), 0);
}

} // namespace
} // namespace rova::editor::test
