/*
 * Runs the estimate text-export dialog: two ExportListPage tabs choose the header and detail
 * items, a ChoiceGroup picks the file kind and a check box turns the cover on. The constructor
 * fills the pages and shows the start choices, then overlays the saved settings. OK writes the
 * file with exportEstimateText and closes the dialog only once a file was written; the mail button
 * sends the estimate either as that file attached or as a body text built from the same choices.
 * For the send command, sendEstimateByMail asks attachment or body first and only shows this
 * dialog, reduced to body sending, for a body; saved settings are neither read nor written in that
 * mode.
 */
#include "features/export/estimateexportdialog.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "documents/datamodule.h"
#include "features/export/estimateexportsettings.h"
#include "features/export/estimatetextexport.h"
#include "features/export/exportlistpage.h"
#include "model/schema/tablenames.h"
#include "model/stripspaces.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/mailsending.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rova::exports {

namespace {

// Kept in the EstimateExportKind order: the radio index, the save filter index and the kind cast
// in choices() all rely on it.
const char* const kKindNames[] = {"ﾃｷｽﾄ（ﾀﾌﾞ区切り) .txt", "CSV（ｶﾝﾏ区切り) .csv",
    "Webﾍﾟｰｼﾞ .htm", "ｴｸｾﾙﾌｧｲﾙ .xlsx"};

// Its first four filters follow kKindNames, so the kind's number also selects its filter; the last
// one shows every file.
const char kSaveFilter[] = "ﾃｷｽﾄ (ﾀﾌﾞ区切り) (*.txt);;CSV (ｶﾝﾏ区切り) (*.csv);;webﾍﾟｰｼﾞ (*.htm);;"
                           "ｴｸｾﾙﾌｧｲﾙ (*.xlsx);;全てのﾌｧｲﾙ (*)";

/// The line fields the page 明細 offers, their titles without spaces.
QList<ExportItem> offeredLineFields(const QList<ExportItem>& lineFields)
{
    // Each field is a copy, so stripping its label's spaces leaves the source list as it was.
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
    : QDialog(parent)
    , module_(module)
    , source_(std::move(source))
    , mode_(mode)
{
    // The pages must exist before their items are set, and the start choices are shown first so
    // loadSettings has a base to fill.
    buildForm();
    headerPage_->setSourceItems(headerSourceItems());
    detailPage_->setSourceItems(offeredLineFields(source_.lineFields));
    showChoices(startChoices(source_.gridColumns));
    // Settings that fail to load leave the start choices on screen.
    loadSettings();
}

EstimateExportDialog::~EstimateExportDialog() = default;

void EstimateExportDialog::buildForm()
{
    const controls::FormBuilder form(this, "FrmExp", QStringLiteral("見積書ﾃｷｽﾄ出力設定"));
    ok_ = form.defaultButton("BtnOk", QStringLiteral("出力"));
    form.onClicked(ok_, [this] {
        if (exportToFile())
            accept();
    });
    mail_ = form.button("BtnMail", QStringLiteral("ﾒｰﾙ送信..."), [this] { mailClicked(); });
    pages_ = form.make<QTabWidget>("PgCtrl1");
    // The detail page is the only one built with true.
    headerPage_ = new ExportListPage({"Label2", "InGrd2", "Label3", "ExpGrd2"},
        QStringLiteral("件名の項目"), QStringLiteral("出力ﾌｧｲﾙの項目"), false);
    headerPage_->setObjectName(QStringLiteral("TabSheet1"));
    detailPage_ = new ExportListPage({"Label4", "InGrd1", "Label1", "ExpGrd1"},
        QStringLiteral("明細の項目"), QStringLiteral("出力ﾌｧｲﾙの項目"), true);
    detailPage_->setObjectName(QStringLiteral("TabSheet2"));
    // The header page is tab 0 and the detail page tab 1; openPage relies on this order.
    pages_->addTab(headerPage_, QStringLiteral("件名"));
    pages_->addTab(detailPage_, QStringLiteral("明細"));
    QPushButton* add = form.button("BtnAdd", QStringLiteral("項目追加(&A)"),
        [this] { openPage().addCurrent(); });
    delete_ = form.button("BtnDel", QStringLiteral("項目削除(&D)"),
        [this] { openPage().deleteCurrent(); });
    // NoFocus keeps a click from taking the keyboard focus away from the control that had it.
    for (QPushButton* button : {add, delete_})
        button->setFocusPolicy(Qt::NoFocus);
    // The delete button follows the open page's output list and is re-checked on each list change
    // and each tab switch.
    for (ExportListPage* page : {headerPage_, detailPage_})
        connect(page, &ExportListPage::outputChanged, this, [this] { updateDeleteButton(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { updateDeleteButton(); });

    auto* left = new QVBoxLayout;
    left->addWidget(pages_, 1);
    left->addLayout(form.row({add, delete_, controls::stretch}));
    // Kept as a member so dressForMailBody can move the mail button into the OK button's place.
    buttonColumn_ = new QVBoxLayout;
    buttonColumn_->addWidget(makeCoverGroup());
    buttonColumn_->addStretch(1);
    buttonColumn_->addWidget(ok_);
    buttonColumn_->addWidget(form.cancelButton("Button1"));
    buttonColumn_->addWidget(mail_);
    auto* lower = new QHBoxLayout;
    lower->addLayout(left, 1);
    lower->addLayout(buttonColumn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeKindGroup());
    layout->addLayout(lower, 1);
    resize(640, 400);
}

QWidget* EstimateExportDialog::makeKindGroup()
{
    QStringList names;
    QStringList codes;
    for (int kind = 0; kind < kEstimateExportKinds; ++kind) {
        names << QString::fromUtf8(kKindNames[kind]);
        // Each code is the kind's number, so item index 2 is EstimateExportKind value 2.
        codes << QString::number(kind);
    }
    kind_ = new controls::ChoiceGroup(
        QStringLiteral("rKind"), QStringLiteral("出力ﾌｧｲﾙの種類"), names, codes, this);
    return kind_;
}

QWidget* EstimateExportDialog::makeCoverGroup()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox1", QStringLiteral("表紙（件名項目）"));
    cover_ = form.inside(box).make<QCheckBox>("CbHyousi", QStringLiteral("出力する"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(cover_);
    return box;
}

void EstimateExportDialog::showChoices(const EstimateExportChoices& choices)
{
    kind_->setItemIndex(int(choices.kind));
    cover_->setChecked(choices.cover);
    headerPage_->setOutputItems(choices.headerItems);
    detailPage_->setOutputItems(choices.detailItems);
    updateDeleteButton();
}

EstimateExportChoices EstimateExportDialog::choices() const
{
    EstimateExportChoices choices;
    // With no kind chosen, itemIndex gives -1, which is clamped to 0, the first kind.
    choices.kind = EstimateExportKind(std::max(kind_->itemIndex(), 0));
    choices.cover = cover_->isChecked();
    choices.headerItems = headerPage_->outputItems();
    choices.detailItems = detailPage_->outputItems();
    return choices;
}

QString EstimateExportDialog::workFolder() const
{
    return module_.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

void EstimateExportDialog::loadSettings()
{
    if (mode_ == ExportMailMode::SendCommand)
        return;
    // The shown choices are the base; loadEstimateExportSettings overwrites what the saved
    // settings hold.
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

ExportListPage& EstimateExportDialog::openPage() const
{
    // Any index other than 0 counts as the detail page.
    return pages_->currentIndex() == 0 ? *headerPage_ : *detailPage_;
}

void EstimateExportDialog::updateDeleteButton()
{
    delete_->setEnabled(openPage().canDelete());
}

bool EstimateExportDialog::exportToFile()
{
    const EstimateExportChoices chosen = choices();
    // The kind's number picks the matching filter; the default suffix is extensionOf without its
    // first character.
    const QString fileName = ui::CommonDialogs::saveFileName(this,
        QStringLiteral("名前を付けて保存"), QString(), QString::fromUtf8(kSaveFilter),
        int(chosen.kind), extensionOf(chosen.kind).mid(1));
    // An empty name means the save dialog was cancelled; nothing is written and the dialog stays
    // open.
    if (fileName.isEmpty())
        return false;
    {
        const ui::BusyCursor busy;
        exportEstimateText(module_, source_.key, chosen, source_.coverTexts, fileName);
    }
    // Remembered so an attachment mail in Export mode can attach the file just written.
    writtenFile_ = fileName;
    // Settings are saved only after a file was written.
    saveSettings();
    return true;
}

// BtnMailClick: from 見積書ﾃｷｽﾄ出力 the choice is asked first (body text at start); from the
// send command's dressed dialog it is the body text.
void EstimateExportDialog::mailClicked()
{
    if (mode_ == ExportMailMode::SendCommand) {
        sendMail(MailChoice::Body);
        return;
    }
    MailChoiceDialog choice(MailChoice::Body, {}, this);
    if (ui::ModalRunner::run(choice) == QDialog::Accepted)
        sendMail(choice.choice());
}

bool EstimateExportDialog::sendMail(MailChoice choice, const QString& estimateFile)
{
    bool opened = false;
    // An attachment in Export mode first writes a file through the save dialog; in SendCommand
    // mode the caller hands over the saved estimate file.
    if (choice == MailChoice::Attachment) {
        QString file = estimateFile;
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
            // The body uses the choices currently on screen, not the saved ones.
            body = estimateMailBody(module_, source_.key, choices(), source_.coverTexts);
        }
        opened = ui::MailSending::sendMailTo(body, source_.subject);
        // Settings are saved whether or not a mail program opened.
        saveSettings();
    }
    // The dialog closes only when a mail was handed over; otherwise it stays for another try.
    if (opened)
        accept();
    return opened;
}

void EstimateExportDialog::dressForMailBody()
{
    setWindowTitle(QStringLiteral("ﾒｰﾙ送信設定"));
    // Mail takes OK's slot in the button column and becomes the default button, since OK is
    // hidden.
    buttonColumn_->removeWidget(mail_);
    buttonColumn_->insertWidget(buttonColumn_->indexOf(ok_), mail_);
    ok_->hide();
    ok_->setDefault(false);
    mail_->setDefault(true);
    setTabOrder(kind_, mail_);
    const QList<QRadioButton*> kinds = kind_->findChildren<QRadioButton*>();
    // From the Html kind on, the radio buttons are hidden, which leaves text and CSV; this assumes
    // findChildren returns them in kind order.
    for (int kind = int(EstimateExportKind::Html); kind < kinds.size(); ++kind)
        kinds[kind]->hide();
    // A hidden kind that was chosen falls back to CSV.
    if (kind_->itemIndex() >= int(EstimateExportKind::Html))
        kind_->setItemIndex(int(EstimateExportKind::Csv));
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
    // The attachment path needs a saved estimate file; without one the callback returns false and
    // nothing is sent.
    MailChoiceDialog choice(MailChoice::Attachment, [&] {
        const std::optional<QString> file = source.savedEstimateFile();
        return file && exportDialog.sendMail(MailChoice::Attachment, *file);
    }, owner);
    // Only an accepted choice of body text goes on to the export dialog.
    if (ui::ModalRunner::run(choice) != QDialog::Accepted || choice.choice() != MailChoice::Body)
        return;
    exportDialog.dressForMailBody();
    ui::ModalRunner::run(exportDialog);
}

} // namespace rova::exports
