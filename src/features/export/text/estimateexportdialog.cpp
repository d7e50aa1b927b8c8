/*
 * Runs the estimate text export dialog for one editor window. It fills the two pages, loads saved
 * choices, writes the chosen file kind and mails the export. The mode decides two things: whether
 * choices are loaded and saved (only in Export mode), and what the mail button does.
 * sendEstimateByMail first builds a SendCommand dialog and offers the attachment through the
 * callback of MailChoiceDialog; only for body text does it dress and show that dialog. The export
 * and the mail body are each built under a busy cursor, and the name of the last file written is
 * kept so an Export-mode attachment can mail it.
 */
#include "features/export/text/estimateexportdialog.h"

#include "controls/choicegroup.h"
#include "documents/datamodule.h"
#include "features/export/text/estimateexportsettings.h"
#include "features/export/text/estimatetextexport.h"
#include "model/schema/tablenames.h"
#include "model/stripspaces.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/mailsending.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::exports {

namespace {

/// The line fields the page 明細 offers, their titles without spaces.
QList<ExportItem> offeredLineFields(const QList<ExportItem>& lineFields)
{
    QList<ExportItem> offered;
    for (ExportItem field : lineFields) {
        if (isHiddenDetailField(field.field))
            continue;
        model::StripSpaces(field.label);
        offered.append(field);
    }
    return offered;
}

} // namespace

EstimateExportDialog::EstimateExportDialog(documents::DataModule& module,
    EstimateExportSource source, ExportMailMode mode, QWidget* parent)
    : TextExportDialog("FrmExp", QStringLiteral("見積書ﾃｷｽﾄ出力設定"), kEstimateExportKinds,
        true, parent)
    , module_(module)
    , source_(std::move(source))
    , mode_(mode)
{
    // The order matters. Source items come first, then the start choices, then the saved settings,
    // so saved settings override the start choices and a failed load leaves the start choices on
    // screen.
    setSourceItems(headerSourceItems(), offeredLineFields(source_.lineFields));
    showChoices(startChoices(source_.gridColumns));
    loadSettings();
}

EstimateExportDialog::~EstimateExportDialog() = default;

void EstimateExportDialog::outputClicked()
{
    if (exportToFile())
        accept();
}

QString EstimateExportDialog::workFolder() const
{
    return module_.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

void EstimateExportDialog::loadSettings()
{
    // The send command neither loads nor saves, so its dialog keeps the start choices.
    if (mode_ == ExportMailMode::SendCommand)
        return;
    // Loading works on a copy. On an exception the message is shown and the dialog keeps what it
    // already showed.
    EstimateExportChoices loaded = choices();
    try {
        loadEstimateExportSettings(workFolder(), loaded);
    } catch (const std::exception& error) {
        ui::Messages::error(QString::fromUtf8(error.what()));
        return;
    }
    showChoices(loaded);
}

void EstimateExportDialog::saveSettings() const
{
    if (mode_ != ExportMailMode::SendCommand)
        saveEstimateExportSettings(workFolder(), choices());
}

bool EstimateExportDialog::exportToFile()
{
    // An empty name means the save dialog was cancelled. The caller then does not accept, so the
    // dialog stays open.
    const QString fileName = askFileName();
    if (fileName.isEmpty())
        return false;
    {
        // The busy cursor covers only the export and ends before the settings are saved.
        const ui::BusyCursor busy;
        exportEstimateText(module_, source_.key, choices(), source_.coverTexts, fileName);
    }
    // Remembered so that sendMail can attach the file just written.
    writtenFile_ = fileName;
    // Settings are saved only after a successful write.
    saveSettings();
    return true;
}

// BtnMailClick: from 見積書ﾃｷｽﾄ出力 the choice is asked first (body text at start); from the
// send command's dressed dialog it is the body text.
void EstimateExportDialog::mailClicked()
{
    // From the send command the mail button always means body text, and no question is asked.
    if (mode_ == ExportMailMode::SendCommand) {
        sendMail(MailChoice::Body);
        return;
    }
    // The choice dialog starts on body text and is given no callback.
    MailChoiceDialog choice(MailChoice::Body, {}, this);
    if (ui::ModalRunner::run(choice) == QDialog::Accepted)
        sendMail(choice.choice());
}

bool EstimateExportDialog::sendMail(MailChoice choice, const QString& estimateFile)
{
    bool opened = false;
    if (choice == MailChoice::Attachment) {
        QString file = estimateFile;
        // In Export mode the attachment is a fresh export to a file the user names, and
        // `estimateFile` is ignored. From the send command the passed file is attached as it is.
        if (mode_ == ExportMailMode::Export) {
            if (!exportToFile())
                return false;
            file = writtenFile_;
        }
        opened = ui::MailSending::sendMailMapi({}, source_.subject, true, file);
    } else {
        QStringList body;
        {
            const ui::BusyCursor busy;
            body = estimateMailBody(module_, source_.key, choices(), source_.coverTexts);
        }
        opened = ui::MailSending::sendMailTo(body, source_.subject);
        // After a body-text mail the settings are saved whether or not the mail program opened; in
        // SendCommand mode saveSettings does nothing.
        saveSettings();
    }
    // The dialog closes only when the mail program opened.
    if (opened)
        accept();
    return opened;
}

void EstimateExportDialog::dressForMailBody()
{
    setWindowTitle(QStringLiteral("ﾒｰﾙ送信設定"));
    QVBoxLayout& column = buttonColumn();
    // The mail button is moved to where the output button stands and made the default; the output
    // button is hidden.
    column.removeWidget(&mailButton());
    column.insertWidget(column.indexOf(&outputButton()), &mailButton());
    outputButton().hide();
    outputButton().setDefault(false);
    mailButton().setDefault(true);
    setTabOrder(&kindGroup(), &mailButton());
    const QList<QRadioButton*> kinds = kindGroup().findChildren<QRadioButton*>();
    // Buttons are indexed by kind value, so every button from Html upward is hidden. A selection
    // on a hidden kind is then moved to Csv.
    for (int kind = int(EstimateExportKind::Html); kind < kinds.size(); ++kind)
        kinds[kind]->hide();
    if (kindGroup().itemIndex() >= int(EstimateExportKind::Html))
        kindGroup().setItemIndex(int(EstimateExportKind::Csv));
}

void showEstimateExportDialog(
    documents::DataModule& module, const EstimateExportSource& source, QWidget* owner)
{
    EstimateExportDialog dialog(module, source, ExportMailMode::Export, owner);
    ui::ModalRunner::run(dialog);
}

void sendEstimateByMail(
    documents::DataModule& module, const EstimateExportSource& source, QWidget* owner)
{
    EstimateExportDialog exportDialog(module, source, ExportMailMode::SendCommand, owner);
    // The attachment callback answers false when the estimate could not be saved or the mail
    // program did not open.
    MailChoiceDialog choice(MailChoice::Attachment, [&] {
        const std::optional<QString> file = source.savedEstimateFile();
        return file && exportDialog.sendMail(MailChoice::Attachment, *file);
    }, owner);
    // Only a confirmed body-text choice goes on to the dressed export dialog; an attachment was
    // already handled by the callback.
    if (ui::ModalRunner::run(choice) != QDialog::Accepted || choice.choice() != MailChoice::Body)
        return;
    exportDialog.dressForMailBody();
    ui::ModalRunner::run(exportDialog);
}

} // namespace rova::exports
