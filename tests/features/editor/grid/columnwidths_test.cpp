// The detail grid's default layouts show each column's widest value and its title whole, in
// whatever font the grid has: the columns of an estimate without layouts, the default lists the
// column layout dialog writes (a user pattern, the compound-price input) and every column it
// offers, with the titles of the compound display, and the tax-included columns.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "documents/estimatedocument.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutfilewriter.h"
#include "formats/sampleestimate.h"
#include "model/columncatalogue.h"
#include "model/largestfigures.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "support/cutfigures.h"
#include "support/cuttexts.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// The widest value of a column as the line holds it, and the text the grid shows for it:
/// the largest figures of an estimate of ten billion yen (ten-digit amounts and prices, the
/// quantities the quantity fields hold at three decimals: seven whole digits, or a minus sign and
/// six), the widest codes and factors.
struct Widest {
    const char* field;
    formats::FieldValue stored;
    const char* shown;
};

const Widest kWidest[] = {
    {fld::fHinCD, QStringLiteral("90999"), "90999"},
    {fld::fHinsyu, qint64(9999), "9999"},
    {fld::fMSu, QStringLiteral("9999999.999"), "9,999,999.999"},
    {fld::fGSu, QStringLiteral("-999999.999"), "-999,999.999"},
    {fld::fKake, 99.9999, "99.9999"},
    {fld::fMTan, QStringLiteral("-9999999999.9"), "-9,999,999,999.9"},
    {fld::fMGen, QStringLiteral("-9999999999.9"), "-9,999,999,999.9"},
    {fld::fKin, QStringLiteral("-9999999999"), "-9,999,999,999"},
    {fld::fGen, -9999999999.0, "-9,999,999,999"},
    {fld::fZai, -9999999999.0, "-9,999,999,999"},
    {fld::fRoumu, -9999999999.0, "-9,999,999,999"},
    {fld::fEGen2, -9999999999.0, "-9,999,999,999"},
    {fld::fSouTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fSouKin, -9999999999.0, "-9,999,999,999"},
    {fld::fMasTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fMKake1, 99.9999, "99.9999"},
    {fld::fMKake5, 99.9999, "99.9999"},
    {fld::fRitsu1, qint64(-999), "-999"},
    {fld::fTeiTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fTeiKin, -9999999999.0, "-9,999,999,999"},
};

/// An estimate of prices including the tax (the tax-included columns show) with one line
/// holding every widest value, opened without a recalculation.
formats::EstimateContent widestEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({1, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fKeiKu, QStringLiteral("0"));
    formats::Row line = testLine(0, 1, 90999, "1", "1");
    for (const Widest& widest : kWidest)
        line.set(QString::fromLatin1(widest.field), widest.stored);
    content.lines = {line};
    return content;
}

/// A layout as an earlier version kept it: the catalogue's columns `positions` at the widths
/// they were drawn with (見積数 58, 単価 and 金額 70, the class amounts 64), which its default
/// layouts and every grid it saved held.
model::ColumnLayoutList earlierLayout(const QList<int>& positions)
{
    model::ColumnLayoutList columns;
    for (int position : positions) {
        const model::CatalogueColumn& column = model::ColumnCatalogue::columns()[position];
        columns.append({column.field, column.drawnWidth});
    }
    return columns;
}

/// The layout rows of `layoutNo` an estimate file of an earlier version holds.
std::vector<formats::Row> earlierLayoutRows(int layoutNo, const model::ColumnLayoutList& columns)
{
    std::vector<formats::Row> rows;
    int position = 1;
    for (const model::ColumnLayoutEntry& column : columns) {
        formats::Row row = formats::newLayoutRow();
        row.set(fld::fPHyo, qint64(layoutNo));
        row.set(fld::fNo, qint64(position++));
        row.set(fld::fFldName, column.field);
        row.set(fld::fWidth, qint64(column.width));
        row.set(fld::fRead, qint64(0));
        row.set(fld::fTAlign, qint64(2));
        rows.push_back(std::move(row));
    }
    return rows;
}

/// A job of ¥1.2 billion an earlier version saved with its layouts: nine-digit amounts
/// (345,678,984), quantities like 12,345.678 and one of seven whole digits, a subtotal of
/// ¥1,219,135,773, the estimate and invoice layouts at the widths they were drawn with.
formats::EstimateContent earlierJob()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QStringLiteral("2"));
    formats::Row subtotal = testLine(0, 4, 91001, "0", "0", 5);
    subtotal.set(fld::fMSu, QStringLiteral("1"));
    subtotal.set(fld::fGSu, QStringLiteral("3"));
    subtotal.set(fld::fMei, QStringLiteral("小計"));
    content.lines = {testLine(0, 1, 1001, "12345.678", "28000"),
        testLine(0, 2, 1002, "1234567.891", "100"), testLine(0, 3, 1003, "3", "250000000")};
    for (formats::Row& line : content.lines) {
        line.set(fld::fGSu, line.value(fld::fMSu));
        line.set(fld::fHinsyu, qint64(100));
    }
    content.lines.push_back(subtotal);
    content.workItems = {testWorkItem(0)};
    const model::ColumnLayoutList shown
        = earlierLayout(model::ColumnCatalogue::defaultList(model::glEstimate));
    for (const int layoutNo : {model::glEstimate, model::glInvoice})
        for (formats::Row& row : earlierLayoutRows(layoutNo, shown))
            content.layoutRows.push_back(std::move(row));
    return content;
}

class ColumnWidths : public MainWindowTest {
protected:
    /// Every column the layout dialog offers the user.
    static QList<int> everyColumn()
    {
        QList<int> positions;
        for (int i = 0; i < model::ColumnCatalogue::kSize; ++i)
            if (!model::ColumnCatalogue::isTaxIncludedColumn(i))
                positions << i;
        return positions;
    }

    /// The shown columns of figures too narrow for the largest figure of their kind.
    static QStringList narrowFigureColumns(const controls::RecordGrid& grid)
    {
        QStringList narrow;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString field = grid.columns()[std::size_t(c)].fieldName;
            const int index = model::ColumnCatalogue::indexOfField(field);
            if (grid.isColumnHidden(c) || index < 0)
                continue;
            const QString largest
                = model::largestFigure(model::ColumnCatalogue::columns()[index].figure);
            if (grid.fontMetrics().horizontalAdvance(largest) > grid.cellTextWidth(c))
                narrow << field;
        }
        return narrow;
    }

    /// Writes the default layout file of `layout` as an earlier version kept it.
    void writeEarlierLayoutFile(model::GridLayoutNo layout) const
    {
        const QString work
            = dbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
        ASSERT_TRUE(formats::ColumnLayoutFileWriter().write(
            QDir(work).filePath(formats::ColumnLayoutFiles::fileName(layout)),
            earlierLayout(model::ColumnCatalogue::defaultList(layout))));
    }

    /// Types print title `title` into the cover as the user does (Cancel keeps the condition
    /// names) and shows the detail page.
    static void typePrintTitle(EstimateEditor& window, rova::test::UiScript& ui, const char* title)
    {
        showPage(window, "Tbs1");
        QLineEdit* box = window.coverPage().box(QStringLiteral("EditInsHyoudai"));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        ui.answer(ui::MsgResult::Cancel);
        QTest::keyClicks(box, QString::fromLatin1(title));
        QTest::keyClick(box, Qt::Key_Tab);
        showPage(window, "Tbs2");
    }

    /// The titles and cells the grid does not show whole, and the widest values it shows
    /// otherwise than expected.
    static QStringList notShownWhole(const controls::RecordGrid& grid)
    {
        QStringList wrong = rova::test::cutTexts(grid);
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString field = grid.columns()[std::size_t(c)].fieldName;
            const QString text = grid.model()->index(0, c).data().toString();
            for (const Widest& widest : kWidest)
                if (!grid.isColumnHidden(c) && fld::sameField(field, widest.field)
                    && text != QString::fromUtf8(widest.shown))
                    wrong << field + QStringLiteral(" shows ") + text;
        }
        return wrong;
    }
};

TEST_F(ColumnWidths, EveryDefaultLayoutShowsTheWidestValuesAndTheTitlesWhole)
{
    leavesDamagedEstimate(); // the widest values of every field, as stored
    writeLayoutFile(model::glUser1, model::ColumnCatalogue::defaultList(model::glUser1));
    writeLayoutFile(model::glUser2, everyColumn());
    writeLayoutFile(
        model::glCompoundInput, model::ColumnCatalogue::defaultList(model::glCompoundInput));
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("幅.qi6"), widestEstimate()));
    EstimateEditor& window = *main->editorWindows().last();
    showPage(window, "Tbs2");
    const controls::RecordGrid& grid = detailGrid(window);

    struct Case {
        const char* shown;
        const char* menu;
        const char* item;
    };
    const Case cases[] = {
        {"the columns of an estimate without layouts", nullptr, nullptr},
        {"the compound display's titles", "MnMitumori", "MnFuk"},
        {"a user pattern's default list", "MnMeiPat", "MnPat1"},
        {"every column offered", "MnMeiPat", "MnPat2"},
        {"the compound-price input's default list", "MnMitumori", "MnFuEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.menu) {
            ASSERT_TRUE(chooseMenuItem(window, c.menu, c.item));
        }
        EXPECT_EQ(notShownWhole(grid).join(u", ").toStdString(), "");
    }
    rova::test::screenshotIfAsked(window, QStringLiteral("detail-columns"));
    window.document().setModified(false);
}

// An estimate an earlier version saved keeps its layouts at the widths they were drawn with (70
// for 単価 and 金額, 58 for 見積数): opened now, its estimate and invoice layouts show its
// nine-digit amounts, its ¥1.2 billion subtotal and its quantities whole, seven whole digits
// included, and the largest figures would fit too.
TEST_F(ColumnWidths, AnEstimateAnEarlierVersionSavedShowsItsFiguresWhole)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("前の版.qi6"), earlierJob()));
    window.parentWidget()->showMaximized();
    showPage(window, "Tbs2");
    const controls::RecordGrid& grid = detailGrid(window);
    for (const char* title : {"1", "2"}) {
        SCOPED_TRACE(title);
        if (QLatin1String(title) == "2")
            typePrintTitle(window, ui, title);
        QApplication::processEvents();
        rova::test::screenshotIfAsked(*main, QStringLiteral("earlier-layout-") + title);
        EXPECT_EQ(rova::test::figuresNotWhole(*main).join(u", ").toStdString(), "");
        EXPECT_EQ(narrowFigureColumns(grid).join(u", ").toStdString(), "");
    }
    QStringList amounts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        amounts << grid.model()->index(row, 8).data().toString();
    EXPECT_TRUE(amounts.contains(QStringLiteral("1,219,135,773"))) << amounts.join(u' ').toStdString();
    ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
    showPage(window, "Tbs4");
    rova::test::screenshotIfAsked(*main, QStringLiteral("earlier-layout-materials"));
    EXPECT_EQ(rova::test::figuresNotWhole(*main).join(u", ").toStdString(), "") << "materials";
    EXPECT_EQ(ui.dialogs().shown(), QStringList{"FrmJyou"});
    EXPECT_TRUE(window.materialTotalsPage().grid().holdsTotals());
    leaveUnchanged(main.get());
}

// An installation an earlier version set up keeps its default layouts at the widths they were
// drawn with: a new estimate's estimate and invoice layouts and a user pattern taken from them
// hold the largest figure of each column.
TEST_F(ColumnWidths, TheDefaultLayoutsOfAnEarlierInstallationHoldTheLargestFigures)
{
    for (const model::GridLayoutNo layout : {model::glEstimate, model::glInvoice, model::glUser1})
        writeEarlierLayoutFile(layout);
    rova::test::UiScript ui;
    auto main = showMain();
    main->command(QStringLiteral("New1"))->trigger();
    ASSERT_EQ(main->editorWindows().size(), 1);
    EstimateEditor& window = *main->editorWindows().last();
    showPage(window, "Tbs2");
    const controls::RecordGrid& grid = detailGrid(window);
    EXPECT_EQ(narrowFigureColumns(grid).join(u", ").toStdString(), "") << "estimate";
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat1"));
    EXPECT_EQ(narrowFigureColumns(grid).join(u", ").toStdString(), "") << "user pattern";
    ASSERT_TRUE(chooseMenuItem(window, "MnMeiPat", "MnPat0"));
    typePrintTitle(window, ui, "2");
    EXPECT_EQ(narrowFigureColumns(grid).join(u", ").toStdString(), "") << "invoice";
    leaveUnchanged(main.get());
}

} // namespace
} // namespace rova::editor::test
