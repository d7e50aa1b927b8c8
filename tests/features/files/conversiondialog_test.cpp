/*
 * Loads a sample estimate, written in the generation-5 layout, into work tables under "FrmMis" and
 * opens the conversion dialog on it. Each test checks a radio button for the target format,
 * scripts the save dialog's answer and presses OK. The tests check that a typed extension picks
 * the written format in any letter case. They check that an unknown extension or a cancelled save
 * leaves the dialog open with nothing written. They also check that the save dialog proposes the
 * estimate's name with the checked item's extension.
 */
#include "support/worktables.h"

#include "features/files/conversiondialog.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/sampleestimate.h"
#include "support/estimatefileio.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

class FrmCvt1Test : public ::testing::Test {
protected:
    FrmCvt1Test()
    {
        const QString source = work.file("source.qi5");
        // The bytes are read back into the work tables, so the dialog converts the tables' copy
        // and never reads the path it is given.
        writeBytes(source,
            GenerationEncoder(old::generation5()).encode(sampleEstimate({4, 2, 0, 0, 0, 0, 0})));
        rova::test::readEstimateFile(work.tables(), source, "FrmMis");
    }

    /// Chooses item `item`, answers the save dialog with `name` and presses OK.
    bool convert(int item, const QString& name)
    {
        files::ConversionDialog dialog(
            work.tables(), "FrmMis", "/old/place/source.qi6", {work.reportPath(), {}, {}});
        // Radio buttons are named RgFile1_<item>. The checked one supplies the extension when the
        // typed name has none.
        dialog.findChild<QRadioButton*>(QStringLiteral("RgFile1_%1").arg(item))->setChecked(true);
        rova::test::screenshotIfAsked(dialog, QStringLiteral("TFrmCvt1"));
        // The save dialog's answer must be scripted before the click, because the click is what
        // opens it. An empty name scripts a cancel.
        if (name.isEmpty())
            ui.dialogs().reject("SaveDialog");
        else
            ui.dialogs().answerFile("SaveDialog", work.file(name));
        dialog.findChild<QPushButton*>("Button1")->click();
        // The file the dialog reports writing stays empty when nothing was written, which the
        // cancel test relies on.
        written = dialog.writtenFile();
        return dialog.result() == QDialog::Accepted;
    }

    WorkFolder work;
    rova::test::UiScript ui;
    QString written;
};

TEST_F(FrmCvt1Test, TheWriterFollowsTheChosenNamesExtensionInAnyCase)
{
    struct Case {
        int item;
        const char* typed;
        const char* written;
        int recordSize;
    };
    // Each file's size must be a whole number of records of the format written, such as 586-byte
    // records for the .QI5 file. Item 0 writing other.ql1 shows that the typed extension, not the
    // checked item, picks the format.
    const Case cases[] = {
        {3, "plain", "plain.qt2", 539}, // no extension: the item's
        {0, "upper.QI5", "upper.QI5", 586},
        {0, "other.ql1", "other.ql1", 546}, // another item's extension writes that format
        {2, "three.qi3", "three.qi3", 346},
        {4, "sibling.Qt1", "sibling.Qt1", 514},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(convert(c.item, c.typed)) << c.typed;
        EXPECT_EQ(written, work.file(c.written));
        const QByteArray bytes = readBytes(work.file(c.written));
        EXPECT_GT(bytes.size(), 0) << c.typed;
        EXPECT_EQ(bytes.size() % c.recordSize, 0) << c.typed;
    }
    // The upper-case .QI5 file reads back as an estimate, so the extension's case did not keep it
    // from being recognised.
    EXPECT_EQ(
        rova::test::readEstimateFile(work.tables(), work.file("upper.QI5"), "zzz").result, 500);
}

TEST_F(FrmCvt1Test, UnknownExtensionsAndCancelKeepTheDialogOpen)
{
    // The message about the unknown extension is answered in advance. It must name the typed file.
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(convert(0, "notes.txt"));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(QFile::exists(work.file("notes.txt")));
    EXPECT_TRUE(ui.onlyMessage().contains("notes.txt"));

    EXPECT_FALSE(convert(1, {}));
    EXPECT_TRUE(written.isEmpty());
}

TEST_F(FrmCvt1Test, ProposesTheEstimatesNameWithTheItemsExtension)
{
    files::ConversionDialog dialog(work.tables(), "FrmMis", "/old/place/source.qi6", {});
    dialog.findChild<QRadioButton*>("RgFile1_5")->setChecked(true);
    QString proposed;
    ui.dialogs().on("SaveDialog", [&](QDialog& d) {
        // The handler records the name the save dialog proposes and then rejects it, so nothing is
        // written.
        proposed = dynamic_cast<QFileDialog&>(d).selectedFiles().value(0);
        return int(QDialog::Rejected);
    });
    dialog.findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(proposed.endsWith("source.ql1")) << proposed.toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("見積書変換"));
}

} // namespace
} // namespace rova::formats::test
