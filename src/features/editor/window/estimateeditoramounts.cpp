// The estimate editor's amount commands: the amount setting 金額設定 over the shown work
// item (with its trial), the amount summary 金額表示, and the invoice carry-over 請求繰越処理.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/amounts/amountsettingdialog.h"
#include "features/editor/amounts/amountsummarydialog.h"
#include "features/editor/amounts/carryoveroptionsdialog.h"
#include "features/editor/amounts/invoicedetailsdialog.h"
#include "features/editor/editorengine.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"
#include "platform/db/table.h"
#include "platform/ui/modalrunner.h"

#include <QDir>

namespace rova::editor {

namespace {

// Index n of bands reads BandFields[n], so the first band takes fTHasu1 and the sixth fTHasu6.
constexpr const char* BandFields[6]
    = {fld::fTHasu1, fld::fTHasu2, fld::fTHasu3, fld::fTHasu4, fld::fTHasu5, fld::fTHasu6};

// The dialog's starting values come from the current settings row: the unit-price bands, then the
// adjustment item's kind and code.
AmountSettingDefaults amountSettingDefaults()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    AmountSettingDefaults defaults;
    for (std::size_t n = 0; n < defaults.bands.size(); ++n)
        defaults.bands[n] = settings.integer(QString::fromLatin1(BandFields[n]));
    defaults.adjustmentKind = settings.integer(QString::fromLatin1(fld::fHaHin));
    defaults.adjustmentCode = settings.integer(QString::fromLatin1(fld::fHaHinCD));
    return defaults;
}

} // namespace

bool EstimateEditor::canSetAmounts() const
{
    return commandAllowed(QStringLiteral("MnKin"));
}

// MnKinClick: the amount setting of the shown work item.
void EstimateEditor::MnKinClick()
{
    // Same rule the tool buttons follow (commandAllowed of "MnKin"), so a call from elsewhere does
    // nothing while the command is not allowed.
    if (!canSetAmounts())
        return;
    // What the cover page holds reaches the header before the dialog reads the totals of the shown
    // work item.
    postHeaderInput();
    AmountSettingDialog::Hooks hooks;
    hooks.undoStep = document_.undoStep();
    // After the dialog changes the estimate, the window reads its tables again and shows the same
    // work item.
    hooks.showChanged = [this] { showRescaled(); };
    // The dialog's 試算 and 新規見積書 run through the window, which can reach the engine and the
    // document.
    hooks.trial = [this](AmountSettingDialog& shown, bool newEstimate) {
        return runAmountTrial(shown, newEstimate);
    };
    AmountSettingDialog dialog(engine_->scope(), amountSettingDefaults(),
        QDir(document_.workFolder()).filePath(QStringLiteral("kinset.dat")), std::move(hooks),
        this);
    // The dialog starts from the totals of the work item the detail page shows (0 the whole
    // estimate).
    dialog.LoadCurrentTotals(state_.shownWorkItem);
    ui::ModalRunner::run(dialog);
    documents::DataModule& dbm = document_.dataModule();
    // These three tables of the data module are closed once the modal dialog ends, whatever it did
    // with them.
    for (db::Table* clipboard : {&dbm.TblWKen(), &dbm.TblWKbn(), &dbm.TblWMei()})
        clipboard->close();
}

// The rescaled estimate from its tables, on the work item shown; a backup copy follows.
void EstimateEditor::showRescaled()
{
    // Header, work items and lines are read again before ShowWorkItem, so the page shows the
    // rescaled figures; the backup is written last, from them.
    document_.header().refresh();
    document_.workItems().refresh();
    document_.lines().refresh();
    ShowWorkItem(state_.shownWorkItem);
    document_.writeAutoBackup();
}

bool EstimateEditor::canShowAmountSummary() const
{
    return commandAllowed(QStringLiteral("K6"));
}

void EstimateEditor::K6Click()
{
    postHeaderInput();
    const model::SettingsRow settings = documents::CurrentSettings();
    AmountSummaryDialog::Settings shown;
    // The two other-class names go in this order, fBunMei1 then fBunMei2.
    shown.otherNames = {settings.value(QString::fromLatin1(fld::fBunMei1)).toString(),
        settings.value(QString::fromLatin1(fld::fBunMei2)).toString()};
    shown.amountRounding = engine_->context().amountRounding;
    AmountSummaryDialog::show(document_.header(), shown, this);
}

void EstimateEditor::BtSeiClick()
{
    // The payment-line test is passed as a function, so the dialog asks it when it needs the
    // answer.
    InvoiceDetailsDialog::edit(
        document_.header(), document_.headerSource(), [this] { return hasPaymentLine(); }, this);
}

bool EstimateEditor::hasPaymentLine()
{
    model::EstimateTables& tables = engine_->tables();
    // Every work item of this estimate is scanned line by line; the first payment line ends the
    // scan with true, and an estimate with no lines gives false.
    for (const model::WorkItemRow& item : tables.workItems(key())) {
        for (const model::LineRow& line : tables.lines(key(), item.kouNo)) {
            if (line.gyoKu == model::LinePayment)
                return true;
        }
    }
    return false;
}

void EstimateEditor::MnKuriClick()
{
    // Cancel gives no choice and nothing happens; a choice goes to the frame, which makes the
    // carried-over invoice.
    if (const std::optional<int> choice = CarryOverOptionsDialog::choose(this))
        host_.carryOverInvoice(*this, *choice);
}

} // namespace rova::editor
