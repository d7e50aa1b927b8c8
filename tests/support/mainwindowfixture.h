#pragma once

#include "documents/datamodule.h"
#include "documents/startupoptions.h"
#include "features/editor/window/estimateeditor.h"
#include "formats/sampleestimate.h"
#include "model/gridlayoutno.h"
#include "model/settingsmirrors.h"
#include "shell/mainwindow.h"
#include "support/installationfolder.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QTreeWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::editor::test {

/// A temporary installation (INI file, registry store, default installation) with the data
/// module started on it, and main windows made on it. Every estimate a main window of the
/// test closes, at the latest when the window goes at the end of the test, must be whole
/// (rova::test::expectWholeEstimate), unless the test leaves a damaged one on purpose.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    /// The test leaves an estimate that is not whole on purpose: the estimates it closes are
    /// not checked.
    void leavesDamagedEstimate() { checkEstimates_ = false; }

    /// The main window's options with the command line `arguments`.
    shell::MainWindowOptions options(const QStringList& arguments = {}) const;
    /// A main window, shown (so its first show has run).
    std::unique_ptr<shell::MainWindow> showMain(const QStringList& arguments = {});

    /// Writes a generated current-generation estimate file into the estimates folder.
    QString writeEstimate(const QString& name) const;
    /// Writes `content` as a current-generation estimate file into the estimates folder.
    QString writeEstimate(const QString& name, const formats::EstimateContent& content) const;
    QString estimatesFolder() const;

    /// The header field of the estimate `key`, read through a cursor of its own.
    QString headerValue(const QString& key, const char* field) const;
    /// Rows of `key` in a work table.
    int rowCount(const char* tableName, const QString& key) const;
    /// Adds classification `code` to the items master, so that typed item codes of it are
    /// taken.
    void addClassification(int code);
    /// Item 5060 of classification 5 and item kind 500, whose compound price 7 has the price
    /// formula `priceFormula`; `fields`: the item's price, cost, labour factors … .
    void addCompoundItem(
        const QString& priceFormula, std::vector<std::pair<const char*, QVariant>> fields);
    /// Adds supplier `code` to the supplier master.
    void addSupplier(int code, const QString& name);
    /// Stores a field of the settings record before the program starts (its mirrors read it).
    void setSetting(const char* field, const QString& value);
    /// A default layout file of the work folder as the column layout dialog writes it: the
    /// catalogue's columns `positions` at their default widths.
    void writeLayoutFile(model::GridLayoutNo layout, const QList<int>& positions) const;

    rova::test::InstallationFolder temp;
    documents::StartupOptions startup;
    std::unique_ptr<documents::DataModule> dbm;

private:
    bool checkEstimates_ = true;
};

/// A detail line of work item `kouNo` for a generated estimate, named after its code.
formats::Row testLine(
    int kouNo, int gyoNo, int code, const char* quantity, const char* price, int kind = 0);
/// A work item hanging under the top level, referred to by a line.
formats::Row testWorkItem(int kouNo);

/// Opens the estimate file `path` in `main` and settles its totals and tree with the window's
/// recalculation of the whole estimate, as an opened estimate stands before the user edits it.
EstimateEditor& openSettled(shell::MainWindow& main, const QString& path);

/// Marks every estimate open in `main` (if any) unchanged, so closing it asks nothing: for the
/// end of a test whose changes are not to be saved.
void leaveUnchanged(const shell::MainWindow* main);

/// Changes a header field of the window's estimate as the cover page does.
void editHeader(EstimateEditor& window, const char* field, const QString& value);
/// Changes a field of line `gyoNo` of the shown work item as the grid's cell editor does (a
/// refusal shows its message and leaves the line in edit), and posts the line as leaving it
/// does (an error shows its message). False when either was refused.
bool enterLine(EstimateEditor& window, int gyoNo, const char* field, const QString& text);

/// Restores the program's settings mirrors a test changed.
class MirrorsRestored {
public:
    MirrorsRestored();
    ~MirrorsRestored();
    MirrorsRestored(const MirrorsRestored&) = delete;
    MirrorsRestored& operator=(const MirrorsRestored&) = delete;

private:
    model::SettingsMirrors saved_;
};

/// An item of the window's menus as a menu opened now shows it.
struct ShownItem {
    bool enabled = false;
    bool checked = false;
};
/// Opens one of the window's menus (every item's rules are asked), reads the item or submenu
/// `name` and closes the menu again.
ShownItem shownItem(const EstimateEditor& window, const char* name);

/// The window's detail grid DBGrd1.
controls::RecordGrid& detailGrid(const EstimateEditor& window);
/// The detail grid's cursor goes to the column of `field`; false when the grid shows no such
/// column.
bool selectDetailColumn(const EstimateEditor& window, const char* field);
/// Marks lines `from` to `to` of the shown work item as Shift+Down from line `from` does.
void markLines(const EstimateEditor& window, int from, int to);
/// The window's work-item tree Tree1.
QTreeWidget& workItemTree(const EstimateEditor& window);
/// The text of the window's label or box `name` (LKouNo, LKin, EditTanHa, ...).
QString textOf(const EstimateEditor& window, const char* name);
/// The window's page `name` (Tbs1 表紙, Tbs2 明細, Tbs4 材料集計) becomes the current one, as a
/// click on its tab does.
void showPage(EstimateEditor& window, const char* name);
/// The component name of the window's current page.
QString currentPage(const EstimateEditor& window);
/// The caption on the tab of the window's page `name`.
QString pageCaption(const EstimateEditor& window, const char* name);

} // namespace rova::editor::test
