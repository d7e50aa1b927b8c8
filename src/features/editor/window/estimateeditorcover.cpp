// The estimate editor's cover-page field rules: the coded and translated header fields, what
// their changes bring to the detail page, and the registration of new master codes with the
// header's post.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/codeguideaccess.h"
#include "features/editor/cover/coderegistration.h"
#include "features/editor/cover/coverboxes.h"
#include "features/editor/cover/covercoderules.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/cover/covervaluerules.h"
#include "features/editor/cover/heldvalue.h"
#include "features/editor/editorengine.h"
#include "features/editor/grid/detailgrid.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/taxincludedcolumns.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"
#include "model/engine/referencelines.h"
#include "model/gridlayoutno.h"
#include "platform/db/table.h"
#include "platform/ui/guarded.h"

#include <QLineEdit>

namespace rova::editor {

namespace {

/// 初期設定's tax rate; none while it holds none.
std::optional<int> settingsTaxRate()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    if (settings.isEmpty(QString::fromLatin1(fld::fZRitsu)))
        return std::nullopt;
    return settings.integer(QString::fromLatin1(fld::fZRitsu));
}

} // namespace

void EstimateEditor::makeCoverRules()
{
    documents::DataModule& dbm = document_.dataModule();
    db::Table& header = document_.header();
    codeRules_ = std::make_unique<CoverCodeRules>(header, dbm.TblJMe(), state_,
        CoverCodeRules::Hooks{
            [this](const char* name) {
                return cover_->findChild<QLineEdit*>(QString::fromLatin1(name));
            },
            [this](int oldTitle, int newTitle) { printTitleChanged(oldTitle, newTitle); },
            [this](int mode) { taxModeChanged(mode); },
            [this](const std::vector<TaxSettingBefore>& before) { settleAtTaxSettings(before); },
            [this] { recalculateForTaxMode(); },
            [this](std::function<void()> step) {
                QMetaObject::invokeMethod(this, ui::guard(std::move(step)), Qt::QueuedConnection);
            },
            [] { return settingsTaxRate(); },
            [this] { return estimateHasTaxLines(); },
        });
    codeRules_->install();
    valueRules_ = std::make_unique<CoverValueRules>(
        header, CoverValueRules::Masters{dbm.TblBco(), dbm.TblSya()}, [this](const QString& code) {
            CodeGuideAccess* guide = host_.codeGuide();
            if (guide && guide->isVisible() && guide->listType() == kCompanyList)
                guide->locate(code);
        });
    valueRules_->install();
    registration_ = std::make_unique<CodeRegistration>(
        header, CodeRegistration::Masters{dbm.TblTis(), dbm.TblTnt(), dbm.TblGrp()});
}

// The columns shown are kept under the layout they were shown as (the compound-price input
// while 複合単価一括修正 is on); then leaving the invoice shows the estimate layout (通常) and
// entering it the invoice layout. The compound-price input stays until its mode ends, which
// shows the layout of the new title.
void EstimateEditor::printTitleChanged(int oldTitle, int newTitle)
{
    const bool invoice = newTitle == 2;
    const bool wasInvoice = oldTitle == 2;
    cover_->setInvoice(invoice);
    if (invoice == wasInvoice)
        return;
    document_.storeGridColumns(layoutNoShown(wasInvoice));
    if (!invoice)
        switches_.pattern = 0;
    if (!compoundEditMode())
        ApplyGridLayout(invoice ? model::glInvoice : model::glEstimate);
}

void EstimateEditor::taxModeChanged(int mode)
{
    ShowTaxIncludedColumns(detail_->grid(), mode == 3);
    ShowTaxIncludedTotals(mode);
}

void EstimateEditor::ShowTaxIncludedTotals(int taxMode)
{
    detail_->showTaxIncludedTotal(taxMode == 3);
}

// The header goes in first, so the recalculation takes the tax settings as typed.
void EstimateEditor::recalculateForTaxMode()
{
    document_.header().checkBrowseMode();
    refreshContext();
    K11Click(RecalcCaller::TaxModeBox);
}

// The header goes in first with the settings as they were (and whatever else the cover holds
// typed), so the undo snapshot takes the estimate before the change; then the new settings and
// the recalculation that settles every line at them.
void EstimateEditor::settleAtTaxSettings(const std::vector<TaxSettingBefore>& before)
{
    db::Table& header = document_.header();
    std::vector<TaxSettingBefore> typed;
    for (const TaxSettingBefore& setting : before)
        typed.push_back({setting.field, header.field(setting.field).value()});
    const auto store = [this, &header](const std::vector<TaxSettingBefore>& settings) {
        if (!header.isEditing())
            header.edit();
        for (const TaxSettingBefore& setting : settings)
            giveBackHeldValue(header.field(setting.field), setting.value);
        postHeaderInput();
        refreshContext();
    };
    store(before);
    bool settled = false;
    try {
        settled = asUndoStep([&] {
            store(typed);
            return RecalcWholeEstimate(0);
        });
    } catch (...) {
        store(before);
        throw;
    }
    if (!settled)
        store(before);
}

void EstimateEditor::registerNewCodes()
{
    if (registration_)
        registration_->registerNewCodes();
}

void EstimateEditor::headerPosted()
{
    if (codeRules_)
        codeRules_->settleTaxSettings();
}

// Only the work items the totals reach count: a tax line of a work item no line refers to any
// more is in no total, so the computed tax would tax nothing twice.
bool EstimateEditor::estimateHasTaxLines()
{
    model::EstimateTables& tables = engine_->tables();
    for (const int kouNo : model::workItemsInTree(tables, key()))
        for (const model::LineRow& line : tables.lines(key(), kouNo))
            if (line.gyoKu == model::LineTax)
                return true;
    return false;
}

} // namespace rova::editor
