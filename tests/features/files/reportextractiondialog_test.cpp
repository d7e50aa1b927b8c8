/*
 * Writes a generation-6 estimate that embeds three report objects, two of them named mitsu.rp5,
 * and creates an empty output folder. Tests drive the extraction dialog through its list and
 * buttons. OK extracts the checked objects into the folder and asks before overwriting a file.
 * Save As asks for a name for each checked object. Button2 ends the dialog without writing. OK and
 * Save As are enabled only while an object is checked and an estimate is given.
 */
#include "model/schema/fieldnames.h"
#include "support/worktables.h"

#include "features/files/reportextractiondialog.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

class FrExpRepTest : public ::testing::Test {
protected:
    FrExpRepTest()
    {
        EstimateContent content;
        content.hasHeader = true;
        content.header.set(fld::fJyuKu, QStringLiteral("1"));
        // The two mitsu.rp5 objects differ in size (100 and 10 bytes), so a test can tell which of
        // them ended up on disk.
        content.reports = {{"mitsu.rp5", QByteArray(100, 'a')},
            {"seikyu.rp5", QByteArray(900, 'b')}, {"mitsu.rp5", QByteArray(10, 'c')}};
        writeBytes(estimate, GenerationEncoder(v6::generation6()).encode(content));
        QDir().mkpath(target);
    }

    QListWidget& list(files::ReportExtractionDialog& dialog)
    {
        return *dialog.findChild<QListWidget*>("List1");
    }
    QPushButton& button(files::ReportExtractionDialog& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    WorkFolder work;
    rova::test::UiScript ui;
    QString estimate = work.file("e.qi6");
    QString target = work.file("out");
};

TEST_F(FrExpRepTest, ListsEveryObjectCheckedAndExtractsIntoTheFolder)
{
    files::ReportExtractionDialog dialog(estimate, target);
    ASSERT_EQ(list(dialog).count(), 3);
    EXPECT_EQ(list(dialog).item(1)->text(), "seikyu.rp5");
    rova::test::screenshotIfAsked(dialog, "TFrExpRep");
    EXPECT_TRUE(button(dialog, "BtOk").isEnabled());
    writeBytes(target + "/seikyu.rp5", "old");
    // Unchecking item 0 leaves only the later mitsu.rp5, so the extracted file must hold its 10
    // bytes of 'c'.
    list(dialog).item(0)->setCheckState(Qt::Unchecked); // the first duplicate decides alone
    // The overwrite question is answered No in advance, so the existing seikyu.rp5 keeps its "old"
    // bytes.
    ui.answer(ui::MsgResult::No); // keep the old seikyu.rp5
    button(dialog, "BtOk").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.onlyMessage().contains("は既に存在します。上書きしますか？"));
    EXPECT_EQ(readBytes(target + "/seikyu.rp5"), "old");
    EXPECT_EQ(readBytes(target + "/mitsu.rp5"), QByteArray(10, 'c'));
}

TEST_F(FrExpRepTest, ButtonsFollowTheCheckMarks)
{
    files::ReportExtractionDialog dialog(estimate, target);
    for (int i = 0; i < 3; ++i)
        list(dialog).item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(button(dialog, "BtOk").isEnabled());
    EXPECT_FALSE(button(dialog, "BtSaveAs").isEnabled());
    list(dialog).item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(button(dialog, "BtSaveAs").isEnabled());

    // An empty estimate path gives an empty list, with both buttons disabled.
    files::ReportExtractionDialog unsaved(QString(), target);
    EXPECT_EQ(list(unsaved).count(), 0);
    EXPECT_FALSE(button(unsaved, "BtOk").isEnabled());
    EXPECT_FALSE(button(unsaved, "BtSaveAs").isEnabled());
}

TEST_F(FrExpRepTest, SaveAsAsksANameForEachObjectAndCancelWritesNothing)
{
    {
        files::ReportExtractionDialog dialog(estimate, target);
        button(dialog, "Button2").click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(QDir(target).isEmpty());
    }
    files::ReportExtractionDialog dialog(estimate, target);
    list(dialog).item(1)->setCheckState(Qt::Unchecked);
    // One scripted answer serves every save dialog. Both remaining objects are written to
    // picked.rp5, and the second write replaces the first.
    ui.dialogs().answerFile("SaveDialog", work.file("picked.rp5"));
    button(dialog, "BtSaveAs").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // With item 1 unchecked, two objects stay checked, so exactly two save dialogs appear.
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{"SaveDialog", "SaveDialog"}));
    EXPECT_EQ(readBytes(work.file("picked.rp5")), QByteArray(10, 'c')); // the later one last
    EXPECT_TRUE(QDir(target).isEmpty());
}

} // namespace
} // namespace rova::formats::test
