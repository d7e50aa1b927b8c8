/*
 * Drives BrowseForFolder through a scripted folder dialog: the handler notes the title and
 * starting folder, then selects an answer and accepts, or the dialog is rejected.
 */
#include "controls/browseforfolder.h"

#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

using rova::controls::BrowseForFolder;

namespace {

// What the handler saw when the dialog opened, checked after BrowseForFolder returns.
struct FolderDialogSeen {
    QString title;
    QString directory;
};

// Answers the folder dialog with `answer` and notes how it was opened.
void answerFolderDialog(rova::test::UiScript& ui, FolderDialogSeen& seen, const QString& answer)
{
    ui.dialogs().on(QStringLiteral("FolderDialog"), [&seen, answer](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        // Read before selectFile, so directory is the folder the dialog was opened on.
        seen = {dialog.windowTitle(), dialog.directory().absolutePath()};
        dialog.selectFile(answer);
        return int(QDialog::Accepted);
    });
}

TEST(BrowseForFolder, OpensOnTheGivenFolderAndReturnsTheChoice)
{
    rova::test::TempDir temp;
    // A folder with a non-ASCII name, to check that the choice comes back unchanged.
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("見積")));
    rova::test::UiScript ui;
    FolderDialogSeen seen;
    answerFolderDialog(ui, seen, temp.file(QStringLiteral("見積")));

    QString folder = temp.path();
    EXPECT_TRUE(BrowseForFolder(nullptr, folder, QStringLiteral("保存先")));
    EXPECT_EQ(folder.toStdString(), temp.file(QStringLiteral("見積")).toStdString());
    EXPECT_EQ(seen.title, QStringLiteral("保存先"));
    // The in-out folder argument is where the dialog starts.
    EXPECT_EQ(seen.directory, QDir(temp.path()).absolutePath());
}

TEST(BrowseForFolder, EmptyTitleShowsTheStandardOne)
{
    rova::test::UiScript ui;
    FolderDialogSeen seen;
    answerFolderDialog(ui, seen, QStringLiteral("/"));

    QString folder = QDir::tempPath();
    // With an empty title the dialog still gets a title of its own, checked below.
    EXPECT_TRUE(BrowseForFolder(nullptr, folder, {}));
    EXPECT_EQ(folder, QStringLiteral("/"));
    EXPECT_EQ(seen.title, QStringLiteral("ﾌｫﾙﾀﾞを選択して下さい。"));
}

TEST(BrowseForFolder, CancelKeepsTheFolder)
{
    rova::test::UiScript ui;
    ui.dialogs().reject(QStringLiteral("FolderDialog"));
    QString folder = QStringLiteral("/keep/this");
    // A reject returns false and leaves the in-out folder untouched.
    EXPECT_FALSE(BrowseForFolder(nullptr, folder, {}));
    EXPECT_EQ(folder, QStringLiteral("/keep/this"));
}

} // namespace
