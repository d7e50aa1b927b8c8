#pragma once

#include "documents/datamodule.h"
#include "formats/reportlayout.h"
#include "support/installationfolder.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariantMap>

namespace rova::reports::test {

/// The estimate the reports over the data module print.
inline const QString kReportEstimateKey = QStringLiteral("K1");

/// A first-start installation whose work tables hold estimate kReportEstimateKey (tax
/// computed) with its top-level work item, for reports run over the data module's tables.
class ReportEstimateTest : public ::testing::Test {
protected:
    ReportEstimateTest();

    /// Appends `row` to `table`, which is left open or closed as it was.
    static void append(db::Table& table, const QVariantMap& row);
    /// An attached, printed work item of the estimate, in its own page pattern `layout` (0:
    /// none).
    void addWorkItem(int kouNo, int parent = 0, int layout = 0);
    /// Writes `layout` as the .rp5 file `name` of the installation's folder; its path.
    QString writeLayout(const formats::ReportLayout& layout, const QString& name);

    rova::test::InstallationFolder folder;
    rova::test::UiScript ui;
    documents::DataModule module;
};

} // namespace rova::reports::test
