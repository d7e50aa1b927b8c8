/*
 * Connects the settings dialog to the data module by building a SettingsDialogContext. Its
 * callbacks read and write TblDrv's row, look up own-company names in TblSya, and re-point the
 * masters folder, with the guide-query hooks called around the re-point. ShowSettingsDialog hands
 * that context to TFrmDrv::execute.
 */
#include "core/showsettingsdialog.h"

#include "core/frmdbm.h"
#include "core/frmdrv.h"
#include "core/schema/tablenames.h"
#include "core/settingsrecordtable.h"

#include "platform/db/field.h"

using namespace Qt::StringLiterals;

namespace rova::core {

namespace {

/// The name (fMei1) of own company `code` in TblSya, which is opened for the
/// look-up when it was closed and left as it was found.
QString ownCompanyName(db::Table& companies, int code)
{
    const bool wasOpen = companies.active();
    if (!wasOpen)
        companies.open();
    QString name;
    if (companies.locate(u"fCD"_s, {code}))
        name = companies.field(u"fMei1"_s).asString();
    if (!wasOpen)
        companies.close();
    return name;
}

void repointMasters(TFrmDbm& dataModule, const SettingsDialogHooks& hooks, const QString& folder)
{
    // Each hook is optional and runs only when set. The guide query closes before the module
    // closes the masters tables and reopens after they are open again.
    if (hooks.closeGuideQuery)
        hooks.closeGuideQuery();
    dataModule.RepointMasters(folder);
    if (hooks.openGuideQuery)
        hooks.openGuideQuery();
}

} // namespace

SettingsDialogContext dataModuleSettingsContext(
    TFrmDbm& dataModule, SettingsMirrors& mirrors, const SettingsDialogHooks& hooks)
{
    SettingsDialogContext context;
    // These lambdas capture the module by reference, so the context must not outlive it.
    context.readRecord = [&dataModule] { return SettingsRecordTable::read(dataModule.TblDrv); };
    context.writeRecord = [&dataModule](const QVariantMap& changes) {
        SettingsRecordTable::write(dataModule.TblDrv, changes);
    };
    context.companyName
        = [&dataModule](int code) { return ownCompanyName(dataModule.TblSya, code); };
    context.mirrors = &mirrors;
    context.applyToOpenWindows = hooks.applyToOpenWindows;
    context.showLabourFactorStatus = hooks.showLabourFactorStatus;
    // The hooks are copied into this lambda, so it does not depend on the caller's hooks object
    // staying alive.
    context.repointMasters = [&dataModule, hooks](const QString& folder) {
        repointMasters(dataModule, hooks, folder);
    };
    // The work alias's folder, with a trailing '/'.
    context.workFolder = dataModule.AliasPath(QString::fromLatin1(schema::kWorkAlias));
    context.iniFile = dataModule.Options().iniFile;
    context.registryFile = dataModule.Options().registryFile;
    return context;
}

void ShowSettingsDialog(QWidget* owner, TFrmDbm& dataModule, SettingsMirrors& mirrors,
    const SettingsDialogHooks& hooks)
{
    TFrmDrv::execute(dataModuleSettingsContext(dataModule, mirrors, hooks), owner);
}

} // namespace rova::core
