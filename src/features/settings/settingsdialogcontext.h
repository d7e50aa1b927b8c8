#pragma once

#include "model/settingsrow.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace rova::model {
struct SettingsMirrors;
}

namespace rova::settings {

/// What the settings dialog works on, given by its caller: the settings
/// record, the own-company master, the program's mirrors and the steps that
/// belong to other windows (open estimate windows, guides, status bar) and to
/// the data module (re-pointing the masters). Hooks left empty do nothing.
struct SettingsDialogContext {
    /// The settings record as it is now.
    std::function<model::SettingsRow()> readRecord;
    /// Puts the record into edit state, stores the changed fields (null
    /// empties a field) and posts it.
    std::function<void(const QVariantMap& changes)> writeRecord;
    /// The name (fMei1) of own company `code`; empty when there is none.
    std::function<QString(int code)> companyName;
    /// The program's mirrors, updated on OK.
    model::SettingsMirrors* mirrors = nullptr;

    /// Applies the posted settings and registry values to the open estimate
    /// windows and the two guide windows.
    std::function<void()> applyToOpenWindows;
    /// Refreshes the labour-factor slot shown in the main window's status bar.
    std::function<void()> showLabourFactorStatus;
    /// Closes the masters tables, points the masters alias at `folder` and
    /// opens again what stays open (item kinds, guide queries).
    std::function<void(const QString& folder)> repointMasters;
    /// The work folder, where the default column layouts live.
    QString workFolder;
    /// The INI file of the folders; empty: the program's own.
    QString iniFile;
    /// The registry stand-in's file; empty: the program's own.
    QString registryFile;
};

} // namespace rova::settings
