/*
 * Turns a ListedEstimate into a file: contentOf takes a small generated estimate and overwrites
 * its header fields with the listed values, and writeListedEstimate encodes that content with the
 * layout chosen for the path and writes the bytes there.
 */
#include "listestimatefiles.h"

#include "filebytes.h"
#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/sampleestimate.h"
#include "model/schema/fieldnames.h"

#include <gtest/gtest.h>

namespace rova::test {

namespace {

formats::EstimateContent contentOf(const ListedEstimate& values)
{
    // Two lines in one work item, with no pictures, URLs, memo bytes or reports, keep the file
    // small; only the header carries the listed values.
    formats::EstimateContent content = formats::sampleEstimate(
        {.lines = 2, .workItems = 1, .pictures = 0, .urls = 0, .memoBytes = 0, .reports = 0});
    formats::Row& h = content.header;
    h.set(fld::fMisNo2, values.estimateNo);
    h.set(fld::fKMei, values.constructionName);
    h.set(fld::fTei1, values.submitTo1);
    h.set(fld::fTei2, values.submitTo2);
    h.set(fld::fTMei, values.personName);
    h.set(fld::fYY1, qint64(values.createdYear));
    h.set(fld::fMM1, qint64(values.createdMonth));
    h.set(fld::fDD1, qint64(values.createdDay));
    h.set(fld::fYY2, qint64(values.submitYear));
    h.set(fld::fWa2, qint64(values.eraOffset));
    h.set(fld::fMM2, qint64(values.submitMonth));
    h.set(fld::fDD2, qint64(values.submitDay));
    // Codes, kind and order state are stored as text, while the dates and the own company code are
    // stored as integers.
    h.set(fld::fTeiCD, QString::number(values.customerCode));
    h.set(fld::fTanCD, QString::number(values.personCode));
    h.set(fld::fSyaCD, qint64(values.ownCompanyCode));
    h.set(fld::fPHyo, QString::number(values.kind));
    h.set(fld::fJyuKu, QString::number(values.orderState));
    h.set(fld::fCrDate, values.created);
    h.set(fld::fEdDate, values.modified);
    h.set(fld::fPrDate, values.printed);
    return content;
}

} // namespace

void writeListedEstimate(const QString& path, const ListedEstimate& values)
{
    const formats::GenerationLayout* layout = formats::readLayoutFor(path);
    // With no layout for the path, the assertion returns from this function before anything is
    // written.
    ASSERT_NE(layout, nullptr) << path.toStdString();
    writeFile(path, formats::GenerationEncoder(*layout).encode(contentOf(values)));
}

} // namespace rova::test
