/*
 * Tests that an opened estimate builds its detail grid from stored grid layouts. The fixture's
 * write turns an EstimateContent into an estimate file through the work tables, then removes those
 * temporary rows; showMain opens the file, and storedLayout reads back the layout rows kept under
 * Key. The tests cover: tax-mode column filtering, looked-up and unknown columns, number formats,
 * layouts from older and DOS files, the layout fixups, saved column widths, the user-pattern
 * caption and the settings dialog renaming fields.
 */
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "controls/recordgrid.h"
#include "documents/estimaterows.h"
#include "documents/openingfixups.h"
#include "formats/estimatefileformats.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/datagridmodel.h"
#include "support/estimatefileio.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

namespace rova::editor::test {
namespace {

using namespace model::schema;
using formats::EstimateContent;
using formats::Row;

// Key is the layout key that storedLayout reads and the fixup test writes, so every layout check
// goes through it.
const QString Key = QStringLiteral("FrmMis");

// Builds one layout row from a layout number, a position within it, a field name and a width.
// Every row gets the same fRead of 0 and fTAlign of 2.
Row layoutRow(int layoutNo, int position, const char* field, int width)
{
    Row row = formats::newLayoutRow();
    row.set(fld::fPHyo, qint64(layoutNo));
    row.set(fld::fNo, qint64(position));
    row.set(fld::fFldName, QString::fromLatin1(field));
    row.set(fld::fWidth, qint64(width));
    row.set(fld::fRead, qint64(0));
    row.set(fld::fTAlign, qint64(2));
    return row;
}

// Lists the detail grid's columns by field name, in grid order. Hidden columns are included; the
// lookup test expects its hidden "fFuture" column in this list.
QStringList fieldsOf(const EstimateEditor& window)
{
    QStringList fields;
    for (const ui::GridColumn& column : detailGrid(window).columns())
        fields << column.fieldName;
    return fields;
}

class OpenedGridTest : public MainWindowTest {
protected:
    OpenedGridTest() { leavesDamagedEstimate(); } // the sample files open as stored

    // Stores the content under the name "source" and writes it to a file in estimatesFolder,
    // returning that file's path. Content is taken by value, so the steps added below never reach
    // the caller's copy.
    QString write(const QString& name, EstimateContent content)
    {
        const QString file = QDir(estimatesFolder()).filePath(name);
        // Each layout row is also queued as a layout step with two zero values.
        for (const Row& row : content.layoutRows)
            content.layoutSteps.push_back({row, 0, 0});
        {
            // Tables lives only inside this block, so it is destroyed before the "source" rows are
            // removed below.
            formats::WorkTableStore tables(dbm->workSession().aliasPath(kWorkAlias));
            tables.store(content, QStringLiteral("source"), QString(), true);
            formats::EstimateWriteOptions options;
            options.detailColumns = content.detailColumns;
            options.view = content.view;
            rova::test::writeEstimateFile(tables, file, QStringLiteral("source"), options);
        }
        // Removes the "source" rows from the work session, so the estimate's rows there come only
        // from opening the written file.
        documents::RemoveEstimateRows(dbm->workSession(), QStringLiteral("source"));
        return file;
    }

    /// The fields of the stored layout `layoutNo` of the open estimate, by position.
    QStringList storedLayout(int layoutNo) const
    {
        db::Table layouts(dbm->workSession());
        documents::OpenWorkTable(layouts, kGridLayoutTable);
        // The same key for the range's start and end keeps only the rows of this Key and this
        // layout number.
        layouts.setRange({Key, layoutNo}, {Key, layoutNo});
        QStringList fields;
        for (layouts.first(); !layouts.eof(); layouts.next())
            fields << layouts.field(fld::fFldName).asString();
        return fields;
    }

    // Builds a sample estimate in tax mode "1" (fZSyori) that views layout 1 and has the print
    // title given. Layout 1 holds four fields, including fSouTan. Layout 2 holds one field and
    // layout 3 holds three.
    static EstimateContent withLayouts(const char* printTitle)
    {
        EstimateContent content = formats::sampleEstimate({6, 2, 0, 0, 40, 0, 0});
        content.header.set(fld::fKeiKu, QStringLiteral("0"));
        content.header.set(fld::fPHyo, QString::fromLatin1(printTitle));
        content.header.set(fld::fZSyori, QStringLiteral("1"));
        content.view = {false, 1};
        content.layoutRows = {layoutRow(1, 1, fld::fGyoNo, 30), layoutRow(1, 2, fld::fMei, 200),
            layoutRow(1, 3, fld::fSouTan, 70), layoutRow(1, 4, fld::fKin, 90),
            layoutRow(2, 1, fld::fHinCD, 50), layoutRow(3, 1, fld::fHinCD, 44),
            layoutRow(3, 2, fld::fMSu, 55), layoutRow(3, 3, fld::fBikou, 150)};
        return content;
    }
};

// In tax mode 1, layout 1's fSouTan column is left out of the grid but stays in the stored rows.
// The width comes from the layout row and the title comes from the field. The page caption has no
// pattern suffix when layout 1 is viewed.
TEST_F(OpenedGridTest, CurrentFileShowsItsStoredLayoutWithoutTaxColumnsOutsideTaxMode3)
{
    const QString file = write(QStringLiteral("layouts.qi6"), withLayouts("1"));
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    const EstimateEditor& window = *main->editorWindows().first();
    EXPECT_EQ(fieldsOf(window), (QStringList{fld::fGyoNo, fld::fMei, fld::fKin}));
    EXPECT_EQ(detailGrid(window).columns()[1].width, 200);
    EXPECT_EQ(detailGrid(window).columns()[1].title, QStringLiteral("名　　称"));
    EXPECT_EQ(pageCaption(window, "Tbs2"), QStringLiteral("明細"));
    EXPECT_EQ(storedLayout(1).size(), 4); // the tax column stays stored
}

TEST_F(OpenedGridTest, LookUpColumnsShowTheirMastersAndNoLayoutRowIsLostOnSaving)
{
    {
        // Seeds the masters the lookups need. Supplier 3 has a name. Kind 200 points to compound
        // code 7. Compound 7 holds the formula "A*1.1".
        db::Table& suppliers = dbm->TblHat();
        suppliers.open();
        suppliers.append();
        suppliers.field(fld::fCD).setAsInteger(3);
        suppliers.field(fld::fMei).setAsString(QStringLiteral("北町資材"));
        suppliers.post();
        suppliers.close();
        db::Table& kinds = dbm->TblHsy();
        kinds.open();
        kinds.append();
        kinds.field(fld::fCD).setAsInteger(200);
        kinds.field(fld::fFTanCD).setAsInteger(7);
        kinds.post();
        kinds.close();
        db::Table& compound = dbm->TblFuk();
        compound.open();
        compound.append();
        compound.field(fld::fCD).setAsInteger(7);
        compound.field(fld::fSiki1).setAsString(QStringLiteral("A*1.1"));
        compound.post();
        compound.close();
    }
    EstimateContent content = withLayouts("1");
    // Only the first line is kept, so grid row 0 is the line set up below.
    content.lines.erase(content.lines.begin() + 1, content.lines.end());
    content.lines[0].set(fld::fKouNo, qint64(0));
    content.lines[0].set(fld::fGyoNo, qint64(1));
    content.lines[0].set(fld::fHatCD, qint64(3));
    content.lines[0].set(fld::fHinsyu, qint64(200));
    // "fFuture" is not a field of the schema. It checks that an unknown name survives opening and
    // saving.
    content.layoutRows = {layoutRow(1, 1, fld::fHinCD, 50), layoutRow(1, 2, fld::fHatMei, 120),
        layoutRow(1, 3, fld::fFTanCD, 40), layoutRow(1, 4, fld::fFSiki1, 90),
        layoutRow(1, 5, "fFuture", 60), layoutRow(1, 6, fld::fKin, 90)};
    const QString file = write(QStringLiteral("lookups.qi6"), content);
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    EstimateEditor& window = *main->editorWindows().first();
    const QStringList stored = {fld::fHinCD, fld::fHatMei, fld::fFTanCD, fld::fFSiki1,
        QStringLiteral("fFuture"), fld::fKin};
    EXPECT_EQ(fieldsOf(window), stored);
    const controls::RecordGrid& grid = detailGrid(window);
    EXPECT_EQ(grid.columns()[1].title, QStringLiteral("発注先名"));
    // The supplier-name column shows the name of supplier 3, looked up through the line's fHatCD.
    EXPECT_EQ(grid.gridModel().displayText(0, 1), QStringLiteral("北町資材"));
    // fFTanCD reaches 7 in two steps: from the line's kind 200 to that kind's compound code.
    EXPECT_EQ(grid.gridModel().displayText(0, 2), QStringLiteral("7"));
    // The compound's stored formula "A*1.1" is shown with its term displayed as 単価.
    EXPECT_EQ(grid.gridModel().displayText(0, 3), QStringLiteral("単価*1.1"));
    EXPECT_TRUE(grid.isColumnHidden(4)) << "a name the grid cannot show stays, hidden";
    // Looked-up columns cannot be edited.
    EXPECT_FALSE(grid.gridModel().flags(grid.gridModel().index(0, 1)).testFlag(Qt::ItemIsEditable));

    // Writes the grid's columns back to the layout rows. The unknown hidden column comes back at
    // its place.
    window.document().storeGridColumns();
    EXPECT_EQ(storedLayout(1), stored);
    // Clears the modified flag, so no change is left pending when the test ends.
    window.document().setModified(false);
}

// The number columns show their values in the formats of the line fields: thousands
// separators, the decimals the format asks for, and an empty cell for zero.
TEST_F(OpenedGridTest, NumberColumnsShowTheFormatsOfTheLineFields)
{
    // Each case gives a field, the value put on the first line and the text expected in its cell.
    // The flag integer stores the value as qint64 instead of double.
    const struct {
        const char* field;
        double value;
        const char* shown;
        bool integer = false;
    } cases[] = {
        {fld::fGen, 53750, "53,750"},
        {fld::fKake, 0.5, "0.5000"},
        {fld::fZai, 1234567, "1,234,567"},
        {fld::fEGen2, 9876, "9,876"},
        {fld::fTeiKin, 53750, "53,750"},
        {fld::fSouTan, 1234.5, "1,234.5"},
        {fld::fSouKin, 12345, "12,345"},
        {fld::fMasTan, 1500, "1,500"},
        {fld::fMKake1, 0.25, "0.2500"},
        {fld::fRitsu1, 5, "5", true},
        {fld::fHatCD, 3, "3", true},
    };
    EstimateContent content = withLayouts("3"); // the tax-included columns show in tax mode 3
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    // Layout 1 starts with fGyoNo alone; the loop then appends one 60-wide column per case at
    // positions 2, 3 and so on.
    content.layoutRows = {layoutRow(1, 1, fld::fGyoNo, 30)};
    Row valued = content.lines[0];
    valued.set(fld::fKouNo, qint64(0));
    valued.set(fld::fGyoNo, qint64(1));
    valued.set(fld::fHinCD, QStringLiteral("5001"));
    valued.set(fld::fGyoKu, qint64(0));
    // The second line copies the first, gets line number 2 and has every case field set to zero.
    Row zero = valued;
    zero.set(fld::fGyoNo, qint64(2));
    int position = 1;
    for (const auto& c : cases) {
        content.layoutRows.push_back(layoutRow(1, ++position, c.field, 60));
        valued.set(c.field, c.integer ? formats::FieldValue(qint64(c.value)) : formats::FieldValue(c.value));
        zero.set(c.field, c.integer ? formats::FieldValue(qint64(0)) : formats::FieldValue(0.0));
    }
    content.lines = {valued, zero};
    const QString file = write(QStringLiteral("formats.qi6"), content);
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    const controls::RecordGrid& grid = detailGrid(*main->editorWindows().first());
    // The grid has one column per case plus fGyoNo: 11 cases give 12 columns. The assertion stops
    // the loop from reading past the grid's columns.
    ASSERT_EQ(grid.columns().size(), std::size(cases) + 1);
    // Column 0 is fGyoNo. The counter is raised before each case, so the first case, fGen, is
    // checked in column 1.
    int column = 0;
    for (const auto& c : cases) {
        ++column;
        SCOPED_TRACE(c.field);
        EXPECT_EQ(grid.gridModel().displayText(0, column), QString::fromUtf8(c.shown));
        EXPECT_EQ(grid.gridModel().displayText(1, column), QString()) << "zero shows nothing";
    }
}

TEST_F(OpenedGridTest, Generation5TitleLayoutReplacesLayout1AndInvoiceLayoutOfOlderFilesGoes)
{
    {
        // Seeds layouts 1, 2 and 3 straight into the work table under Key, without widths, as an
        // older file would leave them.
        db::Table layouts(dbm->workSession());
        documents::OpenWorkTable(layouts, kGridLayoutTable);
        const std::tuple<int, int, const char*> rows[]
            = {{1, 1, fld::fGyoNo}, {1, 2, fld::fMei}, {2, 1, fld::fHinCD}, {2, 2, fld::fKin},
                {3, 1, fld::fHinCD}, {3, 2, fld::fMSu}, {3, 3, fld::fBikou}};
        for (const auto& [layoutNo, position, field] : rows) {
            layouts.append();
            layouts.field(fld::fMisNo).setAsString(Key);
            layouts.field(fld::fPHyo).setAsInteger(layoutNo);
            layouts.field(fld::fNo).setAsInteger(position);
            layouts.field(fld::fFldName).setAsString(QString::fromLatin1(field));
            layouts.post();
        }
    }
    // Layout 3's fields replace layout 1's, layout 3 is emptied and layout 2 is left as it was.
    documents::OpeningFixups::moveLayout3ToLayout1(dbm->workSession(), Key);
    EXPECT_EQ(storedLayout(1), (QStringList{fld::fHinCD, fld::fMSu, fld::fBikou}));
    EXPECT_TRUE(storedLayout(3).isEmpty());
    EXPECT_EQ(storedLayout(2).size(), 2);

    // Only layout 2 is removed; the new layout 1 keeps its three rows.
    documents::OpeningFixups::dropInvoiceLayout(dbm->workSession(), Key);
    EXPECT_TRUE(storedLayout(2).isEmpty());
    EXPECT_EQ(storedLayout(1).size(), 3);
    // Removes the rows this test wrote under Key by hand.
    documents::RemoveEstimateRows(dbm->workSession(), Key);
}

TEST_F(OpenedGridTest, OlderFileColumnsBecomeTheStoredLayout)
{
    EstimateContent content = withLayouts("1");
    // Older files carry one column list with no layout number or position. Opening turns it into
    // layout 1 with its widths, and layout 2 stays empty.
    content.detailColumns = {layoutRow(0, 0, fld::fHinCD, 48), layoutRow(0, 0, fld::fMei, 210),
        layoutRow(0, 0, fld::fKin, 80)};
    const QString file = write(QStringLiteral("old.qi4"), content);
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    const QStringList columns{fld::fHinCD, fld::fMei, fld::fKin};
    EXPECT_EQ(fieldsOf(*main->editorWindows().first()), columns);
    EXPECT_EQ(detailGrid(*main->editorWindows().first()).columns()[1].width, 210);
    EXPECT_EQ(storedLayout(1), columns);
    EXPECT_TRUE(storedLayout(2).isEmpty());
}

TEST_F(OpenedGridTest, DosFileKeepsSeventeenColumnsWithoutTaxIncludedOnes)
{
    // A DOS estimate of three 256-byte blocks of zeros. Opening it gives 17 fixed columns, none of
    // them tax-included, and also stores them as layout 1.
    const QString file = QDir(estimatesFolder()).filePath(QStringLiteral("dos.qv4"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(3 * 256, '\0'));
    }
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    const QStringList kept{fld::fGyoNo, fld::fHinCD, fld::fMei, fld::fMSu, fld::fGSu, fld::fTani,
        fld::fMTan, fld::fMGen, fld::fKin, fld::fGen, fld::fKake, fld::fHinban, fld::fHinsyu,
        fld::fGyoKu, fld::fBikou, fld::fURL, fld::fImage};
    EXPECT_EQ(fieldsOf(*main->editorWindows().first()), kept);
    EXPECT_EQ(storedLayout(1), kept);
}

TEST_F(OpenedGridTest, SavingStoresTheGridColumnsInTheFile)
{
    const QString file = write(QStringLiteral("resize.qi6"), withLayouts("1"));
    rova::test::UiScript ui;
    {
        auto main = showMain({file});
        EstimateEditor& window = *main->editorWindows().first();
        // Recalculates the line totals that a save takes, failing the test if that does not
        // succeed.
        ASSERT_TRUE(window.RecalcWorkItem(0, model::TaxMode::Computed, 0)); // totals a save takes
        // The width is changed in the model, and applyColumn passes it to the grid.
        detailGrid(window).gridModel().column(1).width = 123;
        detailGrid(window).applyColumn(1);
        // Marks the estimate modified, so triggering Save1 writes the file and then clears the
        // flag.
        window.document().setModified(true);
        window.findChild<QAction*>(QStringLiteral("Save1"))->trigger();
        EXPECT_FALSE(window.document().isModified());
    }
    // The first window was destroyed with its scope. This opens the saved file again, so the width
    // read here comes from the file.
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    EXPECT_EQ(detailGrid(*main->editorWindows().first()).columns()[1].width, 123);
    // Neither opening nor saving showed a message.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpenedGridTest, UserPatternCaptionsTheDetailPage)
{
    EstimateContent content = withLayouts("1");
    // The view selects user pattern 2, which has its own one-column layout. TblDrv's fMeiPat2
    // gives that pattern its name, which the page caption shows in brackets.
    content.view = {false, model::glUser2};
    content.layoutRows.push_back(layoutRow(model::glUser2, 1, fld::fMei, 300));
    const QString file = write(QStringLiteral("pattern.qi6"), content);
    dbm->TblDrv().edit();
    dbm->TblDrv().field(fld::fMeiPat2).setAsString(QStringLiteral("簡易"));
    dbm->TblDrv().post();
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    const EstimateEditor& window = *main->editorWindows().first();
    EXPECT_TRUE(shownItem(window, "MnPat2").checked);
    EXPECT_EQ(fieldsOf(window), QStringList{fld::fMei});
    EXPECT_EQ(pageCaption(window, "Tbs2"), QStringLiteral("明細 [簡易]"));
}

TEST_F(OpenedGridTest, SettingsDialogOkRetitlesTheOpenEstimateWindows)
{
    const QString file = write(QStringLiteral("settings.qi6"), withLayouts("1"));
    rova::test::UiScript ui;
    auto main = showMain({file});
    ASSERT_EQ(main->editorWindows().size(), 1);
    EstimateEditor& window = *main->editorWindows().first();
    // The grid is reduced to one fEKei1 column, and TblDrv's fBunMei1 is changed after opening.
    // The titles checked below therefore change only through the dialog's button.
    detailGrid(window).setColumns({ui::GridColumn{fld::fEKei1}});
    dbm->TblDrv().edit();
    dbm->TblDrv().field(fld::fBunMei1).setAsString(QStringLiteral("運搬費"));
    dbm->TblDrv().post();

    // When TFrmDrv appears, the handler presses Button2 and returns the dialog's result.
    ui.dialogs().on(QStringLiteral("TFrmDrv"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        return dialog.result();
    });
    main->command(QStringLiteral("Minit1"))->trigger();
    EXPECT_EQ(ui.dialogs().shown(), QStringList{QStringLiteral("TFrmDrv")});
    // fEGen1's display name is built from the new fBunMei1 with 原価 appended. fEKei2, whose name
    // was not changed, keeps その他２.
    EXPECT_EQ(
        window.document().lines().field(fld::fEGen1).displayName(), QStringLiteral("運搬費原価"));
    EXPECT_EQ(detailGrid(window).columns()[0].title, QStringLiteral("運搬費"));
    EXPECT_EQ(
        window.document().lines().field(fld::fEKei2).displayName(), QStringLiteral("その他２"));
}

} // namespace
} // namespace rova::editor::test
