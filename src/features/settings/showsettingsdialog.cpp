/*
 * Builds the settings dialog's context from the data module. The record is read and written
 * through SettingsRecordTable on TblDrv, and company names are looked up in TblSya. Re-pointing
 * the masters is wrapped between closing and reopening the code guide's query. ShowSettingsDialog
 * hands that context to SettingsDialog::execute. The lambdas hold the data module by reference, so
 * the context must not outlive it.
 */
#include "features/settings/showsettingsdialog.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "features/settings/settingsdialog.h"
#include "model/schema/tablenames.h"
#include "model/settingsrecordtable.h"

#include "platform/db/field.h"

using namespace Qt::StringLiterals;

namespace rova::settings {

namespace {

/// The name (fMei1) of own company `code` in TblSya, which is opened for the
/// look-up when it was closed and left as it was found.
QString ownCompanyName(db::Table& companies, int code)
{
    // Remembers whether the table was open so it can be left as found.
    const bool wasOpen = companies.active();
    if (!wasOpen)
        companies.open();
    QString name;
    // When no row has this code, the name stays empty.
    if (companies.locate(fld::fCD, {code}))
        name = companies.field(fld::fMei1).asString();
    if (!wasOpen)
        companies.close();
    return name;
}

void repointMasters(
    documents::DataModule& dataModule, const SettingsDialogHooks& hooks, const QString& folder)
{
    // The guide query is closed before the alias moves and reopened afterwards; an empty hook is
    // skipped.
    if (hooks.closeGuideQuery)
        hooks.closeGuideQuery();
    dataModule.RepointMasters(folder);
    if (hooks.openGuideQuery)
        hooks.openGuideQuery();
}

} // namespace

SettingsDialogContext dataModuleSettingsContext(documents::DataModule& dataModule,
    model::SettingsMirrors& mirrors, const SettingsDialogHooks& hooks)
{
    SettingsDialogContext context;
    context.readRecord
        = [&dataModule] { return model::SettingsRecordTable::read(dataModule.TblDrv()); };
    context.writeRecord = [&dataModule](const QVariantMap& changes) {
        model::SettingsRecordTable::write(dataModule.TblDrv(), changes);
    };
    context.companyName
        = [&dataModule](int code) { return ownCompanyName(dataModule.TblSya(), code); };
    context.mirrors = &mirrors;
    context.applyToOpenWindows = hooks.applyToOpenWindows;
    context.showLabourFactorStatus = hooks.showLabourFactorStatus;
    // The hooks are copied into the lambda, so it keeps working after the caller's hooks object is
    // gone.
    context.repointMasters = [&dataModule, hooks](const QString& folder) {
        repointMasters(dataModule, hooks, folder);
    };
    // The work folder and both file names are read once, when the context is made.
    context.workFolder = dataModule.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    context.iniFile = dataModule.Options().iniFile;
    context.registryFile = dataModule.Options().registryFile;
    return context;
}

void ShowSettingsDialog(QWidget* owner, documents::DataModule& dataModule,
    model::SettingsMirrors& mirrors, const SettingsDialogHooks& hooks)
{
    SettingsDialog::execute(dataModuleSettingsContext(dataModule, mirrors, hooks), owner);
}

} // namespace rova::settings
