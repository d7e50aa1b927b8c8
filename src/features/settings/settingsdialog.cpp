#include "features/settings/settingsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/choicegroup.h"
#include "controls/colorswatch.h"
#include "controls/fontchoice.h"
#include "features/settings/columnlayoutdialog.h"
#include "features/settings/guidelookeditor.h"
#include "model/costrangecheck.h"
#include "model/schema/tablenames.h"
#include "model/settingsdefaults.h"
#include "model/settingsmirrors.h"
#include "model/settingsregistryvalues.h"
#include "model/storedcolor.h"
#include "platform/os/folderfiles.h"

#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/os/registry.h"
#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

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

const QString kCustomersTable = QString::fromLatin1(model::schema::kCustomersTable);

QString patternField(int n)
{
    return fld::fMeiPat + QString::number(n);
}

QString roundingField(int band)
{
    return fld::fTHasu + QString::number(band);
}

} // namespace

SettingsDialog::SettingsDialog(SettingsDialogContext context, QWidget* owner)
    : QDialog(owner)
    , context_(std::move(context))
{
    setObjectName(u"TFrmDrv"_s);
    setWindowTitle(u"初期設定"_s);
    buildControls();
    connectControls();
    FormCreate();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::execute(SettingsDialogContext context, QWidget* owner)
{
    SettingsDialog dialog(std::move(context), owner);
    ui::ModalRunner::run(dialog);
}

void SettingsDialog::connectControls()
{
    connect(Button2, &QPushButton::clicked, this, ui::guard([this] { Button2Click(); }));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(
        LbLineKinds, &QListWidget::currentRowChanged, this, ui::guard([this] { LineKindClick(); }));
    connect(ShCol1, &controls::ColorSwatch::clicked, this,
        ui::guard([this] { pickLineKindColor(false); }));
    connect(ShCol2, &controls::ColorSwatch::clicked, this,
        ui::guard([this] { pickLineKindColor(true); }));
    connect(cBold, &QCheckBox::clicked, this, ui::guard([this] { BoldClick(); }));
    for (controls::ColorSwatch* swatch : {shAuto, ShGyoF, ShgyoB})
        connect(swatch, &controls::ColorSwatch::clicked, this,
            ui::guard([this, swatch] { pickSwatchColor(swatch); }));
    connect(SpBtn1, &QPushButton::clicked, this, ui::guard([this] { SpBtn1Click(); }));
    connect(Button7, &QPushButton::clicked, this, ui::guard([this] { Button7Click(); }));
    connect(Button8, &QPushButton::clicked, this, ui::guard([this] { Button8Click(); }));
    for (QRadioButton* choice : {RbMei1, RbMei2, RbMei3})
        connect(choice, &QRadioButton::toggled, this, [this] { updatePatternChoice(); });
    connect(DbSyaCD, &QLineEdit::editingFinished, this, ui::guard([this] { showCompanyName(); }));
    DbZRitsu->installEventFilter(this);
}

// ---------------------------------------------------------------- opening

void SettingsDialog::FormCreate()
{
    record_ = context_.readRecord ? context_.readRecord() : model::SettingsRow();
    binder_.load(record_);
    shAuto->setColor(
        record_.isEmpty(fld::fAColor) ? model::StoredColor::clRed : record_.integer(fld::fAColor));
    lineKinds_ = model::LineKindStyles::fromRow(record_);
    showLineKindStyles();
    showFonts();
    showFolders();
    showPatternNames();
    showCompanyName();
    showUnitPriceRounding();
    estimatesFolderAtOpen_ = eDatDir->text();
    showRegistryValues();
    currentDirAtOpen_ = QDir::currentPath();
}

void SettingsDialog::showLineKindStyles()
{
    LbLineKinds->clear();
    for (const model::LineKindStyle& style : lineKinds_) {
        auto* item = new QListWidgetItem(style.caption, LbLineKinds);
        item->setForeground(model::StoredColor::toQColor(style.text));
        item->setBackground(model::StoredColor::toQColor(style.background));
        QFont font = LbLineKinds->font();
        font.setBold(style.bold);
        item->setFont(font);
    }
}

void SettingsDialog::showFonts()
{
    const QString family = record_.text(fld::fFName);
    const QString size = record_.text(fld::fFSize);
    controls::FontChoice::selectFont(*Combo1, family.isEmpty() ? font().family() : family);
    const int index = Combo2->findText(size.isEmpty() ? QString::number(font().pointSize()) : size);
    Combo2->setCurrentIndex(index >= 0 ? index : 2);
}

void SettingsDialog::showFolders()
{
    const model::SettingsFolders folders = model::SettingsFolders::read(iniFile());
    eMstDir->setText(folders.masters);
    eDatDir->setText(folders.estimates);
    eRepDir->setText(folders.reports);
    eHbkDir->setText(folders.itemsBackup);
}

void SettingsDialog::showPatternNames()
{
    for (int n = 1; n <= 5; ++n)
        if (!record_.isEmpty(patternField(n)))
            CbMeiPat->setItemText(n, record_.text(patternField(n)));
}

void SettingsDialog::showCompanyName()
{
    const QString code = DbSyaCD->text().trimmed();
    EdSyaMei->setText(
        !code.isEmpty() && context_.companyName ? context_.companyName(code.toInt()) : QString());
}

void SettingsDialog::showUnitPriceRounding()
{
    for (int band = 1; band <= unitPriceRounding_.size(); ++band) {
        QComboBox* combo = unitPriceRounding_[band - 1];
        const int code = record_.integer(roundingField(band), 0);
        combo->setCurrentIndex(code >= 0 && code < combo->count() ? code : 0);
    }
}

void SettingsDialog::showRegistryValues()
{
    const QString dialogSize = QString::number(font().pointSize());
    const model::SettingsRegistryValues values
        = model::SettingsRegistryValues::read(registry(), font().family(), dialogSize);
    controls::FontChoice::selectFont(*cbFont2, values.itemsFont);
    controls::FontChoice::selectSize(*cbSize2, values.itemsFontSize);
    controls::FontChoice::selectFont(*CbKenFont, values.coverFont);
    controls::FontChoice::selectSize(*CbKenSize, values.coverFontSize);
    rIniFName->setCode(QString::number(int(values.fileNameDefault)));
    cDEdit->setChecked(values.tableInput);
    eSumStr->setText(values.subtotalText);
    cHinUBFlg->setChecked(values.hideUnderscore);
    cKakeKu->setCurrentIndex(values.labourFactorSlot);
    materialGuide_->setLook(values.materialGuide);
    codeGuide_->setLook(values.codeGuide);
    ShGyoF->setColor(values.rowNumberText);
    ShgyoB->setColor(values.rowNumberBackground);
    cGyoBold->setChecked(values.rowNumberBold);
}

// ---------------------------------------------------------------- OK

void SettingsDialog::Button2Click()
{
    const QString masters = mastersFolder();
    if (!checkMastersFolder(masters))
        return;
    model::SettingsRow row = editedRow();
    if (!checkCostRanges(row))
        return;
    model::SettingsDefaults::fillEmpty(row);
    storeDialogState(row);
    if (context_.writeRecord)
        context_.writeRecord(row.changesSince(record_));
    if (context_.mirrors) // from the record as posted
        context_.mirrors->readSettings(context_.readRecord ? context_.readRecord() : row);
    if (context_.applyToOpenWindows)
        context_.applyToOpenWindows();
    writeRegistryValues();
    writeFolders(masters);
    accept();
}

os::Registry SettingsDialog::registry() const
{
    return context_.registryFile.isEmpty()
        ? os::Registry()
        : os::Registry(QString::fromLatin1(os::Registry::programSection), context_.registryFile);
}

os::IniFile SettingsDialog::iniFile() const
{
    return os::IniFile(context_.iniFile.isEmpty() ? os::IniFile::location() : context_.iniFile);
}

QString SettingsDialog::mastersFolder() const
{
    return os::withTrailingDelimiter(eMstDir->text().trimmed());
}

bool SettingsDialog::checkMastersFolder(const QString& folder)
{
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
    PageControl1->setCurrentWidget(TbsCost);
    ui::Messages::warning(failure->message, ui::BeepTone::Information);
    if (QWidget* control = binder_.widgetFor(failure->field))
        control->setFocus();
    return false;
}

model::SettingsRow SettingsDialog::editedRow() const
{
    model::SettingsRow row = record_;
    binder_.store(row);
    return row;
}

void SettingsDialog::storeDialogState(model::SettingsRow& row) const
{
    row.set(fld::fAColor, shAuto->color());
    model::LineKindStyles::store(lineKinds_, row);
    row.set(fld::fFName, Combo1->currentText());
    row.set(fld::fFSize, Combo2->currentText().toInt());
    for (int n = 1; n <= 5; ++n)
        row.set(patternField(n), CbMeiPat->itemText(n));
    for (int band = 1; band <= unitPriceRounding_.size(); ++band)
        row.set(roundingField(band), unitPriceRounding_[band - 1]->currentIndex());
}

void SettingsDialog::writeRegistryValues()
{
    model::SettingsRegistryValues values;
    values.itemsFont = cbFont2->currentText();
    values.itemsFontSize = cbSize2->currentText();
    values.fileNameDefault = model::ProposedFileName(qMax(0, rIniFName->itemIndex()));
    values.tableInput = cDEdit->isChecked();
    values.subtotalText = eSumStr->text();
    values.hideUnderscore = cHinUBFlg->isChecked();
    values.coverFont = CbKenFont->currentText();
    values.coverFontSize = CbKenSize->currentText();
    values.labourFactorSlot = cKakeKu->currentIndex();
    values.materialGuide = materialGuide_->look();
    values.codeGuide = codeGuide_->look();
    values.rowNumberText = ShGyoF->color();
    values.rowNumberBackground = ShgyoB->color();
    values.rowNumberBold = cGyoBold->isChecked();
    os::Registry store = registry();
    if (!values.write(store))
        throw std::runtime_error(
            "the settings could not be saved to " + store.fileName().toStdString());
    if (context_.mirrors) {
        context_.mirrors->FileNameDefault = values.fileNameDefault;
        context_.mirrors->LabourFactorSlot = values.labourFactorSlot;
    }
    if (context_.showLabourFactorStatus)
        context_.showLabourFactorStatus();
}

void SettingsDialog::writeFolders(const QString& mastersFolder)
{
    if (context_.repointMasters)
        context_.repointMasters(mastersFolder);
    const model::SettingsFolders folders{mastersFolder, eDatDir->text().trimmed(),
        eRepDir->text().trimmed(), eHbkDir->text().trimmed()};
    os::IniFile ini = iniFile();
    if (!folders.write(ini))
        throw std::runtime_error(ini.errorString().toStdString());
}

void SettingsDialog::done(int result)
{
    const QString estimates = eDatDir->text().trimmed();
    if (result == QDialog::Accepted && estimates != estimatesFolderAtOpen_ && !estimates.isEmpty())
        QDir::setCurrent(estimates);
    else
        QDir::setCurrent(currentDirAtOpen_);
    QDialog::done(result);
}

// ---------------------------------------------------------------- other controls

void SettingsDialog::LineKindClick()
{
    const int row = LbLineKinds->currentRow();
    if (row < 0)
        return;
    ShCol1->setColor(lineKinds_[row].text);
    ShCol2->setColor(lineKinds_[row].background);
    cBold->setChecked(lineKinds_[row].bold);
}

void SettingsDialog::pickLineKindColor(bool background)
{
    const int row = LbLineKinds->currentRow();
    if (row < 0)
        return;
    std::int32_t& color = background ? lineKinds_[row].background : lineKinds_[row].text;
    const QColor chosen = ui::CommonDialogs::color(this, model::StoredColor::toQColor(color));
    if (!chosen.isValid())
        return;
    color = model::StoredColor::fromQColor(chosen);
    showLineKindStyles();
    LbLineKinds->setCurrentRow(row);
}

void SettingsDialog::pickSwatchColor(controls::ColorSwatch* swatch)
{
    const QColor chosen
        = ui::CommonDialogs::color(this, model::StoredColor::toQColor(swatch->color()));
    if (chosen.isValid())
        swatch->setColor(model::StoredColor::fromQColor(chosen));
}

void SettingsDialog::BoldClick()
{
    const int row = LbLineKinds->currentRow();
    if (row < 0)
        return;
    lineKinds_[row].bold = cBold->isChecked();
    QListWidgetItem* item = LbLineKinds->item(row);
    QFont font = item->font();
    font.setBold(cBold->isChecked());
    item->setFont(font);
}

void SettingsDialog::BrowseFolderClick(QLineEdit* box)
{
    QString start = box->text().trimmed();
    if (start.size() > 1 && start.endsWith(u'/'))
        start.chop(1);
    const QString chosen = ui::CommonDialogs::folder(this, u"ﾌｫﾙﾀﾞ選択"_s, start);
    if (!chosen.isEmpty())
        box->setText(os::withTrailingDelimiter(chosen));
}

void SettingsDialog::SpBtn1Click()
{
    auto* focused = qobject_cast<QLineEdit*>(focusWidget());
    if (!reportFiles_.contains(focused)) {
        focused = reportFiles_.first();
        focused->setFocus();
    }
    const QString filter = u"ﾛｳﾞｧ 6 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5);;ﾛｳﾞｧ 5 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp4);;"
                           "ﾛｳﾞｧ 4 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp2);;ﾛｳﾞｧ 1-3 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.vrp);;"
                           "ﾛｳﾞｧ ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5 *.rp4 *.vrp *.rp2)"_s;
    const QString file = ui::CommonDialogs::openFileName(
        this, u"ﾚﾎﾟｰﾄﾌｧｲﾙ選択"_s, eRepDir->text().trimmed(), filter);
    if (file.isEmpty())
        return;
    QString name = QFileInfo(file).fileName();
    name.chop(4); // the extension: "abc.rp5" is stored as "abc"
    focused->setText(name);
}

void SettingsDialog::Button7Click()
{
    const int pattern = CbMeiPat->currentIndex();
    model::TGridLayoutNo layout = RbMei2->isChecked() ? model::glInvoice
        : RbMei3->isChecked()                         ? model::glCompoundInput
        : pattern > 0 ? model::TGridLayoutNo(model::glUser1 + pattern - 1)
                      : model::glEstimate;
    ColumnLayoutDialog dialog(context_.workFolder, this);
    dialog.PatternName = CbMeiPat->currentText();
    dialog.SetLayout(layout);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted || !model::isUserPattern(layout))
        return;
    CbMeiPat->setItemText(pattern, dialog.PatternName);
    CbMeiPat->setCurrentIndex(pattern);
}

void SettingsDialog::Button8Click()
{
    for (QComboBox* combo : std::as_const(unitPriceRounding_))
        combo->setCurrentIndex(0);
}

void SettingsDialog::updatePatternChoice()
{
    CbMeiPat->setEnabled(RbMei1->isChecked());
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DbZRitsu && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == u"+"_s || text == u"-"_s) {
            ui::Beep::sound();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::settings
