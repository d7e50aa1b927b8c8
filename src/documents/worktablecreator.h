#pragma once

#include "platform/db/table.h"

namespace rova::db {
class Session;
}

namespace rova::documents {

/// Creates the eight work tables of the work folder from their definitions: the header,
/// line and work-item tables with their copies, the memo and the grid layouts. Used by
/// the work-folder repair, which closes every table of the work folder first; the user
/// restarts the program afterwards.
class WorkTableCreator {
public:
    /// The tables are made in the folder `session` gives the work alias.
    explicit WorkTableCreator(db::Session& session);

    db::Table TblCKe; ///< header (and header copy)
    db::Table TblCMe; ///< detail lines (and line clipboard)
    db::Table TblCKb; ///< work items (and clipboard work items)
    db::Table TblCMo; ///< memo
    db::Table TblCGr; ///< grid layouts

    /// Creates all eight tables with their indexes, replacing tables of the same name.
    /// A database error (a file in use, a folder that cannot be written) is passed on;
    /// the tables created before it remain.
    void CreateWorkTables();

private:
    /// Creates the component's table under `fileName`, then under `copyFileName` when given.
    static void create(db::Table& component, const char* fileName, const char* copyFileName);
};

} // namespace rova::documents
