#include "features/export/totals/totalsexportdialog.h"

#include "documents/datamodule.h"
#include "features/export/text/estimateexportsettings.h"
#include "features/export/text/mailchoicedialog.h"
#include "features/export/totals/headerlookupfailure.h"
#include "features/export/totals/materialtotalsitems.h"
#include "features/export/totals/purchaseorderitems.h"
#include "features/export/totals/totalsexport.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/mailsending.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

namespace rova::exports {

namespace {

bool isOrder(TotalsExport which)
{
    return which == TotalsExport::PurchaseOrder;
}

} // namespace

TotalsExportDialog::TotalsExportDialog(documents::DataModule& module, TotalsExportSource source,
    TotalsExport which, const QString& userFolder, QWidget* parent)
    : TextExportDialog(isOrder(which) ? "FrmExp2" : "FrmExp3",
        isOrder(which) ? QStringLiteral("発注書ﾃｷｽﾄ出力") : QStringLiteral("材料集計表ﾃｷｽﾄ出力"),
        isOrder(which) ? int(EstimateExportKind::Fields) : kEstimateExportKinds, false, parent)
    , module_(module)
    , source_(std::move(source))
    , which_(which)
    , settingsPath_(totalsExportSettingsPath(module, which, userFolder))
{
    if (isOrder(which_))
        setSourceItems(orderHeaderSourceItems(), orderDetailSourceItems());
    else
        setSourceItems(totalsHeaderSourceItems(), totalsDetailSourceItems());
    showChoices(totalsExportStartChoices(which_));
    loadSettings();
}

void TotalsExportDialog::loadSettings()
{
    EstimateExportChoices loaded = choices();
    try {
        loadExportSettingsFile(settingsPath_, loaded);
    } catch (const std::exception& error) {
        ui::Messages::error(QString::fromUtf8(error.what()));
        return;
    }
    showChoices(loaded);
}

void TotalsExportDialog::saveSettings() const
{
    saveExportSettingsFile(settingsPath_, choices());
}

// 出力: the purchase order closes after its file, the material totals stay for another.
void TotalsExportDialog::outputClicked()
{
    if (exportToFile() && isOrder(which_))
        accept();
}

bool TotalsExportDialog::exportToFile()
{
    const QString fileName = askFileName();
    if (fileName.isEmpty())
        return false;
    runWriter([&] {
        if (isOrder(which_))
            exportPurchaseOrder(module_, source_, choices(), fileName);
        else
            exportMaterialTotals(module_, source_, choices(), fileName);
    });
    writtenFile_ = fileName;
    saveSettings();
    return true;
}

// A writer under the hourglass. When the estimate's header is not found nothing is written and
// the error goes on to its message; the material totals keep the user's choices all the same.
void TotalsExportDialog::runWriter(const std::function<void()>& writer) const
{
    try {
        const ui::BusyCursor busy;
        writer();
    } catch (const HeaderLookupFailure&) {
        if (!isOrder(which_))
            saveSettings();
        throw;
    }
}

// ﾒｰﾙ送信...: body text at start; Cancel sends nothing and keeps the dialog.
void TotalsExportDialog::mailClicked()
{
    MailChoiceDialog choice(MailChoice::Body, {}, this);
    if (ui::ModalRunner::run(choice) != QDialog::Accepted)
        return;
    if (choice.choice() == MailChoice::Body)
        sendBody();
    else
        sendAttachment();
}

// The body text: the export of the kind (the workbook as comma text) in a mail's body. The
// purchase order keeps the choices of a text body only.
void TotalsExportDialog::sendBody()
{
    const EstimateExportChoices chosen = choices();
    QStringList body;
    runWriter([&] {
        body = isOrder(which_) ? purchaseOrderMailBody(module_, source_, chosen)
                               : materialTotalsMailBody(module_, source_, chosen);
    });
    if (!isOrder(which_) || chosen.kind != EstimateExportKind::Html)
        saveSettings();
    if (ui::MailSending::sendMailTo(body, source_.subject))
        accept();
}

// The attachment: the file 出力 writes; nothing when its name is cancelled.
void TotalsExportDialog::sendAttachment()
{
    if (exportToFile() && ui::MailSending::sendMailMapi({}, source_.subject, true, writtenFile_))
        accept();
}

void showTotalsExportDialog(documents::DataModule& module, const TotalsExportSource& source,
    TotalsExport which, const QString& userFolder, QWidget* owner)
{
    TotalsExportDialog dialog(module, source, which, userFolder, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::exports
