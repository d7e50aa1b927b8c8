// The two masters of print texts: detail print headers (TFrmPrh) and condition names
// (TFrmJMei), in maintenance mode and picked from the estimate editor.
#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "features/reports/conditionnamedialog.h"
#include "features/reports/printheaderdialog.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/ui/dbnavigator.h"
#include "support/installationfolder.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

/// The data module of a first start, with an estimate "FrmMis" whose work item 2 uses the
/// automatic print header.
class MasterDialogsTest : public ::testing::Test {
protected:
    // Starts the data module in the fresh installation folder, then adds one header row and three
    // work items under the estimate number "FrmMis". The tests expect work items 1 to 3 to exist
    // and a number such as 7 not to.
    MasterDialogsTest()
        : module(documents::StartupOptions::inFolder(folder.path()))
    {
        // The module's tables are only used after startup returns tagContinue; otherwise the
        // failure is reported here, before any table is opened.
        EXPECT_EQ(app::StartDataModule(module), app::tagContinue);
        db::Table& header = module.TblKen();
        header.open();
        // Only fJyo1 is set on the header, so the condition-name test can check that fJyo3 stays
        // empty in the stored row until the editor posts.
        model::appendRow(header, {{fld::fMisNo, u"FrmMis"_s}, {fld::fJyo1, u"工事名"_s}});
        db::Table& workItems = module.TblKbn();
        workItems.open();
        // Every work item starts with print header 0, so the pick test can check that only item 2
        // changes while item 1 keeps 0.
        for (int number : {1, 2, 3})
            model::appendRow(
                workItems, {{fld::fMisNo, u"FrmMis"_s}, {fld::fKouNo, number}, {fld::fPNo, 0}});
    }

    /// The value of `field` of work item `number` as the file holds it.
    int storedPrintHeader(int number)
    {
        // A separate Table on the work session reads fPNo as posted, not module.TblKbn()'s record
        // buffer. A missing key (FrmMis, number) gives -1, so an absent item is told apart from
        // the automatic code 0.
        db::Table fresh(module.workSession());
        fresh.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
        fresh.setTableName(QString::fromLatin1(model::schema::kWorkItemsTable));
        fresh.open();
        return fresh.findKey({u"FrmMis"_s, number}) ? fresh.field(fld::fPNo).asInteger() : -1;
    }

    // Looks the name up as a QAbstractButton, so push buttons and tool buttons alike can be
    // clicked by object name.
    static void clickButton(QWidget& dialog, const char* name)
    {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }

    /// Moves the grid to the row of code `code` with the keys a user presses.
    static void goToCode(controls::MasterTableDialog& dialog, int code)
    {
        // Ctrl+Home goes to the first row, then Down is pressed until the current record's fCD
        // equals `code`. The loop stops after 20 presses, so the assert fails for a code outside
        // the first 21 rows. With 97 added ahead of 98, goToCode(98) takes one Down.
        controls::RecordGrid& grid = dialog.grid();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 20 && dialog.table().field(fld::fCD).asInteger() != code; ++i)
            QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(dialog.table().field(fld::fCD).asInteger(), code);
    }

    static void deleteCurrent(controls::MasterTableDialog& dialog)
    {
        // Delete asks for confirmation through a message box, so each caller queues its answers
        // with ui.answer before calling this.
        dialog.findChild<ui::DbNavigator*>("DBNav1")->press(ui::NavButton::Delete);
    }

    rova::test::InstallationFolder folder;
    rova::test::UiScript ui;
    documents::DataModule module;
};

} // namespace

TEST_F(MasterDialogsTest, PrintHeadersAreMaintainedWithHintsAndCount)
{
    PrintHeaderDialog dialog(module.mastersSession());
    EXPECT_EQ(dialog.objectName(), u"FrmPrh"_s);
    EXPECT_EQ(dialog.windowTitle(), u"明細印刷ﾍｯﾀﾞ設定"_s);
    // The master at first start holds two headers; the later tests go to codes 98 and 99 in it.
    EXPECT_EQ(dialog.countText(), u"登録件数 2 件"_s);
    EXPECT_EQ(dialog.hint(), u"ｺｰﾄﾞ番号（数字２桁以内 重複はできません。）"_s);
    // Opened directly, the dialog is in maintenance mode, so the buttons used for picking stay
    // hidden.
    for (const char* hidden : {"BtnOk", "BtnCan", "BtnAuto"})
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QString::fromLatin1(hidden))->isHidden());
    const auto& columns = dialog.grid().columns();
    ASSERT_EQ(columns.size(), 24u);
    EXPECT_EQ(columns[11].fieldName, QString::fromLatin1(fld::fImgM)) << "pictures before the foot";
    EXPECT_EQ(columns[12].fieldName, QString::fromLatin1(fld::fMoji1));

    dialog.show();
    dialog.grid().setFocus();
    // Three Right presses take the current cell from the first column to the fourth, whose hint is
    // the quantity field's.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&dialog.grid(), Qt::Key_Right);
    EXPECT_EQ(dialog.hint(), u"数量欄 入力（全角３文字以内）"_s);
    rova::test::screenshotIfAsked(dialog, u"print-header-dialog"_s);

    const QRect cell = dialog.grid().visualRect(dialog.grid().model()->index(0, 1));
    // In pick mode a double click chooses the row (the "dblclick" case below); here the dialog
    // must stay open.
    QTest::mouseDClick(dialog.grid().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dialog.isVisible()) << "a double click does not close the master";
}

TEST_F(MasterDialogsTest, TheAutomaticHeadersCannotBeDeleted)
{
    PrintHeaderDialog dialog(module.mastersSession());
    db::Table& headers = dialog.table();
    // Appending to the dialog's own table updates the count text to 3 without reopening it.
    model::appendRow(headers, {{fld::fCD, 97}, {fld::fMei, u"見本"_s}});
    EXPECT_EQ(dialog.countText(), u"登録件数 3 件"_s);
    dialog.show();

    goToCode(dialog, 98);
    // Deleting code 98 shows two messages: the confirmation, then the refusal. Hence two answers,
    // two recorded messages and a record count that stays 3.
    ui.answer(ui::MsgResult::Ok); // レコードを削除してもよいですか？
    ui.answer(ui::MsgResult::Ok); // the refusal
    deleteCurrent(dialog);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, u"\r\nｺｰﾄﾞ 98はｼｽﾃﾑで使用されています。削除できません。"_s);
    EXPECT_EQ(ui.messages()[1].kind, ui::MsgKind::Warning);
    EXPECT_EQ(headers.recordCount(), 3);

    goToCode(dialog, 97);
    // Code 97 is not protected, so one answer to the confirmation deletes it and the count text
    // follows back to 2.
    ui.answer(ui::MsgResult::Ok);
    deleteCurrent(dialog);
    EXPECT_EQ(headers.recordCount(), 2);
    EXPECT_EQ(dialog.countText(), u"登録件数 2 件"_s);
}

TEST_F(MasterDialogsTest, PickingAHeaderWritesItsCodeIntoTheWorkItemAndPostsIt)
{
    struct Case {
        const char* button;
        int code;
    };
    // BtnOk on row 99 stores 99, and a double click on row 98 stores 98. BtnAuto stores 0 while
    // the cursor sits on row 98, so that 0 is shown to come from the button and not from the
    // current row.
    const Case cases[] = {{"BtnOk", 99}, {"BtnAuto", 0}, {"dblclick", 98}};
    for (const Case& c : cases) {
        ui.dialogs().on("FrmPrh", [&](QDialog& d) {
            auto& dialog = dynamic_cast<PrintHeaderDialog&>(d);
            EXPECT_EQ(d.windowTitle(), u"明細印刷ﾍｯﾀﾞ選択"_s);
            EXPECT_TRUE(d.findChild<ui::DbNavigator*>("DBNav1")->isHidden());
            EXPECT_TRUE(d.findChild<QStatusBar*>("StBar1")->isHidden());
            EXPECT_TRUE(d.findChild<QPushButton*>("Button1")->isHidden());
            EXPECT_FALSE(d.findChild<QPushButton*>("BtnAuto")->isHidden());
            d.show();
            goToCode(dialog, c.code == 0 ? 98 : c.code);
            rova::test::screenshotIfAsked(d, u"print-header-pick"_s);
            if (QByteArray(c.button) == "dblclick") {
                const QModelIndex row = dialog.grid().currentIndex();
                QTest::mouseDClick(dialog.grid().viewport(), Qt::LeftButton, {},
                    dialog.grid().visualRect(row).center());
            } else {
                clickButton(d, c.button);
            }
            return d.result();
        });
        // Moving TblKbn to its first record means choose has to find work item 2 by its key rather
        // than use the current record.
        module.TblKbn().first();
        EXPECT_TRUE(PrintHeaderDialog::choose(
            module.mastersSession(), module.TblKbn(), u"FrmMis"_s, 2, nullptr));
        // After a pick, choose has posted the work item: the table is back in Browse and a fresh
        // read sees the code.
        EXPECT_EQ(module.TblKbn().state(), db::DataSet::State::Browse) << c.button;
        EXPECT_EQ(storedPrintHeader(2), c.code) << c.button;
        EXPECT_EQ(storedPrintHeader(1), 0) << "only the current work item";
    }
    // For a work item that is not there, choose returns false without showing a dialog, so the
    // three cases above account for all three dialogs shown.
    EXPECT_FALSE(PrintHeaderDialog::choose(
        module.mastersSession(), module.TblKbn(), u"FrmMis"_s, 7, nullptr))
        << "no dialog for a work item that is not there";
    EXPECT_EQ(ui.dialogs().shown().size(), 3);
}

TEST_F(MasterDialogsTest, PickingConditionNamesFillsTheHeaderAndLeavesItInEdit)
{
    // In pick mode the status bar is hidden and キャンセル is shown, unlike the maintenance mode tested
    // below.
    ui.dialogs().on("FrmJMei", [&](QDialog& d) {
        auto& dialog = dynamic_cast<ConditionNameDialog&>(d);
        EXPECT_EQ(d.windowTitle(), u"条件名選択"_s);
        EXPECT_TRUE(d.findChild<QStatusBar*>("StBar1")->isHidden());
        EXPECT_FALSE(d.findChild<QPushButton*>("BtnCan")->isHidden());
        d.show();
        // Condition name row 2 fills all six condition fields of the header with the captions
        // checked below.
        goToCode(dialog, 2);
        rova::test::screenshotIfAsked(d, u"condition-name-pick"_s);
        clickButton(d, "BtnOk");
        return d.result();
    });
    db::Table& header = module.TblKen();
    ASSERT_TRUE(header.findKey({u"FrmMis"_s}));
    EXPECT_TRUE(ConditionNameDialog::choose(module.mastersSession(), header, nullptr));

    // choose leaves the header in Edit without posting: the fresh table below still reads an empty
    // fJyo3.
    EXPECT_EQ(header.state(), db::DataSet::State::Edit) << "the editor posts the header";
    const QStringList captions{
        u"工事名"_s, u"工事場所"_s, u"支払期限"_s, u"備  考"_s, u"概　要"_s, u"振込先"_s};
    const char* fields[] = {fld::fJyo1, fld::fJyo2, fld::fJyo3, fld::fJyo4, fld::fJyo5, fld::fJyo6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(header.field(fields[i]).asString(), captions[i]) << fields[i];
    db::Table stored(module.workSession());
    stored.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    stored.setTableName(QString::fromLatin1(model::schema::kHeaderTable));
    stored.open();
    ASSERT_TRUE(stored.findKey({u"FrmMis"_s}));
    EXPECT_TRUE(stored.field(fld::fJyo3).asString().isEmpty()) << "nothing posted";
    // Discards the unposted edit so the header's buffer is not left in Edit.
    header.cancel();
}

// Esc in the list closes 条件名選択 as キャンセル does: nothing chosen.
TEST_F(MasterDialogsTest, EscClosesTheConditionNameChoice)
{
    ui.dialogs().on("FrmJMei", [&](QDialog& d) {
        auto& dialog = dynamic_cast<ConditionNameDialog&>(d);
        d.show();
        goToCode(dialog, 2);
        dialog.grid().setFocus();
        // Esc in the grid closes the dialog with the rejected result, so choose returns false and
        // the header never leaves Browse.
        QTest::keyClick(&dialog.grid(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    db::Table& header = module.TblKen();
    ASSERT_TRUE(header.findKey({u"FrmMis"_s}));
    EXPECT_FALSE(ConditionNameDialog::choose(module.mastersSession(), header, nullptr));
    EXPECT_EQ(header.state(), db::DataSet::State::Browse);
}

TEST_F(MasterDialogsTest, ConditionNamesOneToThreeCannotBeDeleted)
{
    ConditionNameDialog dialog(module.mastersSession());
    EXPECT_EQ(dialog.objectName(), u"FrmJMei"_s);
    EXPECT_EQ(dialog.windowTitle(), u"条件名設定"_s);
    EXPECT_EQ(dialog.hint(), u"コード番号（数字４桁以内 重複はできません。）"_s);
    // The first-start master holds three condition names, codes 1 to 3; appending code 4 makes
    // four.
    EXPECT_EQ(dialog.countText(), u"登録件数 3 件"_s);
    model::appendRow(dialog.table(), {{fld::fCD, 4}, {fld::fMei, u"工事"_s}});
    dialog.show();
    dialog.grid().setFocus();
    QTest::keyClick(&dialog.grid(), Qt::Key_Right);
    EXPECT_EQ(dialog.hint(), u"名称入力（１０文字以内）"_s);
    QTest::keyClick(&dialog.grid(), Qt::Key_Right);
    EXPECT_EQ(dialog.hint(), u"条件名入力（５文字以内）"_s);
    rova::test::screenshotIfAsked(dialog, u"condition-name-dialog"_s);

    // Code 2 is protected: the confirmation and then the refusal each take one answer, and no
    // record is removed.
    goToCode(dialog, 2);
    ui.answer(ui::MsgResult::Ok);
    ui.answer(ui::MsgResult::Ok);
    deleteCurrent(dialog);
    EXPECT_EQ(ui.messages().back().text, u"このﾚｺｰﾄﾞは削除できません"_s);
    EXPECT_EQ(dialog.table().recordCount(), 4);
    // The added code 4 deletes after one confirmation, and the count text returns to 3.
    goToCode(dialog, 4);
    ui.answer(ui::MsgResult::Ok);
    deleteCurrent(dialog);
    EXPECT_EQ(dialog.table().recordCount(), 3);
    EXPECT_EQ(dialog.countText(), u"登録件数 3 件"_s);
}
