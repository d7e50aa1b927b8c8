#pragma once

#include "features/masters/imports/detaillineimport.h"

#include <QDialog>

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

/// The detail-line CSV import `TFrInpMei` ("見積明細テキスト入力"): "ﾌｧｲﾙを開く" shows the
/// chosen file's first ten lines and its field count; the mapping grid gives each line field
/// its CSV field number; the line range, the CSV kind and the default item code and kind
/// complete the choices, kept in meiload.dat of the work folder. "入力" checks them and runs
/// ImportDetailLines into the work item the editor shows; the dialog ends with OK.
class DetailLineImportDialog : public QDialog {
    Q_OBJECT
public:
    DetailLineImportDialog(DetailLineTarget target, QString workFolder, QWidget* owner = nullptr);

    /// `BtFile1Click`: asks for the file and shows its first lines.
    void chooseFile();
    formats::DetailImportSettings settings() const;

private:
    void buildControls();
    QLayout* buildLayout();
    void showFile(const QString& file);
    void startImport();
    bool refuse(const QString& text);
    QString settingsFile() const;

    DetailLineTarget target_;
    QString workFolder_;
    QString file_;
    QLabel* fileLabel_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QListWidget* preview_ = nullptr;
    ui::StringGrid* grid_ = nullptr;
    QLineEdit* firstLine_ = nullptr;
    QLineEdit* lastLine_ = nullptr;
    controls::ChoiceGroup* csvKind_ = nullptr;
    QLineEdit* defaultCode_ = nullptr;
    QLineEdit* defaultKind_ = nullptr;
};

} // namespace rova::masters
