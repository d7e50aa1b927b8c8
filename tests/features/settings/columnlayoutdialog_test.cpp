/*
 * Tests the column layout dialog against a temporary work folder. Each test builds the dialog on
 * that folder and loads a layout with SetLayout or LoadShownGridColumns. It then drives the
 * dialog's named child controls and checks shownColumns, the window title, the pattern name, or
 * the layout files left in the folder. Layout files are written with ColumnLayoutRecord::encode
 * and read back with ColumnLayoutFileReader, so each check compares column lists rather than
 * bytes.
 */
#include "controls/blockmovelist.h"
#include "features/settings/columnlayoutdialog.h"
#include "formats/columnlayoutfilereader.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutrecord.h"
#include "model/schema/fieldnames.h"

#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rova;
using namespace rova::controls;
using namespace rova::formats;
using namespace rova::model;
using namespace rova::settings;
using namespace Qt::StringLiterals;

namespace {

// Looks a control up by object name among all descendants. It throws instead of returning null, so
// a renamed control fails the test with its name rather than crashing on a null dereference.
template <class W> W& child(QWidget& parent, const char* name)
{
    W* widget = parent.findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no control ") + name);
    return *widget;
}

// Keeps only the field names in order, so a comparison through this helper checks column order and
// membership but ignores widths.
QStringList fields(const ColumnLayoutList& columns)
{
    QStringList names;
    for (const ColumnLayoutEntry& entry : columns)
        names << entry.field;
    return names;
}

// ASSERT_TRUE inside a void helper returns from this helper only, so the calling test goes on even
// if the file could not be opened.
void writeLayout(const QString& path, const ColumnLayoutList& columns)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ColumnLayoutRecord::encode(columns));
}

// Replaces the selection with exactly the given rows. It then makes the first listed row current
// with NoUpdate, so moving the current row does not drop the other selected rows. The list must
// not be empty, because its first element is read, and each row must exist in the list.
void selectRows(BlockMoveList& list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (int row : rows)
        list.item(row)->setSelected(true);
    list.setCurrentRow(*rows.begin(), QItemSelectionModel::NoUpdate);
}

} // namespace

TEST(ColumnLayoutDialog, WithoutAFileShowsTheBuiltInListAndOkWritesIt)
{
    test::TempDir work;
    ColumnLayoutDialog dialog(work.path());
    dialog.SetLayout(glCompoundInput);
    EXPECT_EQ(dialog.windowTitle(), u"明細項目の初期設定 [複合単価入力用]"_s);
    EXPECT_EQ(dialog.shownColumns().size(), 18);
    EXPECT_EQ(dialog.shownColumns().last().field, fld::fFSiki2);
    test::screenshotIfAsked(dialog, u"TFrmMIni"_s);
    child<QPushButton>(dialog, "BtnOk").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ColumnLayoutFileReader reader;
    // With no layout file present, OK creates the compound-input layout file Q8Drv2e.dat in the
    // work folder, holding exactly the columns the dialog showed.
    ASSERT_TRUE(reader.read(work.file(u"Q8Drv2e.dat"_s)));
    EXPECT_EQ(reader.columns(), dialog.shownColumns());
}

TEST(ColumnLayoutDialog, ReadsTheFileLeavingTaxColumnsOutAndMovesBlocks)
{
    test::TempDir work;
    // The file is named with a different letter case from Q8Drv2b.dat, which the estimate layout
    // is read from elsewhere in these tests. It is still found, and fSouTan in it is left out of
    // the shown list.
    writeLayout(work.file(u"q8drv2b.DAT"_s),
        {{fld::fGyoNo, 28}, {fld::fHinCD, 46}, {fld::fSouTan, 70}, {fld::fMei, 300},
            {fld::fKin, 80}, {fld::fBikou, 100}});
    ColumnLayoutDialog dialog(work.path());
    dialog.SetLayout(glEstimate);
    EXPECT_EQ(fields(dialog.shownColumns()),
        (QStringList{fld::fGyoNo, fld::fHinCD, fld::fMei, fld::fKin, fld::fBikou}));
    // The width read from the file is kept: fMei sits at index 2 after fSouTan is dropped and
    // keeps its 300.
    EXPECT_EQ(dialog.shownColumns()[2].width, 300);

    auto& list = child<BlockMoveList>(dialog, "LDis1");
    // Rows 1 and 3 are fHinCD and fKin. After moving down, fHinCD is below fMei and fKin directly
    // follows it, giving GyoNo, Mei, HinCD, Kin, Bikou.
    selectRows(list, {1, 3});
    // Enabled by hand because QPushButton::click does nothing on a disabled button. This keeps the
    // test from depending on whether the selection change has enabled it yet.
    child<QPushButton>(dialog, "BtnDown").setEnabled(true);
    child<QPushButton>(dialog, "BtnDown").click();
    EXPECT_EQ(fields(dialog.shownColumns()),
        (QStringList{fld::fGyoNo, fld::fMei, fld::fHinCD, fld::fKin, fld::fBikou}));
}

TEST(ColumnLayoutDialog, WidthBoxTakesDigitsOnlyWhileAnEntryIsSelected)
{
    test::TempDir work;
    test::UiScript ui;
    ColumnLayoutDialog dialog(work.path());
    dialog.SetLayout(glEstimate);
    auto& width = child<QLineEdit>(dialog, "eHaba");
    // Sends a key press carrying only text, with key code 0, straight to the width box. This is
    // enough to run the box's character filtering.
    auto type = [&](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&width, &press);
    };
    // With no entry selected, even a digit is refused with a beep.
    type(u"5"_s);
    EXPECT_EQ(ui.beeps().size(), 1u) << "no entry selected";
    selectRows(child<BlockMoveList>(dialog, "LDis1"), {2});
    width.clear();
    // With row 2 selected, the letter beeps (second beep) and the digit is taken, so the box holds
    // "0".
    type(u"x"_s);
    type(u"0"_s);
    EXPECT_EQ(ui.beeps().size(), 2u);
    EXPECT_EQ(width.text(), u"0"_s);
    // Losing focus is what commits the box's text to the selected entry, so the width is checked
    // only after this event.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(&width, &leave);
    EXPECT_EQ(dialog.shownColumns()[2].width, 0) << "a width of 0 is stored as 0";
}

TEST(ColumnLayoutDialog, UserPatternRenameFallsBackToTheNumberedName)
{
    test::TempDir work;
    test::UiScript ui;
    // An empty answer from the rename prompt makes the dialog fall back to a name built from the
    // layout's user number.
    ui.dialogs().answerText(QString());
    ColumnLayoutDialog dialog(work.path());
    dialog.setPatternName(u"内装用"_s);
    dialog.SetLayout(glUser3);
    // The rename button is present for the user-pattern layouts.
    EXPECT_TRUE(child<QPushButton>(dialog, "BtMeiPat").isVisibleTo(&dialog));
    child<QPushButton>(dialog, "BtMeiPat").click();
    EXPECT_EQ(dialog.patternName(), u"ユーザーパターン3"_s);
    EXPECT_EQ(dialog.windowTitle(), u"明細項目の初期設定 [見積書 ユーザーパターン3]"_s);
}

// The name is typed into a box that takes the 32 bytes of the settings field it is kept in:
// a character past them is refused with a beep, so the name is never cut.
TEST(ColumnLayoutDialog, APatternNameTakesWhatItsFieldHolds)
{
    test::TempDir work;
    test::UiScript ui;
    // Sixteen full-width characters, two bytes each, fill the 32-byte field exactly.
    const QString full(16, u'内');
    ui.dialogs().on(u"InputQuery"_s, [&](QDialog& d) {
        QLineEdit& box = *d.findChild<QLineEdit*>();
        box.setFocus();
        // Ctrl+A selects the name already in the box, so the typed text replaces it instead of
        // being appended.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        test::typeText(box, full);
        const std::size_t beeps = ui.beeps().size();
        // One more character would pass the 32 bytes: it is refused with exactly one beep and the
        // text stays the full name.
        test::typeText(box, u"装"_s);
        EXPECT_EQ(box.text(), full);
        EXPECT_EQ(ui.beeps().size(), beeps + 1);
        return int(QDialog::Accepted);
    });
    ColumnLayoutDialog dialog(work.path());
    dialog.SetLayout(glUser2);
    child<QPushButton>(dialog, "BtMeiPat").click();
    EXPECT_EQ(dialog.patternName(), full);
}

TEST(ColumnLayoutDialog, ShownLayoutNotMadeDefaultUsesAPassingFileInTheWorkFolder)
{
    test::TempDir work;
    const ColumnLayoutList defaults = {{fld::fGyoNo, 28}, {fld::fHinCD, 46}, {fld::fMei, 244}};
    writeLayout(work.file(u"Q8Drv2b.dat"_s), defaults);
    const ColumnLayoutList grid = {{fld::fGyoNo, 30}, {fld::fHinCD, 50}, {fld::fSouTan, 70}};
    QString appliedFile;
    ColumnLayoutList applied;
    ColumnLayoutDialog dialog(work.path());
    // The callback reads the file while it runs because the dialog removes it afterwards. The path
    // and contents are saved for the checks below.
    dialog.LoadShownGridColumns(glEstimate, grid, [&](const QString& file, GridLayoutNo) {
        appliedFile = file;
        ColumnLayoutFileReader reader;
        EXPECT_TRUE(reader.read(file));
        applied = reader.columns();
    });
    EXPECT_EQ(dialog.windowTitle(), u"表示中の明細項目設定 [見積書]"_s);
    child<QPushButton>(dialog, "BtnViewOk").click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(appliedFile).absolutePath(), QDir(work.path()).absolutePath());
    // The grid's columns go out as given, fSouTan included, unlike the file-based SetLayout path,
    // which leaves it out.
    EXPECT_EQ(applied, grid) << "tax-included columns of the grid are written";
    EXPECT_FALSE(QFile::exists(appliedFile)) << "the passing file is gone";
    ColumnLayoutFileReader reader;
    ASSERT_TRUE(reader.read(work.file(u"Q8Drv2b.dat"_s)));
    EXPECT_EQ(reader.columns(), defaults) << "the default stays";
    // Only the default file is left, so the temporary file was not kept under some other name.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 1);
}

TEST(ColumnLayoutDialog, ShownLayoutMadeDefaultReplacesTheDefaultFile)
{
    test::TempDir work;
    const ColumnLayoutList grid = {{fld::fGyoNo, 30}, {fld::fHinCD, 50}, {fld::fKin, 90}};
    ColumnLayoutDialog dialog(work.path());
    dialog.setPatternName(u"外構"_s);
    dialog.LoadShownGridColumns(glUser2, grid, [](const QString&, GridLayoutNo) {});
    test::screenshotIfAsked(dialog, u"TFrmMIni-shown"_s);
    // Checking CbDefault makes OK write the user-2 default file Q8Drv2b12.dat instead of only
    // handing a file to the callback.
    child<QCheckBox>(dialog, "CbDefault").setChecked(true);
    child<QPushButton>(dialog, "BtnViewOk").click();
    ColumnLayoutFileReader reader;
    ASSERT_TRUE(reader.read(work.file(u"Q8Drv2b12.dat"_s)));
    EXPECT_EQ(reader.columns(), grid);
}

TEST(ColumnLayoutDialog, ResetInShownModeTakesDefaultFileColumnsWithDefaultWidths)
{
    test::TempDir work;
    writeLayout(
        work.file(u"Q8Drv2c.dat"_s), {{fld::fGyoNo, 99}, {fld::fHinCD, 99}, {fld::fKin, 99}});
    ColumnLayoutDialog dialog(work.path());
    dialog.LoadShownGridColumns(glInvoice, {{fld::fGyoNo, 10}}, {});
    child<QPushButton>(dialog, "BtnRes").click();
    // Reset keeps the default file's columns but not its widths of 99, giving 28, 46 and 90
    // instead.
    const ColumnLayoutList expected = {{fld::fGyoNo, 28}, {fld::fHinCD, 46}, {fld::fKin, 90}};
    EXPECT_EQ(dialog.shownColumns(), expected);
}
