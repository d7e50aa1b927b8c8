// The simple masters (TFrmKom, TFrmBco, TFrmTani, TFrmTnt, TFrmHat, TFrmSya, TFrTaniKB) opened
// from the main window's master menu and edited as a user does.

#include "controls/recordgrid.h"
#include "features/masters/mastercommands.h"
#include "features/masters/simple/simplemasterdialog.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/ui/dbnavigator.h"
#include "support/childtest.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <map>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// One simple master as the menu opens it.
struct MasterCase {
    // The id of the main window's command that opens this master, as passed to runCommand and
    // looked up with MainWindow::command.
    const char* command;
    // The object name the dialog is matched on by ui.dialogs().on, so masters sharing a form (K9
    // and N18 both use FrmBco) are told apart by caption and table instead.
    const char* form;
    const char* caption;
    const char* table;
    // The field behind grid column 1, read back after that column is retyped to confirm the edit
    // reached the table.
    const char* textField;
    // Whether the dialog owns a QLabel named LbCount; countText() is checked for every master
    // either way.
    bool countAboveGrid;
    // The code given to the added row: it must not already be in the table, and it must lie in the
    // master's code range, e.g. 40 for K11 and 99 for MnTaniKB, the top codes that
    // CodesOutsideTheirRangeOrMissingAreRefused shows those two masters accept.
    int newCode;
};

const MasterCase kMasters[] = {
    {"K10", "FrmKom", "工事項目名設定", model::schema::kConstructionItemNamesTable, fld::fMei, true,
        901},
    {"K9", "FrmBco", "備考設定", model::schema::kRemarksTable, fld::fBikou, false, 901},
    {"N18", "FrmBco", "明細備考設定", model::schema::kDetailRemarksTable, fld::fBikou, false, 902},
    {"K11", "FrmTani", "単位設定", model::schema::kUnitsTable, fld::fMei, true, 40},
    {"K12", "FrmTnt", "担当者設定", model::schema::kPersonsTable, fld::fTMei, true, 903},
    {"MnHat", "FrmHat", "発注先設定", model::schema::kSuppliersTable, fld::fMei, true, 904},
    {"MnSya", "FrmSya", "自社名設定", model::schema::kOwnCompaniesTable, fld::fMei1, false, 905},
    {"MnTaniKB", "FrTaniKB", "建設物価単位設定", model::schema::kPriceBookUnitsTable, fld::fTan,
        true, 99},
};

// Each test drives a dialog through the real main window, with message boxes and dialogs answered
// by the UiScript member.
class SimpleMastersTest : public editor::test::MainWindowTest {
protected:
    /// Runs the main window's command `id` and `body` on the dialog it shows.
    void runCommand(
        const char* id, const char* form, const std::function<void(SimpleMasterDialog&)>& body)
    {
        // The main window is created once per fixture, so a test that loops over several commands
        // reuses the same window.
        if (!main_)
            main_ = showMain();
        // The handler stands in for the dialog's modal run: it shows and activates the dialog so
        // typed keys reach it, runs body on it, and returns Rejected as the dialog's result; body
        // is captured by reference, so the dialog has to be shown during the trigger call below.
        ui.dialogs().on(form, [&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            body(dynamic_cast<SimpleMasterDialog&>(d));
            return int(QDialog::Rejected);
        });
        main_->command(QString::fromLatin1(id))->trigger();
    }

    /// Clicks the navigator's button `button`.
    static void press(SimpleMasterDialog& dialog, ui::NavButton button)
    {
        // The navigator is looked up by its object name DBNav1, and the button by its NavButton
        // value.
        QToolButton* clicked = dialog.findChild<ui::DbNavigator*>("DBNav1")->button(button);
        // A hidden or disabled button fails here instead of the click silently doing nothing; the
        // fatal assertion only leaves press, so the caller carries on after it.
        ASSERT_TRUE(clicked && clicked->isVisible() && clicked->isEnabled());
        QTest::mouseClick(clicked, Qt::LeftButton);
    }

    /// Enters `column` of the current row and types `text` over its contents.

    static void retype(SimpleMasterDialog& dialog, int column, const QString& text)
    {
        controls::RecordGrid& grid = dialog.grid();
        // With no current index the row is -1, so it is clamped to 0, the first row.
        const int row = std::max(grid.currentIndex().row(), 0);
        const QModelIndex cell = grid.model()->index(row, column);
        // The steps must run in this order: the click makes the cell current, F2 opens its editor,
        // Ctrl+A and Backspace clear what the editor holds, and only then is the new text typed
        // into the focused editor.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        rova::test::typeText(*QApplication::focusWidget(), text);
    }

    /// A new row (the navigator's Insert), its code typed into the cell editor.
    static void startNewRow(SimpleMasterDialog& dialog, const QString& code)
    {
        // The grid gets focus first so the navigator's Insert and the keys that follow act on it.
        dialog.grid().setFocus();
        if (dialog.table().state() != db::DataSet::State::Insert) // an empty grid has its row
            press(dialog, ui::NavButton::Insert);
        // Either path must leave the table in Insert, otherwise the typed code would edit an
        // existing row.
        ASSERT_EQ(dialog.table().state(), db::DataSet::State::Insert);
        retype(dialog, 0, code);
    }

    // Return leaves the code cell (which is when a code out of range is refused), and the text
    // then replaces column 1 of the same row.
    static void typeIntoNextColumn(SimpleMasterDialog& dialog, const QString& text)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        retype(dialog, 1, text);
    }

    // The count line as the dialog shows it, e.g. count(20) gives 登録件数 20 件.
    static QString count(int rows) { return u"登録件数 %1 件"_s.arg(rows); }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main_;
};

TEST_F(SimpleMastersTest, EachMasterAddsEditsAndDeletesRowsAndCountsThem)
{
    for (const MasterCase& m : kMasters) {
        SCOPED_TRACE(m.command);
        runCommand(m.command, m.form, [&](SimpleMasterDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(m.caption));
            EXPECT_EQ(dialog.table().tableName(), QString::fromLatin1(m.table));
            EXPECT_EQ(dialog.findChild<QLabel*>(u"LbCount"_s) != nullptr, m.countAboveGrid);
            // Taken before any change, this is the base that every later expected count is
            // measured against.
            const int rows = dialog.table().recordCount();
            EXPECT_EQ(dialog.countText(), count(rows));
            // The hint names the code number while the code column is current, and changes once
            // the name column is entered.
            EXPECT_TRUE(dialog.hint().contains(u"ｺｰﾄﾞ番号"_s)) << dialog.hint().toStdString();

            startNewRow(dialog, QString::number(m.newCode));
            typeIntoNextColumn(dialog, u"新規"_s);
            EXPECT_FALSE(dialog.hint().contains(u"ｺｰﾄﾞ番号"_s)) << "the name column's hint";
            // Cancel drops the inserted row, so the same code can be used again for the row that
            // is posted next.
            press(dialog, ui::NavButton::Cancel);
            EXPECT_EQ(dialog.countText(), count(rows)) << "a cancelled row is not counted";

            startNewRow(dialog, QString::number(m.newCode));
            typeIntoNextColumn(dialog, u"新規"_s);
            press(dialog, ui::NavButton::Post);
            EXPECT_EQ(dialog.countText(), count(rows + 1));
            rova::test::screenshotIfAsked(
                dialog, u"simple-master-"_s + QString::fromLatin1(m.form));

            // findKey makes the posted row current, so the retype below edits that row and not
            // whichever row the grid happened to land on.
            ASSERT_TRUE(dialog.table().findKey({m.newCode}));
            retype(dialog, 1, u"変更"_s);
            press(dialog, ui::NavButton::Post);
            EXPECT_EQ(dialog.table().field(m.textField).asString(), u"変更"_s);

            // Answers are queued before the press that raises the confirmation: Cancel keeps the
            // row and the count stays at rows + 1, then Ok deletes it.
            ui.answer(ui::MsgResult::Cancel); // レコードを削除してもよいですか？
            press(dialog, ui::NavButton::Delete);
            EXPECT_EQ(dialog.countText(), count(rows + 1));
            ui.answer(ui::MsgResult::Ok);
            press(dialog, ui::NavButton::Delete);
            EXPECT_EQ(ui.messages().back().text, u"レコードを削除してもよいですか？"_s);
            EXPECT_FALSE(dialog.table().findKey({m.newCode}));
            EXPECT_EQ(dialog.countText(), count(rows));
        });
    }
}

// Inserting a row resets the grid's rows, which takes the open cell editor away; the grid
// opens a new one on the new row's code cell, else the typed code went to the editor released.
TEST_F(SimpleMastersTest, TypingIntoANewRowWithTheEditorAlwaysShownKeepsTheText)
{
    runCommand("K11", "FrmTani", [&](SimpleMasterDialog& dialog) {
        controls::RecordGrid& grid = dialog.grid();
        // The test depends on K11's grid keeping its editor always open, which is the case the
        // comment above describes.
        ASSERT_TRUE(grid.hasOption(ui::DataGridOption::AlwaysShowEditor));
        const int rows = dialog.table().recordCount();
        grid.setFocus();
        press(dialog, ui::NavButton::Insert);
        ASSERT_EQ(dialog.table().state(), db::DataSet::State::Insert);
        // After Insert the focus must already be in the code cell's line editor, with no click or
        // F2 needed.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "the code cell's editor is open";
        rova::test::typeText(*editor, u"38"_s);
        // Tab moves on to the name column, and that commit is what writes 38 into the code field
        // checked below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.table().field(fld::fCode).asString(), u"38"_s);
        rova::test::typeText(*QApplication::focusWidget(), u"函"_s);
        press(dialog, ui::NavButton::Post);
        ASSERT_TRUE(dialog.table().findKey({38}));
        EXPECT_EQ(dialog.table().field(fld::fMei).asString(), u"函"_s);
        EXPECT_EQ(dialog.countText(), count(rows + 1));
    });
}

TEST_F(SimpleMastersTest, ADuplicateCodeIsRefusedAndTheRowStaysInEdit)
{
    runCommand("K11", "FrmTani", [&](SimpleMasterDialog& dialog) {
        // Code 3 has to exist already in the units table, and the table is expected to hold 20
        // rows, which is what the count checked below relies on.
        startNewRow(dialog, u"3"_s);
        typeIntoNextColumn(dialog, u"重複"_s);
        // Answers the error box that Post raises, leaving the row open in Insert for the Cancel at
        // the end.
        ui.answer(ui::MsgResult::Ok);
        press(dialog, ui::NavButton::Post);
        EXPECT_TRUE(ui.messages().back().text.contains(u"ｺｰﾄﾞ番号が重複しています"_s));
        EXPECT_EQ(dialog.table().state(), db::DataSet::State::Insert);
        EXPECT_EQ(dialog.countText(), count(20));
        press(dialog, ui::NavButton::Cancel);
    });
}

TEST_F(SimpleMastersTest, CodesOutsideTheirRangeOrMissingAreRefused)
{
    struct Case {
        const char* command;
        const char* form;
        const char* code;
        const char* message; ///< empty: accepted
    };
    const Case cases[] = {
        {"K11", "FrmTani", "41",
            "41 は項目 'コード' に適した値ではありません。1 から 40 の範囲が許されます"},
        {"MnTaniKB", "FrTaniKB", "100",
            "100 は項目 'コード' に適した値ではありません。1 から 99 の範囲が許されます"},
        {"MnHat", "FrmHat", "", "項目 'コード' の値が必要です"},
        {"MnSya", "FrmSya", "", "項目 'コード' の値が必要です"},
        {"K10", "FrmKom", "", "項目 'コード' の値が必要です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        runCommand(c.command, c.form, [&](SimpleMasterDialog& dialog) {
            const int rows = dialog.table().recordCount();
            ui.answer(ui::MsgResult::Ok);
            startNewRow(dialog, QString::fromLatin1(c.code));
            // A missing code is refused only at Post, as a required value; a code out of range is
            // refused as soon as Return leaves the code cell.
            if (QByteArray(c.code).isEmpty()) {
                typeIntoNextColumn(dialog, u"名"_s);
                press(dialog, ui::NavButton::Post);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // Each refusal message is shown with a leading CR LF before its text.
            EXPECT_EQ(ui.messages().back().text, u"\r\n"_s + QString::fromUtf8(c.message));
            EXPECT_EQ(dialog.table().state(), db::DataSet::State::Insert);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the row is dropped
            EXPECT_EQ(dialog.table().recordCount(), rows);
        });
    }
}

// Run as a child process by the test below: adds unit 30 to the masters of the installation.
TEST(SimpleMastersChild, AddsUnitThirty)
{
    // The parent test sets this variable to the units table's folder; in an ordinary run it is
    // empty and the test skips.
    const QString folder = qEnvironmentVariable("ROVA_MASTERS_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of AnotherProcessAddingTheSameCodeFirstWins";
    // A session of its own, opened in a separate process, so the row is posted independently of
    // the dialog under test.
    db::Session session;
    db::Table units(session);
    units.setDatabaseName(folder);
    units.setTableName(QString::fromLatin1(model::schema::kUnitsTable));
    units.open();
    units.append();
    units.field(fld::fCode).setAsInteger(30);
    units.field(fld::fMei).setAsString(u"先"_s);
    units.post();
}

// The dialog holds code 30 unposted while the child process posts 30 first; the dialog's Post is
// then refused as a duplicate, and after Cancel row 30 holds the child's name 先 and not the
// dialog's 後.
TEST_F(SimpleMastersTest, AnotherProcessAddingTheSameCodeFirstWins)
{
    runCommand("K11", "FrmTani", [&](SimpleMasterDialog& dialog) {
        startNewRow(dialog, u"30"_s);
        typeIntoNextColumn(dialog, u"後"_s);

        const auto child = rova::test::startChildTest(u"SimpleMastersChild.AddsUnitThirty"_s,
            "ROVA_MASTERS_CHILD_FOLDER", dialog.table().folder());
        // Waiting for the child to end makes sure its row is posted before the dialog's Post.
        ASSERT_TRUE(rova::test::waitForEnd(*child));
        ASSERT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();

        ui.answer(ui::MsgResult::Ok);
        press(dialog, ui::NavButton::Post);
        EXPECT_TRUE(ui.messages().back().text.contains(u"ｺｰﾄﾞ番号が重複しています"_s));
        EXPECT_EQ(dialog.table().state(), db::DataSet::State::Insert);
        press(dialog, ui::NavButton::Cancel);
        ASSERT_TRUE(dialog.table().findKey({30}));
        EXPECT_EQ(dialog.table().field(fld::fMei).asString(), u"先"_s);
    });
}

/// A registry that keeps the commands for the test to run.
class CommandsKept : public controls::CommandRegistry {
public:
    void addCommand(controls::Command command) override
    {
        // Commands are kept by id, so a second command with the same id replaces the first.
        commands_[command.id] = std::move(command);
    }
    void refreshCommands() override { }
    // at() throws std::out_of_range for an id that was never registered.
    void run(const char* id) { commands_.at(QString::fromLatin1(id)).action(); }

private:
    std::map<QString, controls::Command> commands_;
};

TEST_F(SimpleMastersTest, TheCodeGuideIsRefreshedForTheKindOfTheMasterClosed)
{
    CommandsKept commands;
    std::vector<int> refreshed;
    // The last callback records each kind passed for a refresh, in the order the masters were
    // closed.
    RegisterMasterCommands(commands,
        {[] { return nullptr; }, [this] { return dbm.get(); }, startup.registryFile,
            [&](int kind) { refreshed.push_back(kind); }});
    // K8 with FrmTis is opened here as well, although it is not one of kMasters.
    const std::pair<const char*, const char*> opened[] = {{"K8", "FrmTis"}, {"K10", "FrmKom"},
        {"K9", "FrmBco"}, {"N18", "FrmBco"}, {"K11", "FrmTani"}, {"K12", "FrmTnt"},
        {"MnHat", "FrmHat"}, {"MnSya", "FrmSya"}, {"MnTaniKB", "FrTaniKB"}};
    for (const auto& [id, form] : opened) {
        // Each dialog is closed at once as Rejected, so only the refresh that follows closing is
        // observed.
        ui.dialogs().on(form, [](QDialog&) { return int(QDialog::Rejected); });
        commands.run(id);
    }
    // Nine commands give seven refreshes: K8 0, K10 3, K9 2, K11 4, K12 1, MnHat 7 and MnSya 6,
    // with N18 and MnTaniKB adding none.
    EXPECT_EQ(refreshed, (std::vector<int>{0, 3, 2, 4, 1, 7, 6}))
        << "no refresh after the detail remarks and the price-book units";
}

// The navigator's ✕ does what Esc does: the text still in the cell editor goes with the row,
// also when the user moves on afterwards; Ins starts a row from the keyboard.
TEST_F(SimpleMastersTest, TheNavigatorsCancelDropsTheTypedTextAndInsStartsARow)
{
    runCommand("K11", "FrmTani", [&](SimpleMasterDialog& dialog) {
        db::Table& table = dialog.table();
        const int rows = table.recordCount();
        // The first row's code and name are remembered so the cancelled edit can be checked
        // against them later.
        table.first();
        const int code = table.field(fld::fCode).asInteger();
        const QString unit = table.field(fld::fMei).asString();
        retype(dialog, 1, u"取消"_s);
        press(dialog, ui::NavButton::Cancel);
        // Down moves off the row after the cancel; the name typed must not come back as a posted
        // change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_TRUE(table.findKey({code}));
        EXPECT_EQ(table.field(fld::fMei).asString(), unit);

        // The Ins key from the focused widget must start a row, just as the navigator's Insert
        // does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        ASSERT_EQ(table.state(), db::DataSet::State::Insert);
        // Home moves to column 0, the code, which selectedIndex confirms.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home); // to the code
        ASSERT_EQ(dialog.grid().selectedIndex(), 0);
        rova::test::typeText(*QApplication::focusWidget(), u"39"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        rova::test::typeText(*QApplication::focusWidget(), u"箱"_s);
        press(dialog, ui::NavButton::Cancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The cancelled row with code 39 leaves both the row count and the keys unchanged.
        EXPECT_EQ(table.recordCount(), rows);
        EXPECT_FALSE(table.findKey({39}));
    });
}

// A key typed into a master without rows starts its first row.
TEST_F(SimpleMastersTest, TypingIntoAnEmptyMasterStartsARow)
{
    runCommand("MnHat", "FrmHat", [&](SimpleMasterDialog& dialog) {
        // The suppliers table must start empty for this test.
        ASSERT_TRUE(dialog.table().isEmpty());
        dialog.grid().setFocus();
        // The key is sent to the grid itself, not to a cell editor; the grid turns it into a new
        // row in Insert.
        QTest::keyClicks(&dialog.grid(), u"5"_s);
        ASSERT_EQ(dialog.table().state(), db::DataSet::State::Insert);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        rova::test::typeText(*QApplication::focusWidget(), u"山田商店"_s);
        press(dialog, ui::NavButton::Post);
        ASSERT_TRUE(dialog.table().findKey({5}));
        EXPECT_EQ(dialog.table().field(fld::fMei).asString(), u"山田商店"_s);
        EXPECT_EQ(dialog.countText(), count(1));
    });
}

// 自社名設定 is sized by the user: its grid fills the window above a bottom panel holding the
// navigator and 閉じる(&C).
TEST_F(SimpleMastersTest, TheOwnCompaniesKeepTheirButtonsBelowTheGrid)
{
    runCommand("MnSya", "FrmSya", [&](SimpleMasterDialog& dialog) {
        // Pending events are processed first so the layout has placed the widgets before their
        // positions are compared.
        QApplication::processEvents();
        // Maps the widget's lower edge into the dialog's coordinates, so that widgets with
        // different parents can be compared.
        const auto bottomOf
            = [&dialog](const QWidget& w) { return w.mapTo(&dialog, QPoint(0, w.height())).y(); };
        const auto topOf = [&dialog](const QWidget& w) { return w.mapTo(&dialog, QPoint()).y(); };
        auto* panel = dialog.findChild<QWidget*>(u"PaBottom"_s);
        ASSERT_NE(panel, nullptr);
        for (const char* name : {"DBNav1", "Button1"}) {
            auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_TRUE(panel->isAncestorOf(widget)) << name;
            // Each widget's top must be at or below the grid's bottom, so neither one overlaps the
            // grid.
            EXPECT_GE(topOf(*widget), bottomOf(dialog.grid())) << name;
        }
        rova::test::screenshotIfAsked(dialog, u"simple-master-own-companies"_s);
    });
}

} // namespace
} // namespace rova::masters::test
