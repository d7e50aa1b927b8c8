#pragma once

namespace rova::documents {
class DataModule;
}

namespace rova::app {

/// The start-up step that gives the tables of the work folder, the masters folder and the
/// items master in use the field rules the schema declares, before any of them is opened for
/// the run: an installation whose tables an earlier build created enforces the rules of this
/// one. Runs once the sessions point at the folders and the items master is chosen.
void UpdateStoredFieldRules(documents::DataModule& module);

} // namespace rova::app
