/*
 * Sets up the application, then a message hook that answers every message with Ok, then startup
 * options in a temporary folder, and then starts the data module on them. After that, fill empties
 * the classifications and items tables and bulk-appends generated rows, so the master holds only
 * generated items. The folder, options and data module stay public so that benchmarks can open
 * sessions and windows on them.
 */
#pragma once

// A first-start installation with a full items master (90 classifications of 999 items,
// 89,910 items), for the benchmarks that read it.

#include "app/datamodulestartup.h"
#include "benchapplication.h"
#include "documents/datamodule.h"
#include "documents/startupoptions.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <QTemporaryDir>

#include <memory>

namespace rova::bench {

/// A first-start installation whose items master holds every item code once (and nothing
/// else: the items the first start brings are removed), with the data module started on it.
class FullItemsMaster {
public:
    FullItemsMaster()
    {
        ensureApplication();
        // Every message is answered with Ok, so first-start prompts never wait for a user.
        ui::Messages::setHook([](const ui::MessageRecord&) { return ui::MsgResult::Ok; });
        startup = documents::StartupOptions::inFolder(folder.path());
        dataModule = std::make_unique<documents::DataModule>(startup);
        app::StartDataModule(*dataModule);
        fill();
    }

    QTemporaryDir folder;
    documents::StartupOptions startup;
    std::unique_ptr<documents::DataModule> dataModule;

private:
    // Binds the table to the items database alias and the table name given, then opens it.
    db::Table& open(db::Table& table, const char* name)
    {
        table.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
        table.setTableName(QString::fromLatin1(name));
        table.open();
        return table;
    }

    static db::Table& emptied(db::Table& table)
    {
        table.emptyTable();
        return table;
    }

    // Both tables are emptied before appending, which removes the items the first start brings.
    // Rows are committed only after all classifications have been appended.
    void fill()
    {
        using namespace Qt::StringLiterals;
        db::Table classifications(dataModule->itemsSession());
        db::BulkAppend classificationRows(
            emptied(open(classifications, model::schema::kClassificationsTable)));
        db::Table items(dataModule->itemsSession());
        db::BulkAppend itemRows(emptied(open(items, model::schema::kItemsTable)));
        // A classification row holds three values: the code at index 0, the kind 100 + c at the
        // fHinsyu index, and the name at index 2.
        const int kind = classifications.field(fld::fHinsyu).index();
        std::vector<db::Value> values(size_t(items.fieldCount()));
        for (int c = model::kFirstClassification; c <= model::kLastClassification; ++c) {
            std::vector<db::Value> classification(3);
            classification[0] = qint64(c);
            classification[size_t(kind)] = qint64(100 + c);
            classification[2] = u"分類%1"_s.arg(c);
            classificationRows.append(classification);
            // n starts at 1, so the code c * kCodesPerClassification itself is never added as an
            // item.
            for (int n = 1; n < model::kCodesPerClassification; ++n)
                itemRows.append(itemValues(items, c * model::kCodesPerClassification + n, values));
        }
        classificationRows.commit();
        itemRows.commit();
    }

    // Refills one reused vector with five fields; every other field keeps the value it was created
    // with. The price is the code times 1.5, so code 1066 gets 1599.
    static std::vector<db::Value>& itemValues(
        db::Table& items, int code, std::vector<db::Value>& values)
    {
        using namespace Qt::StringLiterals;
        values[size_t(items.field(fld::fCD).index())] = qint64(code);
        values[size_t(items.field(fld::fHinban).index())] = u"HB-%1"_s.arg(code);
        values[size_t(items.field(fld::fMei).index())] = u"配管用炭素鋼鋼管 %1"_s.arg(code);
        values[size_t(items.field(fld::fTani).index())] = u"ｍ"_s;
        values[size_t(items.field(fld::fTanka).index())] = code * 1.5;
        return values;
    }
};

} // namespace rova::bench

