#pragma once

#include "features/reports/form/designresolution.h"
#include "features/reports/form/reportrunoptions.h"
#include "features/reports/lists/layoutfilelist.h"
#include "platform/print/pagesink.h"

#include <QDialog>

#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// What the print dialogs of the lists with a layout (`TFrmPg2` the items master, `TFrmPg7`
/// the title list) share: the layout files of their report kind in the report folder with the
/// paper each prints on, the options "fit to paper" and the 96/120-dpi switch for old
/// layouts, print and preview; the preview's print button prints the same report at once.
/// They print on the program's printer, whose set-up they offer; a run takes the page range and
/// copies of its print dialog.
class LayoutListPrintDialog : public QDialog {
    Q_OBJECT
public:
    /// The layout files listed.
    const std::vector<LayoutFileEntry>& layoutFiles() const { return files_; }

protected:
    /// How a dialog offers the printer: the set-up button's name and caption, and whether the
    /// printer's name and papers show.
    struct PrinterForm {
        const char* setUpButton;
        const char* setUpCaption;
        bool showsPrinter;
    };

    LayoutListPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
        char reportKind, const char* objectName, const QString& caption, QWidget* owner);

    /// Builds the form: `choices` (a code range, or null) above the layout list.
    void buildForm(QWidget* choices, const PrinterForm& printerForm);
    documents::DataModule& dataModule() const { return module_; }

    /// Reads the dialog's own choices before a run; false (with its message) refuses the run.
    virtual bool readChoices() { return true; }
    /// The records the list of the choices holds; none prints nothing and says so.
    virtual int recordCount() const = 0;
    /// The print job's title.
    virtual QString jobTitle() const = 0;
    /// The title line of the progress window: the job's title unless the list says otherwise.
    virtual QString progressTitle() const { return jobTitle(); }
    /// Runs the report once with the layout `layoutPath` on the preview or on `printer`.
    virtual RunResult runReport(const QString& layoutPath, const ReportRunOptions& options,
        int designDpi, std::unique_ptr<print::PageSink> printer, ReportProgress& progress)
        = 0;

private:
    QWidget* buildLayouts();
    QWidget* buildOptions();
    void ListBox1Click();
    void printerSetUp();
    void BtnPreClick(bool preview);
    bool runOnce(bool preview, const QString& layoutPath);
    ReportRunOptions optionsOf(bool preview) const;

    documents::DataModule& module_;
    controls::ProgramPrinter& printer_;
    QString reportFolder_;
    std::vector<LayoutFileEntry> files_;
    QListWidget* layoutList_ = nullptr;
    QLabel* paperLabel_ = nullptr;
    QLabel* printerName_ = nullptr; ///< null when the dialog does not show the printer
    QComboBox* papers_ = nullptr;
    QCheckBox* fitToPaper_ = nullptr;
    std::unique_ptr<DesignResolutionSwitch> designResolution_; ///< CbFPixel
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
};

} // namespace rova::reports
