#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QSpinBox;

namespace rova::controls {

/// The program's printer and the print dialog's page range and copies, as the printer dialog
/// leaves them for the next print.
struct PrinterChoice {
    QString printer; ///< one of os::printerNames()
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
};

/// The printer dialog "印刷": the printer, the page range (0 to 9999; 0 leaves that end open)
/// and the number of copies. A range that ends before it begins is refused and the dialog
/// stays open. It opens a little above the centre of its screen, as the dialog always did.
class PrinterDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterDialog(const PrinterChoice& choice, QWidget* owner = nullptr);

    /// What the dialog shows now.
    PrinterChoice choice() const;

    /// ShowPrinterDialog: shows the dialog modally over `owner`; on OK `choice` takes the
    /// dialog's printer, pages and copies and the result is true.
    static bool showFor(QWidget* owner, PrinterChoice& choice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    QComboBox* printer_;
    QSpinBox* from_;
    QSpinBox* to_;
    QSpinBox* copies_;
};

} // namespace rova::controls
