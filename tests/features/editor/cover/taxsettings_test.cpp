// A tax rate or tax rounding typed on the cover page settles every line and the header at the
// new setting, in every tax mode, as one undo step; in tax mode 2 with a tax line the user is
// asked first, and Cancel leaves the setting as it was.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"

#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"
#include "support/wholeestimates.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;
using ui::MsgResult;

const QString kTaxLinesQuestion = QStringLiteral(
    "この見積書は消費税行を含んでいます。新しい消費税の設定で見積書を再計算しますか？");

/// At 10 % rounded half up, unit prices to one decimal: item 5001 three times at 1,234.4
/// (tax-included 1,357.84 before rounding) and sub-item 1 twice, holding item 5002 twice at
/// 999.9; `taxLine`: a tax line over the two top-level lines follows. In tax mode 3 the lines
/// carry their tax-included prices, 1,358.1 and 1,099.9, whose unit prices (1,234.636…,
/// 999.909…) round apart half up and up.
formats::EstimateContent taxedEstimate(const char* taxMode, bool taxLine)
{
    const bool included = QLatin1String(taxMode) == QLatin1String("3");
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 6, 0});
    content.header.set(fld::fZSyori, QString::fromLatin1(taxMode));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    content.header.set(fld::fNyukin, 0.0);
    formats::Row item = testLine(0, 1, 5001, "3", included ? "0" : "1234.4");
    formats::Row member = testLine(1, 1, 5002, "2", included ? "0" : "999.9");
    if (included) {
        item.set(fld::fSouTan, 1358.1);
        member.set(fld::fSouTan, 1099.9);
    }
    content.lines = {item, testLine(0, 2, 1, "2", "0"), member};
    if (taxLine) {
        formats::Row tax = testLine(0, 3, 91002, "1", "0", 4);
        tax.set(fld::fGSu, QStringLiteral("2"));
        content.lines.push_back(tax);
    }
    content.workItems = {testWorkItem(0), testWorkItem(1)};
    return content;
}

/// A tax mode, with or without a tax line, and how the question it asks is answered.
struct TaxModeCase {
    const char* name;
    const char* taxMode;
    bool taxLine;
    std::optional<MsgResult> answer; ///< none: no question
};

const TaxModeCase kTaxModeCases[] = {
    {"tax mode 1", "1", false, std::nullopt},
    {"tax mode 2", "2", false, std::nullopt},
    {"tax mode 2 with a tax line, OK", "2", true, MsgResult::Ok},
    {"tax mode 2 with a tax line, Cancel", "2", true, MsgResult::Cancel},
    {"tax mode 3", "3", false, std::nullopt},
};

/// A tax setting's box on the cover page, its field, its value and the value typed.
struct TaxSetting {
    const char* box;
    const char* field;
    const char* was;
    const char* typed;
};

const TaxSetting kTaxRate{"EditSyoZei", fld::fZRitsu, "10", "8"};
const TaxSetting kTaxRounding{"EditSyoHasu", fld::fZHasu, "1", "3"};

class TaxSettingsTest : public MainWindowTest {
protected:
    EstimateEditor& open(const char* taxMode, bool taxLine)
    {
        main = showMain();
        EstimateEditor& window = openSettled(
            *main, writeEstimate(QStringLiteral("taxed.qi6"), taxedEstimate(taxMode, taxLine)));
        QApplication::setActiveWindow(main.get());
        showPage(window, "Tbs1");
        return window;
    }

    static QLineEdit& box(EstimateEditor& window, const char* name)
    {
        auto* found = window.coverPage().findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    /// Types `text` into box `name` as the user does: the box takes the focus, its text is
    /// replaced key by key; `leave`: Tab then leaves it.
    static void typeInto(
        EstimateEditor& window, const char* name, const QString& text, bool leave = true)
    {
        QLineEdit& typed = box(window, name);
        typed.setFocus(Qt::MouseFocusReason);
        typed.selectAll();
        QTest::keyClicks(&typed, text);
        if (leave)
            QTest::keyClick(&typed, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    void expectWhole(EstimateEditor& window)
    {
        const model::UnwholeList unwhole = rova::test::unwholeOf(window.document());
        EXPECT_TRUE(unwhole.empty()) << unwhole.front().text().toStdString();
    }

    /// `setting` typed in each tax mode: the estimate comes out whole at the new setting, one
    /// undo step gives back the estimate before it exactly and a 再計算 changes nothing; or,
    /// after Cancel, the estimate, the setting and its box are as they were.
    void typeInEveryTaxMode(const TaxSetting& setting)
    {
        for (const TaxModeCase& c : kTaxModeCases) {
            SCOPED_TRACE(c.name);
            rova::test::UiScript ui;
            EstimateEditor& window = open(c.taxMode, c.taxLine);
            const EstimateFields before = estimateFields(*dbm, window.key());
            if (c.answer)
                ui.answer(*c.answer);
            typeInto(window, setting.box, QString::fromLatin1(setting.typed));
            if (c.answer)
                EXPECT_EQ(ui.onlyMessage(), kTaxLinesQuestion);
            else
                EXPECT_TRUE(ui.messages().empty());
            window.document().header().checkBrowseMode(); // as leaving the page or saving does
            expectWhole(window);
            const bool cancelled = c.answer == MsgResult::Cancel;
            const char* now = cancelled ? setting.was : setting.typed;
            EXPECT_EQ(headerValue(window.key(), setting.field), QLatin1String(now));
            EXPECT_EQ(box(window, setting.box).text(), QLatin1String(now));
            if (cancelled) {
                EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
                EXPECT_FALSE(window.document().undoAvailable());
                expectRecalculationChangesNothing(window, ui);
            } else {
                expectUndoAndRecalculationExact(
                    window, *dbm, before, ui, QString::fromLatin1(setting.box));
            }
            main.reset();
        }
    }

    void expectRecalculationChangesNothing(EstimateEditor& window, rova::test::UiScript& ui)
    {
        const EstimateFields before = estimateFields(*dbm, window.key());
        ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return int(QDialog::Accepted); });
        ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "K11"));
        EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "") << "再計算";
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(TaxSettingsTest, ATypedTaxRateSettlesEveryLineInEveryTaxMode)
{
    typeInEveryTaxMode(kTaxRate);
}

TEST_F(TaxSettingsTest, ATypedTaxRoundingSettlesEveryLineInEveryTaxMode)
{
    typeInEveryTaxMode(kTaxRounding);
}

// 元に戻す gives back the setting with the lines: the words beside it follow, and the lines
// typed afterwards are settled at it. A setting left by showing another page is settled too.
TEST_F(TaxSettingsTest, UndoGivesBackTheSettingTheLinesAreSettledAt)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open("1", false);
    typeInto(window, kTaxRounding.box, QStringLiteral("3"));
    EXPECT_EQ(box(window, "EditHaName").text(), QStringLiteral("切り上げ"));
    ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
    EXPECT_EQ(headerValue(window.key(), fld::fZHasu), QStringLiteral("1"));
    EXPECT_EQ(box(window, kTaxRounding.box).text(), QStringLiteral("1"));
    EXPECT_EQ(box(window, "EditHaName").text(), QStringLiteral("四捨五入"));

    typeInto(window, kTaxRate.box, QStringLiteral("8"), false);
    showPage(window, "Tbs2");
    QCoreApplication::processEvents();
    EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QStringLiteral("8"));
    expectWhole(window);
    ASSERT_TRUE(window.document().undoAvailable()) << "on the page shown";
    ASSERT_TRUE(chooseMenuItem(window, "Edit1", "Undo1"));
    EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QStringLiteral("10"));
    ASSERT_TRUE(enterLine(window, 1, fld::fMTan, QStringLiteral("2000")));
    expectWhole(window);
    EXPECT_EQ(window.document().lines().field(fld::fSouTan).asFloat(), 2200) << "at 10 %";
    window.document().setModified(false);
}

// Tax-included amounts beyond the money range at the new rate: the recalculation is refused
// and the rate goes back, so the lines and the rate still agree.
TEST_F(TaxSettingsTest, ARateTheAmountsCannotTakeGoesBack)
{
    formats::EstimateContent content = taxedEstimate("1", false);
    content.lines = {testLine(0, 1, 5001, "100000", "8000000000")};
    content.workItems = {testWorkItem(0)};
    main = showMain();
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("large.qi6"), content));
    QApplication::setActiveWindow(main.get());
    showPage(window, "Tbs1");
    const EstimateFields before = estimateFields(*dbm, window.key());
    rova::test::UiScript ui;
    ui.answer(MsgResult::Ok);
    typeInto(window, kTaxRate.box, QStringLiteral("16"));
    EXPECT_TRUE(ui.onlyMessage().contains(QStringLiteral("大きすぎます")))
        << ui.onlyMessage().toStdString();
    window.document().header().checkBrowseMode();
    EXPECT_EQ(headerValue(window.key(), fld::fZRitsu), QStringLiteral("10"));
    EXPECT_EQ(box(window, kTaxRate.box).text(), QStringLiteral("10"));
    EXPECT_EQ(fieldDifferences(before, estimateFields(*dbm, window.key())), "");
}

} // namespace
} // namespace rova::editor::test
