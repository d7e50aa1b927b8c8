#pragma once

#include "model/schema/schema.h"

#include <initializer_list>

namespace rova::documents {
class DataModule;
}

namespace rova::app {

/// The start-up step that gives the tables of `folders` (the work folder, the masters folder,
/// the items master in use) the field rules the schema declares, before any of them is opened
/// for the run: an installation whose tables an earlier build created enforces the rules of
/// this one. Runs once the sessions point at the folders (the items master's once it is chosen).
void UpdateStoredFieldRules(
    documents::DataModule& module, std::initializer_list<model::schema::TableFolder> folders);

} // namespace rova::app
