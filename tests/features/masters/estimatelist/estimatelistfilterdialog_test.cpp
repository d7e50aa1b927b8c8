/*
 * Drives EstimateListFilterDialog, built from a starting filter and small code lists. It checks
 * that the radio buttons, edits, labels and check boxes show that filter, that edits and grid
 * picks come back through filter() after OK, and that refused dates or codes keep the dialog open.
 * UiScript answers the message boxes and records their texts and the beeps. Edits are typed key by
 * key, so the dialog's own input handling takes part.
 */
#include "features/masters/estimatelist/estimatelistfilterdialog.h"
#include "support/daysran.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace rova::masters;

namespace {

// Builds three lists: customers 12 and 15, person 3 and own company 1. Each entry holds a code,
// its grid cells and the text its name label shows.
FilterMasters masters()
{
    return {{{12, {"12", "山田建設", "御中"}, "山田建設"}, {15, {"15", "", "田中工務店"}, ""}},
        {{3, {"3", "鈴木"}, "鈴木"}}, {{1, {"1", "本社", "東京"}, "本社"}}};
}

class FilterDialogTest : public testing::Test {
protected:
    template <class W> W& child(const char* name)
    {
        // Looks a child up by object name and reports any missing name.
        W* found = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    void type(const char* edit, const char* text)
    {
        auto& line = child<QLineEdit>(edit);
        line.clear();
        // The text is typed with key clicks rather than setText, so the edit's character filtering
        // and beeps take part.
        QTest::keyClicks(&line, QString::fromUtf8(text));
    }

    rova::test::UiScript ui;
    // orderState 2, kind 1 and dateTo 20050430 show as rJyuKu2, rMisKu1 and an end day of 30.
    // personCode 0 leaves eTanCD empty, and generationList(true, false) ticks CbV4 but not CbV3.
    EstimateListFilter start{.orderState = 2, .kind = 1, .dateFrom = 20050401, .dateTo = 20050430,
        .customerCode = 12, .personCode = 0, .ownCompanyCode = 1,
        .generations = generationList(true, false), .active = true};
    // It is declared after start, so start is already built when the dialog is constructed from
    // it.
    EstimateListFilterDialog dialog{start, masters(), nullptr};
};

TEST_F(FilterDialogTest, ShowsTheListsValuesAndStoresTheEditedOnes)
{
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>("rJyuKu2").isChecked());
    EXPECT_TRUE(child<QRadioButton>("rMisKu1").isChecked());
    EXPECT_EQ(child<QLineEdit>("eEndDD").text(), QStringLiteral("30"));
    EXPECT_EQ(child<QLabel>("LbTei").text(), QStringLiteral("山田建設"));
    EXPECT_EQ(child<QLineEdit>("eTanCD").text(), QString());
    EXPECT_TRUE(child<QCheckBox>("CbV4").isChecked());
    EXPECT_FALSE(child<QCheckBox>("CbV3").isChecked());
    rova::test::screenshotIfAsked(dialog, QStringLiteral("estimate-list-filter"));

    child<QRadioButton>("rMisKu3").click();
    // Selecting a cell in the person grid fills eTanCD and LbTan from row 0, which is person 3.
    child<QTableWidget>("DBGrdTnt").setCurrentCell(0, 1); // picking a person
    EXPECT_EQ(child<QLineEdit>("eTanCD").text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>("LbTan").text(), QStringLiteral("鈴木"));
    child<QCheckBox>("CbV3").click();
    child<QPushButton>("BtOK").click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const EstimateListFilter& f = dialog.filter();
    EXPECT_EQ(f.kind, 3);
    EXPECT_EQ(f.personCode, 3);
    EXPECT_EQ(f.customerCode, 12);
    EXPECT_EQ(f.dateTo, 20050430);
    EXPECT_EQ(f.generations, generationList(true, true));
}

TEST_F(FilterDialogTest, RefusedDatesKeepTheDialogOpen)
{
    dialog.show();
    // With the end date cleared, the start 2005/04/01 has no end, and CheckFilterDates refuses
    // that with the start-after-end message. One beep goes with it.
    type("eEndYY", "");
    type("eEndMM", "");
    type("eEndDD", "");
    ui.answer(rova::ui::MsgResult::Ok);
    child<QPushButton>("BtOK").click();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n開始日付が終了日付より大きい。"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.beeps().size(), 1u);
}

TEST_F(FilterDialogTest, UnknownCodesAreRefusedTheOwnCompanyToo)
{
    dialog.show();
    // The refusal quotes the own-company code exactly as typed, and LbSya is left empty.
    type("eSyaCD", "x9");
    ui.answer(rova::ui::MsgResult::Ok);
    child<QPushButton>("BtOK").click();
    EXPECT_EQ(ui.onlyMessage(), QStringLiteral("\r\n自社名ｺｰﾄﾞ x9 が見つかりません。"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(child<QLabel>("LbSya").text(), QString());
}

TEST_F(FilterDialogTest, CodeEditsTakeDigitsOnly)
{
    dialog.show();
    // The letter is dropped with one beep, and eStrMM keeps only two digits of 123.
    type("eTeiCD", "1a5");
    EXPECT_EQ(child<QLineEdit>("eTeiCD").text(), QStringLiteral("15"));
    EXPECT_EQ(ui.beeps().size(), 1u);
    type("eStrMM", "123");
    EXPECT_EQ(child<QLineEdit>("eStrMM").text(), QStringLiteral("12"));
}

TEST_F(FilterDialogTest, ThisMonthFillsTheWholeMonth)
{
    dialog.show();
    const rova::test::DaysRan days
        = rova::test::daysRan([&] { child<QPushButton>("BtKon").click(); });
    const auto wholeMonthOf = [&](const QDate& day) {
        return child<QLineEdit>("eEndDD").text() == QString::number(day.daysInMonth())
            && child<QLineEdit>("eEndMM").text() == QString::number(day.month());
    };
    EXPECT_EQ(child<QLineEdit>("eStrDD").text(), QStringLiteral("1"));
    EXPECT_TRUE(wholeMonthOf(days.first) || wholeMonthOf(days.last))
        << child<QLineEdit>("eEndMM").text().toStdString() << "/"
        << child<QLineEdit>("eEndDD").text().toStdString();
}

} // namespace
