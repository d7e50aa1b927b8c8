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

    /// Creates all eight tables with their indexes, replacing tables of the same name.
    /// A database error (a file in use, a folder that cannot be written) is passed on;
    /// the tables created before it remain.
    void CreateWorkTables();

private:
    /// Creates the component's table under `fileName`, then under `copyFileName` when given.
    static void create(db::Table& component, const char* fileName, const char* copyFileName);

    db::Table header_; ///< TblCKe: header (and header copy)
    db::Table lines_; ///< TblCMe: detail lines (and line clipboard)
    db::Table workItems_; ///< TblCKb: work items (and clipboard work items)
    db::Table memo_; ///< TblCMo
    db::Table gridLayouts_; ///< TblCGr
};

} // namespace rova::documents
