#pragma once

#include "formats/worktablestore.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/tablefiles.h"

#include <QTemporaryDir>

#include <memory>

/// Work tables in a temporary folder for the estimate-reader fuzz targets, made once per run.
struct FuzzWorkFolder {
    FuzzWorkFolder()
    {
        using namespace rova::model::schema;
        for (const rova::db::TableDef* def : tableDefsIn(TableFolder::Work))
            rova::db::tablefiles::create(dir.path(), *def);
        tables = std::make_unique<rova::formats::WorkTableStore>(dir.path());
    }

    /// Empties the tables a read writes to.
    void empty()
    {
        using namespace rova::model::schema;
        for (const char* name :
            {kHeaderTable, kLinesTable, kWorkItemsTable, kMemoTable, kGridLayoutTable})
            rova::db::tablefiles::empty(dir.path(), QString::fromLatin1(name));
    }

    /// True when no row of `key` is stored.
    bool holdsNothing(const QString& key) const
    {
        const rova::formats::EstimateContent content = tables->load(key);
        return !content.hasHeader && content.lines.empty() && content.workItems.empty()
            && content.memo.isEmpty() && content.layoutRows.empty();
    }

    QTemporaryDir dir;
    std::unique_ptr<rova::formats::WorkTableStore> tables;
};
