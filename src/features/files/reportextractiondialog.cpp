/*
 * Shows the report objects embedded in an estimate file as a checkable list and hands them to
 * EmbeddedReportFiles for writing. The constructor builds the form, scans the file when a name is
 * given, then sets the buttons. Both action buttons call extract with a different chooser: one
 * places each checked object in the folder shown, the other asks the user for a name. A chooser
 * returns an empty string for an unchecked entry or a declined replacement, which leaves that
 * object out. Problems are shown as a warning in every case, and the dialog closes only when
 * extraction succeeds.
 */
#include "features/files/reportextractiondialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/replaceconfirmation.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rova::files {

ReportExtractionDialog::ReportExtractionDialog(
    const QString& estimateFile, const QString& reportFolder, QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    folder_->setText(reportFolder);
    // An estimate that was never saved leaves the list empty, so updateButtons disables both
    // action buttons.
    if (!estimateFile.isEmpty())
        list(estimateFile);
    // Runs after list because every listed item starts checked: the buttons are enabled exactly
    // when the scan found at least one report.
    updateButtons();
}

void ReportExtractionDialog::buildForm()
{
    const controls::FormBuilder form(this, "TFrExpRep", QStringLiteral("レポートファイル展開"));
    QLabel* folderCaption = form.label("Label1", QStringLiteral("展開先フォルダ"));
    folder_ = form.make<QLineEdit>("EdFld");
    folder_->setReadOnly(true);
    QPushButton* browseButton
        = form.button("Button1", QStringLiteral("参照..."), [this] { browse(); });
    QLabel* listCaption = form.label("Label2", QStringLiteral("レポートファイル"));
    list_ = form.make<QListWidget>("List1");
    extract_ = form.defaultButton("BtOk", QStringLiteral("展開"));
    saveAs_ = form.button("BtSaveAs", QStringLiteral("名前を付けて保存"));
    QPushButton* cancel = form.cancelButton("Button2");

    auto* layout = new QGridLayout(this);
    layout->addWidget(folderCaption, 0, 0);
    layout->addWidget(folder_, 1, 0, 1, 2);
    layout->addWidget(browseButton, 1, 2);
    layout->addWidget(listCaption, 2, 0);
    layout->addWidget(list_, 3, 0, 1, 3);
    layout->addWidget(extract_, 4, 0);
    layout->addWidget(saveAs_, 4, 1);
    layout->addWidget(cancel, 4, 2);

    // Check-state changes arrive as itemChanged, so the buttons are disabled again as soon as
    // nothing is checked.
    connect(list_, &QListWidget::itemChanged, this, &ReportExtractionDialog::updateButtons);
    form.onClicked(extract_, [this] {
        extract([this](int index, const formats::EmbeddedObject& report) {
            return isChecked(index) ? intoFolder(index, report) : QString();
        });
    });
    form.onClicked(saveAs_, [this] {
        extract([this](int index, const formats::EmbeddedObject& report) {
            return isChecked(index) ? askedName(report) : QString();
        });
    });
}

void ReportExtractionDialog::list(const QString& estimateFile)
{
    // On a failed scan the error is shown and the list stays empty, but the dialog still opens.
    if (!files_.scan(estimateFile)) {
        ui::Messages::error(files_.errorString());
        return;
    }
    for (const formats::EmbeddedObject& report : files_.reports()) {
        // Items are appended in the order of reports(), so list row i belongs to object i;
        // isChecked(index) relies on that. The list shows storedName, while targets are built from
        // name.
        auto* item = new QListWidgetItem(report.storedName, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

bool ReportExtractionDialog::isChecked(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    // An index without a list item counts as unchecked.
    return item && item->checkState() == Qt::Checked;
}

void ReportExtractionDialog::updateButtons()
{
    bool anyChecked = false;
    for (int index = 0; index < list_->count(); ++index)
        anyChecked = anyChecked || isChecked(index);
    extract_->setEnabled(anyChecked);
    saveAs_->setEnabled(anyChecked);
}

void ReportExtractionDialog::browse()
{
    const QString chosen = ui::CommonDialogs::folder(this, windowTitle(), folder_->text());
    if (!chosen.isEmpty())
        folder_->setText(chosen);
}

QString ReportExtractionDialog::intoFolder(int, const formats::EmbeddedObject& report) const
{
    // The target is the shown folder joined with the object's name; for example, folder "C:/rep"
    // and name "a.rpt" give "C:/rep/a.rpt".
    const QString target = QDir(folder_->text()).filePath(report.name);
    if (!QFileInfo::exists(target))
        return target;
    // Declining the replacement returns an empty string, which skips only this object.
    return ui::confirmReplacing(target) ? target : QString();
}

QString ReportExtractionDialog::askedName(const formats::EmbeddedObject& report)
{
    const QString suffix = QFileInfo(report.name).suffix();
    // The filter offers only the object's own suffix; for example, "a.rpt" gives
    // "ﾚﾎﾟｰﾄﾌｧｲﾙ(*.rpt)".
    const QString filter = QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ(*.%1)").arg(suffix);
    return ui::CommonDialogs::saveFileName(
        this, windowTitle(), QDir(folder_->text()).filePath(report.name), filter);
}

void ReportExtractionDialog::extract(const formats::EmbeddedReportFiles::TargetChooser& targetFor)
{
    const bool done = files_.extract(targetFor);
    // Problems are shown before the result is checked, so they appear even when the extraction as
    // a whole failed.
    if (!files_.problems().isEmpty())
        ui::Messages::warning(files_.problems().join(u'\n'));
    if (!done) {
        ui::Messages::error(files_.errorString());
        return;
    }
    // The dialog is accepted only on success; after an error it stays open for another try.
    accept();
}

} // namespace rova::files
