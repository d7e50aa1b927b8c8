#pragma once

#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/estimate/reportslots.h"
#include "features/reports/form/designresolution.h"
#include "model/coveritemsources.h"
#include "model/totalsgrid.h"

#include <QColor>
#include <QDialog>
#include <QPageSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace rova::controls {
class ProgramPrinter;
struct PrinterChoice;
}

namespace rova::db {
class Table;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// The material totals of an estimate window as the material totals and the purchase orders
/// print them: the rows of its grid below the captions, the figures of its totals row, and the
/// supplier chosen for an order (0: none).
struct MaterialTotalsCopy {
    model::TotalsGrid grid;
    model::MaterialTotalsFigures figures;
    int supplierCode = 0;
};

/// The estimate window the print dialog prints from.
struct PrintDialogEstimate {
    /// The window's header table (`FrmMis.TblKen`), on the estimate's row: the slots are read
    /// from it and written back to it.
    db::Table* header = nullptr;
    /// The window's caption: the print job's title and the proposed file name.
    QString caption;
    /// Shows a text in panel 2 of the window's status bar (the print date).
    std::function<void(const QString&)> showPrintDate;
    /// The window's material totals, read when a report of kind '2' or '5' runs; without it,
    /// or while its grid has no rows, those kinds cannot run.
    std::function<MaterialTotalsCopy()> materialTotals;
};

/// `TFrmPg1` (印刷): prints, previews or writes to a PDF file one report of the active
/// estimate through one of the estimate's ten report slots. The slots name layout files of the
/// report folder by base name; the dialog shows which can print for its kind, registers,
/// deletes and resets them, chooses which the estimate file stores, and runs the report with
/// its options. The slot used (and, for an estimate printed, the print date) is written back
/// to the header after every run; the slot names and store flags only by OK.
///
/// The report kind is '1' (estimate), '2' (material totals, while the window shows that page),
/// '3' (cost details, with the choice of the labour totals `RbBukake1`) or '5' (purchase
/// order, which keeps no last-used slot).
///
/// It prints on the program's printer, whose set-up it offers (ﾌﾟﾘﾝﾀの設定); a run takes the
/// page range and copies of the program's print dialog, which go back to every page and one
/// copy when the run ends.
class EstimatePrintDialog : public QDialog {
    Q_OBJECT
public:
    EstimatePrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
        PrintDialogEstimate estimate, char reportKind, QWidget* parent = nullptr);

    char reportKind() const { return kind_; }
    /// The selected slot (0 to 9), -1 for none.
    int selectedSlot() const;
    const ReportSlots& reportSlots() const { return slots_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // estimateprintdialog.cpp: the form and the slots.
    void buildForm();
    QGroupBox* buildOptions();
    QGroupBox* buildNegativeColour();
    QGroupBox* buildWorkItemChoice();
    QGroupBox* buildLabourChoice();
    void fillSlots(const std::array<QString, 10>& names);
    void showSlots();
    void FormShow();
    void ListBox1Click();
    void updateRunButtons();
    void Button6Click();
    void BtnDelClick();
    void BtInitClick();
    void Button2Click();
    void BtnOkClick();
    void cbOutClick();
    void CbFu1Click();
    void shFu1Click();
    void FillPaperList();
    void Button1Click();
    bool runnable() const;

    // estimateprintdialogrun.cpp: the run.
    void BtnPreClick(bool preview);
    QString layoutPath() const;
    /// The records the report prints: the material totals' and the purchase orders' item rows.
    int recordCount() const;
    QString askOutputFile(bool pdfPrinter) const;
    bool runReport(bool preview, const QString& layout, const QString& outputFile);
    ReportPrintRequest requestOf(
        bool preview, const QString& layout, const controls::PrinterChoice& pages) const;
    RunResult runOfKind(const ReportPrintRequest& request, std::unique_ptr<print::PageSink> sink,
        ReportProgress& progress);
    void writeBack(bool printedOnPaper);

    documents::DataModule& module_;
    PrintDialogEstimate estimate_;
    char kind_;
    ReportSlots slots_;
    std::array<bool, 10> stored_{};
    controls::ProgramPrinter& printer_;
    QString reportFolder_;
    QColor negativeColour_ = Qt::red;
    int runTag_ = 0;
    bool settingUpPrinter_ = false; ///< the dialog shows again after the printer set-up

    QListWidget* slotList_ = nullptr;
    QLabel* paperLabel_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QLabel* printerName_ = nullptr;
    QComboBox* paperCombo_ = nullptr;
    QPushButton* register_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QCheckBox* fitToPaper_ = nullptr;
    QCheckBox* imageOutput_ = nullptr;
    QCheckBox* noSubmissionDate_ = nullptr;
    QCheckBox* groupNames_ = nullptr;
    std::unique_ptr<DesignResolutionSwitch> designResolution_; ///< CbFPixel
    QCheckBox* negativeColoured_ = nullptr;
    QRadioButton* wholeRow_ = nullptr;
    QRadioButton* valuesOnly_ = nullptr;
    QPushButton* colourSwatch_ = nullptr;
    QGroupBox* workItemChoice_ = nullptr;
    QRadioButton* allWorkItems_ = nullptr;
    QGroupBox* labourChoice_ = nullptr;
    QRadioButton* labourWithCompound_ = nullptr;
};

/// Opens the print dialog modally for `estimate` and restores the current folder afterwards
/// (the editor's 印刷(&P)..., after its totals check), printing on `printer`.
void showEstimatePrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
    const PrintDialogEstimate& estimate, char reportKind, QWidget* owner);

} // namespace rova::reports
