// The line dialogs: the property sheet, the picture window, the labour-factor choice, the
// recalculation options and the written-out calculation formulas.

#include "../itemsmasterfixture.h"

#include "documents/estimatedocument.h"
#include "features/editor/amounts/recalcoptionsdialog.h"
#include "features/editor/dialogs/linepicturedialog.h"
#include "features/editor/dialogs/linepropertiesdialog.h"
#include "features/editor/grid/formuladisplay.h"
#include "features/editor/ranges/labourfactorchoicedialog.h"
#include "model/picturelimit.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/stringgrid.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::namedChild;

TEST(FormulaToDisplay, LettersAreWrittenOutForTheLinesSlot)
{
    // Letters are written out as words and operators kept as they are; the slot number passed sets
    // the words some letters get, so T with slot 2 becomes 歩2.
    EXPECT_EQ(FormulaToDisplay(u"A*T+E"_s, 2), u"単価*歩2+労A"_s);
    EXPECT_EQ(FormulaToDisplay(u"J+K+L+M+N+O+P"_s, 1),
        u"単価率+見積計+原価計+歩計(見積)+歩計(原価)+数量計(見積)+数量計(原価)"_s);
    EXPECT_EQ(FormulaToDisplay(u"B*V+C+S"_s, 0), u"原価*定価+歩1+歩5"_s);
    // An empty formula gives an empty text.
    EXPECT_EQ(FormulaToDisplay(QString(), 3), QString());
}

TEST(RecalcOptionsDialog, UntickedBoxRecomputesNoCompoundPrices)
{
    rova::test::UiScript ui;
    const auto run = [&ui](bool tick, const char* source) {
        // RbFuk1 stays disabled until CbFuku1 is ticked; the box's final state decides the
        // outcome, whichever source button was chosen.
        ui.dialogs().on(u"FrSai1"_s, [=](QDialog& dialog) {
            auto& box = namedChild<QCheckBox>(dialog, "CbFuku1");
            EXPECT_FALSE(namedChild<QRadioButton>(dialog, "RbFuk1").isEnabled());
            box.setChecked(true);
            namedChild<QRadioButton>(dialog, source).setChecked(true);
            EXPECT_TRUE(namedChild<QRadioButton>(dialog, "RbFuk1").isEnabled());
            box.setChecked(tick);
            namedChild<QPushButton>(dialog, "Button1").click();
            return dialog.result();
        });
        return RecalcOptionsDialog::askRecalcOption();
    };
    // Unticked gives 0 even with RbFuk3 chosen; ticked gives the chosen source, 3 or 2.
    EXPECT_EQ(run(false, "RbFuk3"), 0);
    EXPECT_EQ(run(true, "RbFuk3"), 3);
    EXPECT_EQ(run(true, "RbFuk2"), 2);
}

class LineDialogsTest : public ItemsMasterTest {
protected:
    rova::test::UiScript ui;
};

TEST_F(LineDialogsTest, LabourFactorChoiceOfAnEmptySlotGivesSlotZero)
{
    // Kind 4321 is given three names, one for each slot, so the dialog can show a name beside
    // every factor.
    db::Table& kinds = dbm->TblHsy();
    kinds.open();
    kinds.append();
    kinds.field(fld::fCD).setAsInteger(4321);
    kinds.field(fld::fKakeMei1).setAsString(u"新設"_s);
    kinds.field(fld::fKakeMei2).setAsString(u"撤去"_s);
    kinds.field(fld::fKakeMei3).setAsString(u"移設"_s);
    kinds.post();
    kinds.close();
    const auto choose = [&](int row) {
        // A new dialog is built on each call, over the table that was closed after the post.
        LabourFactorChoiceDialog dialog(dbm->TblHsy());
        // The factors are 0.5, none and 1.25, so slot 2 has a name but no factor.
        dialog.FillLabourFactorChoices(4321, {u"5012"_s, u"配管"_s, {0.5, std::nullopt, 1.25}});
        auto& grid = namedChild<ui::StringGrid>(dialog, "StrSelGrd1");
        EXPECT_EQ(grid.cells(2, 3), u"1.2500"_s);
        EXPECT_EQ(grid.cells(1, 0), u"名  称"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKake2").text(), u"配管"_s);
        grid.setCurrentCell(row, 1);
        rova::test::screenshotIfAsked(dialog, u"labour-factor-choice"_s);
        namedChild<QPushButton>(dialog, "BtnOk").click();
        // The result is read after BtnOk, from the row chosen in the grid.
        return std::tuple{dialog.ChosenSlot(), dialog.ChosenFactor(), dialog.ChosenName()};
    };
    // Row 2 is the slot without a factor: it keeps its name but gives slot 0 and factor 0, while
    // row 3 gives slot 3 and its 1.25.
    EXPECT_EQ(choose(2), std::tuple(0, 0.0, u"撤去"_s));
    EXPECT_EQ(choose(3), std::tuple(3, 1.25, u"移設"_s));
}

TEST_F(LineDialogsTest, PriceTextLineTakesItsAmountInThePropertySheet)
{
    EstimateEditor& window
        = open({testLine(0, 1, 5012, "2", "100", 7), testLine(0, 2, 5013, "2", "100")});
    goToLine(window, 1);
    ui.dialogs().on(u"FrMeiEd1"_s, [&](QDialog& dialog) {
        auto& amount = namedChild<QLineEdit>(dialog, "DbKin");
        EXPECT_FALSE(amount.isReadOnly());
        EXPECT_EQ(amount.focusPolicy(), Qt::StrongFocus);
        EXPECT_TRUE(namedChild<QLineEdit>(dialog, "DbMGen").isReadOnly());
        EXPECT_TRUE(namedChild<QLineEdit>(dialog, "DbTeiTan").isReadOnly());
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKuMei").text(), u"単価文字"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKomMei").text(), u"本工事"_s);
        amount.setText(u"別途"_s);
        rova::test::screenshotIfAsked(dialog, u"line-properties"_s);
        namedChild<QPushButton>(dialog, "Button2").click();
        return dialog.result();
    });
    ASSERT_TRUE(LinePropertiesDialog::editLine(window.document(), u"本工事"_s, false, &window));
    EXPECT_EQ(lineValue(0, 1, fld::fKinStr).toString(), u"別途"_s) << "a price text's amount";

    goToLine(window, 2);
    ui.dialogs().on(u"FrMeiEd1"_s, [&](QDialog& dialog) {
        EXPECT_TRUE(namedChild<QLineEdit>(dialog, "DbKin").isReadOnly()) << "an ordinary line";
        EXPECT_TRUE(dialog.windowTitle().endsWith(u"[複合単価編集ﾓｰﾄﾞ]"_s));
        namedChild<QLineEdit>(dialog, "DbMei").setText(u"変更"_s);
        // Button1 cancels: editLine returns false, the name typed is dropped and the lines table
        // is left out of editing.
        namedChild<QPushButton>(dialog, "Button1").click();
        return dialog.result();
    });
    EXPECT_FALSE(LinePropertiesDialog::editLine(window.document(), u"本工事"_s, true, &window));
    EXPECT_EQ(lineValue(0, 2, fld::fMei).toString(), u"品名5013"_s) << "cancelled";
    EXPECT_FALSE(window.document().lines().isEditing());
}

// A number typed into 見積金額 of a price-text line becomes its amount text, as the grid's
// amount cell takes it: shown where the amount would be, counted in no total.
TEST_F(LineDialogsTest, APriceTextLinesAmountBoxTakesANumberAsTheGridDoes)
{
    // Both paths must store the same thing: the text 5000 in fKinStr, 0 in fKin, and 5000 shown as
    // the amount's display text.
    for (const bool sheet : {true, false}) {
        SCOPED_TRACE(sheet ? "明細ﾌﾟﾛﾊﾟﾃｨ" : "the grid's amount cell");
        EstimateEditor& window
            = open({testLine(0, 1, 5012, "2", "100", 7), testLine(0, 2, 5013, "2", "100")},
                {testWorkItem(0)}, true);
        showPage(window, "Tbs2");
        if (sheet) {
            goToLine(window, 1);
            ui.dialogs().on(u"FrMeiEd1"_s, [](QDialog& dialog) {
                auto& amount = namedChild<QLineEdit>(dialog, "DbKin");
                amount.setFocus(Qt::TabFocusReason);
                amount.selectAll();
                QTest::keyClicks(&amount, u"5000"_s);
                // Return moves on to the next box, so the typed amount is taken before the save
                // button is clicked.
                QTest::keyClick(&amount, Qt::Key_Return); // on to the next box
                namedChild<QPushButton>(dialog, "Button2").click();
                return dialog.result();
            });
            ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", "MnMEdit"));
        } else {
            ASSERT_TRUE(enterLine(window, 1, fld::fKin, u"5000"_s));
        }
        EXPECT_EQ(lineValue(0, 1, fld::fKinStr).toString(), u"5000"_s);
        EXPECT_EQ(lineValue(0, 1, fld::fKin).toString(), u"0"_s);
        ASSERT_TRUE(window.document().lines().findKey({window.key(), 0, 1}));
        EXPECT_EQ(window.document().lines().field(fld::fKin).displayText(), u"5000"_s);
        EXPECT_EQ(headerValue(window.key(), fld::fKin).toDouble(), 200) << "the other line alone";
        window.document().setModified(false);
        // Closing the main window lets the next pass open the estimate afresh.
        main.reset();
    }
}

TEST_F(LineDialogsTest, PropertySheetSavesTheLineAsItsItem)
{
    formats::Row line = testLine(0, 1, 5012, "2", "100");
    // The line's own price 90 and third factor 0.75 are what the item master must receive.
    line.set(fld::fMasTan, 90.0);
    line.set(fld::fMKake3, 0.75);
    EstimateEditor& window
        = open({line, testLine(0, 2, 12, "1", "0")}, {testWorkItem(0), testWorkItem(12)});
    goToLine(window, 1);
    // Yes answers the question asked before the item is saved.
    ui.answer(ui::MsgResult::Yes);
    ui.dialogs().on(u"FrMeiEd1"_s, [&](QDialog& dialog) {
        namedChild<QLineEdit>(dialog, "DbMei").setText(u"新しい品名"_s);
        namedChild<QPushButton>(dialog, "BtHinAdd").click();
        // The item is saved when BtHinAdd is pressed, so rejecting the sheet afterwards does not
        // undo it.
        return int(QDialog::Rejected);
    });
    LinePropertiesDialog::editLine(window.document(), u"本工事"_s, false, &window);
    EXPECT_EQ(ui.onlyMessage(), u"入力中の品名情報を品名マスタに保存しますか？"_s);
    EXPECT_EQ(itemValue(5012, fld::fMei).toString(), u"新しい品名"_s);
    EXPECT_DOUBLE_EQ(itemValue(5012, fld::fTanka).toDouble(), 90);
    EXPECT_DOUBLE_EQ(itemValue(5012, fld::fKake3).toDouble(), 0.75);
    // Factors the line left empty are saved as 0.
    EXPECT_DOUBLE_EQ(itemValue(5012, fld::fKake1).toDouble(), 0) << "empty factors become 0";

    goToLine(window, 2);
    ui.dialogs().on(u"FrMeiEd1"_s, [&](QDialog& dialog) {
        EXPECT_FALSE(namedChild<QPushButton>(dialog, "BtHinAdd").isEnabled())
            << "a sub-item's reference line is no item";
        return int(QDialog::Rejected);
    });
    LinePropertiesDialog::editLine(window.document(), u"本工事"_s, false, &window);
    window.document().setModified(false);
}

class LinePictureTest : public LineDialogsTest {
protected:
    EstimateEditor& openLine()
    {
        EstimateEditor& window = open({testLine(0, 1, 5012, "2", "100")});
        goToLine(window, 1);
        return window;
    }
    // The picture bytes stored on line (0, 1), empty when the line has none.
    QByteArray storedPicture() const { return lineValue(0, 1, fld::fImage).toByteArray(); }
    static QImage testPicture()
    {
        // A 40 × 30 picture, so its size can be checked after it comes back from the stored bytes.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture;
    }
    void click(QDialog& dialog, const char* name)
    {
        auto& button = namedChild<QToolButton>(dialog, name);
        EXPECT_TRUE(button.isEnabled()) << name;
        button.click();
    }
};

TEST_F(LinePictureTest, PastedPictureIsStoredAsJpeg)
{
    EstimateEditor& window = openLine();
    ui::Clipboard::setImage(testPicture());
    ui.dialogs().on(u"FrImage"_s, [&](QDialog& dialog) {
        // OK and Copy stay disabled until the dialog holds a picture.
        EXPECT_FALSE(namedChild<QToolButton>(dialog, "BtOk").isEnabled());
        EXPECT_FALSE(namedChild<QToolButton>(dialog, "BtCopy").isEnabled()) << "no picture yet";
        click(dialog, "BtPaste");
        // Pasting from the clipboard sets the picture's source to 2.
        EXPECT_EQ(static_cast<LinePictureDialog&>(dialog).PictureSource(), 2);
        rova::test::screenshotIfAsked(dialog, u"line-picture"_s);
        click(dialog, "BtOk");
        return dialog.result();
    });
    ASSERT_TRUE(LinePictureDialog::showLinePicture(window.document().lines(), true, &window));
    const QByteArray stored = storedPicture();
    ASSERT_GE(stored.size(), 2);
    // The stored bytes begin with the JPEG start-of-image marker, 0xFF 0xD8.
    EXPECT_EQ(quint8(stored[0]), 0xFF);
    EXPECT_EQ(quint8(stored[1]), 0xD8);
    EXPECT_EQ(QImage::fromData(stored, "JPG").size(), QSize(40, 30));
}

TEST_F(LinePictureTest, BitmapFileIsStoredAsJpegAndCanBeDeleted)
{
    EstimateEditor& window = openLine();
    rova::test::TempDir folder;
    const QString bitmap = folder.file(u"picture.bmp"_s);
    ASSERT_TRUE(testPicture().save(bitmap, "BMP"));
    // The open-file dialog answers with the bitmap's path, so BtSelect loads it without user
    // input.
    ui.dialogs().answerFile(u"OpenDialog"_s, bitmap);
    ui.dialogs().on(u"FrImage"_s, [&](QDialog& dialog) {
        click(dialog, "BtSelect");
        click(dialog, "BtOk");
        return dialog.result();
    });
    ASSERT_TRUE(LinePictureDialog::showLinePicture(window.document().lines(), true, &window));
    EXPECT_TRUE(storedPicture().startsWith("\xFF\xD8"));

    // Yes confirms the deletion the dialog asks about.
    ui.answer(ui::MsgResult::Yes);
    ui.dialogs().on(u"FrImage"_s, [&](QDialog& dialog) {
        EXPECT_FALSE(static_cast<LinePictureDialog&>(dialog).picture().isNull());
        click(dialog, "BtDelete");
        EXPECT_FALSE(namedChild<QToolButton>(dialog, "BtCopy").isEnabled());
        // The deletion is stored on confirmation, so the picture stays gone even though the dialog
        // is rejected.
        return int(QDialog::Rejected);
    });
    LinePictureDialog::showLinePicture(window.document().lines(), true, &window);
    EXPECT_EQ(ui.messages().back().text, u"この画像を削除しますか？"_s);
    EXPECT_TRUE(storedPicture().isEmpty());
}

// A picture larger than a picture may be is refused when it would be stored, so no estimate
// file gets a picture it could not be read back with.
TEST_F(LinePictureTest, APictureFileAboveTheLimitIsRefused)
{
    EstimateEditor& window = openLine();
    rova::test::TempDir folder;
    const QString jpeg = folder.file(u"large.jpg"_s);
    ASSERT_TRUE(testPicture().save(jpeg, "JPG"));
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Zeros appended after the picture's end marker keep the file readable as a JPEG while its
    // size exceeds kMaxPictureBytes by the picture's own size.
    file.write(QByteArray(model::kMaxPictureBytes, '\0')); // after the picture's end marker
    file.close();
    ui.dialogs().answerFile(u"OpenDialog"_s, jpeg);
    // Ok answers the message refusing the picture.
    ui.answer(ui::MsgResult::Ok);
    ui.dialogs().on(u"FrImage"_s, [&](QDialog& dialog) {
        click(dialog, "BtSelect");
        click(dialog, "BtOk");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(LinePictureDialog::showLinePicture(window.document().lines(), true, &window));
    ASSERT_FALSE(ui.messages().empty());
    // The message reports the file's full size in bytes, read from the closed file.
    EXPECT_TRUE(ui.messages().back().text.contains(
        u"画像が大きすぎます: %1 ﾊﾞｲﾄあります"_s.arg(file.size())))
        << ui.messages().back().text.toStdString();
    EXPECT_TRUE(storedPicture().isEmpty());
}

} // namespace
} // namespace rova::editor::test
