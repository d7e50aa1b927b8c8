#pragma once

#include "features/masters/pricebooks/pricebooktarget.h"
#include "formats/pricebooksettings.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace rova::controls {
class ChoiceGroup;
}
namespace rova::ui {
class StringGrid;
}

namespace rova::masters {

/// What a price-book import dialog works on.
struct PriceBookDialogSetup {
    db::Session& items; ///< reaches the items master in use (RIZIVAD6)
    QString workFolder;
    QString itemsFolder; ///< holds the settings file
    QString masterName;
};

/// The texts and files that tell the two price-book dialogs apart.
struct PriceBookDialogKind {
    const char* formName;
    QString caption;
    QString tableTitle;
    QString keyTitle;
    QString codeTitle; ///< the grid's title of the key column
    const char* settingsFile;
    int cells;
    QString rejectedFile;
    QString fileFilter;
    bool numericKeys = false; ///< the conversion table's keys are whole numbers (建設物価)
};

/// The common part of the price-book imports `TFrLoadKB` and `TFrLoadSK`: the items master's
/// name and folder, the conversion table (a grid of shown and hidden cells edited through the
/// key and classification boxes of the derived dialog with "追加", "修正", "削除"), the name
/// join and update choices, the input file, the progress bar, the counts and "未処理表示". "更新"
/// saves the settings file in the items-master folder and runs the derived dialog's import.
class PriceBookImportDialog : public QDialog {
    Q_OBJECT
public:
    /// The choices as the settings file holds them.
    formats::PriceBookSettings settings() const;
    const QString& inputFile() const { return inputFile_; }

protected:
    PriceBookImportDialog(
        PriceBookDialogSetup setup, PriceBookDialogKind kind, QWidget* owner = nullptr);

    /// Builds the form once the derived dialog has made its boxes and first choice.
    void build();
    const PriceBookDialogSetup& setup() const { return setup_; }
    const PriceBookDialogKind& kind() const { return kind_; }
    void addCountLabel(const char* name, const QString& title);
    void setCount(int index, int value);
    void showCounts(const PriceBookCounts& counts);
    QPushButton* updateButton() const { return update_; }
    /// The join text the import uses: "_" or the typed text.
    QString joinText() const;

    virtual QLayout* keyBoxes() = 0;
    virtual controls::ChoiceGroup* firstChoice() = 0;
    /// Checks the boxes and fills the cells of `row` (ValidateConversionEntry); false, the
    /// focus on the first empty box, when one is empty.
    virtual bool fillRow(QStringList& row) = 0;
    /// A clicked row's codes copied back into the boxes.
    virtual void showRow(const QStringList& row) = 0;
    virtual void clearBoxes() = 0;
    virtual PriceBookCounts runImport(const PriceBookProgress& progress) = 0;
    /// After a file was chosen.
    virtual void fileChosen(const QString& file);
    /// Extra buttons beside "未処理表示".
    virtual QList<QWidget*> resultButtons() { return {}; }

private:
    QLayout* tableBox();
    QLayout* optionsBox();
    QLayout* resultBox();
    void applySettings(const formats::PriceBookSettings& settings);
    QStringList emptyRow() const;
    QList<QStringList> tableRows() const;
    void setTableRows(const QList<QStringList>& rows);
    void renumber();
    void addRow();
    void modifyRow();
    void deleteRow();
    void rowClicked(int row);
    void chooseFile();
    void startImport();
    void reportFaultyTableRows() const;
    void showProgress(qint64 done, qint64 total);

    PriceBookDialogSetup setup_;
    PriceBookDialogKind kind_;
    QString inputFile_;
    controls::ChoiceGroup* first_ = nullptr;
    ui::StringGrid* grid_ = nullptr;
    controls::ChoiceGroup* join_ = nullptr;
    QLineEdit* joinText_ = nullptr;
    controls::ChoiceGroup* updateNames_ = nullptr;
    QLabel* file_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QList<QLabel*> counts_;
    QList<QString> countTitles_;
    QPushButton* update_ = nullptr;
};

} // namespace rova::masters
