#pragma once

#include "features/reports/lists/masterlists.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// `TFrmPg3`: prints or previews one master list: the code range (digits only, as many as the
/// list's codes have), the number of columns (not for customers and item kinds, whose A4 lists
/// print one), for customers and item kinds the A4 or the B4 landscape list, the printer's
/// paper. The preview's print button prints the same list at once. It prints on the program's
/// printer, whose set-up it offers; a run takes the page range and copies of its print dialog.
class MasterListPrintDialog : public QDialog {
    Q_OBJECT
public:
    MasterListPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
        MasterListType type, QWidget* owner = nullptr);

    /// The dialog's caption of `type` ("担当者ﾏｽﾀ 印刷" ...).
    static QString captionOf(MasterListType type);
    /// The print job's title of `type` ("'担当者 ﾏｽﾀﾘｽﾄ'" ...).
    static QString jobTitleOf(MasterListType type);
    /// The name proposed for the PDF file of `type` ("担当者 ﾏｽﾀﾘｽﾄ" ...).
    static QString fileNameOf(MasterListType type);
    /// The digits the range boxes of `type` take.
    static int rangeLengthOf(MasterListType type);

private:
    void buildForm();
    QGroupBox* buildRange();
    QGroupBox* buildColumns();
    QGroupBox* buildPaperKind();
    void BtnSetClick();
    void BtnPreClick(bool preview);
    bool runList(bool preview, MasterListRequest request);

    documents::DataModule& module_;
    controls::ProgramPrinter& printer_;
    MasterListType type_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QGroupBox* columnBox_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QLabel* printerName_ = nullptr;
    QComboBox* paperCombo_ = nullptr;
    QGroupBox* paperKind_ = nullptr;
    QRadioButton* b4_ = nullptr;
};

} // namespace rova::reports
