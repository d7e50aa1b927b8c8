// The master list dialog (TFrmPg3) opened from the report menu, and estimate-tool print
// printing the same list.
#include "documents/datamodule.h"
#include "features/reports/lists/masterlistprintdialog.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "shell/mainwindow.h"
#include "support/daysran.h"
#include "support/mainwindowfixture.h"
#include "support/pdfbytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"
#include "support/waitbound.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

class MasterListDialogTest : public editor::test::MainWindowTest {
protected:
    /// Opens the dialog of the report menu's item `id` and lets `drive` work it.
    void openList(const char* id, const std::function<void(QDialog&)>& drive)
    {
        if (!main)
            main = showMain();
        bool opened = false;
        ui.dialogs().on("FrmPg3", [&](QDialog& d) {
            opened = true;
            d.show();
            drive(d);
            return d.result();
        });
        main->findChild<QAction*>(QString::fromLatin1(id))->trigger();
        EXPECT_TRUE(opened);
    }

    static QLineEdit& edit(QDialog& d, const char* name)
    {
        return *d.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static void click(QDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    void persons(int count)
    {
        db::Table& table = dbm->TblTnt();
        table.open();
        table.emptyTable();
        for (int code = 1; code <= count; ++code)
            model::appendRow(table, {{fld::fTanCD, code}, {fld::fTMei, u"担当%1"_s.arg(code)}});
        table.close();
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(MasterListDialogTest, CaptionsRangeLengthsAndTheColumnBoxByList)
{
    struct Case {
        const char* id;
        const char16_t* caption;
        int length;
        bool columns;
    };
    for (const Case& c : {Case{"MnList8", u"単位ﾏｽﾀ 印刷", 2, true},
             Case{"MnList9", u"提出先ﾏｽﾀ 印刷", 4, false}, Case{"MnList15", u"ｾｯﾄ品番ﾏｽﾀ 印刷", 5, true},
             Case{"MnList5", u"担当者ﾏｽﾀ 印刷", 3, true}}) {
        openList(c.id, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf16(c.caption));
            EXPECT_EQ(edit(d, "Edit1").maxLength(), c.length);
            EXPECT_EQ(d.findChild<QWidget*>(u"GroupBox2"_s)->isVisible(), c.columns);
            EXPECT_EQ(d.findChild<QWidget*>(u"RgPaper1"_s)->isVisible(), !c.columns);
            if (QByteArray(c.id) == "MnList9")
                rova::test::screenshotIfAsked(d, u"master-list-dialog"_s);
            d.reject();
        });
    }
    EXPECT_EQ(MasterListPrintDialog::jobTitleOf(MasterListType::Persons), u"'担当者 ﾏｽﾀﾘｽﾄ'"_s);
}

/// Where a dialog of `size` stands when centred on `screen`.
QPoint centredOn(const QRect& screen, const QSize& size)
{
    return screen.topLeft()
        + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

// The master list's and the items master's print dialogs open in their first range box, so what
// is typed at once goes there and Tab goes on to the last; they stand in the middle of the
// screen, and come back there after the printer set-up hid them, wherever they were moved.
TEST_F(MasterListDialogTest, TheRangeDialogsOpenInTheirFirstBoxAndComeBackCentred)
{
    main = showMain();
    for (const auto& [dialog, command] :
        {std::pair{"FrmPg3", "MnList5"}, std::pair{"FrmPg2", "K3"}}) {
        SCOPED_TRACE(dialog);
        bool opened = false;
        ui.dialogs().on(dialog, [&](QDialog& d) {
            opened = true;
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, rova::test::kWaitBoundMs));
            EXPECT_EQ(d.focusWidget(), &edit(d, "Edit1"));
            QTest::keyClicks(d.focusWidget(), u"1"_s);
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(d.focusWidget(), u"5"_s);
            EXPECT_EQ(edit(d, "Edit1").text(), u"1"_s);
            EXPECT_EQ(edit(d, "Edit2").text(), u"5"_s);
            const QRect screen = d.screen()->geometry();
            EXPECT_EQ(d.frameGeometry().topLeft(), centredOn(screen, d.frameGeometry().size()));
            d.move(d.pos() + QPoint(0, 20)); // as a window manager puts it back
            ui.dialogs().reject("PrtDlg1");
            click(d, "BtnSet");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.frameGeometry().topLeft(), centredOn(screen, d.frameGeometry().size()))
                << "back in the middle";
            rova::test::screenshotIfAsked(d, QString::fromLatin1(dialog) + u"-range"_s);
            d.reject();
            return d.result();
        });
        main->findChild<QAction*>(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(opened);
    }
}

TEST_F(MasterListDialogTest, ARangeTheWrongWayRoundOrNotOfDigitsIsRefused)
{
    struct Case {
        QString from, to;
    };
    for (const Case& c : {Case{u"20"_s, u"10"_s}, Case{u"10"_s, {}}, Case{u"1a"_s, u"20"_s}}) {
        openList("MnList5", [&](QDialog& d) {
            edit(d, "Edit1").setText(c.from); // as pasted: the key filter does not see it
            edit(d, "Edit2").setText(c.to);
            ui.answer(ui::MsgResult::Ok);
            click(d, "BtnPrt");
            EXPECT_TRUE(d.isVisible()) << "nothing runs";
            d.reject();
        });
        EXPECT_EQ(ui.messages().back().text, u"\r\n行範囲指定の誤り"_s);
    }
}

// A range without records is said before anything is asked for or shown, in print and in
// preview alike, for the lists of a master and for the set items' list.
TEST_F(MasterListDialogTest, AnEmptyRangeIsSaidBeforeTheFileIsAskedFor)
{
    persons(3);
    for (const auto& [id, from, to] : {std::tuple{"MnList5", u"500"_s, u"600"_s},
             std::tuple{"MnList15", u"99990"_s, u"99999"_s}}) {
        SCOPED_TRACE(id);
        openList(id, [&](QDialog& d) {
            edit(d, "Edit1").setText(from);
            edit(d, "Edit2").setText(to);
            for (const char* button : {"BtnPrt", "BtnPre"}) {
                ui.answer(ui::MsgResult::Ok);
                click(d, button);
                EXPECT_TRUE(d.isVisible()) << button;
            }
            d.reject();
        });
    }
    ASSERT_EQ(ui.messages().size(), 4u);
    for (const ui::MessageRecord& message : ui.messages())
        EXPECT_EQ(message.text, u"印刷するﾚｺｰﾄﾞがありません"_s);
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{u"FrmPg3"_s, u"FrmPg3"_s}))
        << "no file asked for, no preview shown";
}

// The PDF printer proposes the list's name as the file's, without the quotes the job title
// carries for the printer's queue.
TEST_F(MasterListDialogTest, ThePdfFileProposedIsNamedAfterTheListWithoutQuotes)
{
    persons(3);
    QString proposed;
    ui.dialogs().on(u"SaveDialog"_s, [&proposed](QDialog& d) {
        proposed = QFileInfo(dynamic_cast<QFileDialog&>(d).selectedFiles().value(0)).fileName();
        return int(QDialog::Rejected);
    });
    for (const auto& [id, name] : {std::pair{"MnList5", u"担当者 ﾏｽﾀﾘｽﾄ.pdf"_s},
             std::pair{"MnList8", u"単位 ﾏｽﾀﾘｽﾄ.pdf"_s}}) {
        proposed.clear();
        openList(id, [&](QDialog& d) {
            click(d, "BtnPrt");
            d.reject();
        });
        EXPECT_EQ(proposed, name) << id;
    }
}

// The list the dialog prints on the PDF printer and the list estimate-tool print writes of
// the same masters folder are the same pages. The pages show the day they were printed: both
// are printed again when midnight came between them.
TEST_F(MasterListDialogTest, TheDialogAndTheToolPrintTheSamePages)
{
    persons(120);
    const QString fromDialog = temp.file(u"dialog.pdf"_s);
    const QString fromTool = temp.file(u"tool.pdf"_s);
    ASSERT_TRUE(rova::test::ranOnOneDay([&] {
        ui.dialogs().answerFile(u"SaveDialog"_s, fromDialog);
        openList("MnList5", [&](QDialog& d) {
            d.findChild<QWidget*>(u"Edit3"_s)->setProperty("value", 2);
            click(d, "BtnPrt");
            d.reject();
        });
        QProcess tool;
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"print"_s, dbm->AliasPath(QString::fromLatin1(model::schema::kMastersAlias)),
                fromTool, u"--report"_s, u"persons"_s, u"--columns"_s, u"2"_s});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }));
    const QByteArray dialogPages = rova::test::pdfWithoutDate(fromDialog);
    EXPECT_EQ(dialogPages.count("/Type /Page\n"), 2);
    EXPECT_TRUE(rova::test::pdfWithoutDate(fromTool) == dialogPages) << "the same pages";
}

// A folder without master tables is named as the user gave it, not by the tool's own copy.
TEST_F(MasterListDialogTest, TheToolNamesAFolderWithoutTablesAsGiven)
{
    const QString empty = temp.file(u"空"_s);
    ASSERT_TRUE(QDir().mkpath(empty));
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"print"_s, empty, temp.file(u"none.pdf"_s), u"--report"_s, u"persons"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(
        error.contains(u"ﾌｫﾙﾀﾞにﾏｽﾀのﾃｰﾌﾞﾙがありません: "_s + QDir::toNativeSeparators(empty)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(temp.file(u"none.pdf"_s)));
}

// A master folder of the wrong kind is named as given too: the table the list needs is missing
// from the folder the user named, never from the tool's copy of it.
TEST_F(MasterListDialogTest, TheToolNamesAFolderOfTheWrongKindAsGiven)
{
    const struct {
        const char* list;
        const char* alias;
    } cases[]
        = {{"units", model::schema::kItemsAlias}, {"items master", model::schema::kMastersAlias}};
    for (const auto& c : cases) {
        const QString folder = dbm->AliasPath(QString::fromLatin1(c.alias));
        QProcess tool;
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"print"_s, folder, temp.file(u"none.pdf"_s), u"--report"_s,
                QString::fromLatin1(c.list)});
        ASSERT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitCode(), 1);
        const QString error = QString::fromUtf8(tool.readAllStandardError());
        const QString table
            = u"テーブル '"_s + QDir::toNativeSeparators(QDir::cleanPath(folder)) + u'/';
        EXPECT_TRUE(error.contains(table) && error.contains(u"' が見つかりません"_s))
            << c.list << ": " << error.toStdString();
        EXPECT_FALSE(error.contains(u"estimate-tool-"_s)) << "never the tool's copy";
        EXPECT_FALSE(QFile::exists(temp.file(u"none.pdf"_s)));
    }
}

} // namespace
