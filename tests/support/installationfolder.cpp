#include "support/installationfolder.h"

#include "app/datamodulestartup.h"
#include "app/defaultinstallation.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "documents/startupoptions.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/filebytes.h"
#include "support/templatefolder.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

namespace rova::test {

namespace {

using documents::StartupOptions;

/// The folder the template's paths name: no folder of the machine, so that a path the copy
/// failed to point at its own folder fails the test instead of reaching into other files.
const QString templateRoot = QStringLiteral("/rova-template-installation");

/// Points the folder paths stored in the installation in `folder` from `from` to `to`: the
/// INI file's folders and the items master of the items-master list.
void repoint(const QString& folder, const QString& from, const QString& to)
{
    const StartupOptions options = StartupOptions::inFolder(folder);
    QString iniText = QString::fromUtf8(readFile(options.iniFile));
    writeFile(options.iniFile, iniText.replace(from + u'/', to + u'/').toUtf8());

    db::Session session;
    db::Table list(session);
    list.setDatabaseName(app::DefaultInstallation(options.installationRoot).workFolder());
    list.setTableName(QString::fromLatin1(model::schema::kItemsMasterListTable));
    list.open();
    for (list.first(); !list.eof(); list.next()) {
        const QString path = list.field(fld::fPath).asString();
        if (!path.startsWith(from + u'/'))
            continue;
        list.edit();
        list.field(fld::fPath).setAsString(to + path.mid(from.size()));
        list.post();
    }
}

void setUpInstallation(const QString& folder)
{
    expectDataModuleStarts(folder);
    repoint(folder, folder, templateRoot);
}

} // namespace

void expectDataModuleStarts(const QString& folder)
{
    documents::DataModule* const running = documents::theDataModule;
    {
        UiScript ui;
        documents::DataModule module(StartupOptions::inFolder(folder));
        EXPECT_EQ(app::StartDataModule(module), app::tagContinue) << folder.toStdString();
        for (const auto& message : ui.messages())
            ADD_FAILURE() << folder.toStdString() << ": " << message.text.toStdString();
    }
    documents::theDataModule = running;
}

void copyInstallationInto(const QString& folder)
{
    copyFolder(templateFolder(QStringLiteral("installation"), setUpInstallation), folder);
    repoint(folder, templateRoot, folder);
}

QString installationRootIn(const QString& folder)
{
    copyInstallationInto(folder);
    return StartupOptions::inFolder(folder).installationRoot;
}

InstallationFolder::InstallationFolder()
{
    copyInstallationInto(path());
}

} // namespace rova::test
