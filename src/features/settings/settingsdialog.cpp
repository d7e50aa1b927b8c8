/*
 * Runs the settings dialog over three stores: the settings record, the registry values and the INI
 * folders. The constructor builds the pages, connects handlers and then loads all three stores
 * into the controls. On OK, save checks the masters folder, the cost ranges and the field ranges
 * and stops at the first failure. Otherwise it writes the record's changes, refreshes the mirrors
 * and open windows, writes the registry and the folders, then accepts. The line-kind styles and
 * the colour swatches are edited in memory until save. done sets the current directory for both OK
 * and Cancel.
 */
#include "features/settings/settingsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/choicegroup.h"
#include "controls/colorswatch.h"
#include "controls/fontchoice.h"
#include "controls/formbuilder.h"
#include "features/settings/columnlayoutdialog.h"
#include "features/settings/guidelookeditor.h"
#include "model/costrangecheck.h"
#include "model/schema/tablenames.h"
#include "model/settingsdefaults.h"
#include "model/settingsmirrors.h"
#include "model/settingsrangecheck.h"
#include "model/settingsregistryvalues.h"
#include "model/storedcolor.h"
#include "platform/os/folderfiles.h"

#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/os/registry.h"
#include "platform/ui/beep.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/toolongtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace rova::settings {

namespace {

// Used both as the file looked for in the masters folder and in the warning text.
const QString kCustomersTable = QString::fromLatin1(model::schema::kCustomersTable);

QString patternField(int n)
{
    // For example patternField(3) is fld::fMeiPat followed by "3".
    return fld::fMeiPat + QString::number(n);
}

QString roundingField(int band)
{
    // For example roundingField(2) is fld::fTHasu followed by "2".
    return fld::fTHasu + QString::number(band);
}

} // namespace

SettingsDialog::SettingsDialog(SettingsDialogContext context, QWidget* owner)
    : QDialog(owner)
    , context_(std::move(context))
{
    buildControls(controls::FormBuilder(
        this, "TFrmDrv", u"初期設定"_s, controls::FormBuilder::EnterKey::DefaultButton));
    // Connecting before loading means signals raised while the values are loaded already reach
    // their handlers.
    connectControls();
    loadSettings();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::execute(SettingsDialogContext context, QWidget* owner)
{
    SettingsDialog dialog(std::move(context), owner);
    // The dialog lives on the stack, so it is freed as soon as the modal run returns.
    ui::ModalRunner::run(dialog);
}

void SettingsDialog::connectControls()
{
    connect(lineKindList_, &QListWidget::currentRowChanged, this,
        ui::guard([this] { showLineKindStyle(); }));
    connect(lineKindText_, &controls::ColorSwatch::clicked, this,
        ui::guard([this] { pickLineKindColor(false); }));
    connect(lineKindBackground_, &controls::ColorSwatch::clicked, this,
        ui::guard([this] { pickLineKindColor(true); }));
    connect(lineKindBold_, &QCheckBox::clicked, this, ui::guard([this] { storeLineKindBold(); }));
    // Each swatch is captured by value, so one handler picks the colour for whichever swatch was
    // clicked.
    for (controls::ColorSwatch* swatch : {autoMasterColor_, rowNumberText_, rowNumberBackground_})
        connect(swatch, &controls::ColorSwatch::clicked, this,
            ui::guard([this, swatch] { pickSwatchColor(swatch); }));
    // A toggle on any of the three layouts re-evaluates whether the pattern list is enabled.
    for (QRadioButton* choice : {estimateLayout_, invoiceLayout_, compoundLayout_})
        connect(choice, &QRadioButton::toggled, this, [this] { updatePatternChoice(); });
    connect(
        companyCode_, &QLineEdit::editingFinished, this, ui::guard([this] { showCompanyName(); }));
    // Lets eventFilter see the tax rate box's key presses first.
    taxRate_->installEventFilter(this);
}

// ---------------------------------------------------------------- opening

void SettingsDialog::loadSettings()
{
    // Without a reader the controls load from an empty row, and empty fields then take the
    // fallbacks below.
    record_ = context_.readRecord ? context_.readRecord() : model::SettingsRow();
    binder_.load(record_);
    // An empty stored colour shows clRed instead of the value 0.
    autoMasterColor_->setColor(
        record_.isEmpty(fld::fAColor) ? model::StoredColor::clRed : record_.integer(fld::fAColor));
    lineKinds_ = model::LineKindStyles::fromRow(record_);
    showLineKindStyles();
    showFonts();
    showFolders();
    showPatternNames();
    showCompanyName();
    showUnitPriceRounding();
    // Taken after showFolders, so done compares against the folder read from the INI file.
    estimatesFolderAtOpen_ = estimatesFolder_->text();
    showRegistryValues();
    currentDirAtOpen_ = QDir::currentPath();
}

void SettingsDialog::showLineKindStyles()
{
    lineKindList_->clear();
    for (const model::LineKindStyle& style : lineKinds_) {
        auto* item = new QListWidgetItem(style.caption, lineKindList_);
        item->setForeground(model::StoredColor::toQColor(style.text));
        item->setBackground(model::StoredColor::toQColor(style.background));
        QFont font = lineKindList_->font();
        font.setBold(style.bold);
        item->setFont(font);
    }
}

void SettingsDialog::showFonts()
{
    const QString family = record_.text(fld::fFName);
    const QString size = record_.text(fld::fFSize);
    // An empty stored family falls back to the dialog's own font family.
    controls::FontChoice::selectFont(*lineFont_, family.isEmpty() ? font().family() : family);
    const int index
        = lineFontSize_->findText(size.isEmpty() ? QString::number(font().pointSize()) : size);
    // findText gives -1 for a size not in the list; the third entry is then selected.
    lineFontSize_->setCurrentIndex(index >= 0 ? index : 2);
}

void SettingsDialog::showFolders()
{
    const model::SettingsFolders folders = model::SettingsFolders::read(iniFile());
    mastersFolder_->setText(folders.masters);
    estimatesFolder_->setText(folders.estimates);
    reportsFolder_->setText(folders.reports);
    itemsBackupFolder_->setText(folders.itemsBackup);
}

void SettingsDialog::showPatternNames()
{
    // Items 1 to 5 hold the pattern names; item 0 and any pattern with an empty field keep their
    // current text.
    for (int n = 1; n <= 5; ++n)
        if (!record_.isEmpty(patternField(n)))
            estimatePattern_->setItemText(n, record_.text(patternField(n)));
}

void SettingsDialog::showCompanyName()
{
    const QString code = companyCode_->text().trimmed();
    // An empty code or no lookup clears the name; otherwise the code is converted with toInt,
    // which gives 0 for text that is not a number.
    companyName_->setText(
        !code.isEmpty() && context_.companyName ? context_.companyName(code.toInt()) : QString());
}

void SettingsDialog::showUnitPriceRounding()
{
    for (int band = 1; band <= unitPriceRounding_.size(); ++band) {
        QComboBox* combo = unitPriceRounding_[band - 1];
        const int code = record_.integer(roundingField(band), 0);
        // A missing field reads as 0, and a code outside the combo's range also selects item 0.
        combo->setCurrentIndex(code >= 0 && code < combo->count() ? code : 0);
    }
}

void SettingsDialog::showRegistryValues()
{
    // The dialog's own font family and point size are passed as the values to use when the
    // registry has none.
    const QString dialogSize = QString::number(font().pointSize());
    const model::SettingsRegistryValues values
        = model::SettingsRegistryValues::read(registry(), font().family(), dialogSize);
    controls::FontChoice::selectFont(*itemsFont_, values.itemsFont);
    controls::FontChoice::selectSize(*itemsFontSize_, values.itemsFontSize);
    controls::FontChoice::selectFont(*coverFont_, values.coverFont);
    controls::FontChoice::selectSize(*coverFontSize_, values.coverFontSize);
    // The enum value is turned into its number as text, for example value 2 becomes code "2".
    fileNameDefault_->setCode(QString::number(int(values.fileNameDefault)));
    tableInput_->setChecked(values.tableInput);
    subtotalText_->setText(values.subtotalText);
    hideUnderscore_->setChecked(values.hideUnderscore);
    labourFactorSlot_->setCurrentIndex(values.labourFactorSlot);
    materialGuide_->setLook(values.materialGuide);
    codeGuide_->setLook(values.codeGuide);
    rowNumberText_->setColor(values.rowNumberText);
    rowNumberBackground_->setColor(values.rowNumberBackground);
    rowNumberBold_->setChecked(values.rowNumberBold);
}

// ---------------------------------------------------------------- OK

void SettingsDialog::save()
{
    const QString masters = mastersFolder();
    // Each check returns before anything is written, so a failure leaves the dialog open and every
    // store unchanged.
    if (!checkMastersFolder(masters))
        return;
    model::SettingsRow row = editedRow();
    if (!checkCostRanges(row) || !checkFieldRanges(row))
        return;
    // Defaults fill the empty fields first; storeDialogState then overwrites the fields it owns.
    model::SettingsDefaults::fillEmpty(row);
    storeDialogState(row);
    if (context_.writeRecord)
        context_.writeRecord(row.changesSince(record_));
    if (context_.mirrors) // from the record as posted
        context_.mirrors->readSettings(context_.readRecord ? context_.readRecord() : row);
    if (context_.applyToOpenWindows)
        context_.applyToOpenWindows();
    // Both writes throw on failure, so accept is then skipped even though the record has already
    // been written.
    writeRegistryValues();
    writeFolders(masters);
    accept();
}

os::Registry SettingsDialog::registry() const
{
    // An empty file name gives a default registry object; otherwise the program section of the
    // named file is used.
    return context_.registryFile.isEmpty()
        ? os::Registry()
        : os::Registry(QString::fromLatin1(os::Registry::programSection), context_.registryFile);
}

os::IniFile SettingsDialog::iniFile() const
{
    // An empty INI path falls back to os::IniFile::location().
    return os::IniFile(context_.iniFile.isEmpty() ? os::IniFile::location() : context_.iniFile);
}

QString SettingsDialog::mastersFolder() const
{
    return os::withTrailingDelimiter(mastersFolder_->text().trimmed());
}

bool SettingsDialog::checkMastersFolder(const QString& folder)
{
    // folder already ends in a delimiter, so folder + kCustomersTable is the full path shown in
    // the warning.
    if (os::FolderFiles::exists(folder, kCustomersTable))
        return true;
    ui::Messages::warning(u"提出先ﾏｽﾀが見つかりません。ﾏｽﾀのあるﾌｫﾙﾀﾞを指定してください。'"_s
        + folder + kCustomersTable + u"'"_s);
    return false;
}

bool SettingsDialog::checkCostRanges(const model::SettingsRow& row)
{
    const auto failure = model::CostRangeCheck::check(row);
    if (!failure)
        return true;
    // The cost page is brought forward before the warning so that the field focused afterwards is
    // visible.
    pages_->setCurrentWidget(costPage_);
    ui::Messages::warning(failure->message, ui::BeepTone::Information);
    focusField(failure->field);
    return false;
}

// A value beyond its field's range is refused as the cover box it feeds refuses it, whether the
// user typed it or an earlier version stored it.
bool SettingsDialog::checkFieldRanges(const model::SettingsRow& row)
{
    const auto failure = model::SettingsRangeCheck::check(row);
    if (!failure)
        return true;
    // The loop shows the page that contains the control; a field with no bound control leaves the
    // page as it is.
    QWidget* control = binder_.widgetFor(failure->field);
    for (int page = 0; control && page < pages_->count(); ++page)
        if (pages_->widget(page)->isAncestorOf(control))
            pages_->setCurrentIndex(page);
    ui::Messages::error(failure->message);
    focusField(failure->field);
    return false;
}

void SettingsDialog::focusField(const QString& field)
{
    if (QWidget* control = binder_.widgetFor(field))
        control->setFocus();
}

model::SettingsRow SettingsDialog::editedRow() const
{
    model::SettingsRow row = record_;
    binder_.store(row);
    return row;
}

void SettingsDialog::storeDialogState(model::SettingsRow& row) const
{
    // These are the values the binder does not hold: colours, line-kind styles, fonts, pattern
    // names and rounding codes.
    row.set(fld::fAColor, autoMasterColor_->color());
    model::LineKindStyles::store(lineKinds_, row);
    row.set(fld::fFName, lineFont_->currentText());
    // The size text is stored as a number, for example "10" becomes 10.
    row.set(fld::fFSize, lineFontSize_->currentText().toInt());
    for (int n = 1; n <= 5; ++n)
        row.set(patternField(n), estimatePattern_->itemText(n));
    for (int band = 1; band <= unitPriceRounding_.size(); ++band)
        row.set(roundingField(band), unitPriceRounding_[band - 1]->currentIndex());
}

void SettingsDialog::writeRegistryValues()
{
    model::SettingsRegistryValues values;
    values.itemsFont = itemsFont_->currentText();
    values.itemsFontSize = itemsFontSize_->currentText();
    // An item index of -1, meaning nothing is selected, is stored as value 0.
    values.fileNameDefault = model::ProposedFileName(qMax(0, fileNameDefault_->itemIndex()));
    values.tableInput = tableInput_->isChecked();
    values.subtotalText = subtotalText_->text();
    values.hideUnderscore = hideUnderscore_->isChecked();
    values.coverFont = coverFont_->currentText();
    values.coverFontSize = coverFontSize_->currentText();
    values.labourFactorSlot = labourFactorSlot_->currentIndex();
    values.materialGuide = materialGuide_->look();
    values.codeGuide = codeGuide_->look();
    values.rowNumberText = rowNumberText_->color();
    values.rowNumberBackground = rowNumberBackground_->color();
    values.rowNumberBold = rowNumberBold_->isChecked();
    os::Registry store = registry();
    if (!values.write(store))
        throw std::runtime_error((u"設定を保存できません: "_s + store.errorString()).toStdString());
    if (context_.mirrors) {
        // The mirrors are updated only after the registry write has succeeded.
        context_.mirrors->FileNameDefault = values.fileNameDefault;
        context_.mirrors->LabourFactorSlot = values.labourFactorSlot;
    }
    if (context_.showLabourFactorStatus)
        context_.showLabourFactorStatus();
}

void SettingsDialog::writeFolders(const QString& mastersFolder)
{
    // The masters are re-pointed before the INI file is written, so this happens even when that
    // write then throws.
    if (context_.repointMasters)
        context_.repointMasters(mastersFolder);
    const model::SettingsFolders folders{mastersFolder, estimatesFolder_->text().trimmed(),
        reportsFolder_->text().trimmed(), itemsBackupFolder_->text().trimmed()};
    os::IniFile ini = iniFile();
    if (!folders.write(ini))
        throw std::runtime_error(ini.errorString().toStdString());
}

void SettingsDialog::done(int result)
{
    const QString estimates = estimatesFolder_->text().trimmed();
    // Only an accepted change to a non-empty estimates folder moves the current directory there;
    // Cancel, an unchanged folder or an empty one restore the directory saved at opening.
    if (result == QDialog::Accepted && estimates != estimatesFolderAtOpen_ && !estimates.isEmpty())
        QDir::setCurrent(estimates);
    else
        QDir::setCurrent(currentDirAtOpen_);
    QDialog::done(result);
}

// ---------------------------------------------------------------- other controls

void SettingsDialog::showLineKindStyle()
{
    const int row = lineKindList_->currentRow();
    // -1 means no row is selected, so there is nothing to show or change.
    if (row < 0)
        return;
    lineKindText_->setColor(lineKinds_[row].text);
    lineKindBackground_->setColor(lineKinds_[row].background);
    lineKindBold_->setChecked(lineKinds_[row].bold);
}

void SettingsDialog::pickLineKindColor(bool background)
{
    const int row = lineKindList_->currentRow();
    if (row < 0)
        return;
    std::int32_t& color = background ? lineKinds_[row].background : lineKinds_[row].text;
    const QColor chosen = ui::CommonDialogs::color(this, model::StoredColor::toQColor(color));
    if (!chosen.isValid())
        return;
    color = model::StoredColor::fromQColor(chosen);
    // Rebuilding the list clears its items and the selection; setCurrentRow restores the
    // selection, and that also refreshes the swatches through showLineKindStyle.
    showLineKindStyles();
    lineKindList_->setCurrentRow(row);
}

void SettingsDialog::pickSwatchColor(controls::ColorSwatch* swatch)
{
    const QColor chosen
        = ui::CommonDialogs::color(this, model::StoredColor::toQColor(swatch->color()));
    if (chosen.isValid())
        swatch->setColor(model::StoredColor::fromQColor(chosen));
}

void SettingsDialog::storeLineKindBold()
{
    const int row = lineKindList_->currentRow();
    if (row < 0)
        return;
    // Here only the selected item's font is updated, with no rebuild, so the selection is kept.
    lineKinds_[row].bold = lineKindBold_->isChecked();
    QListWidgetItem* item = lineKindList_->item(row);
    QFont font = item->font();
    font.setBold(lineKindBold_->isChecked());
    item->setFont(font);
}

void SettingsDialog::browseFolder(QLineEdit* box)
{
    QString start = box->text().trimmed();
    // Drops one trailing slash but keeps a lone "/", for example "C:/data/" becomes "C:/data".
    if (start.size() > 1 && start.endsWith(u'/'))
        start.chop(1);
    const QString chosen = ui::CommonDialogs::folder(this, u"ﾌｫﾙﾀﾞ選択"_s, start);
    if (!chosen.isEmpty())
        box->setText(os::withTrailingDelimiter(chosen));
}

void SettingsDialog::browseReportFile()
{
    auto* focused = qobject_cast<QLineEdit*>(focusWidget());
    // When focus is not on one of the report boxes, the first report box is used and given focus.
    if (!reportFiles_.contains(focused)) {
        focused = reportFiles_.first();
        focused->setFocus();
    }
    const QString filter = u"ﾛｳﾞｧ 6 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5);;ﾛｳﾞｧ 5 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp4);;"
                           "ﾛｳﾞｧ 4 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp2);;ﾛｳﾞｧ 1-3 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.vrp);;"
                           "ﾛｳﾞｧ ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5 *.rp4 *.vrp *.rp2)"_s;
    const QString file = ui::CommonDialogs::openFileName(
        this, u"ﾚﾎﾟｰﾄﾌｧｲﾙ選択"_s, reportsFolder_->text().trimmed(), filter);
    if (file.isEmpty())
        return;
    QString name = QFileInfo(file).fileName();
    name.chop(4); // the extension: "abc.rp5" is stored as "abc"
    // The name is checked against the byte limit of the box it would go into; a refused name
    // leaves the box unchanged.
    if (ui::refusedAsTooLong(name, ui::ByteLimit::of(*focused), u"ﾚﾎﾟｰﾄﾌｧｲﾙ名（拡張子を除く）"_s))
        return;
    focused->setText(name);
}

void SettingsDialog::editColumnLayout()
{
    const int pattern = estimatePattern_->currentIndex();
    // Invoice and compound take precedence; otherwise pattern item n > 0 maps to glUser1 + n - 1
    // (item 2 gives glUser1 + 1), and item 0 maps to glEstimate.
    model::GridLayoutNo layout = invoiceLayout_->isChecked() ? model::glInvoice
        : compoundLayout_->isChecked()                       ? model::glCompoundInput
        : pattern > 0 ? model::GridLayoutNo(model::glUser1 + pattern - 1)
                      : model::glEstimate;
    ColumnLayoutDialog dialog(context_.workFolder, this);
    dialog.setPatternName(estimatePattern_->currentText());
    dialog.SetLayout(layout);
    // The edited pattern name is written back only when the dialog was accepted and the layout is
    // a user pattern.
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted || !model::isUserPattern(layout))
        return;
    estimatePattern_->setItemText(pattern, dialog.patternName());
    estimatePattern_->setCurrentIndex(pattern);
}

void SettingsDialog::resetUnitPriceRounding()
{
    // Sets every rounding band back to its first item, the same code that unreadable stored values
    // fall back to.
    for (QComboBox* combo : std::as_const(unitPriceRounding_))
        combo->setCurrentIndex(0);
}

void SettingsDialog::updatePatternChoice()
{
    // The pattern list applies only to the estimate layout, so it is disabled for the other two.
    estimatePattern_->setEnabled(estimateLayout_->isChecked());
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == taxRate_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A typed + or - in the tax rate box sounds a beep and is swallowed; all other keys pass
        // on to the normal handling.
        if (text == u"+"_s || text == u"-"_s) {
            ui::Beep::sound();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::settings
