/*
 * Supports main-window tests: the constructor starts a data module on a temporary installation,
 * and showMain makes main windows on it that check each estimate they close. The remaining helpers
 * write master rows, settings and files through that data module, or find editor widgets by
 * component name and act on them as user input would.
 */
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"

#include "app/datamodulestartup.h"
#include "app/splashwindow.h"
#include "controls/recordgrid.h"
#include "documents/estimaterows.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutfilewriter.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "model/columncatalogue.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/os/inifile.h"
#include "platform/ui/guarded.h"
#include "support/editortables.h"
#include "support/namedchild.h"
#include "support/uiscript.h"
#include "support/wholeestimates.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace rova::editor::test {

// A nonzero start result fails the test, but construction goes on, so dbm is set either way.
MainWindowTest::MainWindowTest()
    : startup(documents::StartupOptions::inFolder(temp.path()))
{
    rova::test::UiScript ui;
    dbm = std::make_unique<documents::DataModule>(startup);
    EXPECT_EQ(rova::app::StartDataModule(*dbm), 0);
}

MainWindowTest::~MainWindowTest() = default;

shell::MainWindowOptions MainWindowTest::options(const QStringList& arguments) const
{
    shell::MainWindowOptions result;
    result.iniFile = startup.iniFile;
    result.registryFile = startup.registryFile;
    result.writableFolder = temp.file(QStringLiteral("user"));
    // mkpath also succeeds on a folder that already exists, so repeated calls share the same
    // folders.
    QDir().mkpath(result.writableFolder);
    result.arguments = arguments;
    result.programFolder = temp.file(QStringLiteral("program"));
    QDir().mkpath(result.programFolder);
    result.showAbout = &rova::app::SplashWindow::showAbout;
    return result;
}

std::unique_ptr<shell::MainWindow> MainWindowTest::showMain(const QStringList& arguments)
{
    auto main = std::make_unique<shell::MainWindow>(options(arguments));
    // The closing check is hooked to the window's documents before show() runs, so it is in place
    // for everything the first show does.
    rova::test::checkEstimatesAsTheyClose(main->documents(), checkEstimates_);
    main->show();
    return main;
}

QString MainWindowTest::estimatesFolder() const
{
    // Read from the INI file on each call, so a changed entry is seen at once.
    return os::IniFile(startup.iniFile)
        .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
            QString::fromLatin1(model::inikeys::kEstimatesFolder));
}

QString MainWindowTest::writeEstimate(const QString& name) const
{
    return writeEstimate(name, formats::sampleEstimate({6, 2, 0, 1, 40, 4, 0}));
}

QString MainWindowTest::writeEstimate(
    const QString& name, const formats::EstimateContent& content) const
{
    const QString path = QDir(estimatesFolder()).filePath(name);
    QFile file(path);
    // A failed open only records a failure; the path is returned regardless.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(formats::GenerationEncoder(formats::v6::generation6()).encode(content));
    return path;
}

QString MainWindowTest::headerValue(const QString& key, const char* field) const
{
    db::Table header(dbm->workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    if (!header.findKey({key}))
        return QStringLiteral("<none>");
    return header.field(QString::fromLatin1(field)).asString();
}

int MainWindowTest::rowCount(const char* tableName, const QString& key) const
{
    db::Table table(dbm->workSession());
    documents::OpenWorkTable(table, tableName);
    // Limiting the range to key alone makes recordCount count only that estimate's rows.
    table.setRange({key}, {key});
    return table.recordCount();
}

void editHeader(EstimateEditor& window, const char* field, const QString& value)
{
    window.document().header().edit();
    window.document().header().field(QString::fromLatin1(field)).setAsString(value);
    // Posting at once leaves the header out of edit for the next step of the test.
    window.document().header().post();
}

bool enterLine(EstimateEditor& window, int gyoNo, const char* field, const QString& text)
{
    db::Table& lines = window.document().lines();
    // Lines are keyed by estimate, shown work item and line number; a missing line records a
    // failure, and the edit then falls on the current row.
    EXPECT_TRUE(lines.findKey({window.key(), window.editState().shownWorkItem, gyoNo})) << gyoNo;
    lines.edit();
    if (ui::guarded([&] { lines.field(QString::fromLatin1(field)).setText(text); })
        != ui::Outcome::Done)
        return false;
    // Post is only tried after setting the text ended Done.
    return ui::guarded([&] { lines.post(); }) == ui::Outcome::Done;
}

// The mirrors are copied at construction, and the destructor writes that copy back.
MirrorsRestored::MirrorsRestored()
    : saved_(shell::theSettingsMirrors)
{
}

MirrorsRestored::~MirrorsRestored()
{
    shell::theSettingsMirrors = saved_;
}

controls::RecordGrid& detailGrid(const EstimateEditor& window)
{
    return rova::test::namedChild<controls::RecordGrid>(window, "DBGrd1");
}

bool selectDetailColumn(const EstimateEditor& window, const char* field)
{
    controls::RecordGrid& grid = detailGrid(window);
    // Columns are scanned in index order, so with a field shown twice the first one is selected.
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.columns().at(std::size_t(column)).fieldName == QLatin1String(field)) {
            grid.setSelectedIndex(column);
            return true;
        }
    return false;
}

QTreeWidget& workItemTree(const EstimateEditor& window)
{
    return rova::test::namedChild<QTreeWidget>(window, "Tree1");
}

void markLines(const EstimateEditor& window, int from, int to)
{
    db::Table& lines = window.document().lines();
    ASSERT_TRUE(lines.findKey({window.key(), window.editState().shownWorkItem, from})) << from;
    // The cursor starts on line from, and each Shift+Down extends the mark by one line: from 3 to
    // 5 sends two presses, and a to not above from sends none.
    for (int n = from; n < to; ++n)
        QTest::keyClick(&detailGrid(window), Qt::Key_Down, Qt::ShiftModifier);
}

QString textOf(const EstimateEditor& window, const char* name)
{
    // A label of that name wins; otherwise a line edit of that name must exist.
    if (const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    return rova::test::namedChild<QLineEdit>(window, name).text();
}

ShownItem shownItem(const EstimateEditor& window, const char* name)
{
    const QString id = QString::fromLatin1(name);
    const auto* submenu = window.findChild<QMenu*>(id);
    // A submenu is read through its menuAction, and a plain item as an action found by name.
    const QAction* item = submenu ? submenu->menuAction() : window.findChild<QAction*>(id);
    EXPECT_TRUE(item) << name;
    if (!item)
        return {};
    // Only the first merged menu is popped up; the item's state is read while it is open, and then
    // the menu is hidden again.
    QMenu* menu = window.menusToMerge().first().menu;
    menu->popup(QPoint(0, 0));
    const ShownItem shown{item->isEnabled(), item->isChecked()};
    menu->hide();
    return shown;
}

void showPage(EstimateEditor& window, const char* name)
{
    auto& pages = rova::test::namedChild<QTabWidget>(window, "PgcMis");
    pages.setCurrentWidget(&rova::test::namedChild<QWidget>(pages, name));
}

QString currentPage(const EstimateEditor& window)
{
    return rova::test::namedChild<QTabWidget>(window, "PgcMis").currentWidget()->objectName();
}

QString pageCaption(const EstimateEditor& window, const char* name)
{
    const auto& pages = rova::test::namedChild<QTabWidget>(window, "PgcMis");
    // For a widget that is not a page of the tab widget, indexOf gives -1, and tabText then gives
    // an empty string.
    return pages.tabText(pages.indexOf(&rova::test::namedChild<QWidget>(pages, name)));
}

void MainWindowTest::addClassification(int code)
{
    db::Table& classifications = dbm->TblHme();
    // The table is opened only if it was closed, and closed again afterwards, so its open state
    // stays as the test left it.
    const bool wasOpen = classifications.active();
    if (!wasOpen)
        classifications.open();
    classifications.append();
    classifications.field(fld::fCD).setAsInteger(code);
    classifications.field(fld::fHinsyu).setAsInteger(350);
    classifications.post();
    if (!wasOpen)
        classifications.close();
}

void MainWindowTest::setSetting(const char* field, const QString& value)
{
    // The change goes to whatever row the settings table stands on; nothing here opens the table
    // or moves its cursor.
    dbm->TblDrv().edit();
    dbm->TblDrv().field(QString::fromLatin1(field)).setAsString(value);
    dbm->TblDrv().post();
}

void MainWindowTest::addSupplier(int code, const QString& name)
{
    db::Table& suppliers = dbm->TblHat();
    // Keeps the table's open state as addClassification does.
    const bool wasOpen = suppliers.active();
    if (!wasOpen)
        suppliers.open();
    suppliers.append();
    suppliers.field(fld::fCD).setAsInteger(code);
    suppliers.field(fld::fMei).setAsString(name);
    suppliers.post();
    if (!wasOpen)
        suppliers.close();
}

void MainWindowTest::addCompoundItem(
    const QString& priceFormula, std::vector<std::pair<const char*, QVariant>> fields)
{
    addClassification(5);
    // The code and kind go in front of fields. The three rows link by their values: the item's
    // kind 500 is the code of the TblHsy row, whose fFTanCD 7 is the code of the TblFuk row that
    // holds the formula.
    fields.insert(fields.begin(), {{fld::fCD, 5060}, {fld::fHinsyu, 500}});
    appendRow(dbm->TblHin(), fields);
    appendRow(dbm->TblHsy(), {{fld::fCD, 500}, {fld::fFTanCD, 7}});
    appendRow(dbm->TblFuk(), {{fld::fCD, 7}, {fld::fSiki1, priceFormula}});
}

void MainWindowTest::writeLayoutFile(model::GridLayoutNo layout, const QList<int>& positions) const
{
    model::ColumnLayoutList columns;
    for (int position : positions) {
        // Each position indexes the catalogue's column list directly and must lie within it.
        const model::CatalogueColumn& column = model::ColumnCatalogue::columns()[position];
        columns.append({column.field, column.defaultWidth()});
    }
    const QString work
        = dbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    // The file goes into the folder of the work alias, under the name ColumnLayoutFiles gives
    // layout.
    ASSERT_TRUE(formats::ColumnLayoutFileWriter().write(
        QDir(work).filePath(formats::ColumnLayoutFiles::fileName(layout)), columns));
}

formats::Row testLine(
    int kouNo, int gyoNo, int code, const char* quantity, const char* price, int kind)
{
    formats::Row row = formats::newLineRow();
    // The code is stored as text in fHinCD and as a number in fSHin, and the quantity goes into
    // both fMSu and fGSu. The name follows the code: code 12 gives 品名12.
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fGyoNo, qint64(gyoNo));
    row.set(fld::fHinCD, QString::number(code));
    row.set(fld::fSHin, qint64(code));
    row.set(fld::fGyoKu, qint64(kind));
    row.set(fld::fMei, QStringLiteral("品名%1").arg(code));
    row.set(fld::fMSu, QString::fromLatin1(quantity));
    row.set(fld::fGSu, QString::fromLatin1(quantity));
    row.set(fld::fMTan, QString::fromLatin1(price));
    row.set(fld::fMGen, QStringLiteral("0"));
    row.set(fld::fKin, QStringLiteral("0"));
    return row;
}

formats::Row testWorkItem(int kouNo)
{
    formats::Row row = formats::newWorkItemRow();
    row.set(fld::fKouNo, qint64(kouNo));
    row.set(fld::fFLG, qint64(1));
    row.set(fld::fOKouNo, qint64(0));
    row.set(fld::fPrtFlg, qint64(0));
    return row;
}

void leaveUnchanged(const shell::MainWindow* main)
{
    // Null is accepted; only the modified flags are cleared here.
    if (!main)
        return;
    for (EstimateEditor* window : main->editorWindows())
        window->document().setModified(false);
}

EstimateEditor& openSettled(shell::MainWindow& main, const QString& path)
{
    main.OpenEstimateFile(path);
    // The last editor window is taken as the one just opened; a false recalculation records a
    // failure, but the tree is still filled.
    EstimateEditor& window = *main.editorWindows().last();
    EXPECT_TRUE(window.RecalcWorkItem(0, model::TaxMode::Computed, 0));
    window.FillTreeAndShowTop();
    return window;
}

} // namespace rova::editor::test
