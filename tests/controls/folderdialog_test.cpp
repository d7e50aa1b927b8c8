/*
 * Drives the folder dialog through a UiScript that answers its input box and message box. It
 * checks the title and that setFolder shows the cleaned path. It then makes a new folder through
 * Button3 and checks that a name which already exists is refused with a message while the current
 * folder stays put.
 */
#include "controls/folderdialog.h"
#include "platform/ui/directorylistbox.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace rova::controls {
namespace {

TEST(FolderDialog, CreatesAFolderAndRefusesAnExistingOne)
{
    test::TempDir dir;
    QDir(dir.path()).mkdir("old");
    FolderDialog form;
    EXPECT_EQ(form.windowTitle(), "ﾌｫﾙﾀﾞ選択");
    ASSERT_TRUE(form.setFolder(dir.path()));
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QDir::cleanPath(dir.path()));
    test::screenshotIfAsked(form, QStringLiteral("FrmFld"));

    test::UiScript ui;
    QString preset;
    // The handler records the text the input box opens with, which is the current folder plus a
    // slash. It appends "new" unless the text already ends in "new/".
    ui.dialogs().on("InputQuery", [&](QDialog& d) {
        auto& input = static_cast<QInputDialog&>(d);
        preset = input.textValue();
        EXPECT_EQ(input.windowTitle(), "新規ﾌｫﾙﾀﾞ作成");
        EXPECT_EQ(input.labelText(), "ﾌｫﾙﾀﾞ名を入力して下さい");
        input.setTextValue(preset + (preset.endsWith("new/") ? "" : "new"));
        return int(QDialog::Accepted);
    });
    form.findChild<QPushButton*>("Button3")->click();
    EXPECT_EQ(preset, QDir::cleanPath(dir.path()) + "/");
    EXPECT_EQ(form.folder(), QDir::cleanPath(dir.file("new")));

    ui.answer(ui::MsgResult::Ok);
    form.setFolder(dir.path());
    ui.dialogs().answerText("old"); // a bare name is made in the current folder
    form.findChild<QPushButton*>("Button3")->click();
    EXPECT_EQ(ui.onlyMessage(), "ﾌｫﾙﾀﾞが既に存在します");
    EXPECT_EQ(form.folder(), QDir::cleanPath(dir.path()));
}

} // namespace
} // namespace rova::controls
