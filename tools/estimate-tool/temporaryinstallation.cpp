/*
 * Sets up a throw-away installation. The folder is registered for interrupt cleanup, empty work
 * tables and a "reports" folder are created, and a WorkTableStore is opened on it. The destructor
 * undoes this in reverse order.
 */
#include "temporaryinstallation.h"

#include "interruptcleanup.h"

#include "formats/estimatefileerror.h"
#include "model/schema/schema.h"
#include "platform/db/tablefiles.h"

#include <QDir>

TemporaryInstallation::TemporaryInstallation()
    : folder_(QStringLiteral("estimate-tool"))
{
    if (!folder_.isValid())
        throw rova::formats::EstimateFileError(folder_.errorString());
    InterruptCleanup::guard(folder_.path());
    using rova::model::schema::TableFolder;
    for (const rova::db::TableDef* def : rova::model::schema::tableDefsIn(TableFolder::Work))
        rova::db::tablefiles::create(folder_.path(), *def);
    // mkdir fails if "reports" already exists.
    if (!QDir(folder_.path()).mkdir("reports"))
        throw rova::formats::EstimateFileError(
            QStringLiteral("ﾌｫﾙﾀﾞを作れません: %1").arg(QDir::toNativeSeparators(reportFolder())));
    tables_ = std::make_unique<rova::formats::WorkTableStore>(folder_.path());
}

TemporaryInstallation::~TemporaryInstallation()
{
    // The store is released before the folder is deleted.
    tables_.reset();
    folder_.remove();
    // An empty path clears the interrupt registration made in the constructor.
    InterruptCleanup::guard({});
}
