#pragma once

#include "features/masters/imports/itemtextimport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rova::controls {
class ChoiceGroup;
}
namespace rova::ui {
class StringGrid;
}

namespace rova::masters {

/// The items text import `TFrmHLd` ("品名ﾃｷｽﾄﾌｧｲﾙ入力"): "ﾌｧｲﾙを開く..." detects the chosen
/// file's kind and shows its first lines; the mapping grid gives each field its position (and
/// byte count for fixed records); the record range, the record length, the unit conversion,
/// the code range or codes from the file, the name join and the CSV kind complete the
/// choices, kept in hinload.dat of the work folder. "入力" checks them and runs
/// ImportItemsText.
class ItemTextImportDialog : public QDialog {
    Q_OBJECT
public:
    ItemTextImportDialog(db::Session& items, QString workFolder, const QString& masterName,
        QWidget* owner = nullptr);

    /// `Button3Click`: asks for the file and detects its kind.
    void chooseFile();
    /// The choices as hinload.dat holds them.
    formats::ItemImportSettings settings() const;
    const ItemImportCounts& counts() const { return counts_; }

private:
    void buildControls(const QString& masterName);
    QLayout* buildLayout();
    void fillGrid();
    void applySettings(const formats::ItemImportSettings& settings);
    void showDetection(const QString& file, const formats::ItemTextDetection& detection);
    void showBytesColumn(bool shown);
    void codeModeChosen();
    void startImport();
    bool checkRecordRange(int& first, int& last);
    bool checkCodeRange(int& first, int& last);
    bool refuse(const QString& text, QWidget* focus);
    QString settingsFile() const;

    db::Session& items_;
    QString workFolder_;
    QString file_;
    formats::ItemTextDetection detection_;
    ItemImportCounts counts_;
    QLabel* fileLabel_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QListWidget* preview_ = nullptr;
    ui::StringGrid* grid_ = nullptr;
    QLineEdit* firstRecord_ = nullptr;
    QLineEdit* lastRecord_ = nullptr;
    QLineEdit* recordLength_ = nullptr;
    QCheckBox* convertUnits_ = nullptr;
    controls::ChoiceGroup* codeMode_ = nullptr;
    QLineEdit* firstCode_ = nullptr;
    QLineEdit* lastCode_ = nullptr;
    controls::ChoiceGroup* join_ = nullptr;
    QLineEdit* joinText_ = nullptr;
    controls::ChoiceGroup* csvKind_ = nullptr;
};

} // namespace rova::masters
