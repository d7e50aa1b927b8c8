#pragma once

#include "features/export/workbook/excelexportoptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// The estimate a workbook export writes: its key in the work tables and the editor's
/// caption (the file name without extension, or "無題" and a number), which names the file.
struct WorkbookExportEstimate {
    QString key;
    QString caption;
};

/// `TFrExpExl` (エクセルファイル出力): the paper layout, the five options, the title of the
/// later pages, the three cover sentences and the row texts, loaded from Q7expexl.dat in the
/// work folder. OK asks for the workbook's name (.xlsx), stores the options and writes the
/// workbook; a cancelled name leaves the file and the dialog as they were, a failed export
/// shows its message and leaves the dialog open.
class ExcelExportDialog : public QDialog {
public:
    ExcelExportDialog(documents::DataModule& dataModule, WorkbookExportEstimate estimate,
        QWidget* parent = nullptr);

    /// The choices as the controls hold them.
    ExcelExportOptions options() const;

private:
    void buildForm();
    QWidget* makeOutputGroup();
    QWidget* makeOptionsGroup();
    QWidget* makeTitleGroup();
    QWidget* makeSentencesGroup();
    QWidget* makeRowTextsGroup();
    QLineEdit* makeEdit(const char* name, int maxBytes);
    void showOptions(const ExcelExportOptions& options);
    void titleModeChanged();
    void confirm();

    documents::DataModule& module_;
    WorkbookExportEstimate estimate_;
    QComboBox* paper_ = nullptr;
    QCheckBox* borders_ = nullptr;
    QCheckBox* pageBreaks_ = nullptr;
    QCheckBox* sheets_ = nullptr;
    QCheckBox* lumpSum_ = nullptr;
    QCheckBox* speed_ = nullptr;
    QComboBox* titleMode_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* sentences_[3] = {};
    QLineEdit* carryForward_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* broughtForward_ = nullptr;
};

/// The editor's ｴｸｾﾙﾌｧｲﾙ出力(&F)...: the dialog, modal, for `estimate`.
void showExcelExportDialog(
    documents::DataModule& dataModule, const WorkbookExportEstimate& estimate, QWidget* owner);

} // namespace rova::exports
