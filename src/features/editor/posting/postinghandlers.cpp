/*
 * Connects one editor window's document tables to the posting logic. The constructor builds the
 * master look-ups, the line amounts, the line posting, the work-item recalculation and the header
 * posting over the document's cursors and a separate work cursor on the line table. Then attach
 * installs the field validators, the post, insert and cancel handlers and the header's year text
 * handlers, and the destructor's detach clears each of them. A line post goes through LinePosting
 * with the last key translated first. A header post stamps the header, registers its codes and
 * refreshes the context, which rebuilds HeaderPosting and the title-line rule from the current
 * settings.
 */
#include "features/editor/posting/postinghandlers.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatedocument.h"
#include "documents/nullfields.h"
#include "features/editor/editorengine.h"
#include "features/editor/posting/headerposting.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linefields.h"
#include "features/editor/posting/linemasters.h"
#include "features/editor/posting/lineposting.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/workitemrecalc.h"
#include "model/engine/costclasses.h"
#include "model/schema/tablenames.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace rova::editor {

namespace {

/// Fields whose change recomputes the line's amounts (TblMeifMSuValidate): the quantities, the
/// prices and the tax-included price, whichever of them a path writes last.
constexpr const char* AmountInputFields[]
    = {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fTeiTan, fld::fSouTan};

// Returns an opened cursor of the data module's work session that the caller owns. The constructor
// keeps one on the line table as moduleLines_, so LinePosting appends title lines through it
// rather than through the window's own lines cursor.
std::unique_ptr<db::Table> workCursor(documents::DataModule& dataModule, const char* tableName)
{
    auto table = std::make_unique<db::Table>(dataModule.workSession());
    table->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table->setTableName(QString::fromLatin1(tableName));
    table->open();
    return table;
}

/// How the user left the line, from the last key and its Shift.
LinePosting::LastKey lastKeyOf(const LinePostingState& state)
{
    if (state.lastKey == qint16(Qt::Key_Down))
        return LinePosting::LastKey::Down;
    if (state.lastKey == qint16(Qt::Key_Backtab))
        return LinePosting::LastKey::ShiftTab;
    // A Tab counts as ShiftTab when Shift was held with it. For example, Tab with lastKeyShifted
    // true gives ShiftTab, so after posting a last line LinePosting ends the cell edit instead of
    // moving insertLineNo past the end.
    if (state.lastKey == qint16(Qt::Key_Tab))
        return state.lastKeyShifted ? LinePosting::LastKey::ShiftTab : LinePosting::LastKey::Tab;
    return LinePosting::LastKey::Other;
}

} // namespace

PostingHandlers::PostingHandlers(documents::EstimateDocument& document, EditorEngine& engine,
    LinePostingState& state, Hooks hooks)
    : document_(document)
    , engine_(engine)
    , state_(state)
    , hooks_(std::move(hooks))
    , moduleLines_(workCursor(document.dataModule(), model::schema::kLinesTable))
{
    documents::DataModule& module = document.dataModule();
    db::Table& lines = document.lines();
    db::Table& workItems = document.workItems();
    // The objects are built in dependency order: amounts_ takes *masters_, and recalc_ takes
    // *amounts_.
    masters_ = std::make_unique<LineMasters>(module.TblHsy(), module.TblFuk(), module.TblHme());
    amounts_ = std::make_unique<LineAmounts>(
        lines, workItems, *masters_, engine.context(), engine.services());
    // The initialisers must follow the member order of LinePosting::Hooks. Each lambda reads
    // hooks_ when it is called, not when it is built, and the backup request goes to the document.
    posting_ = std::make_unique<LinePosting>(lines, workItems, *moduleLines_, engine.scope(), state,
        LinePosting::Hooks{
            [this] { hooks_.rebuildTree(); },
            [this](int code) { hooks_.enterSubItem(code); },
            [this](int kouNo, int gyoNo) { hooks_.showWorkItemAt(kouNo, gyoNo); },
            [this] { hooks_.endCellEdit(); },
            [this] { document_.writeAutoBackup(); },
            [this](const QString& text) { hooks_.reportStatus(text); },
            [this] {
                // An empty autoMasterWriteBack makes this step do nothing, which is how ｵｰﾄﾏｽﾀ
                // being switched off reaches LinePosting.
                if (hooks_.autoMasterWriteBack)
                    hooks_.autoMasterWriteBack();
            },
            [this] { hooks_.returnToCode(); },
        });
    recalc_ = std::make_unique<WorkItemRecalc>(
        lines, workItems, document.header(), *amounts_, engine.scope());
    // Holds empty text and 0 until refreshContext builds it again from the settings after a header
    // post.
    headerPosting_ = std::make_unique<HeaderPosting>(document.header(), QString(), 0);
    // attach runs last, once every member its handlers call exists.
    attach();
}

PostingHandlers::~PostingHandlers()
{
    detach();
}

void PostingHandlers::attach()
{
    db::Table& lines = document_.lines();
    for (const char* name : AmountInputFields)
        lines.field(name).events().onValidate = [this](db::Field&) { amounts_->CalcLineAmounts(); };
    // The assignment replaces any validator the field had with one that does nothing; detach
    // clears it again.
    lines.field(fld::fHatCD).events().onValidate = [](db::Field&) {};
    state_.typedPrices.watch(lines);
    // A line's post, its roll-up and what its before-post writes (ｵｰﾄﾏｽﾀ's item, sub-items
    // attached or detached) go through whole or not at all.
    lines.setRowWritesInOneTransaction(true);
    lines.events().beforePost = [this](db::Table&) { checkLineBeforePost(); };
    lines.events().afterPost = [this](db::Table&) { rollUpPostedLine(); };
    // Each inserted line sends the window to its code column.
    lines.events().afterInsert = [this](db::Table&) { hooks_.enterCodeColumn(); };
    lines.events().afterCancel = [this](db::Table&) { resetAfterLineCancel(); };

    // TblKbnBeforePost: a work item is stored with its empty numbers as 0.
    document_.workItems().events().beforePost
        = [](db::Table& workItem) { documents::setNullFieldsToZero(workItem); };
    db::Table& header = document_.header();
    // A header's post and the new master codes it registers go through whole or not at all.
    header.setRowWritesInOneTransaction(true);
    header.events().beforePost = [this](db::Table&) { stampHeaderBeforePost(); };
    header.events().afterPost = [this](db::Table&) { refreshAfterHeaderPost(); };
    db::Field& year = header.field(fld::fYY2);
    // The year is shown through submissionYearText from the stored year and the header's fWa2.
    // Typed text goes through headerPosting_, so it follows whichever instance refreshContext
    // built last.
    year.events().onGetText = [this](const db::Field& field, bool) {
        return HeaderPosting::submissionYearText(
            field.asInteger(), document_.header().field(fld::fWa2).asInteger());
    };
    year.events().onSetText
        = [this](db::Field&, const QString& text) { headerPosting_->setSubmissionYear(text); };
}

void PostingHandlers::detach()
{
    db::Table& lines = document_.lines();
    for (const char* name : AmountInputFields)
        lines.field(name).events().onValidate = nullptr;
    lines.field(fld::fHatCD).events().onValidate = nullptr;
    TypedLinePrices::unwatch(lines);
    lines.setRowWritesInOneTransaction(false);
    // The chained assignment clears all four line handlers. Earlier handlers are not restored.
    lines.events().beforePost = lines.events().afterPost = lines.events().afterInsert
        = lines.events().afterCancel = nullptr;
    document_.workItems().events().beforePost = nullptr;
    db::Table& header = document_.header();
    header.setRowWritesInOneTransaction(false);
    header.events().beforePost = header.events().afterPost = nullptr;
    header.field(fld::fYY2).events().onGetText = nullptr;
    header.field(fld::fYY2).events().onSetText = nullptr;
}

// ---- handlers ----

void PostingHandlers::checkLineBeforePost()
{
    // The last key is set before BeforePost so that showPostedLine, run after the commit, knows
    // how the user left the line.
    posting_->setLastKey(lastKeyOf(state_));
    posting_->BeforePost();
}

void PostingHandlers::rollUpPostedLine()
{
    posting_->AfterPost();
}

void PostingHandlers::resetAfterLineCancel()
{
    posting_->AfterCancel();
}

// The masters are written before the header, so that their shared folder holds what the
// commit of both needs to be finished or taken back by whichever workstation opens them next.
void PostingHandlers::stampHeaderBeforePost()
{
    headerPosting_->BeforePost(QDate::currentDate());
    if (hooks_.registerHeaderCodes)
        hooks_.registerHeaderCodes();
}

void PostingHandlers::refreshAfterHeaderPost()
{
    refreshContext();
    // refreshContext runs inside the post, but afterHeaderPost waits for the commit, so a header
    // post that is taken back never reaches it.
    if (hooks_.afterHeaderPost)
        db::Transaction::whenCommitted([this] { hooks_.afterHeaderPost(); });
}

// ---- context ----

void PostingHandlers::refreshContext()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    engine_.refreshContext(settings);
    headerPosting_ = std::make_unique<HeaderPosting>(
        document_.header(), settings.text(fld::fNengo), settings.integer(fld::fWa));
    const QString kouRen = settings.text(fld::fKouRen);
    // An empty fKouRen counts as "0", the default that keeps the title line in step with the
    // reference line's name.
    posting_->setTitleLineRule(
        kouRen.isEmpty() ? QStringLiteral("0") : kouRen, settings.integer(fld::fHikCD));
}

// ---- the line's amounts ----

bool PostingHandlers::RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption)
{
    db::Table& lines = document_.lines();
    db::Table& header = document_.header();
    lines.checkBrowseMode();
    // This scope holds the post handlers and the header's two validators detached, so the
    // recalculation's own writes do not rerun the line posting or the header's tax validation.
    db::DetachHandlers detached(lines.events().beforePost, lines.events().afterPost,
        header.field(fld::fZRitsu).events().onValidate,
        header.field(fld::fZHasu).events().onValidate);
    const db::ControlsDisabled quiet(lines);
    lines.cancelRange();
    const auto leading = engine_.leadingAs(taxMode);
    return recalc_->RecalcWorkItem(kouNo, compoundOption);
}

bool PostingHandlers::RecalcWholeEstimate(int compoundOption)
{
    // Work item 0 asks RecalcWorkItem for the whole estimate, using the tax mode the header stores
    // in fZSyori.
    const auto taxMode = model::TaxMode(document_.header().field(fld::fZSyori).asInteger());
    return RecalcWorkItem(0, taxMode, compoundOption);
}

void PostingHandlers::DefaultCodeForLine()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    amounts_->DefaultCodeForLine(settings.integer(fld::fAHinCD), settings.integer(fld::fAHsyCD));
}

void PostingHandlers::ClassifyCosts()
{
    db::Table& lines = document_.lines();
    // The line is read into a copy, the copy is classified, and only the fields that differ are
    // written back. Only those fields' validators fire: a changed fMTan reruns CalcLineAmounts,
    // while unchanged fields trigger nothing.
    const model::LineRow before = LineFields::readLine(lines);
    model::LineRow after = before;
    model::ClassifyCosts(after, engine_.context().costRanges);
    LineFields::writeLineChanges(lines, before, after);
}

} // namespace rova::editor
