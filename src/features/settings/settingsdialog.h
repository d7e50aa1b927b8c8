#pragma once

#include "features/settings/settingsdialogcontext.h"
#include "features/settings/settingsfieldbinder.h"
#include "model/linekindstyles.h"
#include "model/settingsfolders.h"
#include "model/settingsrow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rova::os {
class IniFile;
class Registry;
} // namespace rova::os

namespace rova::controls {
class ChoiceGroup;
class ColorSwatch;
class FormBuilder;
} // namespace rova::controls

namespace rova::settings {

class GuideLookEditor;

/// The settings dialog (初期設定): edits the settings record, the program-wide
/// registry values of fonts, colours and options, and the folders of the INI
/// file. OK checks the masters folder and the cost ranges, stores the record
/// with the defaults of its empty choices, updates the program's mirrors and
/// the open windows, writes the registry values and re-points the masters.
/// Cancel leaves everything as it was.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(SettingsDialogContext context, QWidget* owner = nullptr);
    ~SettingsDialog() override;

    /// The main window's command 初期設定: creates the dialog, shows it
    /// modally and frees it.
    static void execute(SettingsDialogContext context, QWidget* owner = nullptr);

    void done(int result) override;

private:
    // Building the pages (settingsdialogpages.cpp).
    void buildControls(const controls::FormBuilder& form);
    QWidget* buildEstimatePage(const controls::FormBuilder& dialog);
    QWidget* buildInputPage(const controls::FormBuilder& dialog);
    QWidget* buildUnitPriceRoundingBox(const controls::FormBuilder& page);
    QWidget* buildLayoutBox(const controls::FormBuilder& page);
    QWidget* buildDisplayPage(const controls::FormBuilder& dialog);
    QWidget* buildLineColorsBox(const controls::FormBuilder& page);
    QWidget* buildFontsBox(const controls::FormBuilder& page);
    QWidget* buildCostPage(const controls::FormBuilder& dialog);
    QWidget* buildReportPage(const controls::FormBuilder& dialog);
    QWidget* buildDrivePage(const controls::FormBuilder& dialog);
    QWidget* buildSystemPage(const controls::FormBuilder& dialog);
    /// A box on `field`: a number takes `maxLength` characters, a text `maxLength` bytes of the
    /// Japanese code page, as its field holds them (a key that would pass them is refused).
    QLineEdit* bindEdit(const controls::FormBuilder& form, QAnyStringView name,
        const QString& field, SettingsFieldBinder::Kind kind, int maxLength);
    controls::ChoiceGroup* bindChoice(const controls::FormBuilder& form, const char* name,
        const QString& title, const QStringList& items, const QStringList& codes,
        const QString& field, const QString& shownWhenEmpty);
    void connectControls();

    // Opening.
    void loadSettings();
    void showLineKindStyles();
    void showFonts();
    void showFolders();
    void showPatternNames();
    void showUnitPriceRounding();
    void showRegistryValues();
    void showCompanyName();

    // OK.
    void save();
    bool checkMastersFolder(const QString& folder);
    bool checkCostRanges(const model::SettingsRow& row);
    bool checkFieldRanges(const model::SettingsRow& row);
    void focusField(const QString& field);
    model::SettingsRow editedRow() const;
    void storeDialogState(model::SettingsRow& row) const;
    void writeRegistryValues();
    void writeFolders(const QString& mastersFolder);
    QString mastersFolder() const;
    os::Registry registry() const;
    os::IniFile iniFile() const;

    // Other controls.
    void showLineKindStyle();
    void pickLineKindColor(bool background);
    void pickSwatchColor(controls::ColorSwatch* swatch);
    void storeLineKindBold();
    void browseFolder(QLineEdit* box);
    void browseReportFile();
    void editColumnLayout();
    void resetUnitPriceRounding();
    void updatePatternChoice();
    bool eventFilter(QObject* watched, QEvent* event) override;

    SettingsDialogContext context_;
    model::SettingsRow record_; ///< the record as the dialog opened
    SettingsFieldBinder binder_;
    QList<model::LineKindStyle> lineKinds_;
    QString estimatesFolderAtOpen_;
    QString currentDirAtOpen_;

    QTabWidget* pages_ = nullptr;
    QWidget* costPage_ = nullptr;
    QLineEdit* companyCode_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    QLineEdit* taxRate_ = nullptr;
    QList<QComboBox*> unitPriceRounding_; ///< ComboT1 … ComboT6
    QRadioButton* estimateLayout_ = nullptr;
    QRadioButton* invoiceLayout_ = nullptr;
    QRadioButton* compoundLayout_ = nullptr;
    QComboBox* estimatePattern_ = nullptr;
    QLineEdit* subtotalText_ = nullptr;
    QComboBox* labourFactorSlot_ = nullptr;
    QComboBox* lineFont_ = nullptr;
    QComboBox* lineFontSize_ = nullptr;
    QListWidget* lineKindList_ = nullptr;
    controls::ColorSwatch* lineKindText_ = nullptr;
    controls::ColorSwatch* lineKindBackground_ = nullptr;
    QCheckBox* lineKindBold_ = nullptr;
    controls::ColorSwatch* autoMasterColor_ = nullptr;
    controls::ColorSwatch* rowNumberText_ = nullptr;
    controls::ColorSwatch* rowNumberBackground_ = nullptr;
    QCheckBox* rowNumberBold_ = nullptr;
    QComboBox* itemsFont_ = nullptr;
    QComboBox* itemsFontSize_ = nullptr;
    QComboBox* coverFont_ = nullptr;
    QComboBox* coverFontSize_ = nullptr;
    GuideLookEditor* materialGuide_ = nullptr;
    GuideLookEditor* codeGuide_ = nullptr;
    QList<QLineEdit*> reportFiles_; ///< ePPat1 … ePPat10
    QCheckBox* hideUnderscore_ = nullptr;
    QLineEdit* mastersFolder_ = nullptr;
    QLineEdit* estimatesFolder_ = nullptr;
    QLineEdit* reportsFolder_ = nullptr;
    QLineEdit* itemsBackupFolder_ = nullptr;
    controls::ChoiceGroup* fileNameDefault_ = nullptr;
    QCheckBox* tableInput_ = nullptr;
};

} // namespace rova::settings
