// The customer master TFrmTis: value texts, the grouped view and the kept layouts.

#include "features/masters/simple/customerdialog.h"

#include "controls/recordgrid.h"
#include "model/schema/fieldnames.h"
#include "platform/os/registry.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/gridcolumnsfile.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// The work folder comes from the alias path, and the dialog saves its column layouts there.
class CustomerDialogTest : public editor::test::MainWindowTest {
protected:
    CustomerDialogTest()
        : workFolder(dbm->AliasPath(u"RUDUZOD6"))
    {
    }

    std::unique_ptr<CustomerDialog> open()
    {
        // The dialog is shown and made active, so key clicks sent through
        // QApplication::focusWidget reach its grid and editors.
        auto dialog = std::make_unique<CustomerDialog>(
            dbm->mastersSession(), workFolder, startup.registryFile);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    QString layout(const char* name) const
    {
        return QDir(workFolder).filePath(QString::fromLatin1(name));
    }

    bool groupFlag() const
    {
        // Reads GrpFlg from the startup registry file and treats a missing value as false.
        return os::Registry(os::Registry::programSection, startup.registryFile)
            .readBool(u"GrpFlg"_s, false);
    }

    static void add(db::Table& table, std::initializer_list<std::pair<const char*, int>> values)
    {
        table.append();
        for (const auto& [field, value] : values)
            table.field(field).setAsInteger(value);
        table.post();
    }

    /// Goes to the column of `field` in the current row of `grid` and types `text` there.
    static void enter(controls::RecordGrid& grid, const char* field, const QString& text)
    {
        int column = 0;
        // Finds the column of the field by comparing names with sameField.
        while (!fld::sameField(grid.columns()[size_t(column)].fieldName, field))
            ++column;
        const QModelIndex cell
            = grid.model()->index(std::max(grid.currentIndex().row(), 0), column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        // F2 opens the cell editor, Ctrl+A with Backspace clears the old text, and Return commits
        // the typed text.
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        rova::test::typeText(*QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QString workFolder;
    rova::test::UiScript ui;
};

TEST_F(CustomerDialogTest, EmptyRateRoundingAndGroupTakeTheirDefaults)
{
    auto dialog = open();
    EXPECT_EQ(dialog->objectName(), u"FrmTis"_s);
    EXPECT_EQ(dialog->windowTitle(), u"提出先設定"_s);
    EXPECT_EQ(dialog->countText(), u"登録件数 0 件"_s);
    EXPECT_FALSE(dialog->grouped());
    EXPECT_TRUE(dialog->findChild<QWidget*>(u"PaGrp"_s)->isHidden());

    controls::RecordGrid& grid = dialog->grid();
    grid.setFocus();
    dialog->findChild<ui::DbNavigator*>(u"DBNav1"_s)->press(ui::NavButton::Insert);
    db::Table& customers = dialog->table();
    EXPECT_EQ(customers.field(fld::fTRitsu).asInteger(), 100) << "a new row's rate";
    enter(grid, fld::fTeiCD, u"1"_s);
    enter(grid, fld::fTRitsu, u"80"_s);
    // An empty rate goes back to 100 instead of staying null.
    enter(grid, fld::fTRitsu, QString());
    EXPECT_EQ(customers.field(fld::fTRitsu).asInteger(), 100) << "an empty rate";
    // A digit is shown with its label: 2 is displayed as "２ 切り捨て". The full label typed in is read
    // back as its number, 3.
    enter(grid, fld::fHasu, u"2"_s);
    EXPECT_EQ(customers.field(fld::fHasu).displayText(), u"２ 切り捨て"_s);
    enter(grid, fld::fHasu, u"３ 切り上げ"_s);
    EXPECT_EQ(customers.field(fld::fHasu).asInteger(), 3);
    EXPECT_EQ(
        dialog->hint(), u"単価率 計算時の端数処理（１‥四捨五入／２‥切り捨て／３‥切り上げ）"_s);
    enter(grid, fld::fHasu, QString());
    EXPECT_EQ(customers.field(fld::fHasu).asInteger(), 1) << "an empty rounding";
    // The error box is answered with Ok. The invalid "x" leaves the earlier value 1.
    ui.answer(ui::MsgResult::Ok);
    enter(grid, fld::fHasu, u"x"_s);
    EXPECT_EQ(
        ui.messages().back().text, u"\r\n'x' は項目 '端数処理' の整数値として正しくありません"_s);
    EXPECT_EQ(customers.field(fld::fHasu).asInteger(), 1) << "the old value stays";
    // The editor is still open after the error, so its text is replaced before the post.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    rova::test::typeText(*QApplication::focusWidget(), u"２ 切り捨て"_s);
    dialog->findChild<ui::DbNavigator*>(u"DBNav1"_s)->press(ui::NavButton::Post);
    EXPECT_EQ(customers.field(fld::fCD2).asInteger(), 0) << "no group is group 0";
    EXPECT_EQ(dialog->countText(), u"登録件数 1 件"_s);
}

// A telephone number too long for its column is cut at the edge as any text is, never shown
// as "###"; "+" starts the new customer in its コード wherever the cursor stood.
TEST_F(CustomerDialogTest, ATelephoneIsCutAsTextAndANewRowStartsInItsCode)
{
    auto dialog = open();
    db::Table& customers = dialog->table();
    // The first two numbers share their first fourteen characters, and the second ends in x. Only
    // if both are cut like text do their visible cells match. The third row has no number.
    const QString telephones[] = {u"012345678901234"_s, u"01234567890123x"_s, QString()};
    for (int code = 1; code <= 3; ++code) {
        add(customers, {{fld::fTeiCD, code}});
        customers.edit();
        customers.field(fld::fTel1).setAsString(telephones[code - 1]);
        customers.post();
    }
    controls::RecordGrid& grid = dialog->grid();
    std::vector<ui::GridColumn> columns = grid.columns();
    int telephone = 0;
    while (!fld::sameField(columns[size_t(telephone)].fieldName, fld::fTel1))
        ++telephone;
    // The column is made seven digits wide, so no fifteen-character number fits in it.
    columns[size_t(telephone)].width = grid.fontMetrics().horizontalAdvance(u"0123456"_s);
    grid.setColumns(columns);
    grid.setFocus();
    const QModelIndex third = grid.model()->index(2, telephone);
    // Clicking the third row's telephone cell makes fTel1 the selected field before the Insert.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(third).center());
    QApplication::processEvents();
    // The viewport is grabbed once, and the pixels of single cells are compared.
    const QImage shown = grid.viewport()->grab().toImage();
    const auto cell = [&](int row) {
        return shown.copy(grid.visualRect(grid.model()->index(row, telephone)));
    };
    EXPECT_EQ(cell(0), cell(1)) << "the digits that fit, as of a text";
    rova::test::screenshotIfAsked(*dialog, u"customer-dialog-telephones"_s);

    ASSERT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fTel1));
    dialog->findChild<ui::DbNavigator*>(u"DBNav1"_s)->press(ui::NavButton::Insert);
    EXPECT_EQ(customers.state(), db::DataSet::State::Insert);
    EXPECT_TRUE(fld::sameField(grid.selectedField()->fieldName(), fld::fTeiCD))
        << grid.selectedField()->fieldName().toStdString();
    customers.cancel();
}

TEST_F(CustomerDialogTest, TheGroupedViewShowsTheCustomersOfTheCurrentGroup)
{
    {
        auto dialog = open();
        db::Table& groups = dialog->groups();
        add(groups, {{fld::fCD, 1}});
        add(groups, {{fld::fCD, 2}});
        // Customers 10 and 11 are in group 1, 12 in group 2, and 13 has no group: four customers
        // in all.
        for (int code : {10, 11, 12})
            add(dialog->table(), {{fld::fTeiCD, code}, {fld::fCD2, code == 12 ? 2 : 1}});
        add(dialog->table(), {{fld::fTeiCD, 13}});
        EXPECT_EQ(dialog->countText(), u"登録件数 4 件"_s);

        dialog->findChild<QPushButton*>(u"SpGrp"_s)->click();
        EXPECT_TRUE(dialog->grouped());
        EXPECT_FALSE(dialog->findChild<QWidget*>(u"PaGrp"_s)->isHidden());
        groups.first();
        EXPECT_EQ(dialog->countText(), u"グループ件数 2 件／登録件数 2 件"_s);
        // Down on the group grid moves to group 2, which holds only customer 12.
        QTest::keyClick(&dialog->groupGrid(), Qt::Key_Down);
        EXPECT_EQ(groups.field(fld::fCD).asInteger(), 2);
        EXPECT_EQ(dialog->countText(), u"グループ件数 2 件／登録件数 1 件"_s);
        rova::test::screenshotIfAsked(*dialog, u"customer-dialog-grouped"_s);

        dialog->table().append();
        // A customer appended in the grouped view takes the current group, here 2.
        EXPECT_EQ(dialog->table().field(fld::fCD2).asInteger(), 2) << "takes the group";
        dialog->table().field(fld::fTeiCD).setAsInteger(14);
        dialog->table().post();
        EXPECT_EQ(dialog->countText(), u"グループ件数 2 件／登録件数 2 件"_s);
        dialog->reject();
    }
    EXPECT_TRUE(groupFlag());
    auto again = open();
    EXPECT_TRUE(again->grouped()) << "the view at close is the view at the next opening";
    again->findChild<QPushButton*>(u"SpGrp"_s)->click();
    // Back in the plain view, customers 10 to 14 are counted: five.
    EXPECT_EQ(again->countText(), u"登録件数 5 件"_s);
}

TEST_F(CustomerDialogTest, LayoutsAreKeptUntilTheyAreReset)
{
    std::vector<ui::GridColumn> moved;
    {
        auto dialog = open();
        moved = dialog->grid().columns();
        // Rotating the first ten columns brings index 9 to the front and shifts 0 to 8 one place
        // right, so 9, 0, 1, …, 8.
        std::rotate(moved.begin(), moved.begin() + 9, moved.begin() + 10); // 端数処理 first
        moved.front().width = 120;
        dialog->reject();
    }
    // The layout files exist after the first close, so closing is what writes them.
    ASSERT_TRUE(QFile::exists(layout("h1tiscol.dat")));
    ASSERT_TRUE(QFile::exists(layout("h1grpcol.dat")));
    // The saved layout is overwritten with the moved columns, so the next opening must read them.
    ASSERT_TRUE(ui::SaveGridColumns(layout("h1tiscol.dat"), moved));
    {
        auto dialog = open();
        controls::RecordGrid& grid = dialog->grid();
        ASSERT_TRUE(fld::sameField(grid.columns().front().fieldName, fld::fHasu));
        EXPECT_EQ(grid.columns().front().width, 120);
        // The moved column keeps its own IME mode, not that of the column it replaced.
        EXPECT_EQ(grid.columns().front().imeMode, ui::ImeMode::Closed);
        grid.setFocus();
        // Right then Left brings the selection back to the first column, which refreshes the hint.
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Left);
        EXPECT_EQ(
            dialog->hint(), u"単価率 計算時の端数処理（１‥四捨五入／２‥切り捨て／３‥切り上げ）"_s)
            << "the hint follows its field";

        dialog->findChild<QPushButton*>(u"SpGrp"_s)->click(); // grouped, not to be kept
        ui.answer(ui::MsgResult::Ok);
        // BtnInit is answered with Ok. The layout files are gone after the close, and GrpFlg reads
        // false.
        dialog->findChild<QPushButton*>(u"BtnInit"_s)->click();
        EXPECT_EQ(ui.onlyMessage(), u"表示を有効にするには一旦画面を閉じてください。"_s);
        dialog->reject();
    }
    EXPECT_FALSE(QFile::exists(layout("h1tiscol.dat")));
    EXPECT_FALSE(QFile::exists(layout("h1grpcol.dat")));
    EXPECT_FALSE(groupFlag()) << "GrpFlg keeps its value";
    auto dialog = open();
    EXPECT_TRUE(fld::sameField(dialog->grid().columns().front().fieldName, fld::fTeiCD));
    // The UiScript belongs to the fixture, so the one message counted is still the earlier
    // reset's.
    dialog->findChild<QPushButton*>(u"BtnInit"_s)->click(); // nothing to reset: no message
    EXPECT_EQ(ui.messages().size(), 1u);
}

} // namespace
} // namespace rova::masters::test
