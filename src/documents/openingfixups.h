#pragma once

#include "documents/openmode.h"
#include "model/engine/estimatecontext.h"

#include <QString>

namespace rova::model {
class EngineServices;
class SettingsRow;
} // namespace rova::model

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::documents {

/// What opening does to an estimate just read into the work tables, by the version word the
/// reader returned (600 current generation, 500 generation 5, 400 generation 4, 100 to 109 old
/// files without stored totals, 0 no version): the top work item, the whole recalculation, the
/// header defaults older files lack, detached work items under the current marker, the
/// creation date and the labour-factor totals that include compound lines.
///
/// Each step works on cursors of its own and on the estimate engine, so the editor window's
/// cursors only need to be positioned again afterwards.
class OpeningFixups {
public:
    /// Work item number older generations give a detached work item as its parent.
    static constexpr int kOldDetachedParent = 999;
    /// The current generation's marker of a detached work item.
    static constexpr int kDetachedParent = 1000;

    /// `context`: the estimate's settings for the engine (its misNo is the estimate key);
    /// `settings`: the settings record.
    OpeningFixups(db::Session& session, const model::EstimateContext& context,
        const model::SettingsRow& settings, model::EngineServices& services);

    /// Every fix-up of `result` in the order opening runs them.
    void run(int result);

    /// Versions 100 to 109 carry no totals worth keeping.
    static bool needsWholeRecalculation(int result) { return result >= 100 && result <= 109; }
    /// Files of the generations before the current one (older, DOS and versionless files).
    static bool isOlderGeneration(int result) { return result < 600; }
    /// Generation 4 and older lack the labour-factor totals of compound lines.
    static bool lacksLabourFactorTotals(int result) { return result < 500; }
    /// The recalculation command runs after opening for estimates flagged for it (header
    /// fKeiKu "1") and for command-line mode.
    static bool needsRecalculationCommand(const QString& keiKu, OpenMode mode);

    /// Appends work item 0 (the top level) when the file had none.
    void ensureTopWorkItem();
    /// Appends work item 0 of the estimate `key` through `workItems` (opened when closed)
    /// when it is missing; also used for a new estimate.
    static void ensureTopWorkItem(db::Table& workItems, const QString& key);
    /// Recomputes every work item, reference line and the header from the lines.
    void recalcWholeEstimate();
    /// Header defaults of an older file: the settings' fYusen, price source 1, the creation
    /// date from the date parts (below generation 5, when they form a valid date), numbers
    /// that are null become 0.
    void fixOlderHeader(int result);
    /// Work items whose parent is the old detached marker 999 get 1000, and the work items
    /// below them are flagged detached (fFLG 0).
    void detachOldDetachedItems();
    /// A creation date that is missing takes the modification date.
    void creationDateFromModification();
    /// Fills the labour-factor totals that include compound lines.
    void convertLabourFactorTotals();

    /// Generation-5 estimates printed with title kind 3 kept their grid in layout 3: it
    /// replaces layout 1.
    static void moveLayout3ToLayout1(db::Session& session, const QString& key);
    /// Estimates below generation 5 keep no invoice layout of their own.
    static void dropInvoiceLayout(db::Session& session, const QString& key);

private:
    template <typename Step> void withEngine(Step step);
    bool openHeader(db::Table& header);

    db::Session& session_;
    model::EstimateContext context_;
    QString yusen_;
    model::EngineServices& services_;
};

} // namespace rova::documents
