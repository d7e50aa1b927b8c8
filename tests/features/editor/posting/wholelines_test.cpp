// Lines stay whole on the paths that used to leave them otherwise, taken in the window as the
// user takes them: a compound price with its tax-included amount (a typed code, 複合単価一括修正,
// 歩掛切換) and a price-text line offered a number (a typed 税込単価, the calculators).

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../freshengine.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "platform/db/table.h"
#include "platform/ui/stringgrid.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QDialog>
#include <QPushButton>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// Tax included in the prices (tax mode 3) at 10 %, with `lines`.
formats::EstimateContent includedEstimate(std::vector<formats::Row> lines)
{
    // Starts from the sample estimate and overrides its header tax fields: tax mode 3 puts the tax
    // inside the prices, at a rate of 10.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, QStringLiteral("1"));
    // The work items become the single one that testWorkItem(0) gives, and the lines are replaced
    // wholly, so the estimate holds only what the test passes in.
    content.workItems = {testWorkItem(0)};
    content.lines = std::move(lines);
    return content;
}

class WholeLinesTest : public MainWindowTest {
protected:
    EstimateEditor& open(const formats::EstimateContent& content)
    {
        // The main window is kept in the fixture member so that it stays alive after this call
        // returns, while the test goes on using the editor reference.
        main = showMain();
        EstimateEditor& window
            = openSettled(*main, writeEstimate(QStringLiteral("whole.qi6"), content));
        showPage(window, "Tbs2");
        return window;
    }

    /// Line `gyoNo` of the top level becomes current, the grid in the column of `field`.
    static void goTo(EstimateEditor& window, int gyoNo, const char* field)
    {
        // findKey moves the lines cursor to the row keyed by estimate, level 0 and gyoNo. A fatal
        // assertion in a helper returns only from goTo, so the calling test carries on after a
        // failure here.
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, gyoNo}));
        selectDetailColumn(window, field);
    }

    model::LineRow stored(const EstimateEditor& window, int gyoNo)
    {
        // Reads the row through a fresh engine over the database, so it shows what was posted
        // rather than any unposted edit. The result is dereferenced unchecked, so the line must
        // exist.
        return *FreshEngine(*dbm, window.key()).tables.line(window.key(), 0, gyoNo);
    }

    /// The line's price pair and amounts: "fMTan/fSouTan fKin/fSouKin".
    QString figures(const EstimateEditor& window, int gyoNo)
    {
        // For example, a line stored at net 200 with 220 included and quantity 1 reads "200/220
        // 200/220".
        const model::LineRow line = stored(window, gyoNo);
        return QStringLiteral("%1/%2 %3/%4")
            .arg(line.mTan)
            .arg(line.souTan)
            .arg(line.amounts[0])
            .arg(line.souKin);
    }

    double headerTaxIncluded(const EstimateEditor& window) const
    {
        return headerValue(window.key(), fld::fSouKin).toDouble();
    }

    std::unique_ptr<shell::MainWindow> main;
};

// Item 5060 takes the compound price A+T*100 of its kind: the master price and 100 times the
// labour factor of the line's slot.
TEST_F(WholeLinesTest, CompoundPricesCarryTheirTaxIncludedAmount)
{
    const MirrorsRestored mirrors;
    shell::theSettingsMirrors.LabourFactorSlot = 0;
    // With slot 0 the factor comes from fKake1, so A+T*100 gives 100 + 1.0 × 100 = 200 net, and
    // the 10 % included tax makes the price 220.
    addCompoundItem(QStringLiteral("A+T*100"), {{fld::fTanka, 100.0}, {fld::fKake1, 1.0}});
    rova::test::UiScript ui;
    formats::Row priced = testLine(0, 1, 5001, "1", "100");
    // The starting line carries a matching pair: 100 net and 110 with the 10 % tax.
    priced.set(fld::fSouTan, 110.0);
    EstimateEditor& window = open(includedEstimate({priced}));
    db::Table& lines = window.document().lines();
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnFuk"));

    goTo(window, 1, fld::fHinCD);
    lines.edit();
    window.editState().codeEntryMode = 1;
    lines.field(fld::fHinCD).setText(QStringLiteral("5060"));
    // Checked while the row is still in edit: typing the code has already filled the tax-included
    // amount, 200 plus 10 % for quantity 1.
    EXPECT_EQ(lines.field(fld::fSouKin).asFloat(), 220) << "as the line shows before it is left";
    lines.post();
    // Once posted, the stored prices and amounts agree for quantity 1, and the header's
    // tax-included total is this single line's 220.
    EXPECT_EQ(figures(window, 1), QStringLiteral("200/220 200/220"));
    EXPECT_EQ(headerTaxIncluded(window), 220);

    ASSERT_TRUE(enterLine(window, 1, fld::fMSu, QStringLiteral("2")));
    // Quantity 2 first doubles the amounts to 400/440. A master price of 300 entered after
    // SpFuEdit then gives 300 + 1.0 × 100 = 400 net, 440 included, and 800/880 for two.
    main->command(QStringLiteral("SpFuEdit"))->trigger();
    ASSERT_TRUE(enterLine(window, 1, fld::fMasTan, QStringLiteral("300")));
    EXPECT_EQ(figures(window, 1), QStringLiteral("400/440 800/880")) << "複合単価一括修正";
    EXPECT_EQ(headerTaxIncluded(window), 880);

    // Puts master factor 2 in the second slot; the 歩掛切換 choice below uses it, so the price becomes
    // 300 + 2 × 100 = 500, 550 included, and 1000/1100 for quantity 2.
    ASSERT_TRUE(enterLine(window, 1, fld::fMKake2, QStringLiteral("2")));
    goTo(window, 1, fld::fKake);
    // The handler is registered before the menu item opens FrSelKake; it picks a cell of the
    // dialog's grid and confirms with OK.
    ui.dialogs().on("FrSelKake", [](QDialog& dialog) {
        dialog.findChild<ui::StringGrid*>(QStringLiteral("StrSelGrd1"))->setCurrentCell(2, 1);
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnKake"));
    // Posted so that the figures read back through the database include the switch.
    lines.post();
    EXPECT_EQ(figures(window, 1), QStringLiteral("500/550 1000/1100")) << "歩掛切換";
    EXPECT_EQ(headerTaxIncluded(window), 1100);
    // Clears the modified flag that the edits set before the test ends.
    window.document().setModified(false);
}

TEST_F(WholeLinesTest, APriceTextLineTakesNoNumber)
{
    rova::test::UiScript ui;
    formats::Row first = testLine(0, 1, 5001, "1", "1000");
    first.set(fld::fSouTan, 1100.0);
    formats::Row second = testLine(0, 2, 5002, "1", "500");
    second.set(fld::fSouTan, 550.0);
    EstimateEditor& window = open(includedEstimate({first, second}));
    db::Table& lines = window.document().lines();
    goTo(window, 2, fld::fMTan);
    ASSERT_TRUE(chooseMenuItem(window, "MnMitumori", "MnTMoji"));
    lines.field(fld::fMTan).setText(QStringLiteral("別途"));
    lines.post();

    goTo(window, 2, fld::fMTan);
    // On the price-text line, each calculator that would put a number into the price is disabled.
    for (const char* calculator : {"MnZai1", "MnZai2", "MnRoum", "MnKei", "MnHaniP", "MnSelFuku",
             "MnKinP", "MnTanP", "MnGenP", "MnTeiP", "MnKakeP"})
        EXPECT_FALSE(shownItem(window, calculator).enabled) << calculator;
    EXPECT_TRUE(shownItem(window, "MnTMoji").enabled) << "it is made a priced line again there";

    ASSERT_TRUE(enterLine(window, 2, fld::fSouTan, QStringLiteral("1100")));
    const model::LineRow line = stored(window, 2);
    EXPECT_EQ(line.tanStr, QStringLiteral("1100")) << "taken as the price cell takes text";
    EXPECT_EQ(figures(window, 2), QStringLiteral("0/0 0/0"));
    EXPECT_EQ(headerTaxIncluded(window), 1100);
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
