#include "support/installationcopy.h"

#include "app/defaultinstallation.h"
#include "documents/startupoptions.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/inifile.h"
#include "support/filebytes.h"
#include "support/templatefolder.h"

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
    const StartupOptions options = StartupOptions::inFolder(folder);
    os::IniFile ini(options.iniFile);
    app::DefaultInstallation(options.installationRoot).create(ini);
    repoint(folder, folder, templateRoot);
}

} // namespace

void copyInstallationInto(const QString& folder)
{
    copyFolder(templateFolder(QStringLiteral("installation"), setUpInstallation), folder);
    repoint(folder, templateRoot, folder);
}

} // namespace rova::test
