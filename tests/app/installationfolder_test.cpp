/*
 * Checks that an installation made by copyInstallationInto starts into the same files as a first
 * start, and that each copy is independent. contents walks a folder tree and turns every entry
 * into comparable text. Folders become empty lists, FOLDER.id becomes a placeholder, .db tables
 * become field=value rows through tableRows, and other files become lines. Every occurrence of the
 * root path is written as "<root>", so trees in two different temporary folders can compare equal.
 * startDataModule runs the startup under a UiScript and requires it to continue without showing
 * any message.
 */
#include "support/installationfolder.h"

#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/filebytes.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include <map>

namespace rova::test {
namespace {

using documents::StartupOptions;
using namespace Qt::StringLiterals;

void startDataModule(const QString& folder)
{
    UiScript ui;
    documents::DataModule module(StartupOptions::inFolder(folder));
    ASSERT_EQ(app::StartDataModule(module), app::tagContinue);
    EXPECT_TRUE(ui.messages().empty());
}

/// Every row of a table file as text, its own folder's path written as "<root>".
QStringList tableRows(const QString& root, const QString& file)
{
    db::Session session;
    db::Table table(session);
    // The folder is the database name and the file name is the table name, so the table opens
    // where the file lies.
    table.setDatabaseName(QFileInfo(file).absolutePath());
    table.setTableName(QFileInfo(file).fileName());
    table.open();
    QStringList rows;
    for (table.first(); !table.eof(); table.next()) {
        QStringList values;
        for (int i = 0; i < table.fieldCount(); ++i)
            values << table.field(i).fieldName() + u'=' + table.field(i).asString();
        rows << values.join(u';').replace(root, u"<root>"_s);
    }
    return rows;
}

/// What an installation holds: each file below `root` (by relative path) with its contents
/// (a table's rows, another file's text), `root` written as "<root>"; a folder's id, which is
/// that folder's own, is only there.
std::map<QString, QStringList> contents(const QString& root)
{
    std::map<QString, QStringList> result;
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString name = QDir(root).relativeFilePath(entry.filePath());
        // A folder maps to an empty list, so an empty folder present in only one tree still makes
        // the maps differ.
        if (entry.isDir())
            result[name] = {};
        else if (entry.fileName() == u"FOLDER.id"_s)
            result[name] = {u"<folder id>"_s};
        else if (entry.suffix().compare(QStringLiteral("db"), Qt::CaseInsensitive) == 0)
            result[name] = tableRows(root, entry.filePath());
        else
            result[name] = QString::fromUtf8(readFile(entry.filePath()))
                               .replace(root, u"<root>"_s)
                               .split(u'\n');
    }
    return result;
}

TEST(InstallationFolderTest, StartsAsTheInstallationOfAFirstStartInTheSameFolder)
{
    TempDir firstStart;
    TempDir copied;
    startDataModule(firstStart.path());
    // The copy is started too, so anything the startup adds or rewrites is in place before
    // comparing.
    copyInstallationInto(copied.path());
    startDataModule(copied.path());

    const auto expected = contents(firstStart.path());
    // More than 30 entries rules out two empty or near-empty trees passing as equal.
    EXPECT_GT(expected.size(), 30u);
    EXPECT_EQ(contents(copied.path()), expected);
}

TEST(InstallationFolderTest, EachCopyIsItsOwn)
{
    TempDir first;
    TempDir second;
    copyInstallationInto(first.path());
    const QString masters = u"data/masters"_s;
    // The row goes into the first copy only after it exists, so a later copy has one unit row
    // fewer if copies share nothing.
    model::appendRows(first.file(masters), model::schema::kUnitsTable,
        {{{fld::fCode, 30}, {fld::fMei, u"箱"_s}}});
    copyInstallationInto(second.path());

    const QString units = masters + u'/' + QString::fromLatin1(model::schema::kUnitsTable);
    EXPECT_EQ(tableRows(first.path(), first.file(units)).size(),
        tableRows(second.path(), second.file(units)).size() + 1);
}

} // namespace
} // namespace rova::test
