#pragma once

namespace rova::documents {
class DataModule;
}

namespace rova::app {

/// The data module's start-up: the environment check, the first start or the update from an
/// earlier installation when the INI file names no work folder, the sessions and aliases
/// pointed at the INI file's folders, the items master in use, the work tables emptied, the
/// settings record and the item kinds opened for the run, and the backup folder.
///
/// Returns the outcome (StartupTag): 0 lets start-up go on; any other value ends the program
/// after the message already shown.
int StartDataModule(documents::DataModule& module);

} // namespace rova::app
