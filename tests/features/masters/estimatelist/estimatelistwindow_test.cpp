/*
 * Drives EstimateListWindow through its widgets, found by object name, over a temporary folder of
 * three estimates. It checks sorting, marking and opening, title search and filtering, the state
 * kept between windows, date column widths, deleting, and the entries the list passes over. open()
 * gives the window a filter editor that copies the fixture's edited filter and a print step that
 * does nothing, then loads the rows. UiScript answers the messages and dialogs the window raises
 * and records their text. The work folder keeps the list's state and folder log from one window to
 * the next within a test.
 */
#include "features/masters/estimatelist/estimatelistgrid.h"
#include "features/masters/estimatelist/estimateliststate.h"
#include "features/masters/estimatelist/estimatelistwindow.h"
#include "platform/ui/celltext.h"
#include "support/filebytes.h"
#include "support/listestimatefiles.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using namespace rova::masters;
using rova::test::ListedEstimate;
using rova::test::TempDir;

namespace {

class EstimateListWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The submission months are 4, 5 and 6, and the filter test picks by them; the titles of
        // b.qi6 and c.qi4 both hold the text the title search uses.
        write("b.qi6", "本社ビル改修工事", 4);
        write("a.qi5", "倉庫新築工事", 5);
        write("c.qi4", "店舗改修", 6);
    }

    void write(const char* name, const char* title, int month)
    {
        ListedEstimate values;
        values.constructionName = QString::fromUtf8(title);
        values.submitMonth = month;
        rova::test::writeListedEstimate(estimates.file(QString::fromLatin1(name)), values);
    }

    std::unique_ptr<EstimateListWindow> open()
    {
        EstimateListSetup setup{work.path(), estimates.path(), false, estimates.path(), {}, {}};
        // Stands in for the filter dialog: a BtFilter click applies whatever the test put in
        // edited and reports it accepted.
        setup.editFilter = [this](EstimateListFilter& filter, QWidget*) {
            filter = edited;
            return true;
        };
        setup.printTitleList = [](EstimateListWindow&) { };
        auto window = std::make_unique<EstimateListWindow>(setup);
        window->show();
        // Loads the rows before the test reads them.
        window->RefreshEstimateList();
        return window;
    }

    template <class W> static W& child(QWidget& window, const char* name)
    {
        W* found = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    static QStringList column(const EstimateListWindow& window, int col)
    {
        QStringList texts;
        for (const EstimateListRow& row : window.rows().rows())
            texts << row.cell(col);
        return texts;
    }

    static void click(EstimateListGrid& grid, int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        // The click lands on the viewport at the cell's on-screen centre, as a user's would, with
        // modifiers used for marking.
        const QModelIndex cell = grid.model()->index(row, col);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(cell).center());
    }

    TempDir work;
    TempDir estimates;
    EstimateListFilter edited;
};

TEST_F(EstimateListWindowTest, HeaderButtonsSortAscendingThenDescending)
{
    rova::test::UiScript ui;
    auto window = open();
    // The list opens sorted ascending by file name.
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"a.qi5", "b.qi6", "c.qi4"}));
    auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
    rova::test::screenshotIfAsked(*window, QStringLiteral("estimate-list"));
    grid.headerButton(kFileNameColumn)->click(); // sorted by it already: now descending
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"c.qi4", "b.qi6", "a.qi5"}));
    grid.headerButton(kConstructionNameColumn)->click();
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"a.qi5", "c.qi4", "b.qi6"}));
    // The sort box follows the header: construction name is entry 2.
    EXPECT_EQ(child<QComboBox>(*window, "cbSort").currentIndex(), 2);
    grid.headerButton(kModifiedColumn)->click();
    // The modified column has no sort box entry, so the box shows none.
    EXPECT_EQ(child<QComboBox>(*window, "cbSort").currentIndex(), -1);
}

TEST_F(EstimateListWindowTest, MarkedRowsOpenInRowOrderAClickElsewhereClearsThem)
{
    rova::test::UiScript ui;
    auto window = open();
    auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
    // Ctrl-clicks on the row number column mark rows; marking row 2 before row 0 still lists the
    // files in row order.
    click(grid, 2, kRowNumberColumn, Qt::ControlModifier);
    click(grid, 0, kRowNumberColumn, Qt::ControlModifier);
    EXPECT_EQ(window->chosenFiles(),
        QStringList({estimates.file("a.qi5"), estimates.file("c.qi4")}));
    // A plain click elsewhere drops the marks and chooses only that row.
    click(grid, 1, kConstructionNameColumn);
    EXPECT_EQ(window->chosenFiles(), QStringList({estimates.file("b.qi6")}));
    click(grid, 0, kRowNumberColumn);
    // The Shift-click marks the range from row 0 to row 2, all three rows.
    click(grid, 2, kRowNumberColumn, Qt::ShiftModifier);
    EXPECT_EQ(window->chosenFiles().size(), 3);

    child<QPushButton>(*window, "BtOpen").click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Opening records the listed folder in the folder log of the work folder.
    EXPECT_EQ(ReadEstimateListFolders(work.path()), QStringList({estimates.path()}));
}

TEST_F(EstimateListWindowTest, TitleSearchKeepsMatchingRowsShowAllListsEverything)
{
    rova::test::UiScript ui;
    auto window = open();
    // The answer is queued before the click so that it fills the text prompt the search opens.
    ui.dialogs().answerText(QStringLiteral("改修"));
    child<QPushButton>(*window, "BtSearch").click();
    // Only b.qi6 and c.qi4 carry the searched text in their titles.
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"b.qi6", "c.qi4"}));
    EXPECT_EQ(child<QLabel>(*window, "StatusBar1").text(), QStringLiteral("（工事名：改修）"));
    child<QPushButton>(*window, "BtAll").click();
    EXPECT_EQ(window->rows().rows().size(), 3u);
    EXPECT_EQ(child<QLabel>(*window, "StatusBar1").text(), QStringLiteral("全て表示"));
}

TEST_F(EstimateListWindowTest, FilterDialogValuesListOnlyMatchingFiles)
{
    rova::test::UiScript ui;
    auto window = open();
    // Of the three files, only b.qi6, written with month 4, falls inside this April range.
    edited.dateFrom = 20050401;
    edited.dateTo = 20050430;
    child<QPushButton>(*window, "BtFilter").click();
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"b.qi6"}));
    EXPECT_EQ(child<QLabel>(*window, "StatusBar1").text(),
        QStringLiteral("（提出日：2005/4/1～2005 /4/30） "));
}

TEST_F(EstimateListWindowTest, ReopeningRestoresWidthsFilterSubFoldersAndSortEntry)
{
    rova::test::UiScript ui;
    {
        auto window = open();
        auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
        // The first window changes a width, the sort column, the sub-folder box and the filter
        // kind; closing it by reject still leaves all four for the next window.
        grid.setColumnWidth(kEstimateNoColumn, 123);
        grid.headerButton(kPersonColumn)->click();
        child<QCheckBox>(*window, "CbSub").click();
        edited.kind = 1;
        child<QPushButton>(*window, "BtFilter").click();
        window->reject();
    }
    auto window = open();
    EXPECT_EQ(child<EstimateListGrid>(*window, "StrGrd1").columnWidth(kEstimateNoColumn), 123);
    // Sorting by person is sort box entry 6.
    EXPECT_EQ(child<QComboBox>(*window, "cbSort").currentIndex(), 6);
    // The box was checked on opening, so the one click left it unchecked.
    EXPECT_FALSE(child<QCheckBox>(*window, "CbSub").isChecked());
    EXPECT_EQ(child<QLabel>(*window, "StatusBar1").text(), QStringLiteral("（見積区分：見積） "));
}

// The dates of 提出日, 作成日, 修正日 and 印刷日 show whole at the font in use, a large one too,
// also where the widths the list kept from before are narrower.
TEST_F(EstimateListWindowTest, DatesShowWholeAtTheFontInUse)
{
    rova::test::UiScript ui;
    const QFont before = QApplication::font();
    // Restores the application font however the test ends, so later tests run at the usual size.
    const auto fontBack = qScopeGuard([&] { QApplication::setFont(before); });
    QFont large = before;
    large.setPointSize(16);
    QApplication::setFont(large);
    ListedEstimate values;
    values.constructionName = QStringLiteral("日付");
    // Days counted from 1899-12-30, the day numbering these fields take, give 2026-12-28.
    values.created = values.modified = values.printed
        = double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 28)));
    rova::test::writeListedEstimate(estimates.file(QStringLiteral("d.qi6")), values);
    // The first pass opens with the default widths. Each pass then narrows every date column to
    // 70, so the second opening starts from kept widths that are too narrow for the large font,
    // and the checks show the dates fit again.
    for (const char* opening : {"first", "with the widths kept"}) {
        SCOPED_TRACE(opening);
        auto window = open();
        auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
        const auto dated = std::find_if(window->rows().rows().begin(), window->rows().rows().end(),
            [](const EstimateListRow& row) { return row.cell(kFileNameColumn) == u"d.qi6"; });
        ASSERT_NE(dated, window->rows().rows().end());
        const struct {
            int column;
            QString date;
        } dates[] = {{kSubmissionDateColumn, QStringLiteral("17/04/01")},
            {kCreatedColumn, QStringLiteral("2026/12/28")},
            {kModifiedColumn, QStringLiteral("2026/12/28")},
            {kPrintedColumn, QStringLiteral("2026/12/28")}};
        for (const auto& [column, date] : dates) {
            // The submission date shows in the short form, the other three dates in full.
            ASSERT_EQ(dated->cell(column), date);
            // The text must fit the usable width that cellTextWidth gives for the column's width,
            // not the whole column.
            EXPECT_LE(QFontMetricsF(grid.font()).horizontalAdvance(date),
                rova::ui::cellTextWidth(grid, grid.columnWidth(column)))
                << column;
            grid.setColumnWidth(column, 70);
        }
        window->reject();
    }
}

// The question names the file that goes; rows marked for opening do not widen the delete, and
// the question says so.
TEST_F(EstimateListWindowTest, DeleteMovesTheCurrentFileToTheTrash)
{
    rova::test::UiScript ui;
    auto window = open();
    auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
    // The current row is b.qi6, the file the question names.
    click(grid, 1, kFileNameColumn);
    ui.answer(rova::ui::MsgResult::Cancel);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.onlyMessage(), "ファイル 'b.qi6' をごみ箱に移動しますか？");
    EXPECT_TRUE(QFile::exists(estimates.file("b.qi6")));

    // Row 0 is clicked and then row 1 Ctrl-clicked, which leaves two rows marked with b.qi6
    // current; only b.qi6 goes, and the question counts the marks.
    click(grid, 0, 0);
    click(grid, 1, 0, Qt::ControlModifier);
    ui.answer(rova::ui::MsgResult::Ok);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.messages().back().text,
        "ファイル 'b.qi6' をごみ箱に移動しますか？\r\n（印の付いた 2 件のうち、このファイルだけを削除します）");
    EXPECT_FALSE(QFile::exists(estimates.file("b.qi6")));
    // The list drops the deleted row at once.
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"a.qi5", "c.qi4"}));
}

// The title list dialog never meets an empty list: 印刷(&P)... goes off as soon as the list
// loses its last row, by a title search or by deleting.
TEST_F(EstimateListWindowTest, PrintIsOfferedOnlyWhileTheListHasRows)
{
    rova::test::UiScript ui;
    auto window = open();
    auto& print = child<QPushButton>(*window, "BtPrint");
    // A title no estimate holds leaves the list empty.
    ui.dialogs().answerText(QStringLiteral("該当なし"));
    child<QPushButton>(*window, "BtSearch").click();
    EXPECT_FALSE(print.isEnabled()) << "a title search that finds nothing";
    child<QPushButton>(*window, "BtAll").click();
    EXPECT_TRUE(print.isEnabled());

    auto& grid = child<EstimateListGrid>(*window, "StrGrd1");
    // Deleting the top row three times empties the list, and Print stays on until the last row
    // goes.
    for (int left = 3; left > 0; --left) {
        EXPECT_TRUE(print.isEnabled()) << left << " rows";
        click(grid, 0, kFileNameColumn);
        ui.answer(rova::ui::MsgResult::Ok);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_TRUE(window->rows().rows().empty());
    EXPECT_FALSE(print.isEnabled()) << "the last row deleted";
}

// A name of the folder that is no estimate to read is passed over as a file of another kind,
// and the list shows the rest without a word: a pipe or a link to one (which waited for a
// writer for ever, and then ended the whole list), a link to a device, a file larger than any
// estimate.
TEST_F(EstimateListWindowTest, ListsTheRestOfAFolderHoldingNamesThatAreNoEstimate)
{
    rova::test::UiScript ui;
    const QString pipe = estimates.file("pipe.qi6");
    // Each entry made here carries an estimate suffix, so the list meets it and has to pass it
    // over.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, estimates.file("link.qi6")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), estimates.file("zero.qi5")));
    QFile huge(estimates.file("huge.qi6")); // sparse: it takes no room on the disk
    // 5 << 30 bytes is 5 GiB; resizing makes the file that size without writing any data.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(5) << 30));
    huge.close();
    auto window = open();
    // Only the three fixture estimates are listed, and Open stays on.
    EXPECT_EQ(column(*window, kFileNameColumn), QStringList({"a.qi5", "b.qi6", "c.qi4"}));
    EXPECT_TRUE(child<QPushButton>(*window, "BtOpen").isEnabled());
}

TEST_F(EstimateListWindowTest, OpenOnAnEmptyListBeeps)
{
    rova::test::UiScript ui;
    // With all three files gone, the folder lists nothing.
    QFile::remove(estimates.file("a.qi5"));
    QFile::remove(estimates.file("b.qi6"));
    QFile::remove(estimates.file("c.qi4"));
    auto window = open();
    EXPECT_FALSE(child<QPushButton>(*window, "BtOpen").isEnabled());
    EXPECT_FALSE(child<QPushButton>(*window, "BtPrint").isEnabled()) << "nothing to print";
    // A double-click on the empty grid neither closes the window nor chooses a file.
    QTest::mouseDClick(child<EstimateListGrid>(*window, "StrGrd1").viewport(), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->chosenFiles().isEmpty());
}

} // namespace
