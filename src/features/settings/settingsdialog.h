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
    // Building the pages (frmdrvpages.cpp).
    void buildControls();
    QWidget* buildEstimatePage();
    QWidget* buildInputPage();
    QWidget* buildUnitPriceRoundingBox();
    QWidget* buildLayoutBox();
    QWidget* buildDisplayPage();
    QWidget* buildLineColorsBox();
    QWidget* buildFontsBox();
    QWidget* buildCostPage();
    QWidget* buildReportPage();
    QWidget* buildDrivePage();
    QWidget* buildSystemPage();
    QLineEdit* bindEdit(const char* name, const QString& field, SettingsFieldBinder::Kind kind,
        int maxLength, QWidget* parent);
    controls::ChoiceGroup* bindChoice(const char* name, const QString& title,
        const QStringList& items, const QStringList& codes, const QString& field,
        const QString& shownWhenEmpty, QWidget* parent);
    void connectControls();

    // Opening.
    void FormCreate();
    void showLineKindStyles();
    void showFonts();
    void showFolders();
    void showPatternNames();
    void showUnitPriceRounding();
    void showRegistryValues();
    void showCompanyName();

    // OK.
    void Button2Click();
    bool checkMastersFolder(const QString& folder);
    bool checkCostRanges(const model::SettingsRow& row);
    model::SettingsRow editedRow() const;
    void storeDialogState(model::SettingsRow& row) const;
    void writeRegistryValues();
    void writeFolders(const QString& mastersFolder);
    QString mastersFolder() const;
    os::Registry registry() const;
    os::IniFile iniFile() const;

    // Other controls.
    void LineKindClick();
    void pickLineKindColor(bool background);
    void pickSwatchColor(controls::ColorSwatch* swatch);
    void BoldClick();
    void BrowseFolderClick(QLineEdit* box);
    void SpBtn1Click();
    void Button7Click();
    void Button8Click();
    void updatePatternChoice();
    bool eventFilter(QObject* watched, QEvent* event) override;

    SettingsDialogContext context_;
    model::SettingsRow record_; ///< the record as the dialog opened
    SettingsFieldBinder binder_;
    QList<model::LineKindStyle> lineKinds_;
    QString estimatesFolderAtOpen_;
    QString currentDirAtOpen_;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TbsCost = nullptr;
    QLineEdit* DbSyaCD = nullptr;
    QLineEdit* EdSyaMei = nullptr;
    QLineEdit* DbZRitsu = nullptr;
    QComboBox* cSuSyo = nullptr;
    QComboBox* cTanSyo = nullptr;
    QList<QComboBox*> unitPriceRounding_; ///< ComboT1 … ComboT6
    QPushButton* Button8 = nullptr;
    QRadioButton* RbMei1 = nullptr;
    QRadioButton* RbMei2 = nullptr;
    QRadioButton* RbMei3 = nullptr;
    QComboBox* CbMeiPat = nullptr;
    QPushButton* Button7 = nullptr;
    QLineEdit* eSumStr = nullptr;
    QComboBox* cKakeKu = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QListWidget* LbLineKinds = nullptr;
    controls::ColorSwatch* ShCol1 = nullptr;
    controls::ColorSwatch* ShCol2 = nullptr;
    QCheckBox* cBold = nullptr;
    controls::ColorSwatch* shAuto = nullptr;
    controls::ColorSwatch* ShGyoF = nullptr;
    controls::ColorSwatch* ShgyoB = nullptr;
    QCheckBox* cGyoBold = nullptr;
    QComboBox* cbFont2 = nullptr;
    QComboBox* cbSize2 = nullptr;
    QComboBox* CbKenFont = nullptr;
    QComboBox* CbKenSize = nullptr;
    GuideLookEditor* materialGuide_ = nullptr;
    GuideLookEditor* codeGuide_ = nullptr;
    QList<QLineEdit*> reportFiles_; ///< ePPat1 … ePPat10
    QPushButton* SpBtn1 = nullptr;
    QCheckBox* cHinUBFlg = nullptr;
    QLineEdit* eMstDir = nullptr;
    QLineEdit* eDatDir = nullptr;
    QLineEdit* eRepDir = nullptr;
    QLineEdit* eHbkDir = nullptr;
    controls::ChoiceGroup* rIniFName = nullptr;
    QCheckBox* cDEdit = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace rova::settings
