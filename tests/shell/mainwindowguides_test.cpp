// The main window's side of the guide windows: ｶﾞｲﾄﾞ自動表示 switched on with each page of the
// estimate window shown, the guides' refusals to close, and the guides following the master
// dialogs, the items manager and the settings dialog.

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "support/mainwindowfixture.h"

#include "controls/mastertabledialog.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/guides/codeguidewindow.h"
#include "features/editor/guides/materialguidewindow.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/registry.h"
#include "platform/ui/datagrid.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

class MainWindowGuidesTest : public MainWindowTest {
protected:
    EstimateEditor& open()
    {
        addClassification(5);
        main = showMain();
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 4, 0});
        content.lines = {testLine(0, 1, 5001, "10", "100")};
        content.workItems = {testWorkItem(0)};
        return openSettled(*main, writeEstimate(u"guides.qi6"_s, content));
    }

    CodeGuideWindow& codeGuide() const { return *main->codeGuideWindow(); }
    MaterialGuideWindow& materialGuide() const { return *main->materialGuideWindow(); }
    void trigger(const char* command) const
    {
        main->command(QString::fromLatin1(command))->trigger();
        QCoreApplication::processEvents();
    }
    bool autoGuide() const { return main->isCommandChecked(u"MnAutoG"_s); }
    /// The rows the code guide lists (its data source is the data module's DsrGid).
    int codeGuideRows() const
    {
        db::DataSet* list = dbm->DsrGid().dataSet();
        return list && list->active() ? list->recordCount() : -1;
    }

    std::unique_ptr<shell::MainWindow> main;
};

TEST_F(MainWindowGuidesTest, AutoGuideSwitchedOnFollowsThePageAndTheGuidesRefuseToClose)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    ASSERT_FALSE(autoGuide());
    codeGuide().hide();
    QApplication::setActiveWindow(main.get());
    showPage(window, "Tbs1");
    window.coverPage().box(u"EditTeiCD"_s)->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_FALSE(codeGuide().isVisible()) << "without automatic display entering shows nothing";
    ASSERT_TRUE(materialGuide().isVisible());

    // 表紙: the focused box's guide shows, the material guide closes.
    trigger("MnAutoG");
    ASSERT_TRUE(autoGuide());
    EXPECT_TRUE(codeGuide().isVisible());
    EXPECT_EQ(codeGuide().windowTitle(), u"ｺｰﾄﾞ ｶﾞｲﾄﾞ [提出先]"_s);
    EXPECT_FALSE(materialGuide().isVisible());
    EXPECT_FALSE(main->command(u"MIGide1"_s)->isEnabled());
    codeGuide().close();
    EXPECT_TRUE(codeGuide().isVisible()) << "the code guide refuses to close on every page";

    // 明細: the grid's column decides (browsing lines: no guide); the material guide refuses to
    // close there only.
    showPage(window, "Tbs2");
    materialGuide().show();
    materialGuide().close();
    EXPECT_TRUE(materialGuide().isVisible());
    trigger("MnAutoG");
    trigger("MnAutoG");
    EXPECT_FALSE(codeGuide().isVisible()) << "browsing lines hides both guides";
    EXPECT_FALSE(materialGuide().isVisible());

    // 材料集計: both are closed; the code guide refuses while guides show by themselves.
    ui.dialogs().reject(QStringLiteral("FrmJyou")); // the totals' conditions on entering
    showPage(window, "Tbs4");
    trigger("MnAutoG");
    codeGuide().show();
    materialGuide().show();
    materialGuide().close();
    EXPECT_FALSE(materialGuide().isVisible()) << "off the 明細 page the material guide closes";
    materialGuide().show();
    trigger("MnAutoG");
    EXPECT_FALSE(materialGuide().isVisible());
    EXPECT_TRUE(codeGuide().isVisible());

    trigger("MnAutoG");
    codeGuide().close();
    EXPECT_FALSE(codeGuide().isVisible()) << "without automatic display it closes";
    EXPECT_FALSE(main->isCommandChecked(u"MIGide1"_s));
}

// A guide without a stored place stands on the status bar: the bottom edge of its frame,
// which the window adds once it is shown, meets the bar's top, so the bar stays readable.
TEST_F(MainWindowGuidesTest, ANewGuideStandsOnTheStatusBar)
{
    rova::test::UiScript ui;
    open();
    QCoreApplication::processEvents();
    const int barTop = main->statusBar()->mapToGlobal(QPoint(0, 0)).y();
    for (const GuideWindow* guide : {static_cast<GuideWindow*>(&codeGuide()),
             static_cast<GuideWindow*>(&materialGuide())}) {
        SCOPED_TRACE(guide->objectName().toStdString());
        ASSERT_TRUE(guide->isVisible());
        ASSERT_NE(guide->frameGeometry(), guide->geometry()) << "the window has its frame";
        EXPECT_EQ(guide->frameGeometry().bottom() + 1, barTop);
    }
}

// A modal window of the program shows over the guides: they give up staying on top while it
// is open and take it back after. Closing the last estimate window hides guides that show by
// themselves.
TEST_F(MainWindowGuidesTest, GuidesGoUnderModalWindowsAndHideWithTheLastEstimateWindow)
{
    rova::test::UiScript ui;
    EstimateEditor& window = open();
    const auto onTop = [](const QWidget& guide) {
        return guide.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    ASSERT_TRUE(onTop(codeGuide()));
    ASSERT_TRUE(onTop(materialGuide()));
    bool underneath = false;
    ui.dialogs().on("FrmKinH", [&](QDialog& dialog) {
        dialog.setWindowModality(Qt::ApplicationModal); // as running it modally does
        dialog.show();
        QCoreApplication::processEvents();
        underneath = !onTop(codeGuide()) && !onTop(materialGuide());
        dialog.hide();
        QCoreApplication::processEvents();
        return int(QDialog::Rejected);
    });
    trigger("SpKin");
    EXPECT_EQ(ui.dialogs().shown(), QStringList{u"FrmKinH"_s});
    EXPECT_TRUE(underneath);
    EXPECT_TRUE(onTop(codeGuide())) << "on top again once the modal window closed";
    EXPECT_TRUE(onTop(materialGuide()));
    EXPECT_TRUE(codeGuide().isVisible());

    trigger("MnAutoG");
    showPage(window, "Tbs2");
    codeGuide().show();
    materialGuide().show();
    window.document().setModified(false);
    window.parentWidget()->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main->editorWindows().isEmpty());
    EXPECT_FALSE(codeGuide().isVisible());
    EXPECT_FALSE(materialGuide().isVisible());
}

TEST_F(MainWindowGuidesTest, TheCodeGuideReadsAMasterAgainAfterItsDialogClosed)
{
    rova::test::UiScript ui;
    open();
    codeGuide().setListType(UnitGuide);
    codeGuide().loadList();
    const int units = codeGuideRows();
    ASSERT_GT(units, 0);
    // Each dialog adds a row to its master before it is closed.
    const auto addsRow = [&](const char* form, const char* key, int code, const char* textField) {
        ui.dialogs().on(form, [=](QDialog& dialog) {
            db::Table& table = dynamic_cast<controls::MasterTableDialog&>(dialog).table();
            table.append();
            table.field(key).setAsInteger(code);
            table.field(textField).setAsString(u"新"_s);
            table.post();
            return int(QDialog::Rejected);
        });
    };
    addsRow("FrmKom", fld::fCD, 901, fld::fMei);
    trigger("K10");
    EXPECT_EQ(codeGuideRows(), units) << "another master's dialog leaves the list as it is";
    addsRow("FrmTani", fld::fCode, 39, fld::fMei);
    trigger("K11");
    EXPECT_EQ(codeGuideRows(), units + 1) << "the units are read again";
}

TEST_F(MainWindowGuidesTest, GuidesFollowTheItemsManagerAndTheSettingsDialog)
{
    rova::test::UiScript ui;
    open();
    materialGuide().ShowItemInGuide(5);
    ASSERT_FALSE(materialGuide().listsClassifications());
    codeGuide().setListType(ItemKindGuide);
    codeGuide().loadList();
    const int kinds = codeGuideRows();

    // The items manager adds an item of the listed classification and an item kind.
    const auto addRow = [](db::Table& table, int code) {
        const bool wasOpen = table.active();
        if (!wasOpen)
            table.open();
        table.append();
        table.field(fld::fCD).setAsInteger(code);
        table.field(fld::fMei).setAsString(u"新"_s);
        table.post();
        if (!wasOpen)
            table.close();
    };
    ui.dialogs().on("FrmHin", [&](QDialog&) {
        addRow(dbm->TblHin(), 5009);
        addRow(dbm->TblHsy(), 777);
        return int(QDialog::Rejected);
    });
    trigger("MnHin");
    EXPECT_EQ(codeGuideRows(), kinds + 1) << "the item kinds are read again";
    materialGuide().setView(MaterialGuideWindow::View::Table);
    db::DataSet& listed = *materialGuide().findChild<ui::DataGrid*>(u"HinGrd1"_s)->dataSet();
    ASSERT_TRUE(listed.active());
    listed.last();
    EXPECT_EQ(listed.field(fld::fCD).asInteger(), 5009) << "the items are read again";
    EXPECT_FALSE(materialGuide().listsClassifications()) << "the same items master stays listed";

    // Another items master chosen in the manager (it records its number in the settings): the
    // guide starts again from the classifications.
    ui.dialogs().on("FrmHin", [&](QDialog&) {
        db::Table& settings = dbm->TblDrv();
        const bool wasOpen = settings.active();
        if (!wasOpen)
            settings.open();
        settings.first();
        settings.edit();
        settings.field(fld::fHikCD).setAsInteger(settings.field(fld::fHikCD).asInteger() + 1);
        settings.post();
        if (!wasOpen)
            settings.close();
        return int(QDialog::Rejected);
    });
    trigger("MnHin");
    EXPECT_TRUE(materialGuide().listsClassifications());

    // OK in the settings dialog: the guides take the fonts chosen there.
    ui.dialogs().on("TFrmDrv", [](QDialog& dialog) {
        dialog.findChild<QComboBox*>(u"cbCFSize"_s)->setCurrentText(u"14"_s);
        dialog.findChild<QComboBox*>(u"cbZFSize"_s)->setCurrentText(u"12"_s);
        dialog.findChild<QPushButton*>(u"Button2"_s)->click();
        return dialog.result();
    });
    trigger("Minit1");
    EXPECT_EQ(codeGuide().font().pointSize(), 14);
    EXPECT_EQ(materialGuide().font().pointSize(), 12);
}

// 標準に戻す forgets the guides' places, fonts, colours and column files, also the files the
// material guide writes as it goes, and makes the guides that were there again.
TEST_F(MainWindowGuidesTest, StandardLayoutForgetsTheGuidesLookAndColumnFiles)
{
    rova::test::UiScript ui;
    open();
    materialGuide().ShowItemInGuide(5);
    materialGuide().setView(MaterialGuideWindow::View::Table); // its columns go to a file
    const QDir work(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
    for (int n = 1; n <= 5; ++n) {
        QFile columns(work.filePath(u"Q8zaicol%1.dat"_s.arg(n)));
        ASSERT_TRUE(columns.open(QIODevice::WriteOnly));
    }
    const QStringList looks{u"Gide1Rect"_s, u"Gide2Rect"_s, u"ZaiFont"_s, u"ZaiBColor"_s,
        u"Gide2Col"_s, u"CodeFont"_s, u"CodeFSColor"_s};
    {
        os::Registry registry(os::Registry::programSection, startup.registryFile);
        for (const QString& value : looks)
            ASSERT_TRUE(registry.writeString(value, u"1"_s));
    }

    trigger("MnInit");
    const os::Registry registry(os::Registry::programSection, startup.registryFile);
    for (const QString& value : looks)
        EXPECT_FALSE(registry.valueExists(value)) << value.toStdString();
    EXPECT_EQ(work.entryList({u"Q8zaicol*.dat"_s}, QDir::Files), QStringList{});
    EXPECT_TRUE(main->materialGuideWindow()) << "the guides that were there come back";
    EXPECT_TRUE(main->codeGuideWindow());
}

} // namespace
} // namespace rova::editor::test
