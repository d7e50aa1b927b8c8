#include "support/wholeestimates.h"

#include "documents/datamodule.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "documents/opendocuments.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatewholeness.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace rova::test {

namespace {

/// At most this many things are named; the count says how many more there are.
constexpr std::size_t NamedAtMost = 12;

} // namespace

model::UnwholeList unwholeOf(documents::EstimateDocument& document)
{
    documents::DataModule& dbm = document.dataModule();
    db::Table header(dbm.workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    if (!header.findKey({document.key()}))
        return {};
    model::EstimateContext context
        = documents::EstimateContextFactory::forHeader(header, document.mirrors());
    context.misNo = document.key();
    model::DbEstimateTables tables(dbm.workSession(), dbm.mastersSession());
    model::EngineServices services;
    return model::EstimateWholeness({tables, services, context}).find();
}

void expectWholeEstimate(documents::EstimateDocument& document)
{
    model::UnwholeList unwhole;
    try {
        unwhole = unwholeOf(document);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "estimate " << document.caption().toStdString()
                      << " could not be checked: " << error.what();
        return;
    }
    if (unwhole.empty())
        return;
    QStringList named;
    for (std::size_t i = 0; i < unwhole.size() && i < NamedAtMost; ++i)
        named << unwhole[i].text();
    if (unwhole.size() > NamedAtMost)
        named << QStringLiteral("and %1 more").arg(unwhole.size() - NamedAtMost);
    ADD_FAILURE() << "estimate " << document.caption().toStdString()
                  << " is not whole: " << named.join(QStringLiteral("; ")).toStdString();
}

void checkEstimatesAsTheyClose(documents::OpenDocuments& documents, const bool& enabled)
{
    documents.whenClosing([&enabled](documents::EstimateDocument& document) {
        if (enabled)
            expectWholeEstimate(document);
    });
}

} // namespace rova::test
